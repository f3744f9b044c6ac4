/*
 * Registers the standard report functions and computes them by number. The constructor adds their
 * names in the order of the Function enumeration, Calculate switches on that number, and
 * LoadDescriptions attaches a category and a help text by name. The aggregates pass their
 * arguments on untouched to TksAggregates, while the other functions evaluate each argument they
 * use through ksExpressionParser. That global must therefore be set before Calculate runs one of
 * them.
 */
#include "script/TksStdFunctionLibrary.h"

#include "model/TksGlobals.h"
#include "platform/DateTimeFormat.h"
#include "platform/EditMask.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/UiServices.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"
#include "script/TksAggregates.h"
#include "script/TksExpressionParser.h"
#include "script/internal/LanguageText.h"

#include <QList>
#include <QString>

using vexlin::Variant;

using vexlin::language::Trimmed;

namespace {

// The position of a name is its function number: AVG is 0, FORMATDATETIME is 3, YEAROF is 22. A
// name inserted in the middle needs the same insertion in the Function enumeration, or Calculate
// would run a neighbour's branch for every name after it.
constexpr const char *kFunctionNames[] = {
    "AVG",       "COUNT",     "DAYOF", "FORMATDATETIME", "FORMATFLOAT", "FORMATTEXT", "INPUT",
    "LENGTH",    "LOWERCASE", "MAX",   "MAXNUM",         "MESSAGEBOX",  "MIN",        "MINNUM",
    "MONTHOF",   "NAMECASE",  "POS",   "STRTODATE",      "STRTOTIME",   "SUM",        "TRIM",
    "UPPERCASE", "YEAROF"};

// Calculate has no case for these names; they are listed without being computed here.
constexpr const char *kDocumentedNames[] = {"COPY",       "STR",      "INT",     "ROUND",
                                            "FRAC",       "MOD",      "NEWPAGE", "NEWCOLUMN",
                                            "STOPREPORT", "SHOWBAND", "INC",     "DEC"};

// The text is evaluated anew on each call, so an argument with a side effect, such as a nested
// INPUT, would show its dialog twice if evaluated twice. The branches of Calculate therefore keep
// a result they need again in a local.
Variant Evaluate(const Variant &argument)
{
    return ksExpressionParser->Evaluate(argument.ToString());
}

// The bytes are read as UTF-8, which lets the helpers below work on characters instead of bytes.
QString ToQString(const Variant &value)
{
    return QString::fromStdString(value.ToString());
}

// Code points, not UTF-16 units: a character outside the BMP counts once.
int CodePointCount(const QString &text)
{
    return int(text.toUcs4().size());
}

int CodePointPosition(const QString &substring, const QString &text)
{
    // indexOf finds an empty text at 0, which would come out as position 1; it is answered as not
    // found instead.
    if (substring.isEmpty())
        return 0;
    const qsizetype at = text.indexOf(substring);
    if (at < 0)
        return 0;
    // Positions count from 1, so the result is the number of code points before the hit plus one.
    // For "b" in "ab" one code point precedes it and the answer is 2. If the first character lies
    // outside the BMP, indexOf gives 2 but the answer is still 2.
    return CodePointCount(text.left(at)) + 1;
}

// Lowers the whole text first and then raises its first character, so "hELLO" becomes "Hello".
QString NameCase(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString lower = text.toLower();
    // A character outside the BMP takes two UTF-16 units. Cutting between them would leave half a
    // character on each side, and toUpper could not convert it.
    const qsizetype firstLength = lower.at(0).isHighSurrogate() && lower.size() > 1 ? 2 : 1;
    return lower.left(firstLength).toUpper() + lower.mid(firstLength);
}

// The message-box flags of the MESSAGEBOX function: the low nibble selects the buttons, the next
// one the icon; the answer is the code of the button chosen.
vexlin::MessageButtons ButtonsOf(int flags)
{
    using vexlin::MessageButton;
    // Flags 0x24 leave 4 here, which selects Yes and No. A value without a case, 0 included, shows
    // a single Ok button.
    switch (flags & 0x0F) {
    case 1:
        return MessageButton::Ok | MessageButton::Cancel;
    case 2:
        return MessageButton::Abort | MessageButton::Retry | MessageButton::Ignore;
    case 3:
        return MessageButton::Yes | MessageButton::No | MessageButton::Cancel;
    case 4:
        return MessageButton::Yes | MessageButton::No;
    case 5:
        return MessageButton::Retry | MessageButton::Cancel;
    default:
        return MessageButton::Ok;
    }
}

vexlin::MessageIcon IconOf(int flags)
{
    // The same flags 0x24 leave 0x20 here, the question icon. The two parts are independent, so
    // any button set combines with any icon.
    switch (flags & 0xF0) {
    case 0x10:
        return vexlin::MessageIcon::Critical;
    case 0x20:
        return vexlin::MessageIcon::Question;
    case 0x30:
        return vexlin::MessageIcon::Warning;
    case 0x40:
        return vexlin::MessageIcon::Information;
    default:
        return vexlin::MessageIcon::NoIcon;
    }
}

int ButtonCode(vexlin::MessageButton button)
{
    using vexlin::MessageButton;
    switch (button) {
    case MessageButton::Ok:
        return 1;
    case MessageButton::Cancel:
        return 2;
    case MessageButton::Abort:
        return 3;
    case MessageButton::Retry:
        return 4;
    case MessageButton::Ignore:
        return 5;
    case MessageButton::Yes:
        return 6;
    case MessageButton::No:
        return 7;
    // These two share the code of Cancel, so a script needs only one test for a box that was not
    // confirmed.
    case MessageButton::NoButton:
    case MessageButton::Close:
        return 2;
    }
    // Gives a value that matches no case the Cancel code as well.
    return 2;
}

} // namespace

TksStdFunctionLibrary::TksStdFunctionLibrary()
{
    // The computed names go in first so that their places in the list equal their Function
    // numbers; the documented names follow from 23 on.
    for (const char *name : kFunctionNames)
        AddFunctionName(name, false);
    for (const char *name : kDocumentedNames)
        AddFunctionName(name, true);
}

void TksStdFunctionLibrary::Calculate(int index, const Variant &p1, const Variant &p2,
                                      const Variant &p3, Variant &val)
{
    // Set before the switch, so an index without a case leaves this text as the result.
    val = Variant("0");
    const std::string functionName = FList.at(index).Name;
    switch (Function(index)) {
    // The aggregates get the argument texts as they came. Evaluating them here would reduce an
    // expression to a single value before TksAggregates saw it.
    case fnAvg:
        return TksAggregates::Calculate(akAvg, functionName, p1, p2, p3, val);
    case fnCount:
        return TksAggregates::Calculate(akCount, functionName, p1, p2, p3, val);
    case fnMax:
        return TksAggregates::Calculate(akMax, functionName, p1, p2, p3, val);
    case fnMin:
        return TksAggregates::Calculate(akMin, functionName, p1, p2, p3, val);
    case fnSum:
        return TksAggregates::Calculate(akSum, functionName, p1, p2, p3, val);
    case fnDayOf:
        val = Variant(vexlin::decodeDate(Evaluate(p1).ToDateTime()).day);
        return;
    case fnMonthOf:
        val = Variant(vexlin::decodeDate(Evaluate(p1).ToDateTime()).month);
        return;
    case fnYearOf:
        val = Variant(vexlin::decodeDate(Evaluate(p1).ToDateTime()).year);
        return;
    case fnFormatDateTime: {
        // The second argument is evaluated before the format. If both have side effects, they
        // happen in that order.
        const Variant dateTime = Evaluate(p2);
        const Variant format = Evaluate(p1);
        val = Variant(vexlin::formatDateTime(format.ToString(), dateTime.ToDateTime()));
        return;
    }
    case fnFormatFloat: {
        const Variant number = Evaluate(p2);
        const Variant format = Evaluate(p1);
        val = Variant(vexlin::formatFloat(format.ToString(), number.ToDouble()));
        return;
    }
    case fnFormatText: {
        const Variant text = Evaluate(p2);
        const Variant mask = Evaluate(p1);
        const vexlin::FormatSettings &settings = vexlin::defaultFormatSettings();
        // The script passes the bare mask, and the remaining mask fields are appended here. The
        // separators come from the default format settings, so the result follows them.
        val = Variant(vexlin::formatMaskText(mask.ToString() + ";0; ", text.ToString(),
                                             settings.dateSeparator, settings.timeSeparator));
        return;
    }
    case fnInput: {
        // An absent default is an empty edit box, not the 0 an empty expression evaluates to.
        const std::string initial =
            Trimmed(p2.ToString()).empty() ? std::string() : Evaluate(p2).ToString();
        const std::string prompt = Evaluate(p1).ToString();
        const std::optional<std::string> answer =
            vexlin::uiServices().inputBox(std::string(), prompt, initial);
        // No answer from the dialog gives the default, whereas an answer that is empty is kept as
        // empty text.
        val = Variant(answer ? *answer : initial);
        return;
    }
    case fnMessageBox: {
        // The arguments are evaluated from last to first. With flags 36, which is 0x24, the box
        // shows Yes and No with the question icon, and the script gets 6 or 7.
        const int flags = int(Evaluate(p3).ToInt64());
        const std::string title = Evaluate(p2).ToString();
        const std::string text = Evaluate(p1).ToString();
        val = Variant(ButtonCode(
            vexlin::uiServices().messageBox(title, text, IconOf(flags), ButtonsOf(flags))));
        return;
    }
    case fnLength:
        val = Variant(CodePointCount(ToQString(Evaluate(p1))));
        return;
    case fnLowerCase:
        val = Variant(ToQString(Evaluate(p1)).toLower().toStdString());
        return;
    case fnUpperCase:
        val = Variant(ToQString(Evaluate(p1)).toUpper().toStdString());
        return;
    case fnNameCase:
        val = Variant(NameCase(ToQString(Evaluate(p1))).toStdString());
        return;
    case fnTrim:
        val = Variant(Trimmed(Evaluate(p1).ToString()));
        return;
    case fnMaxNum:
    case fnMinNum: {
        const Variant first = Evaluate(p1);
        const Variant second = Evaluate(p2);
        // One branch serves both functions, and index tells them apart. With equal values neither
        // comparison holds, so the second is returned. The chosen Variant is handed on
        // unconverted, so a text stays a text.
        const bool takeFirst = index == fnMaxNum ? first > second : first < second;
        val = takeFirst ? first : second;
        return;
    }
    case fnPos: {
        const Variant substring = Evaluate(p1);
        const Variant text = Evaluate(p2);
        val = Variant(CodePointPosition(ToQString(substring), ToQString(text)));
        return;
    }
    case fnStrToDate:
        val = Variant::FromDateTime(vexlin::textToDate(Evaluate(p1).ToString()));
        return;
    case fnStrToTime:
        val = Variant::FromDateTime(vexlin::textToTime(Evaluate(p1).ToString()));
        return;
    }
}

void TksStdFunctionLibrary::LoadDescriptions()
{
    using namespace vx_const;

    struct Description
    {
        const char *name;
        const char *category;
        const char *text;
    };

    // Entries are matched by name, so their order is free, but each name has to be spelled as in
    // the lists the constructor registers.
    static const Description kDescriptions[] = {
        {"AVG", saggregatecategory, sdescriptionavg},
        {"COUNT", saggregatecategory, sdescriptioncount},
        {"MAX", saggregatecategory, sdescriptionmax},
        {"MIN", saggregatecategory, sdescriptionmin},
        {"SUM", saggregatecategory, sdescriptionsum},
        {"DAYOF", sdatetimecategory, sdescriptiondayof},
        {"MONTHOF", sdatetimecategory, sdescriptionmonthof},
        {"STRTODATE", sdatetimecategory, sdescriptionstrtodate},
        {"STRTOTIME", sdatetimecategory, sdescriptionstrtotime},
        {"YEAROF", sdatetimecategory, sdescriptionyearof},
        {"FORMATDATETIME", sstringcategory, sdescriptionformatdatetime},
        {"FORMATFLOAT", sstringcategory, sdescriptionformatfloat},
        {"FORMATTEXT", sstringcategory, sdescriptionformattext},
        {"LENGTH", sstringcategory, sdescriptionlength},
        {"LOWERCASE", sstringcategory, sdescriptionlowercase},
        {"NAMECASE", sstringcategory, sdescriptionnamecase},
        {"TRIM", sstringcategory, sdescriptiontrim},
        {"UPPERCASE", sstringcategory, sdescriptionuppercase},
        {"POS", sstringcategory, sdescriptionpos},
        {"COPY", sstringcategory, sdescriptioncopy},
        {"STR", sstringcategory, sdescriptionstr},
        {"INPUT", sothercategory, sdescriptioninput},
        {"MESSAGEBOX", sothercategory, sdescriptionmessagebox},
        {"MAXNUM", smathcategory, sdescriptionmaxnum},
        {"MINNUM", smathcategory, sdescriptionminnum},
        {"INT", smathcategory, sdescriptionint},
        {"ROUND", smathcategory, sdescriptionround},
        {"FRAC", smathcategory, sdescriptionfrac},
        {"NEWPAGE", sinterpretator, sdescriptionnewpage},
        {"NEWCOLUMN", sinterpretator, sdescriptionnewcolumn},
        {"STOPREPORT", sinterpretator, sdescriptionstopreport},
        {"SHOWBAND", sinterpretator, sdescriptionshowband},
        {"INC", sinterpretator, sdescriptioninc},
        {"DEC", sinterpretator, sdescriptiondec},
    };
    for (const Description &description : kDescriptions)
        SetFunctionDescription(description.name, description.category, description.text);
}
