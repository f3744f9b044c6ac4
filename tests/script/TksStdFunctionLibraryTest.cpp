/*
 * Checks the standard report functions, mostly by evaluating an expression and comparing the type
 * and text of the result. Two tables drive the parameterized tests, one for results and one for
 * conversion errors. The remaining tests call the library or the library registry directly, for
 * what a plain expression does not show: format settings, dialogs, function lists, descriptions
 * and the order in which libraries are asked. Format settings, dialog services and the global
 * registry are shared state, so a test that replaces one does so only for its own duration.
 */
#include "script/TksStdFunctionLibrary.h"

#include "ReportLanguageFixture.h"
#include "platform/HeadlessUiServices.h"
#include "script/TksFunctionLibrary.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using vexlin::Variant;
using vexlin::VariantType;

namespace {

using vexlin::test::PrintTo;

class TksStdFunctionLibraryTest : public ReportLanguageFixture
{
};

// One row of the result table. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits.
struct FunctionCase
{
    const char *name;
    const char *expression;
    // Checked apart from the text, because 10 as an integer and 10 as a double can read the same.
    VariantType type;
    const char *text;
};

// Several rows separate two plausible readings. MAXNUM(2, 10) must be 10, while a comparison as
// texts would pick 2. In 'äöb' the b is the third character but the fifth UTF-8 byte, and POS
// answers 3. LENGTH(1234) measures the number's text, giving 4.
const FunctionCase kFunctionCases[] = {
    {"Pos", "POS('lo', 'Hello')", VariantType::Int32, "4"},
    {"PosAbsent", "POS('z', 'Hello')", VariantType::Int32, "0"},
    {"PosEmptySubstring", "POS('', 'Hello')", VariantType::Int32, "0"},
    {"PosCountsCharacters", "POS('b', 'äöb')", VariantType::Int32, "3"},
    {"NameCase", "NAMECASE('jOHN')", VariantType::Text, "John"},
    {"NameCaseEmpty", "NAMECASE('')", VariantType::Text, ""},
    {"NameCaseUtf8", "NAMECASE('élan')", VariantType::Text, "Élan"},
    {"LengthCountsCharacters", "LENGTH('äöü')", VariantType::Int32, "3"},
    {"LengthOfNumber", "LENGTH(1234)", VariantType::Int32, "4"},
    {"LowerCase", "LOWERCASE('ÄBc')", VariantType::Text, "äbc"},
    {"UpperCase", "UPPERCASE('äbC')", VariantType::Text, "ÄBC"},
    {"Trim", "TRIM('  x y  ')", VariantType::Text, "x y"},
    {"MaxNum", "MAXNUM(2, 10)", VariantType::Double, "10"},
    {"MinNum", "MINNUM(2, 10)", VariantType::Double, "2"},
    // Texts compare byte by byte.
    {"MaxNumTexts", "MAXNUM('b', 'a')", VariantType::Text, "b"},
    {"MinNumEqual", "MINNUM(3, 3)", VariantType::Double, "3"},
    {"DayOf", "DAYOF(STRTODATE('11/15/1998'))", VariantType::Int32, "15"},
    {"MonthOf", "MONTHOF(STRTODATE('11/15/1998'))", VariantType::Int32, "11"},
    {"YearOf", "YEAROF(STRTODATE('11/15/1998'))", VariantType::Int32, "1998"},
    // A text argument is converted to a date-time by the variant conversion.
    {"DayOfText", "DAYOF('11/15/1998')", VariantType::Int32, "15"},
    {"FormatFloat", "FORMATFLOAT('#,##0.00', 1234.5)", VariantType::Text, "1,234.50"},
    {"FormatDateTime", "FORMATDATETIME('yyyy-mm-dd', STRTODATE('11/15/1998'))", VariantType::Text,
     "1998-11-15"},
    {"FormatText", "FORMATTEXT('(000) 000', '123456')", VariantType::Text, "(123) 456"},
    // The appended ";0; " shows missing characters as blanks.
    {"FormatTextShort", "FORMATTEXT('00-00', '12')", VariantType::Text, "12-  "},
    {"StrToTime", "FORMATDATETIME('hh:nn', STRTOTIME('14:30'))", VariantType::Text, "14:30"},
    {"ArgumentsAreExpressions", "LENGTH(Customers.Name + 'xy')", VariantType::Int32, "5"},
    {"UnknownFunctionIsZero", "NOSUCHFUNCTION(1)", VariantType::Int32, "0"},
};

class StdFunctionTest : public ReportLanguageFixture,
                        public testing::WithParamInterface<FunctionCase>
{
};

TEST_P(StdFunctionTest, Evaluates)
{
    const FunctionCase &c = GetParam();
    const Variant value = Evaluate(c.expression);
    // Streams the value into the message, so a wrong type also shows what was computed.
    EXPECT_EQ(value.Type(), c.type) << value;
    EXPECT_EQ(value.ToString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(TksStdFunctionLibrary, StdFunctionTest, testing::ValuesIn(kFunctionCases),
                         [](const auto &info) { return info.param.name; });

// Needs no expected text: each row must end in the same exception type.
struct ErrorCase
{
    const char *name;
    const char *expression;
};

// The inputs fail in different ways: 'abc' is neither a date nor a number, 02/31/2000 has the
// right form but names no real day, and 25:00 has an hour out of range.
const ErrorCase kErrorCases[] = {
    {"DayOfNoDate", "DAYOF('abc')"},
    {"StrToDateInvalid", "STRTODATE('02/31/2000')"},
    {"StrToTimeInvalid", "STRTOTIME('25:00')"},
    {"FormatFloatNoNumber", "FORMATFLOAT('0.0', 'abc')"},
};

class StdFunctionErrorTest : public ReportLanguageFixture,
                             public testing::WithParamInterface<ErrorCase>
{
};

// The exception must pass through the parser to the caller. This differs from an unknown function
// name, which quietly evaluates to 0.
TEST_P(StdFunctionErrorTest, ConversionErrorsPropagate)
{
    EXPECT_THROW(Evaluate(GetParam().expression), vexlin::VariantConversionError);
}

INSTANTIATE_TEST_SUITE_P(TksStdFunctionLibrary, StdFunctionErrorTest,
                         testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return info.param.name; });

TEST_F(TksStdFunctionLibraryTest, LibraryDateParsingFollowsTheSettings)
{
    // Calls that reach the library directly (not through the parser's own STRTODATE) read the
    // text with the platform's short date format and separators.
    vexlin::FormatSettings settings = PinnedSettings();
    // Day first with dots, unlike the month-first dates with slashes in the tables, so a parser
    // that ignored the settings could not read 15.11.1998 correctly.
    settings.dateSeparator = '.';
    settings.shortDateFormat = "dd.mm.yyyy";
    vexlin::ScopedFormatSettings pinned(settings);
    Variant val;
    // Arguments travel as expression text, not as values, hence the quotes inside the string.
    // Unused parameters are passed as empty strings.
    ASSERT_TRUE(ksFunctionLibraries->HandleFunction("STRTODATE", Variant("'15.11.1998'"),
                                                    Variant(""), Variant(""), val));
    EXPECT_EQ(val.Type(), VariantType::DateTime);
    EXPECT_EQ(val.ToDouble(), *vexlin::encodeDate(1998, 11, 15));
    ASSERT_TRUE(ksFunctionLibraries->HandleFunction("STRTOTIME", Variant("'14:30'"), Variant(""),
                                                    Variant(""), val));
    EXPECT_EQ(val.ToDouble(), *vexlin::encodeTime(14, 30, 0, 0));
}

TEST_F(TksStdFunctionLibraryTest, InputShowsPromptAndDefault)
{
    // Stands in for real dialogs: answers are queued before the call that consumes them, and each
    // dialog shown is recorded for checking.
    vexlin::HeadlessUiServices ui;
    vexlin::ScopedUiServices scoped(ui);
    ui.pushText(std::string("typed"));
    EXPECT_EQ(Evaluate("INPUT('Your name', 'Ann')").ToString(), "typed");
    ASSERT_EQ(ui.calls().size(), 1u);
    // INPUT takes a prompt and a default but no title, so the recorded title stays empty.
    EXPECT_EQ(ui.calls()[0].title, "");
    EXPECT_EQ(ui.calls()[0].text, "Your name");
    // Cancelled: the initial text; no default: an empty one.
    ui.pushText(std::nullopt);
    EXPECT_EQ(Evaluate("INPUT('Your name', 'Ann')").ToString(), "Ann");
    ui.pushText(std::nullopt);
    EXPECT_EQ(Evaluate("INPUT('Your name')").ToString(), "");
}

// The third argument is a sum of flags: 36 is 4 + 32, which must come apart into the button set
// and the icon. The queued No comes back to the script as 7.
TEST_F(TksStdFunctionLibraryTest, MessageBoxAnswersTheButtonCode)
{
    vexlin::HeadlessUiServices ui;
    vexlin::ScopedUiServices scoped(ui);
    ui.pushButton(vexlin::MessageButton::No);
    // 4 = Yes and No, 0x20 = question.
    EXPECT_EQ(Evaluate("MESSAGEBOX('Go on?', 'Report', 36)").ToInt64(), 7);
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].title, "Report");
    EXPECT_EQ(ui.calls()[0].text, "Go on?");
    EXPECT_EQ(ui.calls()[0].icon, vexlin::MessageIcon::Question);
    EXPECT_EQ(ui.calls()[0].buttons, vexlin::MessageButton::Yes | vexlin::MessageButton::No);
}

// The first list holds the functions the library can calculate, the second those it only
// describes. IndexOf searches just the first, ignoring case, which is why COPY gives -1.
TEST_F(TksStdFunctionLibraryTest, ListsAndDescriptions)
{
    TksStdFunctionLibrary library;
    EXPECT_EQ(library.List().size(), 23u);
    EXPECT_EQ(library.Extra().size(), 12u);
    EXPECT_EQ(library.IndexOf("yearof"), TksStdFunctionLibrary::fnYearOf);
    EXPECT_EQ(library.IndexOf("COPY"), -1); // documented only
    // Descriptions are absent until this call, so it has to come before the lookups.
    library.LoadDescriptions();
    ASSERT_NE(ksFunctionLibraries, nullptr);
    const TksFunctionDescription *avg = ksFunctionLibraries->FindDescription("AVG");
    ASSERT_NE(avg, nullptr);
    EXPECT_EQ(avg->Category, "Aggregate");
    EXPECT_THAT(avg->Description, testing::StartsWith("AVG(<Expression> [,BandName [,1]])/"));
    const TksFunctionDescription *count = ksFunctionLibraries->FindDescription("COUNT");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Description,
              "COUNT(<BandName>)/Returns count of data rows given in the "
              "<BandName>. ");
    const TksFunctionDescription *inc = ksFunctionLibraries->FindDescription("INC");
    ASSERT_NE(inc, nullptr);
    EXPECT_EQ(inc->Category, "Interpretator");
    // MOD stands in the second list but carries no description, so looking it up finds nothing.
    EXPECT_EQ(ksFunctionLibraries->FindDescription("MOD"), nullptr);
}

// Every name of both lists, in the order the lists hold them, with the category it is filed
// under; each description opens with the syntax of its own function.
TEST_F(TksStdFunctionLibraryTest, EveryNameHasItsCategoryAndItsOwnDescription)
{
    struct Expected
    {
        const char *name;
        const char *category; // nullptr: no description
    };

    // The order counts, since entries are compared by position. A new function needs a row here at
    // its place in the list, and the size expected in the previous test has to change with it.
    const Expected functions[] = {
        {"AVG", "Aggregate"},
        {"COUNT", "Aggregate"},
        {"DAYOF", "Date and time"},
        {"FORMATDATETIME", "String"},
        {"FORMATFLOAT", "String"},
        {"FORMATTEXT", "String"},
        {"INPUT", "Other"},
        {"LENGTH", "String"},
        {"LOWERCASE", "String"},
        {"MAX", "Aggregate"},
        {"MAXNUM", "Math"},
        {"MESSAGEBOX", "Other"},
        {"MIN", "Aggregate"},
        {"MINNUM", "Math"},
        {"MONTHOF", "Date and time"},
        {"NAMECASE", "String"},
        {"POS", "String"},
        {"STRTODATE", "Date and time"},
        {"STRTOTIME", "Date and time"},
        {"SUM", "Aggregate"},
        {"TRIM", "String"},
        {"UPPERCASE", "String"},
        {"YEAROF", "Date and time"},
    };
    const Expected documented[] = {
        {"COPY", "String"},
        {"STR", "String"},
        {"INT", "Math"},
        {"ROUND", "Math"},
        {"FRAC", "Math"},
        {"MOD", nullptr},
        {"NEWPAGE", "Interpretator"},
        {"NEWCOLUMN", "Interpretator"},
        {"STOPREPORT", "Interpretator"},
        {"SHOWBAND", "Interpretator"},
        {"INC", "Interpretator"},
        {"DEC", "Interpretator"},
    };
    TksStdFunctionLibrary library;
    library.LoadDescriptions();
    // Takes the table as a generic reference because the two arrays differ in length and std::size
    // needs the real array type. A failed ASSERT leaves only this lambda, so the second list is
    // still checked after the first fails.
    auto check = [](const std::vector<TksFunctionEntry> &entries, const auto &expected) {
        // Must hold before the loop, which indexes both sequences with the same i.
        ASSERT_EQ(entries.size(), std::size(expected));
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(entries[i].Name, expected[i].name);
            if (expected[i].category == nullptr) {
                EXPECT_EQ(entries[i].Description, nullptr);
                // Skips the checks below, which read through the description pointer.
                continue;
            }
            ASSERT_NE(entries[i].Description, nullptr);
            EXPECT_EQ(entries[i].Description->FuncName, expected[i].name);
            EXPECT_EQ(entries[i].Description->Category, expected[i].category);
            // The syntax part names this function: a call "NAME(" or a bare "NAME/".
            const std::string &text = entries[i].Description->Description;
            const std::string name = expected[i].name;
            // rfind with position 0 is a prefix test. The "(" or "/" after the name matters:
            // without it, a text for MAXNUM would also pass as the one for MAX.
            EXPECT_TRUE(text.rfind(name + "(", 0) == 0 || text.rfind(name + "/", 0) == 0) << text;
        }
    };
    check(library.List(), functions);
    check(library.Extra(), documented);
}

// A library registered after the standard one is asked only for names the first does not know.
class ExtraLibrary : public TksFunctionLibrary
{
public:
    // The order of these calls fixes the indexes that Calculate receives: 0 for TWICE, 1 for
    // LENGTH.
    ExtraLibrary()
    {
        AddFunctionName("TWICE", false);
        AddFunctionName("LENGTH", false);
    }

    void Calculate(int index, const Variant &p1, const Variant &, const Variant &,
                   Variant &val) override
    {
        // The argument arrives as expression text and is evaluated first, so "21" becomes 42. The
        // other result is a marker that would show up if LENGTH were ever answered here.
        val = index == 0 ? Variant(ksExpressionParser->Evaluate(p1.ToString()).ToDouble() * 2)
                         : Variant("shadowed");
    }
};

TEST_F(TksStdFunctionLibraryTest, LibrariesAreAskedInRegistrationOrder)
{
    TksFunctionLibraries libraries;
    libraries.Add(std::make_unique<TksStdFunctionLibrary>());
    libraries.Add(std::make_unique<ExtraLibrary>());
    // The registry under test is a local object, so the global pointer has to be set back before
    // the test returns. The checks in between are EXPECTs, which carry on to that line after a
    // mismatch.
    TksFunctionLibraries *saved = ksFunctionLibraries;
    ksFunctionLibraries = &libraries;
    // The standard library does not know this name, so the request moves on to the second one.
    // LENGTH is known to both, and the answer 3 shows that the first registered wins.
    EXPECT_EQ(Evaluate("twice(21)").ToDouble(), 42);
    EXPECT_EQ(Evaluate("LENGTH('abc')").ToInt64(), 3);
    ksFunctionLibraries = saved;
}

TEST_F(TksStdFunctionLibraryTest, SetDescriptionOfAnUnknownNameDoesNothing)
{
    ExtraLibrary library;
    library.SetFunctionDescription("NOPE", "Cat", "Text");
    // Finds TWICE although the name is given in lower case.
    library.SetFunctionDescription("twice", "Math", "TWICE(<x>)/Doubles.");
    EXPECT_EQ(library.List()[0].Description->Description, "TWICE(<x>)/Doubles.");
    // Still null: the text for the unknown name was not attached to some other entry.
    EXPECT_EQ(library.List()[1].Description, nullptr);
}

} // namespace
