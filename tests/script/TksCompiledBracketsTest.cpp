/*
 * Checks that a memo line expanded through compiled brackets reads the same as the line expanded
 * with that switch turned off. Compiled hands the resolver the same FCompiled holder on each call,
 * while Slow hands it a null one. The parameterised test compares the two texts on three records
 * for each line of the table. Several single tests change a variable, a handler or the table's
 * fields between two expansions, so that a stale answer from the holder would show.
 */
#include "ReportLanguageFixture.h"
#include "model/views/TksTextExpander.h"
#include "script/EParserError.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vexlin::test::PrintTo;

// A memo's lines expanded through the compiled brackets, each line keeping what was compiled
// of it from one record to the next as the memo does.
class CompiledBracketsFixture : public ReportLanguageFixture
{
protected:
    std::string Compiled(const std::string &line)
    {
        return FResolver->ExpandLine(line, *FMemo, FCompiled, false);
    }

    // Gives the reference text: with the switch off and a null holder, nothing kept in FCompiled
    // can reach it. The switch goes back on before returning because later Compiled calls in the
    // same test use the same FResolver.
    std::string Slow(const std::string &line)
    {
        FResolver->SetCompiledBrackets(false);
        std::unique_ptr<TksCompiledText> none;
        std::string text = FResolver->ExpandLine(line, *FMemo, none, false);
        FResolver->SetCompiledBrackets(true);
        return text;
    }

    // Null at the start of a test, since each test gets its own fixture, then shared by the
    // Compiled calls of that test. A holder local to Compiled would carry nothing from one record
    // to the next.
    std::unique_ptr<TksCompiledText> FCompiled;
};

struct LineCase
{
    const char *name;
    const char *line;
};

// Every kind of name the resolver answers, each on every record of the table.
const LineCase kLineCases[] = {
    {"FieldOfTheDefaultDataset", "[Amount]"},
    {"DatasetAndField", "Name: [Customers.Name]!"},
    {"QuotedFieldName", "[Customers.\"Name\"]"},
    {"UnknownDatasetFallsBackToTheDefault", "[Nobody.Name]"},
    {"ThroughTheDataModule", "[DataModuleTest.Customers.Amount]"},
    {"FieldShadowsTheSpecialName", "[DATE]"},
    {"ExpressionOfFields", "[Amount * 2] and [Amount + 1]"},
    {"FormatSuffix", "[Amount #N0.00]"},
    {"ObjectProperty", "[Memo1.Left]"},
    {"CurrentViewProperty", "[Left]"},
    {"ColourAndCursor", "[clRed] [crHandPoint]"},
    {"ReportTitle", "[REPORTTITLE]"},
    {"SpecialNames", "Page [PAGE#] of [TOTALPAGES], line [LINE#], column [COLUMN#]"},
    {"SpecialWithSuffix", "[TIME #Thh:nn]"},
    {"PageEngineNames", "[FREESPACE] [CURY]"},
    {"ValueOfTheBracketBefore", "[Amount] [VALUE]"},
    {"NestedAndQuoted", "[IIF([Amount] > 1, '[big]', 'small')]"},
    {"UnclosedBracket", "total [Amount"},
    {"NoBrackets", "plain text"},
};

class CompiledBracketsTest : public CompiledBracketsFixture,
                             public testing::WithParamInterface<LineCase>
{
};

TEST_P(CompiledBracketsTest, GiveTheSlowPathsTextOnEveryRecord)
{
    FTable->first();
    for (int record = 0; record < 3; ++record) {
        SCOPED_TRACE(record);
        // The engine's position moves along with the record, so a page value frozen at the first
        // expansion would differ from the reference. Both expansions then run at the same record
        // and position.
        ++FEngine.curY;
        EXPECT_EQ(Compiled(GetParam().line), Slow(GetParam().line));
        FTable->next();
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CompiledBracketsTest, testing::ValuesIn(kLineCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The variable gives 3 from an Amount of 1.5 and 4 on the next record, so a result kept from the
// first record would fail the second check.
TEST_F(CompiledBracketsFixture, AReportVariableIsReadAsTheSlowPathReadsIt)
{
    AddVariable("Doubled", vkExpression, "Amount * 2");
    FResolver->BeginPass();
    EXPECT_EQ(Compiled("[Doubled]"), "3");
    FTable->next();
    EXPECT_EQ(Compiled("[Doubled]"), "4");
}

TEST_F(CompiledBracketsFixture, AScriptVariableMadeAtRunTimeTakesTheNameFromTheField)
{
    EXPECT_EQ(Compiled("[Amount]"), "1.5");
    ksScriptVariables->SetValue("Amount", vexlin::Variant(42));
    EXPECT_EQ(Compiled("[Amount]"), "42");
    EXPECT_EQ(Slow("[Amount]"), "42");
}

TEST_F(CompiledBracketsFixture, AnOnGetValueHandlerSetAfterCompilingAnswersFirst)
{
    EXPECT_EQ(Compiled("[Customers.Name]"), "Ann");
    FReport->OnGetValue = [](const std::string &, vexlin::Variant &value) {
        value = vexlin::Variant(std::string("handled"));
    };
    EXPECT_EQ(Compiled("[Customers.Name]"), "handled");
}

// The new fields must be found both before and after BeginPass. A field position kept from the
// first expansion would be wrong now, because Amount comes before Name.
TEST_F(CompiledBracketsFixture, ADatasetReopenedWithOtherFieldsIsReadByName)
{
    EXPECT_EQ(Compiled("[Customers.Amount]"), "1.5");
    // Between passes the table is opened again with its fields in another order.
    FTable->close();
    FTable->clearFieldDefs();
    FTable->addFieldDef("Amount", vexlin::ftFloat);
    FTable->addFieldDef("Name", vexlin::ftString, 40);
    FTable->open();
    FTable->append();
    FTable->fieldByName("Amount").setValue(vexlin::Variant(7.25));
    FTable->fieldByName("Name").setValue(vexlin::Variant(std::string("Dee")));
    FTable->post();
    FTable->first();
    EXPECT_EQ(Compiled("[Customers.Amount] [Customers.Name]"), "7.25 Dee");
    FResolver->BeginPass();
    EXPECT_EQ(Compiled("[Customers.Amount] [Customers.Name]"), "7.25 Dee");
}

TEST_F(CompiledBracketsFixture, AnEmptyFieldGoesOnToTheNextStepsAsTheSlowPathDoes)
{
    FTable->edit();
    FTable->fieldByName("Name").setValue(vexlin::Variant::Null());
    FTable->post();
    EXPECT_EQ(Compiled("[Customers.Name]"), Slow("[Customers.Name]"));
}

// The second call runs with whatever the first failure left in FCompiled, and must raise again
// rather than return a text.
TEST_F(CompiledBracketsFixture, AnUndefinedNameRaisesAsOnTheSlowPath)
{
    EXPECT_THROW(Compiled("[NoSuchName]"), EParserError);
    EXPECT_THROW(Compiled("[NoSuchName]"), EParserError);
}

} // namespace
