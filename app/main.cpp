#include "app/Application.h"
#include "app/TDataModulePrint.h"
#include "app/TFormMain.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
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

    TFormMain FormMain;
    TDataModulePrint DataModulePrint;
    FormMain.ResolveDataModuleReferences();
    FormMain.show();
    return application.exec();
}
