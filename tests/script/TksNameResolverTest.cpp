#include "script/TksNameResolver.h"

#include "ReportLanguageFixture.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "script/EParserError.h"
#include "script/TksSpecialVarNames.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;
using vexlin::Variant;

namespace {

using vexlin::test::PrintTo;

// Adds nothing to the fixture. GoogleTest wants one fixture class per suite, so the plain tests
// get a type of their own beside the two parameterized ones.
class TksNameResolverTest : public ReportLanguageFixture
{
};

// Each row: what the fixture offers under one name, and which source must win.
struct OrderCase
{
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char *name;
    const char *expression;
    const char *text; // BracketValueText of the expression, view format Text
};

// Amount is 1.5 in the current record, hence 3 for "Amount * 2". The three spellings
// Page1.Memo1.Left, Memo1.Left and plain Left all reach the same 40, the last one because Memo1 is
// the current view. Colour and cursor names come back as their numbers, not as text.
const OrderCase kSourceCases[] = {
    {"DatasetFieldOfDefaultDataset", "Amount", "1.5"},
    {"DatasetAndField", "Customers.Name", "Ann"},
    {"QuotedFieldName", "Customers.\"Name\"", "Ann"},
    // Nobody names no component: the field comes from the band's default dataset.
    {"UnknownDatasetFallsBackToDefault", "Nobody.Name", "Ann"},
    {"AdaptorThroughDataModule", "DataModuleTest.Customers.Amount", "1.5"},
    // A dataset field named DATE shadows the special name.
    {"FieldShadowsSpecialName", "DATE", "shadow"},
    {"ExpressionOfNames", "Amount * 2", "3"},
    {"ObjectProperty", "Memo1.Left", "40"},
    {"ExtraProperty", "Memo1.FontColor", "255"},
    {"PagePrefixedProperty", "Page1.Memo1.Left", "40"},
    {"CurrentViewProperty", "Left", "40"},
    {"ColourName", "clRed", "255"},
    {"CursorName", "crHandPoint", "-21"},
    {"ReportTitle", "REPORTTITLE", "Sales"},
};

class NameSourceTest : public ReportLanguageFixture, public testing::WithParamInterface<OrderCase>
{
};

TEST_P(NameSourceTest, ResolvesFromTheRightSource)
{
    // Bracket is used rather than Resolve because some rows are whole expressions and the expected
    // texts are the formatted ones.
    EXPECT_EQ(Bracket(GetParam().expression), GetParam().text);
}

// The generator names each test after its row; without it a failure would show only the row's
// index.
INSTANTIATE_TEST_SUITE_P(TksNameResolver, NameSourceTest, testing::ValuesIn(kSourceCases),
                         [](const auto &info) { return info.param.name; });

struct SpecialCase
{
    const char *name;
    const char *expression;
    const char *text;
};

// A # joined to a name belongs to the name, as in PAGE#, while a # after a blank starts the
// display format: "TIME #Thh:nn:ss" shows TIME as hours, minutes and seconds. The mixed-case rows
// show that these names ignore case, but that does not hold for FREESPACE, which has its own test
// below. VALUE is 0 here because it is read while its own bracket is still being evaluated.
const SpecialCase kSpecialCases[] = {
    {"PageNumber", "PAGE#", "5"},
    {"PageNumberAnyCase", "Page#", "5"},
    {"Time", "TIME #Thh:nn:ss", "14:43:35"},
    {"LineNumber", "LINE#", "3"},
    {"LineThrough", "LINETHROUGH#", "8"},
    {"ColumnNumber", "COLUMN#", "2"},
    {"CurrentLine", "CURRENT#", "7"},
    {"TotalPages", "TOTALPAGES", "9"},
    {"FreeSpace", "FREESPACE", "700"},
    {"CurY", "CURY", "300"},
    {"MrOk", "mrOk", "1"},
    {"MrCancel", "MRCANCEL", "2"},
    {"FinalPass", "FINALPASS", "False"},
    {"PageWidth", "PAGEWIDTH", "2100"},
    {"PageHeight", "pageheight", "2970"},
    {"Value", "VALUE", "0"},
};

class SpecialNameTest : public ReportLanguageFixture,
                        public testing::WithParamInterface<SpecialCase>
{
};

TEST_P(SpecialNameTest, YieldsEngineState)
{
    // Line numbers and page size are set here, so 3, 8, 2100 and 2970 in the table must change
    // together with these lines. The page, column, current line, total and position values are the
    // fixture's.
    FDataBand->LineNo = 3;
    FDataBand->LineThrough = 8;
    FPage->SetWidth(2100);
    FPage->SetHeight(2970);
    EXPECT_EQ(Bracket(GetParam().expression), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(TksNameResolver, SpecialNameTest, testing::ValuesIn(kSpecialCases),
                         [](const auto &info) { return info.param.name; });

TEST_F(TksNameResolverTest, SpecialVariablesByNumber)
{
    // A report variable of the "other" kind evaluates the fixed name of its number; the display
    // names are only for lists (they contain blanks and are no names).
    const char *const expected[] = {"5", "", "", "", "3", "8", "2", "7", "9"};
    // The array above is indexed by the number of the special value, so a new kind needs its entry
    // at the same position. These two assignments supply the 3 and the 8 in it.
    FDataBand->LineNo = 3;
    FDataBand->LineThrough = 8;
    for (int kind = 0; kind < kSpecialValueCount; ++kind) {
        // The blank entries of the array stand at the places of these three kinds, which are not
        // compared here.
        if (kind == svExpression || kind == svDate || kind == svTime)
            continue;
        SCOPED_TRACE(ksSpecialVarNames()[size_t(kind)]);
        // The expression stays empty because the number in the last argument alone decides the
        // value. Giving each variable its own name keeps one round from finding the variable of
        // the round before.
        AddVariable("Special" + std::to_string(kind), vkOther, "", kind);
        EXPECT_EQ(Resolve("Special" + std::to_string(kind)).ToString(), expected[kind]);
    }
    EXPECT_EQ(ksSpecialVarNames()[svLineThrough], "Line through#");
    EXPECT_EQ(ksSpecialVarNames()[svCurrentLine], "Current line#");
}

TEST_F(TksNameResolverTest, SpecialNamesOutOfContextAreEmpty)
{
    // Band and page engine are both taken away before the loop; together they feed the six names
    // below. A name that is known but has nothing to read yields the empty value and does not
    // raise an undefined symbol error.
    ksCurrentBand = nullptr;
    FResolver->SetPageEngine(nullptr);
    for (const char *name : {"LINE#", "LINETHROUGH#", "COLUMN#", "CURRENT#", "FREESPACE", "CURY"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Resolve(name).IsEmpty());
    }
    // PAGEWIDTH is read from the current page and goes empty with it, whereas PAGE# still gives 5
    // with no band, page or engine left.
    ksCurrentPage = nullptr;
    EXPECT_TRUE(Resolve("PAGEWIDTH").IsEmpty());
    EXPECT_EQ(Resolve("PAGE#").ToInt64(), 5);
}

TEST_F(TksNameResolverTest, DateIsTheReportDate)
{
    // The field DATE would shadow it; a band without a default dataset shows the special name.
    ksCurrentBand = nullptr;
    // Type and value are both checked: the result has to be a real date value and equal
    // ksReportDate exactly, so a reading of the clock would not pass.
    const Variant date = Resolve("DATE");
    EXPECT_EQ(date.Type(), vexlin::VariantType::DateTime);
    EXPECT_EQ(date.ToDouble(), ksReportDate);
}

TEST_F(TksNameResolverTest, LineNumberOfABandWithoutDatasetComesFromTheChainStart)
{
    // The second band hangs behind the data band through PrevBand. Its own LineNo of 99 is a
    // decoy: the number has to come from the start of the chain, which holds 6.
    TksBand second(btMasterData, FPage);
    second.PrevBand = FDataBand.get();
    FDataBand->LineNo = 6;
    second.LineNo = 99;
    ksCurrentBand = &second;
    EXPECT_EQ(Resolve("LINE#").ToInt64(), 6);
}

TEST_F(TksNameResolverTest, ValueIsTheLastBracketValue)
{
    // The bracket has to be evaluated first, since it leaves behind the name and value that the
    // next two checks read. Afterwards VALUE is 1.5, but inside a new bracket "VALUE + 1" gives 0
    // + 1 = 1 and not 2.5.
    Bracket("Amount");
    EXPECT_EQ(ksCurrentValueName, "Amount");
    EXPECT_EQ(Resolve("VALUE").ToDouble(), 1.5);
    // While a bracket evaluates, VALUE is 0: the value it is about to fetch is not known yet.
    EXPECT_EQ(Bracket("VALUE + 1"), "1");
}

TEST_F(TksNameResolverTest, OnGetValueOverridesEverySource)
{
    // DATE now has three other possible answers: this variable with 1, the dataset field with
    // "shadow" and the special name. The handler has to win over all of them.
    AddVariable("DATE", vkExpression, "1");
    // Leaving value untouched is how the handler declines a name, so the assignment must stay
    // inside the condition.
    FReport->OnGetValue = [](const std::string &name, Variant &value) {
        if (name == "DATE")
            value = Variant("from application");
    };
    EXPECT_EQ(Bracket("DATE"), "from application");
    // Names the handler leaves alone go on down the list.
    EXPECT_EQ(Bracket("Amount"), "1.5");
}

TEST_F(TksNameResolverTest, ReportVariablesByKind)
{
    // With vkOther the last argument picks the source: svPageNumber reads the page number, 5,
    // while svExpression evaluates the variable's own text, 2*3 = 6. Looking up "total" in lower
    // case also shows that variable names ignore case.
    AddVariable("Total", vkOther, "", svPageNumber);
    AddVariable("Product", vkOther, "2*3", svExpression);
    AddVariable("Sum", vkExpression, "Amount + 1");
    AddVariable("Nothing", vkNotAssigned, "");
    // The dataset is no argument of AddVariable, so it is attached through the returned reference
    // before the variable is resolved.
    TksValue &field = AddVariable("Who", vkDataSetField, "Name");
    field.FDataSetObject = FTable;
    TksValue &missing = AddVariable("Lost", vkDataSetField, "NoSuchField");
    missing.FDataSetObject = FTable;
    EXPECT_EQ(Resolve("total").ToInt64(), 5);
    EXPECT_EQ(Resolve("Product").ToDouble(), 6);
    EXPECT_EQ(Resolve("Sum").ToDouble(), 2.5);
    // A variable that is not assigned still answers, with a text of length zero. That differs from
    // the empty value which the missing field gives further down.
    EXPECT_TRUE(Resolve("Nothing").IsText());
    EXPECT_EQ(Resolve("Nothing").ToString(), "");
    EXPECT_EQ(Resolve("Who").ToString(), "Ann");
    // A missing field gives the empty value, and the search ends there.
    EXPECT_TRUE(Resolve("Lost").IsEmpty());
}

TEST_F(TksNameResolverTest, ReportVariableOpensItsClosedDataset)
{
    TksValue &field = AddVariable("Who", vkDataSetField, "Name");
    field.FDataSetObject = FTable;
    // Closing the table after the variable is set up forces the lookup to open it again. The
    // dataset stays open afterwards and stands on its first record, Ann.
    FTable->close();
    EXPECT_EQ(Resolve("Who").ToString(), "Ann");
    EXPECT_TRUE(FTable->isActive());
}

struct CycleCase
{
    const char *name;
    const char *start;
    const char *repeated; // the name at which the variable is met again
};

// Evaluating A needs B, and B needs A again, which is where the error is raised. Self covers the
// shortest loop, a variable of the vkOther kind whose text is its own name.
TEST_F(TksNameResolverTest, SelfReferringVariablesRaiseInsteadOfRecursing)
{
    AddVariable("A", vkExpression, "B + 1");
    AddVariable("B", vkExpression, "A * 2");
    AddVariable("Self", vkOther, "Self", svExpression);
    // "Äpfel" comes back as "äPFEL": the same variable, so the cycle is seen there, not a round
    // later when "Birne" comes back.
    AddVariable("\xC3\x84pfel", vkExpression, "Birne + 1");
    // The escapes are UTF-8 for the capital and the small letter, so noticing the cycle takes a
    // comparison that ignores case beyond ASCII as well.
    AddVariable("Birne", vkExpression, "\xC3\xA4PFEL * 2");
    // The repeated name is reported as the referring expression spells it, not as the variable was
    // declared; hence the third row starts with one spelling and expects the other.
    const CycleCase cases[] = {
        {"Indirect", "A", "A"},
        {"Direct", "Self", "Self"},
        {"OtherCase", "\xC3\x84pfel", "\xC3\xA4PFEL"},
    };
    for (const CycleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the end of the message is compared, because lines naming the current object, band
        // and page come before it.
        EXPECT_THAT([&] { Evaluate(c.start); },
                    testing::ThrowsMessage<EParserError>(testing::EndsWith(
                        std::string("Report variable refers to itself: ") + c.repeated)));
    }
    // The guard is released after the error: an unrelated evaluation still works.
    AddVariable("C", vkExpression, "2");
    EXPECT_EQ(Evaluate("C").ToDouble(), 2);
}

TEST_F(TksNameResolverTest, ScriptVariablesAndExpressions)
{
    // No report variable, field or special name is called a or b, so the values come from the
    // script variables: 1 + 2 = 3.
    ksScriptVariables->SetValue("a", Variant(1));
    ksScriptVariables->SetValue("b", Variant(2));
    EXPECT_EQ(Bracket("a + b"), "3");
}

TEST_F(TksNameResolverTest, UndefinedSymbolNamesObjectBandAndPage)
{
    // The band is named here because its name is part of the expected message. The message parts
    // are separated by carriage returns and run from object to band to page, with the symbol last.
    FDataBand->SetName("MasterData1");
    EXPECT_THAT(
        [&] { Bracket("Missing"); },
        testing::ThrowsMessage<EParserError>(testing::StrEq(
            "Object : Memo1\rBand : MasterData1\rPage : Page1\rUndefined symbol: Missing")));
}

TEST_F(TksNameResolverTest, UndefinedSymbolLeavesOutWhatIsNotCurrent)
{
    // Without a view or band their lines vanish completely; no empty label stays behind.
    ksCurrentView = nullptr;
    ksCurrentBand = nullptr;
    EXPECT_THAT([&] { Evaluate("Missing"); },
                testing::ThrowsMessage<EParserError>(
                    testing::StrEq("Page : Page1\rUndefined symbol: Missing")));
}

TEST_F(TksNameResolverTest, FirstUnresolvedIdentifierIsNamed)
{
    // Neither name exists and no operator joins them. The error has to name the first, so that the
    // message points at the place where reading the expression went wrong.
    EXPECT_THAT([&] { Bracket("a b"); },
                testing::ThrowsMessage<EParserError>(testing::EndsWith("Undefined symbol: a")));
}

TEST_F(TksNameResolverTest, DisplayNamesAreNoSpecialNames)
{
    // The blank splits the display name into separate symbols. The test leaves open which of them
    // the message names, so it looks only for the common part.
    EXPECT_THAT([&] { Bracket("Line through#"); },
                testing::ThrowsMessage<EParserError>(HasSubstr("Undefined symbol: ")));
}

TEST_F(TksNameResolverTest, FreeSpaceOnlyInUpperCase)
{
    // FREESPACE is matched exactly, unlike PAGE# or PAGEHEIGHT; in lower case it counts as an
    // ordinary unknown name.
    EXPECT_THAT(
        [&] { Bracket("freespace"); },
        testing::ThrowsMessage<EParserError>(testing::EndsWith("Undefined symbol: freespace")));
}

TEST_F(TksNameResolverTest, IgnoreSymbolNotFoundYieldsEmpty)
{
    // The option turns the error into an empty value, which a bracket then shows as a single blank
    // and not as a text of length zero.
    SetOption(roIgnoreSymbolNotFound);
    EXPECT_TRUE(Resolve("Missing").IsEmpty());
    EXPECT_EQ(Bracket("Missing"), " ");
}

TEST_F(TksNameResolverTest, IgnoreFieldNotFoundAppliesToDatasetNamesOnly)
{
    // Both names are unknown, but only the one with the dataset prefix is forgiven; the bare one
    // still raises with this option set.
    SetOption(roIgnoreFieldNotFound);
    EXPECT_TRUE(Resolve("Customers.Missing").IsEmpty());
    EXPECT_THAT(
        [&] { Resolve("Missing"); },
        testing::ThrowsMessage<EParserError>(testing::EndsWith("Undefined symbol: Missing")));
    // Without a default dataset the option does not apply.
    ksCurrentBand = nullptr;
    EXPECT_THROW(Resolve("Customers.Missing"), EParserError);
}

TEST_F(TksNameResolverTest, HideZeroValuesHidesTheShownValueOnly)
{
    // Three variables hold zero in different forms: a script variable, a numeric report variable
    // and the text '0'. Only the numeric ones are hidden, and a hidden value shows as one blank.
    FMemo->SetFlag(ksFlagHideZeroValues, true);
    ksScriptVariables->SetValue("Zero", Variant(0));
    AddVariable("ZeroVar", vkExpression, "0");
    AddVariable("ZeroText", vkExpression, "'0'");
    EXPECT_EQ(Bracket("ZeroVar"), " ");
    EXPECT_EQ(Bracket("ZeroText"), "0");
    // The operand 0 of a calculation is not hidden: the sum stays 5.
    EXPECT_EQ(Bracket("ZeroVar + 5"), "5");
    // The whole result is zero here, 0 * 1 = 0, so it is hidden even though it was calculated.
    // What counts is the final value, not its operands.
    EXPECT_EQ(Bracket("ZeroVar * 1"), " ");
    // A script variable holding 0 is found with the special values and hidden like them.
    EXPECT_EQ(Bracket("Zero"), " ");
    FMemo->SetFlag(ksFlagHideZeroValues, false);
    EXPECT_EQ(Bracket("ZeroVar"), "0");
}

TEST_F(TksNameResolverTest, IncrementAndDecrementScriptVariables)
{
    // INC and DEC work on the variable behind the name and not on a copy of its value: 4 goes up
    // to 5, then down twice to 3. They do not create a variable, so an unknown name raises.
    ksScriptVariables->SetValue("i", Variant(4));
    Evaluate("INC(i)");
    EXPECT_EQ(ksScriptVariables->Value("i").ToInt64(), 5);
    Evaluate("DEC(i)");
    Evaluate("DEC(i)");
    EXPECT_EQ(ksScriptVariables->Value("i").ToInt64(), 3);
    EXPECT_THAT(
        [&] { Evaluate("INC(nowhere)"); },
        testing::ThrowsMessage<EParserError>(testing::EndsWith("Undefined symbol: nowhere")));
}

TEST_F(TksNameResolverTest, ArrayElementsAreScriptVariables)
{
    // An array has no storage of its own: element 2 of arr is the script variable ksA_arr_2. The
    // index is calculated before that name is built, so arr[1 + 1] finds the same element. An
    // element never set reads as empty and raises nothing.
    Evaluate("SETARRAY(arr, 2, 'x')");
    EXPECT_EQ(ksScriptVariables->Value("ksA_arr_2").ToString(), "x");
    EXPECT_EQ(Evaluate("arr[2]").ToString(), "x");
    EXPECT_EQ(Evaluate("arr[1 + 1]").ToString(), "x");
    EXPECT_TRUE(Evaluate("arr[3]").IsEmpty());
}

TEST_F(TksNameResolverTest, ScriptsReachTheResolver)
{
    ASSERT_NE(ksScriptInterpreter, nullptr);
    // One script passes through the resolver for each kind of access: INC on a variable, writing
    // and reading an element, reading an unset one, and setting a property from a field. Amount *
    // 10 is 1.5 * 10, so the memo's left edge ends at 15.
    const vexlin::StringList source = {"begin",
                                       "i := 4;",
                                       "INC(i);",
                                       "arr[2] := 'x';",
                                       "y := arr[2];",
                                       "z := arr[3];",
                                       "Memo1.Left := Amount * 10;",
                                       "end"};
    vexlin::StringList code;
    vexlin::StringList errors;
    ksScriptInterpreter->Compile(source, code, errors);
    // The stream part runs only when the assertion fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ksScriptInterpreter->Execute(code);
    EXPECT_EQ(ksScriptVariables->Value("i").ToInt64(), 5);
    EXPECT_EQ(ksScriptVariables->Value("y").ToString(), "x");
    EXPECT_TRUE(ksScriptVariables->Value("z").IsEmpty());
    EXPECT_EQ(FMemo->GetPixelLeft(), 15);
}

TEST_F(TksNameResolverTest, BandRequestsAndStop)
{
    // NEWPAGE and NEWCOLUMN only leave a request on the current band, and the call itself yields
    // 0.
    EXPECT_EQ(Evaluate("NEWPAGE()").ToString(), "0");
    EXPECT_TRUE(FDataBand->FNewPageRequested);
    Evaluate("NEWCOLUMN()");
    EXPECT_TRUE(FDataBand->FNewColumnRequested);
    // Summary1 is taken as a name and handed to the engine unresolved; looked up like other
    // identifiers, it would raise an undefined symbol error.
    Evaluate("SHOWBAND(Summary1)");
    EXPECT_EQ(FEngine.shownBands, std::vector<std::string> {"Summary1"});
    // Checked before STOPREPORT too, to show that none of the earlier requests ends the report.
    EXPECT_FALSE(FReport->FTerminated);
    Evaluate("STOPREPORT()");
    EXPECT_TRUE(FReport->FTerminated);
}

TEST_F(TksNameResolverTest, UserFunctionsOnlyWhileABandIsProcessed)
{
    std::vector<std::string> calls;
    // The handler logs the name and first parameter, which shows that function names arrive in
    // upper case: Twice(3) is recorded as TWICE:3.
    FReport->OnUserFunction = [&](const std::string &name, const Variant &p1, const Variant &,
                                  const Variant &, Variant &val) {
        calls.push_back(name + ":" + p1.ToString());
        val = Variant("user");
    };
    // ksAggregateBand is not set yet, so the handler is not asked and the unknown function yields
    // 0.
    EXPECT_EQ(Evaluate("Twice(3)").ToInt64(), 0);
    EXPECT_TRUE(calls.empty());
    ksAggregateBand = FDataBand.get();
    EXPECT_EQ(Evaluate("Twice(3)").ToString(), "user");
    EXPECT_EQ(calls, std::vector<std::string> {"TWICE:3"});
    // Library functions never reach the application.
    EXPECT_EQ(Evaluate("LENGTH('ab')").ToInt64(), 2);
    EXPECT_EQ(calls.size(), 1u);
}

// A memo with methods, recording what reached it.
class MethodMemo : public TksMemoView
{
public:
    using TksMemoView::TksMemoView;

    // Every call is logged before it is judged, so refused calls show up in the log as well.
    // Returning true means the method was handled; SETINDEXPROPERTY does so without touching
    // result, as a write has nothing to give back. Parameters that were not passed print as empty
    // text, which gives "HELLO(1,,)".
    bool ExecuteMethod(const std::string &methodName, const Variant &p1, const Variant &p2,
                       const Variant &p3, Variant &result) override
    {
        calls.push_back(methodName + "(" + p1.ToString() + "," + p2.ToString() + "," + p3.ToString()
                        + ")");
        if (methodName == "GETINDEXPROPERTY" || methodName == "HELLO") {
            result = Variant("from " + Name());
            return true;
        }
        return methodName == "SETINDEXPROPERTY";
    }

    std::vector<std::string> calls;
};

TEST_F(TksNameResolverTest, ObjectMethodsAndIndexedProperties)
{
    // The page owns the memo; the reference is kept only to read the log at the end.
    auto &memo = FPage->AddNew<MethodMemo>();
    memo.SetName("Memo9");
    EXPECT_EQ(Evaluate("Memo9.Hello(1)").ToString(), "from Memo9");
    EXPECT_EQ(Evaluate("Page1.Memo9.Hello(2)").ToString(), "from Memo9");
    // The page itself is the target when no object of that name is on it; it has no methods,
    // so the call ends as an unknown function: 0.
    EXPECT_EQ(Evaluate("Page1.Nothing()").ToInt64(), 0);
    // The index reaches the object already calculated, 1 + 1 = 2, and member names arrive in upper
    // case. Writing takes the value as third parameter, while reading passes 0 there.
    Evaluate("SETARRAY(Memo9.Items, 1 + 1, 'x')");
    EXPECT_EQ(Evaluate("Memo9.Items[3]").ToString(), "from Memo9");
    EXPECT_EQ(memo.calls,
              (std::vector<std::string> {"HELLO(1,,)", "HELLO(2,,)", "SETINDEXPROPERTY(ITEMS,2,x)",
                                         "GETINDEXPROPERTY(ITEMS,3,0)"}));
    // Object arrays never touch the script variables.
    EXPECT_EQ(ksScriptVariables->IndexOf("ksA_Memo9.Items_2"), -1);
}

TEST_F(TksNameResolverTest, InterpreterAssignmentsFindObjectProperties)
{
    // A hit fills object plus one of two things: property for a published property, or extraIndex
    // for the extra ones, with 2 for FontSize. A null object means no target, whether the member,
    // the object or the page is unknown.
    const TksScriptInterpreter::PropertyTarget left = FResolver->FindObjectProperty("Memo1.Left");
    EXPECT_EQ(left.object, FMemo);
    ASSERT_NE(left.property, nullptr);
    const auto extra = FResolver->FindObjectProperty("Memo1.FontSize");
    EXPECT_EQ(extra.object, FMemo);
    EXPECT_EQ(extra.extraIndex, 2);
    EXPECT_EQ(FResolver->FindObjectProperty("Memo1.NoSuchThing").object, nullptr);
    EXPECT_EQ(FResolver->FindObjectProperty("Nobody.Left").object, nullptr);
    EXPECT_EQ(FResolver->FindObjectProperty("NoPage.Memo1.Left").object, nullptr);
}

TEST_F(TksNameResolverTest, RuntimeCopiesWinOverTemplates)
{
    // The copy has the same name as the template memo but stands at 77, so the result tells which
    // of the two was found. After the move the page's list owns it.
    auto copy = std::make_unique<TksMemoView>(FPage);
    copy->SetName("Memo1");
    copy->SetPixelLeft(77);
    FPage->RuntimeObjects().push_back(std::move(copy));
    EXPECT_EQ(Bracket("Memo1.Left"), "77");
    // This destroys the copy, so the next lookup must not use anything remembered about it and has
    // to fall back to the template's 40.
    FPage->RuntimeObjects().clear();
    EXPECT_EQ(Bracket("Memo1.Left"), "40");
}

TEST_F(TksNameResolverTest, OneLookupAnswersAsRuntimeCopiesThenTemplates)
{
    auto copy = std::make_unique<TksMemoView>(FPage);
    copy->SetName("Copy7");
    FPage->RuntimeObjects().push_back(std::move(copy));
    // A page outside the report is searched by its own copies, then in the report.
    auto outside = std::make_unique<TksPageReport>();
    outside->SetName("Loose");
    auto looseCopy = std::make_unique<TksMemoView>(outside.get());
    looseCopy->SetName("LooseCopy");
    outside->RuntimeObjects().push_back(std::move(looseCopy));
    TksReportNameIndex &index = FResolver->Index();
    const char *names[] = {"Copy7", "copy7",     "Memo1",  "MEMO1", "Page1",
                           "Loose", "LooseCopy", "Nobody", ""};
    // The casts give the braced list a single element type. The null entry stands for a lookup
    // without a page, which can only search the report.
    for (TksPage *page : {static_cast<TksPage *>(FPage), static_cast<TksPage *>(outside.get()),
                          static_cast<TksPage *>(nullptr)}) {
        for (const char *name : names) {
            SCOPED_TRACE(std::string(page ? page->Name() : "no page") + " / " + name);
            // The expected answer is put together from the two separate lookups, copies first and
            // then the report, so the combined one is compared with the rule and not with fixed
            // results.
            TksObject *expected = page ? index.FindRuntimeObject(*page, name) : nullptr;
            if (!expected)
                expected = index.FindObject(name);
            EXPECT_EQ(index.FindRuntimeOrReportObject(page, name), expected);
        }
    }
    // The loop above would also pass if both sides were null throughout. These checks pin down
    // that copies are really found, and that Copy7 is out of reach when no page is given.
    EXPECT_NE(index.FindRuntimeOrReportObject(FPage, "copy7"), nullptr);
    EXPECT_NE(index.FindRuntimeOrReportObject(outside.get(), "LooseCopy"), nullptr);
    EXPECT_EQ(index.FindRuntimeOrReportObject(nullptr, "Copy7"), nullptr);
}

TEST_F(TksNameResolverTest, NamesAreIndexedOncePerPass)
{
    // Taken as a starting point because the index may or may not be built already. The fifty
    // rounds, with two lookups each, may add one build at most.
    const int builds = FResolver->Index().BuildCount();
    for (int i = 0; i < 50; ++i)
        Bracket("Memo1.Left + Page1.Memo1.Left");
    EXPECT_LE(FResolver->Index().BuildCount(), builds + 1);
    // A new object changes the report's shape: the index notices and finds it.
    TksMemoView &added = FPage->AddNew<TksMemoView>();
    // The object gets its name only after it has been added, and the lookup still has to find it
    // under that name.
    added.SetName("Memo9");
    added.SetPixelLeft(9);
    EXPECT_EQ(Bracket("Memo9.Left"), "9");
}

TEST_F(TksNameResolverTest, DatasetFieldsFollowTheCursor)
{
    // Found fields are remembered for the pass; their values are always the current record's.
    EXPECT_EQ(Bracket("Customers.Name"), "Ann");
    // Only the cursor moves between these checks; the expression stays the same, so a remembered
    // value would show Ann again.
    FTable->next();
    EXPECT_EQ(Bracket("Customers.Name"), "Bob");
    // Remembered fields have to survive closing and opening the table as well. The cursor then
    // goes to the last record, Cid.
    FTable->close();
    FTable->open();
    FTable->last();
    EXPECT_EQ(Bracket("Customers.Name"), "Cid");
    // The default dataset is part of what is remembered: without it Nobody.Name names nothing.
    EXPECT_EQ(Bracket("Nobody.Name"), "Cid");
    // Without a band there is no default dataset to fall back to, so the answer remembered for
    // Nobody.Name must not be used again.
    ksCurrentBand = nullptr;
    EXPECT_THROW(Bracket("Nobody.Name"), EParserError);
}

TEST_F(TksNameResolverTest, InstallAndUninstallRestoreTheParser)
{
    // Uninstalling clears both global pointers, and from then on a name evaluates to the empty
    // value and not to an error. Installing again brings the same resolver back.
    FResolver->Uninstall();
    EXPECT_EQ(ksTextExpander, nullptr);
    EXPECT_EQ(ksNameResolver, nullptr);
    EXPECT_TRUE(Evaluate("Amount").IsEmpty());
    FResolver->Install();
    EXPECT_EQ(ksNameResolver, FResolver.get());
    EXPECT_EQ(Evaluate("Amount").ToDouble(), 1.5);
}

TEST_F(TksNameResolverTest, MemoTextExpandsThroughTheResolver)
{
    // The text after # is the display format, so 1.5 * 2 = 3 appears as 3.00. Memo keeps the
    // template text and ExpandText writes its result to Memo1.
    FMemo->Memo = {"Total: [Amount * 2 #N0.2] of [Customers.Name]"};
    FMemo->ExpandText();
    ASSERT_EQ(FMemo->Memo1.size(), 1u);
    EXPECT_EQ(FMemo->Memo1[0], "Total: 3.00 of Ann");
}

TEST_F(TksNameResolverTest, HighlightConditions)
{
    // Amount is 1.5, which lies between the two limits, so the same memo gives one true and one
    // false condition.
    EXPECT_TRUE(FResolver->ConditionHolds("Amount > 1", *FMemo));
    EXPECT_FALSE(FResolver->ConditionHolds("Amount > 2", *FMemo));
}

} // namespace
