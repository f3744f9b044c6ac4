#pragma once

#include "barcode/TksBarcodeViews.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "export/TksStandardExportFilters.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "preview/TksPreviewInstaller.h"

namespace vexlin {

// Everything a program needs before its first report, for as long as it lives: the engine's
// process-wide state, the export filters, the dialog controls and the barcode view registered,
// and preview windows for TksReport::ShowPrepared. Make one, after the QApplication and before
// any report; one per program.
class Engine
{
public:
    // Printers::VirtualOnly gives every machine the same page geometry (for tests and servers
    // whose output must not depend on the printers installed).
    explicit Engine(TksReportCore::Printers printers = TksReportCore::Printers::System)
        : m_core(printers)
    {
        RegisterStandardExportFilters();
        RegisterDialogControls(*ksClassRegistry);
        RegisterBarcodeViews(*ksClassRegistry);
    }

    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

private:
    TksReportCore m_core;
    TksPreviewInstaller m_previews; // after the core: it publishes itself in the core's state
};

} // namespace vexlin
