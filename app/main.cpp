#include "app/Application.h"
#include "app/TDataModulePrint.h"
#include "app/TFormMain.h"
#include "barcode/TksBarcodeViews.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
#include "model/TksGlobals.h"
#include "preview/TksPreviewInstaller.h"

// The test bench of the report engine: the main window over the test table, and the print data
// module that loads, prepares and previews or prints "macreport.vxf".
int main(int argc, char **argv)
{
    Application application(argc, argv);
    application.setApplicationName(QStringLiteral("vexlin-testapp"));
    TksReportCore core;
    RegisterStandardExportFilters(); // the preview's save dialog offers them
    TksPreviewInstaller previews; // "Preview" opens its window through it
    // Templates may hold dialog pages that ask for report parameters.
    RegisterDialogControls(*ksClassRegistry);
    RegisterBarcodeViews(*ksClassRegistry);

    TFormMain FormMain;
    TDataModulePrint DataModulePrint;
    FormMain.ResolveDataModuleReferences();
    FormMain.show();
    return application.exec();
}
