#include "model/dialog/TVXDataSetControl.h"

#include "DialogFixture.h"
#include "files/TksXMLTemplate.h"
#include "model/TksClassRegistry.h"
#include "model/TksUtils.h"
#include "model/data/TksDBDataSet.h"
#include "platform/DataSource.h"
#include "platform/MemoryTable.h"
#include "script/TksScriptInterpreter.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using vexlin::Variant;

// Templates create the control by class name; the registry is the process's, so it is entered
// once.
void RegisterDataSetControl()
{
    if (ksClassRegistry->FindAddIn("TVXDataSetControl"))
        return;
    ksClassRegistry->RegisterAddIn({"TVXDataSetControl", [](TksPage *owner) {
                                        return std::make_unique<TVXDataSetControl>(owner);
                                    }});
}

// A dialog page Dialog1 with the dataset control Customers over three customers.
class TVXDataSetControlTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        RegisterDataSetControl();
        FDialog = &AddDialog();
        FControl = &FDialog->AddNew<TVXDataSetControl>();
        FControl->SetName("Customers");
        vexlin::MemoryTable &table = FControl->Table();
        table.addFieldDef("Customer", vexlin::ftString, 20);
        table.addFieldDef("Amount", vexlin::ftFloat);
        table.open();
        for (const auto &[customer, amount] :
             {std::pair {"Alder", 10.0}, {"Birch", 20.0}, {"Cedar", 30.0}}) {
            table.append();
            table.fieldByName("Customer").setValue(Variant(customer));
            table.fieldByName("Amount").setValue(Variant(amount));
            table.post();
        }
        table.first();
        FResolver->BeginPass();
    }

    void Run(const vexlin::StringList &source)
    {
        vexlin::StringList code;
        vexlin::StringList errors;
        ksScriptInterpreter->Compile(source, code, errors);
        ASSERT_THAT(errors, testing::IsEmpty());
        ksScriptInterpreter->Execute(code);
    }

    TksPageDialog *FDialog = nullptr;
    TVXDataSetControl *FControl = nullptr; // owned by FDialog
};

struct ScriptCase
{
    const char *name;
    vexlin::StringList script;
    const char *variable;
    const char *expected; // the variable's text afterwards
};

const ScriptCase kScriptCases[] = {
    {"WalksToTheEnd",
     {"begin n := 0; Customers.First;",
      // A procedure named alone must be followed by ";".
      "while Customers.EOF = 0 do begin n := n + 1; Customers.Next; end end"},
     "n",
     "3"},
    // EOF stays 0 while Next finds a record and becomes 1 when Next runs past the last one.
    {"EofOnlyPastTheLastRecord",
     {"begin Customers.First; a := Customers.EOF; Customers.Next; Customers.Next;",
      "b := Customers.EOF; Customers.Next; x := a * 100 + b * 10 + Customers.EOF end"},
     "x",
     "1"},
    {"LastThenPrior",
     {"begin Customers.Last; Customers.Prior; c := Customers.Customer end"},
     "c",
     "Birch"},
    // Method names reach the control upper-cased, whatever case the script writes.
    {"MethodCaseDoesNotMatter",
     {"begin Customers.last; Customers.FIRST; c := Customers.Customer end"},
     "c",
     "Alder"},
    {"RecordCount", {"r := Customers.RecordCount"}, "r", "3"},
    // The number of fields, not of records.
    {"FieldCount", {"f := Customers.FieldCount"}, "f", "2"},
    {"ClosedIsAtItsEnd", {"begin Customers.Close; e := Customers.EOF end"}, "e", "1"},
    {"ClosedHasNoRecords", {"begin Customers.Close; r := Customers.RecordCount end"}, "r", "0"},
    {"ClosedHasNoFields", {"begin Customers.Close; f := Customers.FieldCount end"}, "f", "0"},
    // On a closed table the moves do nothing and raise nothing.
    {"ClosedIgnoresMoves",
     {"begin Customers.Active := 0; Customers.Next; Customers.Last; Customers.Open;",
      "c := Customers.Customer end"},
     "c",
     "Alder"},
    {"ActiveReadsTheTable", {"begin Customers.Close; a := Customers.Active end"}, "a", "0"},
};

class TVXDataSetControlScriptTest : public TVXDataSetControlTest,
                                    public testing::WithParamInterface<ScriptCase>
{
};

TEST_P(TVXDataSetControlScriptTest, ScriptsReachTheTableThroughTheControl)
{
    Run(GetParam().script);
    EXPECT_EQ(Variable(GetParam().variable).ToString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TVXDataSetControlScriptTest, testing::ValuesIn(kScriptCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TVXDataSetControlTest, EmptyTableIsAtItsEndWithItsFields)
{
    FControl->Table().emptyTable();
    FControl->Table().first();
    Run({"begin e := Customers.EOF; r := Customers.RecordCount; f := Customers.FieldCount;",
         "Customers.Next; Customers.Prior; end"});
    EXPECT_EQ(Variable("e").ToInt32(), 1);
    EXPECT_EQ(Variable("r").ToInt32(), 0);
    EXPECT_EQ(Variable("f").ToInt32(), 2);
}

TEST_F(TVXDataSetControlTest, HandlesOnlyItsSixMethods)
{
    Variant result;
    for (const char *method : {"NEXT", "FIRST", "LAST", "PRIOR", "OPEN", "CLOSE"}) {
        SCOPED_TRACE(method);
        EXPECT_TRUE(FControl->ExecuteMethod(method, {}, {}, {}, result));
    }
    // Compared exactly: the dispatcher upper-cases, a lower-case name is another method.
    for (const char *method : {"REFRESH", "next", "APPEND", ""}) {
        SCOPED_TRACE(method);
        EXPECT_FALSE(FControl->ExecuteMethod(method, {}, {}, {}, result));
    }
}

TEST_F(TVXDataSetControlTest, CompanionsFollowTheControlsName)
{
    FControl->SetName("Orders");
    EXPECT_EQ(FControl->Table().name(), "Orders");
    EXPECT_EQ(static_cast<TksDBDataSet *>(FControl->ReportDataset())->name(), "_Orders");
    EXPECT_EQ(FControl->DataSource()->name(), "dsOrders");
    // The lookups find each companion by its own name.
    EXPECT_EQ(FindDataSetByName("Orders"), &FControl->Table());
    EXPECT_EQ(FindDataSetByName("Dialog1.Orders"), &FControl->Table());
    EXPECT_EQ(FindComponentByName(nullptr, "Dialog1._Orders"),
              static_cast<vexlin::Component *>(FControl->ReportDataset()));
    EXPECT_EQ(FindComponentByName(nullptr, "Dialog1.dsOrders"), FControl->DataSource());
    EXPECT_EQ(FindComponentByName(nullptr, "Dialog1.Customers"), nullptr);
    EXPECT_TRUE(FControl->FOptionBits & ksOptionDatasetControl);
}

// A control read from a template had no dataset: its first rename or FinishLoading crashed and
// its report dataset failed with "Unable to open dataset". It owns a table of its own now.
TEST_F(TVXDataSetControlTest, ControlReadFromATemplateHasItsTableAndReportDataset)
{
    FControl->SetDataSource("dsElsewhere");
    FControl->SetFilter("Amount > 10"); // no file keeps the filter
    const QByteArray xml = SaveXMLTemplateBytes(Report());
    EXPECT_TRUE(xml.contains("<Active Value=\"True\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<DataSource Value=\"dsElsewhere\"/>"));

    TksReport loaded;
    LoadXMLTemplateBytes(loaded, xml);
    ksCurrentReport = &loaded;
    auto *control =
        dynamic_cast<TVXDataSetControl *>(loaded.Pages().Pages(0).FindObjectByName("Customers"));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->Active());
    EXPECT_EQ(control->DataSourceName(), "dsElsewhere");
    EXPECT_EQ(control->Filter(), "");
    EXPECT_EQ(control->Table().name(), "Customers");
    control->SetName("Renamed");
    EXPECT_EQ(control->Table().name(), "Renamed");
    // The table is empty (the application fills it), but the report dataset walks it.
    TksDataset &dataset = *control->ReportDataset();
    dataset.Init();
    dataset.First();
    EXPECT_TRUE(dataset.Eof());
    dataset.Exit();
}

TEST_F(TVXDataSetControlTest, ClosedTableIsStoredClosed)
{
    FControl->SetActive(false);
    TksReport loaded;
    LoadXMLTemplateBytes(loaded, SaveXMLTemplateBytes(Report()));
    auto *control =
        dynamic_cast<TVXDataSetControl *>(loaded.Pages().Pages(0).FindObjectByName("Customers"));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->FActiveOnLoad);
    EXPECT_FALSE(control->Active());
    EXPECT_TRUE(control->Eof());
}

} // namespace
