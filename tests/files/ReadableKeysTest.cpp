// Templates may give option bits, display formats, highlight styles, cursors and report value
// kinds by name; the writer keeps writing the numbers.

#include "XMLTemplateFixture.h"
#include "files/TksXMLTemplate.h"
#include "model/EVexlinException.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "platform/Cursors.h"
#include "script/TksDisplayFormat.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

// A template of one page holding one object of the given type, with the given keys; the keys a
// memo and a band cannot do without are there for every type, and the dates are fixed so that
// two loads write the same bytes.
QByteArray OneObjectTemplate(const std::string &type, const std::string &keys)
{
    return QByteArray::fromStdString(
        "<CONFIG><Vexlin><Version Value=\"31\"/>"
        "<ReportCreateDate Value=\"2024-01-31 13:45:00\"/>"
        "<ReportLastChange Value=\"2024-01-31 13:45:00\"/><Pages><PageCount Value=\"1\"/><Page1>"
        "<Orientation Value=\"poPortrait\"/><ObjectCount Value=\"1\"/><Object1><Typ Value=\""
        + type + "\"/><Alignment Value=\"taLeftJustify\"/><Layout Value=\"tlTop\"/>"
        + "<BandType Value=\"btMasterData\"/>" + keys
        + "</Object1></Page1></Pages></Vexlin></CONFIG>");
}

class ReadableKeysTest : public XMLTemplateFixture
{
protected:
    // Loads into the fixture's one report and returns its only object. The reference belongs to
    // that report, so a test has to finish with it before loading again.
    TksView &LoadOne(const std::string &type, const std::string &keys)
    {
        LoadXMLTemplateBytes(Report(), OneObjectTemplate(type, keys));
        return static_cast<TksView &>(Report().Pages().Pages(0).Object(0));
    }
};

// text is the value of the Flags key as a template would give it, and type decides which names are
// known and which bits they stand for.
struct FlagsCase
{
    const char *name;
    const char *type;
    const char *text;
    std::uint16_t flags;
};

// The expected numbers are sums of bits: Stretched is 1 and Breaked is 8, so the first row gives
// 9. Names may be parted by spaces, commas or bars. The same bit can mean different things by
// type: 512 and 1024 are keep-together options of a band but the paragraph direction of a memo, so
// a row's type matters as much as its text.
const FlagsCase kFlagsCases[] = {
    {"BandBreaksAndStretches", "gtBand", "Stretched Breaked", 9},
    {"NamesIgnoreCase", "gtBand", "onfirstpage, ONLASTPAGE", 48},
    {"BandOptions", "gtBand",
     "ForceNewPage PrintIfDetailEmpty ShowOnAllPages PrintChildIfNotVisible", 2 + 4 + 64 + 256},
    {"BandKeepsTogether", "gtBand", "KeepGroupTogether KeepWithNext KeepChildren",
     512 + 1024 + 2048},
    {"MemoOptions", "gtMemo", "Stretched|WordWrap|WordBreak|AutoSize|HideDuplicates", 31},
    {"MemoHidesZeroes", "gtMemo", "HideZeroValues", 128},
    // The paragraph direction's bits.
    {"MemoRunsRightToLeft", "gtMemo", "WordWrap RightToLeft", 2 + 512},
    {"MemoDirectionByText", "gtMemo", "AutoDirection", 1024},
    {"PictureOptions", "gtPicture", "Centered KeepAspect", 6},
    {"EveryViewHooks", "gtLine", "Stretched HookView", 1 + 32768},
    // Numbers still mean what they meant, alone or among names.
    {"NumberAlone", "gtMemo", "9", 9},
    {"NumberAmongNames", "gtBand", "Stretched 128", 129},
    {"Blank", "gtMemo", "  ", 0},
};

class FlagsByNameTest : public ReadableKeysTest, public testing::WithParamInterface<FlagsCase>
{
};

TEST_P(FlagsByNameTest, ReadsTheBitsTheNamesStandFor)
{
    const FlagsCase &c = GetParam();
    const TksView &view = LoadOne(c.type, std::string("<Flags Value=\"") + c.text + "\"/>");
    EXPECT_EQ(view.Flags, c.flags);
}

// Names each run after its case, so a failure shows BandOptions and not an index. GoogleTest needs
// these names to be unique and made of letters, digits and underscores, so a case name cannot hold
// spaces.
INSTANTIATE_TEST_SUITE_P(ReadableKeysTest, FlagsByNameTest, testing::ValuesIn(kFlagsCases),
                         [](const auto &info) { return std::string(info.param.name); });

// text is the value of the Format key and code is the packed number the view must end up holding.
struct FormatCase
{
    const char *name;
    const char *text;
    std::int32_t code;
};

// The parts are read in order: category, subformat, decimals, symbol. Parts left out count as 0, 0
// and '.', so "Number" alone equals "Number 0 0 ." and "Time 2" sets only the subformat. A value
// that is just a number is taken as the finished code.
const FormatCase kFormatCases[] = {
    {"CategoryAlone", "Number", MakeFormatCode(fcNumber, 0, 0, '.')},
    {"FixedTwoDecimals", "Number 1 2", MakeFormatCode(fcNumber, 1, 2, '.')},
    {"CommaAsSeparator", "number 3 2 ,", MakeFormatCode(fcNumber, 3, 2, ',')},
    {"CustomDate", "Date Custom", MakeFormatCode(fcDate, ksCustomSubFormat, 0, '.')},
    {"PredefinedTime", "Time 2", MakeFormatCode(fcTime, 2, 0, '.')},
    {"Boolean", "Boolean 1", MakeFormatCode(fcBoolean, 1, 0, '.')},
    {"Text", "Text", MakeFormatCode(fcText, 0, 0, '.')},
    {"NumberAsBefore", "16843310", 16843310},
};

class FormatByNameTest : public ReadableKeysTest, public testing::WithParamInterface<FormatCase>
{
};

TEST_P(FormatByNameTest, ReadsTheCodeThePartsMake)
{
    // Format sits inside a Data element, unlike Flags, which is a direct child of the object.
    const TksView &view =
        LoadOne("gtMemo", std::string("<Data><Format Value=\"") + GetParam().text + "\"/></Data>");
    EXPECT_EQ(view.Format, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(ReadableKeysTest, FormatByNameTest, testing::ValuesIn(kFormatCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Carries a named format through to displayed text: subformat 1 with two decimals and a comma
// turns 1234.5 into "1234,50", with no grouping of the thousands.
TEST_F(ReadableKeysTest, AFormatByNameFormatsLikeItsNumber)
{
    const TksView &view = LoadOne("gtMemo", "<Data><Format Value=\"Number 1 2 ,\"/></Data>");
    EXPECT_EQ(FormatValueText(vexlin::Variant(1234.5), view.Format, view.FormatStr), "1234,50");
}

TEST_F(ReadableKeysTest, HighlightStyleAndCursorByName)
{
    auto &memo = static_cast<TksCustomMemoView &>(
        LoadOne("gtMemo",
                "<Highlight><FontStyle Value=\"fsBold,fsItalic\"/></Highlight>"
                "<Cursor Value=\"crHandPoint\"/>"));
    // The style is a word of bits, so the names in a list are combined with or. The list may use
    // commas, and the second load below shows that it may also stand in square brackets.
    EXPECT_EQ(memo.Highlight.FontStyle, ksStyleWordBold | ksStyleWordItalic);
    EXPECT_EQ(memo.Cursor, vexlin::crHandPoint);

    // This load goes into the same report, so memo must not be used from here on.
    auto &bracketed = static_cast<TksCustomMemoView &>(
        LoadOne("gtMemo", "<Highlight><FontStyle Value=\"[fsUnderline]\"/></Highlight>"));
    EXPECT_EQ(bracketed.Highlight.FontStyle, ksStyleWordUnderline);
}

// The file numbers its entries from 1 and TksValues from 0, so Objects1 is read back as
// Objects(0). "TOTALPAGES" and "vkother" also show that the case of these names does not matter.
TEST_F(ReadableKeysTest, ReportValueKindsByName)
{
    LoadXMLTemplateBytes(
        Report(),
        "<CONFIG><Vexlin><Version Value=\"31\"/><Pages><FVal><Count Value=\"3\"/>"
        "<Objects1><Typ Value=\"vkOther\"/><OtherKind Value=\"TOTALPAGES\"/><Item Value=\"A\"/>"
        "</Objects1><Objects2><Typ Value=\"vkDataSetField\"/><Dataset Value=\"Sales\"/>"
        "<Field Value=\"Amount\"/><Item Value=\"B\"/></Objects2><Objects3><Typ Value=\"vkother\"/>"
        "<OtherKind Value=\"Expression\"/><Field Value=\"1+1\"/><Item Value=\"C\"/></Objects3>"
        "</FVal></Pages></Vexlin></CONFIG>");
    const TksValues &values = Report().Values();
    // Stops here on a wrong count, since the checks below index up to the third entry.
    ASSERT_EQ(values.Count(), 3);
    EXPECT_EQ(values.Objects(0).Typ, vkOther);
    EXPECT_EQ(values.Objects(0).OtherKind, svTotalPages);
    EXPECT_EQ(values.Objects(1).Typ, vkDataSetField);
    EXPECT_EQ(values.Objects(2).OtherKind, svExpression);
}

// message need only be a part of the exception's text, so a row can check the reason without
// repeating the key and line in front of it.
struct UnknownNameCase
{
    const char *name;
    const char *type;
    const char *keys;
    const char *message;
};

// Decimals of 256 are one more than a byte can hold. The \xc2\xb7 symbol is a single character but
// two bytes in UTF-8, so it is refused just as "ab" is. A fifth part after the symbol is an error
// too, not text to be ignored.
const UnknownNameCase kUnknownNames[] = {
    {"Misspelt", "gtMemo", "<Flags Value=\"Strechted\"/>",
     "key Flags (line 1): Unknown enumeration value: \"Strechted\""},
    // A memo's option is no band's: the bit would mean something else there.
    {"OtherClassesOption", "gtBand", "<Flags Value=\"Breaked WordWrap\"/>",
     "Unknown enumeration value: \"WordWrap\""},
    {"UnknownCategory", "gtMemo", "<Data><Format Value=\"Currency 1\"/></Data>",
     "Unknown enumeration value: \"Currency\""},
    {"SubFormatOutOfRange", "gtMemo", "<Data><Format Value=\"Number 5\"/></Data>",
     "\"Number 5\" is not a valid value for property \"Format\""},
    {"TooManyDecimals", "gtMemo", "<Data><Format Value=\"Number 1 256\"/></Data>",
     "\"Number 1 256\" is not a valid value for property \"Format\""},
    {"SymbolOfTwoCharacters", "gtMemo", "<Data><Format Value=\"Number 1 2 ab\"/></Data>",
     "\"Number 1 2 ab\" is not a valid value for property \"Format\""},
    {"SymbolBeyondOneByte", "gtMemo", "<Data><Format Value=\"Number 1 2 \xc2\xb7\"/></Data>",
     "is not a valid value for property \"Format\""},
    {"PartsLeftOver", "gtMemo", "<Data><Format Value=\"Number 1 2 . x\"/></Data>",
     "is not a valid value for property \"Format\""},
    // The style word has no bit for strike-out, so the name cannot be kept.
    {"StrikeOutInHighlight", "gtMemo", "<Highlight><FontStyle Value=\"fsStrikeOut\"/></Highlight>",
     "Unknown enumeration value: \"fsStrikeOut\""},
    {"UnknownCursor", "gtMemo", "<Cursor Value=\"crNowhere\"/>",
     "Unknown enumeration value: \"crNowhere\""},
};

class UnknownNameTest : public ReadableKeysTest, public testing::WithParamInterface<UnknownNameCase>
{
};

TEST_P(UnknownNameTest, StopsTheLoadNamingIt)
{
    const UnknownNameCase &c = GetParam();
    // The load runs inside a lambda so that the matcher can catch what it throws; no exception, or
    // one of another type, fails the test.
    EXPECT_THAT([&] { LoadOne(c.type, c.keys); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr(c.message)));
}

INSTANTIATE_TEST_SUITE_P(ReadableKeysTest, UnknownNameTest, testing::ValuesIn(kUnknownNames),
                         [](const auto &info) { return std::string(info.param.name); });

// Loads the same object once by names and once by numbers and expects identical output. This works
// only because OneObjectTemplate fixes the dates; otherwise two saves could differ for that reason
// alone.
TEST_F(ReadableKeysTest, ATemplateWithNamesIsWrittenAsTheOneWithNumbers)
{
    const std::string named =
        "<Flags Value=\"Stretched WordWrap HideZeroValues\"/>"
        "<Data><Format Value=\"Number 1 2 ,\"/></Data><Cursor Value=\"crHandPoint\"/>"
        "<Highlight><FontStyle Value=\"fsBold fsUnderline\"/></Highlight>";
    // The numbers match the names above: 131 is Stretched 1 + WordWrap 2 + HideZeroValues 128, and
    // 6 is bold and underline together.
    const std::string numbered = "<Flags Value=\"131\"/><Data><Format Value=\"16843308\"/></Data>"
                                 "<Cursor Value=\"-21\"/>"
                                 "<Highlight><FontStyle Value=\"6\"/></Highlight>";
    LoadXMLTemplateBytes(Report(), OneObjectTemplate("gtMemo", named));
    // Has to be saved before the next load, which reuses the same report.
    const QByteArray fromNames = SaveXMLTemplateBytes(Report());
    LoadXMLTemplateBytes(Report(), OneObjectTemplate("gtMemo", numbered));
    const QByteArray fromNumbers = SaveXMLTemplateBytes(Report());
    EXPECT_EQ(fromNames.toStdString(), fromNumbers.toStdString());
    // The two outputs would also agree if both were written with names, so this pins down that the
    // writer puts out the number.
    EXPECT_THAT(fromNames.toStdString(), HasSubstr("<Flags Value=\"131\"/>"));
}

} // namespace
