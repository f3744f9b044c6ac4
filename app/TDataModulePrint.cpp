#include "app/TDataModulePrint.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDBDataSet.h"
#include "platform/DataSource.h"
#include "platform/MemoryTable.h"
#include "platform/UiServices.h"
#include "resources/vx_const.h"

#include <QCoreApplication>

namespace {

constexpr int kTestRecordCount = 31;
constexpr int kTestFieldSize = 20;

} // namespace

TDataModulePrint::TDataModulePrint(vexlin::Component *owner)
    : vexlin::DataModule(owner)
{
    setName("DataModulePrint");

    DataSourceTest = new vexlin::DataSource(this);
    DataSourceTest->setName("DataSourceTest");
    ksDBDataSet1 = new TksDBDataSet(this);
    ksDBDataSet1->setName("ksDBDataSet1");
    ksReportMain = new TksReport(this);
    ksReportMain->setName("ksReportMain");
    MemDatasetTest = new vexlin::MemoryTable(this);
    MemDatasetTest->setName("MemDatasetTest");

    MemDatasetTest->addFieldDef("T1", vexlin::ftString, kTestFieldSize);
    MemDatasetTest->addFieldDef("T2", vexlin::ftString, kTestFieldSize);
    // Filtered with no filter: every record passes.
    MemDatasetTest->setFiltered(true);
    MemDatasetTest->open();

    DataSourceTest->setDataSet(MemDatasetTest);
    ksDBDataSet1->SetDataSet(MemDatasetTest);

    ksReportMain->SetInitialZoom(pzDefault);
    ksReportMain->SetOptions(TksReportOptions());
    ksReportMain->SetPreviewButtons(kAllPreviewButtons);
    ksReportMain->SetDataType(dtDataSet);

    DataModuleCreate(this);
}

TDataModulePrint::~TDataModulePrint() = default;

void TDataModulePrint::DataModuleCreate(vexlin::Component *Sender)
{
    FillTestData();
}

void TDataModulePrint::FillTestData()
{
    if (!MemDatasetTest->isActive())
        MemDatasetTest->open();
    for (int i = 0; i < kTestRecordCount; ++i) {
        // Beginning an insert stores the record inserted before it; the last one stays pending.
        MemDatasetTest->insert();
        MemDatasetTest->fieldByName("T1").setAsString(vx_const::stestfield1prefix
                                                      + std::to_string(i));
        MemDatasetTest->fieldByName("T2").setAsString(vx_const::stestfield2prefix
                                                      + std::to_string(i));
        // Asked for while inserting, so it changes nothing.
        MemDatasetTest->edit();
    }
}

std::string TDataModulePrint::GetProgramFolder()
{
    // The folder the executable really lies in, whatever the command line called it.
    std::string folder = QCoreApplication::applicationDirPath().toStdString();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

void TDataModulePrint::RunReport(bool APreview)
{
    const std::string templatePath = GetProgramFolder() + vx_const::stemplatefilename;
    ksReportMain->LoadTemplateFile(templatePath);
    if (!ksReportMain->Prepare()) {
        // A stop the user asked for needs no word; an error does, or the button seems to do
        // nothing.
        if (ksErrorOccurred)
            vexlin::uiServices().messageBox(std::string(), ksErrorText,
                                            vexlin::MessageIcon::Critical,
                                            vexlin::MessageButton::Ok);
        return;
    }
    if (APreview)
        ksReportMain->PrepareAndShow();
    else
        ksReportMain->PrintPrepared(std::string(), 1);
}
