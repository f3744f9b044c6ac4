/*
 * Checks the print data module: how its components are wired, the settings they start with, the
 * test table it fills and the running of its report. A new module holds 30 stored records and a
 * 31st still pending, and several tests follow what stores that last one. The report tests point
 * the global ksPrinter at a printer with a fake device and count the sheets that reach it. Tests
 * that need a module build their own, so table contents do not carry over between them.
 */
#include "app/TDataModulePrint.h"

#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/data/TksDBDataSet.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "platform/DataSource.h"
#include "platform/HeadlessUiServices.h"
#include "platform/MemoryTable.h"
#include "tests/RunStateCheck.h"
#include "tests/output/FakePrinterDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Table cases print as their names in test output.
template <class Case> auto PrintTo(const Case &c, std::ostream *os) -> decltype(void(c.name))
{
    *os << c.name;
}

using vexlin::DataSetState;

class TDataModulePrintTest : public TksRunStateFixture
{
protected:
    // Every row the table shows, stored or pending, as "T1|T2".
    static std::vector<std::string> Rows(const vexlin::DataSet &table)
    {
        std::vector<std::string> rows;
        // The displayed rows include the pending record: 31 after creation, where recordCount
        // gives 30.
        for (int row = 0; row < table.displayRowCount(); ++row)
            rows.push_back(table.displayValue(row, 0).ToString() + "|"
                           + table.displayValue(row, 1).ToString());
        return rows;
    }

    static std::vector<std::string> ExpectedRows()
    {
        std::vector<std::string> rows;
        // The bound is inclusive, so 0 to 30 gives 31 rows.
        for (int i = 0; i <= 30; ++i)
            rows.push_back("Test1 " + std::to_string(i) + "|Test2 " + std::to_string(i));
        return rows;
    }

    vexlin::HeadlessUiServices FUi;
    // Declared after FUi, which it refers to: members are destroyed in reverse order, so the guard
    // goes first.
    vexlin::ScopedUiServices FUiGuard {FUi};
};

TEST_F(TDataModulePrintTest, HoldsItsComponentsByName)
{
    TDataModulePrint module;
    EXPECT_EQ(module.name(), "DataModulePrint");
    // The capitals differ from the member names on purpose in some of these lookups, since names
    // must match without regard to case.
    EXPECT_EQ(module.findComponent("datasourcetest"), module.DataSourceTest);
    EXPECT_EQ(module.findComponent("KSDBDATASET1"), module.ksDBDataSet1);
    EXPECT_EQ(module.findComponent("ksReportMain"), module.ksReportMain);
    EXPECT_EQ(module.findComponent("MemDatasetTest"), module.MemDatasetTest);
    EXPECT_EQ(module.DataSourceTest->dataSet(), module.MemDatasetTest);
    EXPECT_EQ(module.ksDBDataSet1->DataSet(), module.MemDatasetTest);
    EXPECT_EQ(vexlin::findGlobalComponent("dataModulePrint"), &module);
}

TEST_F(TDataModulePrintTest, TableHasTwoStringFieldsOfTwenty)
{
    TDataModulePrint module;
    const vexlin::MemoryTable &table = *module.MemDatasetTest;
    // An ASSERT, because the lines below dereference both fields.
    ASSERT_EQ(table.fieldCount(), 2);
    EXPECT_EQ(table.field(0)->fieldName(), "T1");
    EXPECT_EQ(table.field(1)->fieldName(), "T2");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.field(i)->dataType(), vexlin::ftString);
        EXPECT_EQ(table.field(i)->size(), 20);
    }
    EXPECT_TRUE(table.isFiltered());
    EXPECT_TRUE(table.isActive());
}

TEST_F(TDataModulePrintTest, ReportHasTheModuleSettings)
{
    TDataModulePrint module;
    const TksReport &report = *module.ksReportMain;
    EXPECT_EQ(report.InitialZoom(), pzDefault);
    EXPECT_TRUE(report.Options().IsEmpty());
    EXPECT_EQ(report.PreviewButtons(), kAllPreviewButtons);
    EXPECT_EQ(report.DataType(), dtDataSet);
    EXPECT_TRUE(report.ShowProgress());
    EXPECT_TRUE(report.ModalPreview());
    EXPECT_EQ(report.Dataset(), nullptr);
    EXPECT_EQ(report.ReportType(), rtSimple);
}

TEST_F(TDataModulePrintTest, CreationLeavesTheLastOf31RecordsPending)
{
    TDataModulePrint module;
    const vexlin::MemoryTable &table = *module.MemDatasetTest;
    // In Insert state the 31st record is still being entered, so it is missing from the count
    // below but present in the displayed rows.
    EXPECT_EQ(table.state(), DataSetState::Insert);
    EXPECT_EQ(table.recordCount(), 30);
    EXPECT_EQ(Rows(table), ExpectedRows());
}

struct FirstMoveCase
{
    const char *name;
    std::function<void(TDataModulePrint &)> move;
};

void PrintTo(const FirstMoveCase &c, std::ostream *os)
{
    *os << c.name;
}

const FirstMoveCase kFirstMoveCases[] = {
    {"TableFirst", [](TDataModulePrint &m) { m.MemDatasetTest->first(); }},
    {"TableNext", [](TDataModulePrint &m) { m.MemDatasetTest->next(); }},
    // The report dataset's first step during preparation.
    {"ReportDatasetFirst",
     [](TDataModulePrint &m) {
         m.ksDBDataSet1->Init();
         m.ksDBDataSet1->First();
     }},
};

class TDataModulePrintFirstMoveTest : public TDataModulePrintTest,
                                      public testing::WithParamInterface<FirstMoveCase>
{
};

TEST_P(TDataModulePrintFirstMoveTest, StoresThePendingRecordUnchanged)
{
    TDataModulePrint module;
    // Moving away from a record being inserted stores it first: the count goes from 30 to 31 while
    // the displayed rows stay the same.
    GetParam().move(module);
    const vexlin::MemoryTable &table = *module.MemDatasetTest;
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.recordCount(), 31);
    EXPECT_EQ(Rows(table), ExpectedRows());
}

// The row's name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Moves, TDataModulePrintFirstMoveTest, testing::ValuesIn(kFirstMoveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TDataModulePrintTest, FillTestDataAppendsAfterStoredRecords)
{
    TDataModulePrint module;
    // The constructor has already filled the table once, so this is the second round. It stores
    // the 31 records of the first round and 30 of its own, 61 in all, and leaves its last one
    // pending.
    module.FillTestData();
    const vexlin::MemoryTable &table = *module.MemDatasetTest;
    // The first insert of the second round stored record 30 of the first.
    EXPECT_EQ(table.recordCount(), 61);
    EXPECT_EQ(table.displayRowCount(), 62);
    // Rows count from 0: row 61 is the pending last record of the second round, and row 31, after
    // the first round's 0 to 30, is its first.
    EXPECT_EQ(table.displayValue(61, 0).ToString(), "Test1 30");
    EXPECT_EQ(table.displayValue(31, 1).ToString(), "Test2 0");
}

TEST_F(TDataModulePrintTest, ProgramFolderIsTheExecutablesFolderWithSlash)
{
    const std::string folder = TDataModulePrint::GetProgramFolder();
    // Stops on an empty string, for which back() below would be undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Canonical paths on both sides drop the trailing slash and resolve symbolic links, so only
    // the folder itself is compared.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).canonicalPath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
}

TEST_F(TDataModulePrintTest, RunReportReadsTheTemplateBesideTheProgram)
{
    TDataModulePrint module;
    const std::string path = TDataModulePrint::GetProgramFolder() + "macreport.vxf";
    // The build puts the template beside the test program.
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    // The prepared pages go to a printer of the test's own.
    TksPrinter printer;
    auto device = std::make_unique<FakePrinterDevice>();
    // The reference is taken before the pointer is moved into the printer, because device can no
    // longer be used to reach the fake afterwards.
    FakePrinterDevice &fake = *device;
    printer.AttachPrinter(std::move(device));
    TksPrinter *const savedPrinter = ksPrinter;
    ksPrinter = &printer;
    module.RunReport(false);
    // Put back ahead of the checks: printer is a local, and the global must not still point at it
    // once the test ends.
    ksPrinter = savedPrinter;
    EXPECT_EQ(module.ksReportMain->FFileName, path);
    EXPECT_GT(module.ksReportMain->Pages().Count(), 0);
    // Printing asks for every page once: the 31 test records fit on one page.
    EXPECT_EQ(module.ksReportMain->FPageNumbers, "");
    EXPECT_EQ(module.ksReportMain->FCopies, 1);
    EXPECT_EQ(module.ksReportMain->EMFPages().Count(), 1);
    // One copy of one page comes out as one sheet on the device.
    EXPECT_EQ(fake.sheets().size(), 1u);
}

// A report that fails while it prepares prints nothing, and the user reads why.
TEST_F(TDataModulePrintTest, RunReportShowsThePreparationErrorAndPrintsNothing)
{
    TDataModulePrint module;
    // Created after the module, so its list of calls holds only what the run itself shows.
    vexlin::HeadlessUiServices ui;
    vexlin::ScopedUiServices quiet(ui);
    TksPrinter printer;
    auto device = std::make_unique<FakePrinterDevice>();
    FakePrinterDevice &fake = *device;
    printer.AttachPrinter(std::move(device));
    TksPrinter *const savedPrinter = ksPrinter;
    ksPrinter = &printer;
    TksReport &report = *module.ksReportMain;
    // The error is reported as a band begins, which is during preparation and so before any page
    // could go to the printer.
    report.OnBeginBand = [&report](TksBand *) {
        report.ReportCalculationError(nullptr, "Undefined symbol: Nothing");
    };
    module.RunReport(false);
    ksPrinter = savedPrinter;
    EXPECT_TRUE(fake.sheets().empty());
    std::vector<std::string> boxes;
    for (const vexlin::HeadlessUiServices::Call &call : ui.calls()) {
        // Other kinds of calls may be recorded as well; only message boxes tell the user the
        // reason.
        if (call.kind == vexlin::HeadlessUiServices::CallKind::MessageBox)
            boxes.push_back(call.text);
    }
    // Exactly one box: the error must be neither lost nor shown twice, and front() below needs an
    // element.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes.front(), testing::HasSubstr("Undefined symbol: Nothing"));
}

} // namespace
