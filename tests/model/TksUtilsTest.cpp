/*
 * Checks name lookup and text handling for report expressions. The lookup half builds a data
 * module with a table, a data source, a nested component and a report whose dialog page holds
 * another table, then resolves dotted names to components, datasets and fields. The lookups depend
 * on the global ksCurrentReport, which SetUp points at the test report. The text half covers
 * brackets, quotes, the expansion of bracketed expressions through a callback or the global
 * ksTextExpander, and the switch of the decimal separator.
 */
#include "model/TksUtils.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksDataSetHolder.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "model/views/TksTextExpander.h"
#include "model/views/TksView.h"
#include "platform/DataField.h"
#include "platform/DataSource.h"
#include "platform/FormatSettings.h"
#include "platform/MemoryTable.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using vexlin::test::PrintTo;

using vexlin::Component;
using vexlin::DataSet;

// Builds an open table whose fields all hold strings. When an owner is passed, the caller must
// release the returned pointer, because the owner then deletes the table.
std::unique_ptr<vexlin::MemoryTable> MakeTable(const std::string &name,
                                               std::initializer_list<const char *> fields,
                                               Component *owner = nullptr)
{
    auto table = std::make_unique<vexlin::MemoryTable>(owner);
    table->setName(name);
    for (const char *field : fields)
        table->addFieldDef(field, vexlin::ftString);
    table->open();
    return table;
}

// Stands in for the dialog pages' dataset control: a view that owns one table.
class FakeDataSetControl : public TksView, public TksDataSetHolder
{
public:
    FakeDataSetControl(TksPage *owner, const std::string &tableName)
        : TksView(owner)
        , FTable(MakeTable(tableName, {"F", "Name"}))
    {
    }

    void Draw(TksCanvas &) override { }

    // Answers for the one table under its component name and gives null for other names. This is
    // how "Dialog1.Table1" gets past the control to the table itself.
    Component *OwnedComponent(std::string_view name) const override
    {
        return vexlin::sameComponentName(name, FTable->name()) ? FTable.get() : nullptr;
    }

    DataSet *PlatformDataSet() const override { return FTable.get(); }

    // The control offers only a platform dataset, so both this and DataSource answer null and a
    // lookup has to take the table from PlatformDataSet.
    TksDataset *ReportDataset() const override { return nullptr; }

    vexlin::DataSource *DataSource() const override { return nullptr; }

    std::unique_ptr<vexlin::MemoryTable> FTable;
};

// The data module of the test application, with a report on it that has a dialog page
// "Dialog1" holding the dataset control "Table1".
class TksUtilsTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        FModule = std::make_unique<vexlin::DataModule>();
        FModule->setName("DataModulePrint");
        // The module owns the table from here on. Without release() the unique_ptr would delete it
        // a second time.
        FTable = MakeTable("MemDatasetTest", {"T1", "T2"}, FModule.get()).release();
        FSource = new vexlin::DataSource(FModule.get());
        FSource->setName("DataSourceTest");
        FSource->setDataSet(FTable);
        FAdaptor = new TksDBDataSet(FModule.get());
        FAdaptor->setName("ksDBDataSet1");
        // A component between module and table gives the lookups a path of three parts,
        // DataModulePrint.Holder.Inner.
        auto *nested = new Component(FModule.get());
        nested->setName("Holder");
        FInner = MakeTable("Inner", {"X"}, nested).release();
        FReport = new TksReport(FModule.get());
        FReport->setName("ksReportMain");
        // Dialog pages are searched through the current report, so without this line
        // "Dialog1.Table1" would not reach the control.
        ksCurrentReport = FReport;
        FReport->Pages().Add("TksPageReport");
        TksPage *dialog = FReport->Pages().Add("TksPageDialog");
        dialog->SetName("Dialog1");
        FControl = &dialog->AddNew<FakeDataSetControl>("Table1");
        FControl->SetName("Table1");
        // This table has no owner and serves only as the incoming dataset that a caller hands to
        // the field lookup.
        FDefault = MakeTable("Default", {"Name"});
    }

    // Deleting the module also deletes the components it owns, the report among them, so the raw
    // pointers below are dangling afterwards.
    void TearDown() override { FModule.reset(); }

    std::unique_ptr<vexlin::DataModule> FModule;
    vexlin::MemoryTable *FTable = nullptr; // owned by the module
    vexlin::MemoryTable *FInner = nullptr;
    vexlin::DataSource *FSource = nullptr;
    TksDBDataSet *FAdaptor = nullptr;
    TksReport *FReport = nullptr;
    FakeDataSetControl *FControl = nullptr; // owned by the dialog page
    std::unique_ptr<vexlin::MemoryTable> FDefault;
};

TEST_F(TksUtilsTest, FindComponentByNameFollowsTheLookupTiers)
{
    struct Case
    {
        const char *name;
        Component *expected;
    };

    const Case cases[] = {
        {"ksDBDataSet1", FAdaptor},
        // Component names ignore case...
        {"memdatasettest", FTable},
        {"Nobody", nullptr},
        {"Dialog1.Table1", FControl->FTable.get()},
        // ... but dialog-page names do not: dialog1 is looked up as a form or data module.
        {"dialog1.Table1", nullptr},
        {"DataModulePrint.MemDatasetTest", FTable},
        {"datamoduleprint.DataSourceTest", FSource},
        {"DataModulePrint.Holder.Inner", FInner},
        {"DataModulePrint.Holder.Missing", nullptr},
        {"Nowhere.MemDatasetTest", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindComponentByName(FModule.get(), c.name), c.expected);
    }
    // Without a component to start from, the result is null even for a name that the module holds.
    EXPECT_EQ(FindComponentByName(nullptr, "MemDatasetTest"), nullptr);
}

TEST_F(TksUtilsTest, FindComponentByNameAsksTheDialogPageBeforeAnyComponentOfThatName)
{
    // Module and dialog page now share the name Dialog1, and both have a Table1, so the two
    // lookups below show which one wins.
    auto dialogModule = std::make_unique<vexlin::DataModule>();
    dialogModule->setName("Dialog1");
    auto shadow = MakeTable("Table1", {"F"}, dialogModule.get()).release();
    EXPECT_EQ(FindComponentByName(FModule.get(), "Dialog1.Table1"), FControl->FTable.get());
    // With no current report there are no dialog pages to ask, and the same text falls through to
    // the data module's table.
    ksCurrentReport = nullptr;
    EXPECT_EQ(FindComponentByName(FModule.get(), "Dialog1.Table1"), shadow);
}

TEST_F(TksUtilsTest, FindDataSetByNameTakesDatasetsAndDataSourcesOnly)
{
    struct Case
    {
        const char *name;
        DataSet *expected;
    };

    // A data source stands for the dataset it points to, so "DataSourceTest" gives FTable. A bare
    // "Table1" is found on the dialog page without naming the page.
    const Case cases[] = {
        // The report dataset adaptor is neither a platform dataset nor a data source.
        {"ksDBDataSet1", nullptr},
        {"MemDatasetTest", FTable},
        {"DataSourceTest", FTable},
        {"Table1", FControl->FTable.get()},
        {"Dialog1.Table1", FControl->FTable.get()},
        // The first part must be a dialog page.
        {"Page1.Table1", nullptr},
        {"", nullptr},
        {"DataModulePrint.MemDatasetTest", FTable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindDataSetByName(c.name), c.expected);
    }
}

TEST_F(TksUtilsTest, FindDataSetAndFieldResolvesEveryForm)
{
    struct Case
    {
        const char *text;
        DataSet *incoming;
        DataSet *expectedDataSet;
        const char *expectedField; // nullptr: no field
    };

    // The last part is the field and whatever stands before it names the dataset:
    // "DataModulePrint.Holder.Inner.X" splits into the path to Inner and the field X. A name
    // without a dot needs the incoming dataset, so "T2" with null gives neither dataset nor field.
    const Case cases[] = {
        {"T2", FTable, FTable, "T2"},
        {"\"T2\"", FTable, FTable, "T2"},
        {"T2", nullptr, nullptr, nullptr},
        {"MemDatasetTest.T1", nullptr, FTable, "T1"},
        {"MemDatasetTest.\"T1\"", nullptr, FTable, "T1"},
        {"DataSourceTest.T2", nullptr, FTable, "T2"},
        {"DataModulePrint.MemDatasetTest.T1", nullptr, FTable, "T1"},
        {"DataModulePrint.Holder.Inner.X", nullptr, FInner, "X"},
        // No component Nobody: the incoming dataset answers.
        {"Nobody.Name", FDefault.get(), FDefault.get(), "Name"},
        {"Table1.F", nullptr, FControl->FTable.get(), "F"},
        {"Dialog1.Table1.Name", nullptr, FControl->FTable.get(), "Name"},
        // The dataset is handed back even when the field is missing.
        {"MemDatasetTest.Missing", nullptr, FTable, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The dataset argument works both ways: it goes in as the default and comes back as the
        // dataset that was used. A fresh copy keeps the table of cases unchanged.
        DataSet *dataSet = c.incoming;
        vexlin::DataField *field = FindDataSetAndField(c.text, dataSet);
        EXPECT_EQ(dataSet, c.expectedDataSet);
        if (c.expectedField) {
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->fieldName(), c.expectedField);
        } else {
            EXPECT_EQ(field, nullptr);
        }
    }
}

struct TextCase
{
    const char *text;
    bool expected;
};

// GoogleTest finds this overload by the argument's type and prints the text instead of the raw
// bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.text;
}

class IsDataSetFieldNameTest : public TksRunStateFixtureWithParam<TextCase>
{
};

TEST_P(IsDataSetFieldNameTest, AcceptsDatasetDotField)
{
    EXPECT_EQ(IsDataSetFieldName(GetParam().text), GetParam().expected);
}

// One pair of outer brackets and blanks around a part are accepted. An unquoted part must look
// like an identifier, so "1.5" and "T.1x" fail on the leading digit and "Ta ble" on the blank.
// Quotes lift that rule, even for a dot as in "a.b", but a quoted part may not be empty.
const TextCase kFieldNames[] = {
    {"[Table1.Name]", true},
    {"Table1.\"First name\"", true},
    {"  Table1 . Name \t", true},
    {"Form1.Table1.Name", true},
    {"Table1.\"a.b\"", true},
    {"Table1", false},
    {"1.5", false},
    {"Table1.", false},
    {".Name", false},
    {"Table1.\"\"", false},
    {"\"Name\"", false},
    {"Ta ble.Name", false},
    {"T.1x", false},
    {"[a]", false},
    {"_a.b_2", true},
};

INSTANTIATE_TEST_SUITE_P(TksUtilsTest, IsDataSetFieldNameTest, testing::ValuesIn(kFieldNames));

TEST(TksUtilsTextTest, StripBracketsTakesTheTextUpToTheLastClosingBracket)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };

    // The text must open with a bracket, and the cut is at the last closing one: "[a]]" gives
    // "a]". "x[T1]" starts with another character and "[]" has nothing inside, so both stay as
    // they are.
    const Case cases[] = {
        {"[T1]", "T1"},
        {"[a] and [b]", "a] and [b"},
        // Never closed: unchanged.
        {"[open", "[open"},
        {"no brackets", "no brackets"},
        {"x[T1]", "x[T1]"},
        {"[]", "[]"},
        {"[a]]", "a]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripBrackets(c.text), c.expected);
    }
}

TEST(TksUtilsTextTest, RemoveQuotesRemovesOneSurroundingPair)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };

    // A lone quote is not a pair and stays. Two quotes leave an empty text, and a doubled pair
    // loses only its outer one.
    const Case cases[] = {
        {"\"Name\"", "Name"}, {"\"\"", ""},           {"\"", "\""},
        {"\"a", "\"a"},       {"\"\"x\"\"", "\"x\""}, {"plain", "plain"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // RemoveQuotes changes its argument in place, so it needs a string of its own.
        std::string text = c.text;
        RemoveQuotes(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(TksUtilsTextTest, ExpandBracketedTextReplacesWholeExpressions)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };

    // In "[SUM([Amount])]" the inner bracket raises the depth, so the expression ends at the
    // second closing bracket and the callback gets "SUM([Amount])" whole. An empty pair is still
    // an expression and calls the callback with an empty text.
    const Case cases[] = {
        {"Page [PAGE#] of [TOTALPAGES]", "Page <PAGE#> of <TOTALPAGES>"},
        {"no brackets", "no brackets"},
        // Nested brackets belong to the outer expression.
        {"Sum: [SUM([Amount])] EUR", "Sum: <SUM([Amount])> EUR"},
        // Brackets inside quotes do not count.
        {"[IF(a, '[x', 'y]')]!", "<IF(a, '[x', 'y]')>!"},
        {"[a][b]", "<a><b>"},
        {"", ""},
        {"x [] y", "x <> y"},
        // A bracket never closed takes the rest of the text; a lone "[" at the end stays text.
        {"a [b c", "a <b c>"},
        {"tail [", "tail ["},
        {"[a] [", "<a> ["},
    };
    // The angle brackets show exactly which part of the text the callback received.
    const auto value = [](const std::string &inner) { return "<" + inner + ">"; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandBracketedText(c.text, value), c.expected);
    }
}

// Evaluates every expression as its name in upper case, to see what reaches the evaluator.
class UpperCaseExpander : public TksTextExpander
{
public:
    std::string BracketValueText(const std::string &expression, TksView &view) override
    {
        // Kept so that the test can tell that the view given to ExpandBracketedText is the one
        // that reaches the evaluator.
        seenView = &view;
        return QString::fromStdString(expression).toUpper().toStdString();
    }

    bool ConditionHolds(const std::string &, TksView &) override { return false; }

    TksView *seenView = nullptr;
};

TEST_F(TksUtilsTest, ExpandBracketedTextForAViewUsesTheInstalledEvaluator)
{
    TksView &view = *FControl;
    // The evaluator is a global shared with other tests, so the current one is kept and put back
    // at the end.
    TksTextExpander *saved = ksTextExpander;
    ksTextExpander = nullptr;
    // With no evaluator installed the text comes back unchanged, brackets included.
    EXPECT_EQ(ExpandBracketedText("a [b] c", view), "a [b] c");
    UpperCaseExpander expander;
    ksTextExpander = &expander;
    EXPECT_EQ(ExpandBracketedText("a [b] c", view), "a B c");
    EXPECT_EQ(expander.seenView, &view);
    // The expander is a local object; left installed, the global would point at a destroyed object
    // after the test.
    ksTextExpander = saved;
}

TEST(TksUtilsTextTest, UseDotDecimalSeparatorSwitchesAndRestores)
{
    vexlin::FormatSettings comma;
    comma.decimalSeparator = ',';
    // Makes the comma the default for this test, so that a restored value differs from the dot and
    // can be told apart.
    vexlin::ScopedFormatSettings scope(comma);
    UseDotDecimalSeparator(true);
    EXPECT_EQ(vexlin::defaultFormatSettings().decimalSeparator, '.');
    // Passing false brings back the separator that was in force before the switch, here the comma,
    // and not a fixed one.
    UseDotDecimalSeparator(false);
    EXPECT_EQ(vexlin::defaultFormatSettings().decimalSeparator, ',');
    {
        // Does the same switch for the length of a block: the dot holds until the closing brace,
        // and the comma returns.
        TksDotDecimalScope dot;
        EXPECT_EQ(vexlin::defaultFormatSettings().decimalSeparator, '.');
    }
    EXPECT_EQ(vexlin::defaultFormatSettings().decimalSeparator, ',');
}

} // namespace
