#include "engine/TksReportCore.h"

#include "device/TksPrinter.h"
#include "engine/TksPreviewTool.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/views/TksFontMeasure.h"
#include "output/TExportFilters.h"
#include "output/TksProgressForm.h"
#include "output/TksZlibCompressor.h"
#include "script/TksExpressionParser.h"
#include "script/TksFunctionLibrary.h"
#include "script/TksScriptInterpreter.h"
#include "script/TksStdFunctionLibrary.h"
#include "script/TksVariables.h"

#include <QApplication>

// Each subsystem adds its singleton here as a std::unique_ptr member, created in the constructor
// in start-up order and published to its global; members are destroyed in reverse order.
struct TksReportCore::Singletons
{
    std::unique_ptr<TksClassRegistry> FClassRegistry = [] {
        auto registry = std::make_unique<TksClassRegistry>();
        RegisterStandardPageClasses(*registry);
        RegisterStandardAddIns(*registry);
        return registry;
    }();
    std::unique_ptr<TksExpressionParser> FExpressionParser =
        std::make_unique<TksExpressionParser>();
    std::unique_ptr<TksScriptInterpreter> FScriptInterpreter =
        std::make_unique<TksScriptInterpreter>();
    std::unique_ptr<TksVariables> FScriptVariables = std::make_unique<TksVariables>();
    std::unique_ptr<TksFunctionLibraries> FFunctionLibraries =
        std::make_unique<TksFunctionLibraries>();
    // Reads compressed prepared-report files always; writes them compressed when the program's
    // setting says so.
    std::unique_ptr<TksCompressor> FCompressor = [] {
        auto compressor = std::make_unique<TksZlibCompressor>();
        compressor->Enabled = CompressPreparedFilesSetting();
        return compressor;
    }();
    // Made with the core, but opens the platform's printers only when first asked.
    std::unique_ptr<TksPrinter> FPrinter;
    std::unique_ptr<TksFontMeasureCache> FFontMeasures = std::make_unique<TksFontMeasureCache>();
    // A window needs a widget application; programs without one (the fuzz targets) run every
    // task without the progress window.
    std::unique_ptr<TksProgressForm> FProgressForm =
        qobject_cast<QApplication *>(QCoreApplication::instance())
        ? std::make_unique<TksProgressForm>()
        : nullptr;
    std::unique_ptr<TksPreviewTools> FPreviewTools = std::make_unique<TksPreviewTools>();
};

TksReportCore::TksReportCore(Printers printers)
    : FSingletons(std::make_unique<Singletons>())
{
    switch (printers) {
    case Printers::System:
        FSingletons->FPrinter = std::make_unique<TksPrinter>(&vexlin::createSystemPrinterDevice);
        break;
    case Printers::VirtualOnly:
        FSingletons->FPrinter = std::make_unique<TksPrinter>();
        break;
    }
    ksClassRegistry = FSingletons->FClassRegistry.get();
    ksExpressionParser = FSingletons->FExpressionParser.get();
    ksScriptInterpreter = FSingletons->FScriptInterpreter.get();
    ksScriptRunner = ksScriptInterpreter;
    ksScriptVariables = FSingletons->FScriptVariables.get();
    ksFunctionLibraries = FSingletons->FFunctionLibraries.get();
    ksRegisterFunctionLibrary<TksStdFunctionLibrary>();
    ksFunctionLibraries->LoadDescriptions();
    ksCompressor = FSingletons->FCompressor.get();
    ksPrinter = FSingletons->FPrinter.get();
    ksFontMeasures = FSingletons->FFontMeasures.get();
    ksProgressForm = FSingletons->FProgressForm.get();
    ksPreviewTools = FSingletons->FPreviewTools.get();
}

TksReportCore::~TksReportCore()
{
    // The export filters a program registered go with the core that ran them.
    FreeExportFilterRegistry();
    ksPreviewTools = nullptr;
    ksProgressForm = nullptr;
    ksFontMeasures = nullptr;
    ksPrinter = nullptr;
    ksCompressor = nullptr;
    ksFunctionLibraries = nullptr;
    ksScriptVariables = nullptr;
    ksScriptRunner = nullptr;
    ksScriptInterpreter = nullptr;
    ksExpressionParser = nullptr;
    ksClassRegistry = nullptr;
}
