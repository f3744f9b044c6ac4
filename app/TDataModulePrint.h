#pragma once

#include "platform/Component.h"

#include <string>

class TksDBDataSet;
class TksReport;

namespace vexlin {
class DataSource;
class MemoryTable;
} // namespace vexlin

// The print data module: the test table with its data source, the report dataset that lets
// templates walk the table (ksDBDataSet1), and the report component that loads "macreport.vxf"
// from the program's folder and previews or prints it. Created once, after the main window.
class TDataModulePrint : public vexlin::DataModule
{
public:
    explicit TDataModulePrint(vexlin::Component *owner = nullptr);
    ~TDataModulePrint() override;

    // The creation handler: fills the test table.
    void DataModuleCreate(vexlin::Component *Sender);
    // 31 records "Test1 i" / "Test2 i", i = 0 .. 30; the last one is left being inserted, and the
    // first move of the table stores it.
    void FillTestData();
    // The folder the program runs from, ending in "/".
    static std::string GetProgramFolder();
    // Loads the template, prepares it, then previews (APreview) or prints all pages once.
    void RunReport(bool APreview);

    // The module's components, owned by the module.
    vexlin::DataSource *DataSourceTest = nullptr;
    TksDBDataSet *ksDBDataSet1 = nullptr;
    TksReport *ksReportMain = nullptr;
    vexlin::MemoryTable *MemDatasetTest = nullptr;
};
