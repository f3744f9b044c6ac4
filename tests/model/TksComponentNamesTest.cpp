/*
 * Checks the lists of component names by class that GetComponentNames builds from dialog pages,
 * forms and data modules. The fixture sets up one source of each sort, and the tests compare whole
 * lists, so order and prefixes count as much as content. The calls are not told where to look:
 * they find the live form and module themselves and reach the dialog page through ksCurrentReport.
 */
#include "model/dialog/TksComponentNames.h"

#include "ModelFixture.h"
#include "model/data/TksDBDataSet.h"
#include "model/dialog/TVXDataSetControl.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "platform/MemoryTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testing::ElementsAre;

// A data module with a table, its data source and a report dataset; a form with a table of its
// own; a dialog page with the dataset control Orders.
class TksComponentNamesTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        // Must come first: it creates the report that receives the dialog page below.
        ModelFixture::SetUp();
        FModule = std::make_unique<vexlin::DataModule>();
        FModule->setName("DataModuleTest");
        FTable = new vexlin::MemoryTable(FModule.get());
        FTable->setName("Customers");
        (new vexlin::DataSource(FModule.get()))->setName("dsCustomers");
        (new TksDBDataSet(FModule.get()))->setName("ksDBDataSet1");
        // Created after the module, yet listed before it, so the order of the lists is not the
        // order of creation.
        FForm = std::make_unique<vexlin::Form>();
        FForm->setName("FormMain");
        (new vexlin::MemoryTable(FForm.get()))->setName("Local");
        TksPage *dialog = Report().Pages().Add("TksPageDialog");
        // Naming the control also names its companions: the table Orders, the data source dsOrders
        // and the report dataset _Orders.
        dialog->AddNew<TVXDataSetControl>().SetName("Orders");
    }

    void TearDown() override
    {
        FForm.reset();
        FModule.reset();
        ModelFixture::TearDown();
    }

    std::unique_ptr<vexlin::DataModule> FModule;
    std::unique_ptr<vexlin::Form> FForm;
    vexlin::MemoryTable *FTable = nullptr; // owned by FModule
};

TEST_F(TksComponentNamesTest, DialogCompanionsFirstThenFormsThenDataModules)
{
    // The old entry must vanish: each call replaces the list, which is why one list serves three
    // calls.
    vexlin::StringList names {"left over"};
    GetComponentNames<vexlin::DataSet>(names);
    EXPECT_THAT(names, ElementsAre("Dialog1.Orders", "FormMain.Local", "DataModuleTest.Customers"));
    GetComponentNames<vexlin::DataSource>(names);
    EXPECT_THAT(names, ElementsAre("Dialog1.dsOrders", "DataModuleTest.dsCustomers"));
    GetComponentNames<TksDataset>(names);
    EXPECT_THAT(names, ElementsAre("Dialog1._Orders", "DataModuleTest.ksDBDataSet1"));
}

TEST_F(TksComponentNamesTest, SkippedComponentIsLeftOutAndTheDesignerFormsAreBare)
{
    vexlin::StringList names;
    // FTable is the module's only dataset, so skipping it leaves the module without an entry. The
    // form passed last loses its prefix: Local, not FormMain.Local.
    GetComponentNames<vexlin::DataSet>(names, FTable, FForm.get());
    EXPECT_THAT(names, ElementsAre("Dialog1.Orders", "Local"));
}

TEST_F(TksComponentNamesTest, OtherClassesSkipTheDialogCompanions)
{
    vexlin::StringList names;
    // The companions are components too, but asking for the base class does not list them. Here
    // the module is the bare one, and its components come in order of creation.
    GetComponentNames<vexlin::Component>(names, nullptr, FModule.get());
    EXPECT_THAT(names, ElementsAre("FormMain.Local", "Customers", "dsCustomers", "ksDBDataSet1"));
    // Without a current report there are no dialog pages to ask.
    ksCurrentReport = nullptr;
    GetComponentNames<vexlin::DataSet>(names);
    EXPECT_THAT(names, ElementsAre("FormMain.Local", "DataModuleTest.Customers"));
}

} // namespace
