#pragma once

// The process a fuzz target runs in, made once on its first input: an offscreen GUI application
// (fonts, images and printers need one, and must not come before it), the report core with its
// singletons, the dialog controls and the barcode view registered (templates may hold them), and
// headless UI services, so that a reader that shows a message never waits. Every target that
// touches the engine saves its run state per input (TksRunStateSaver), so no input sees what the
// last left.

#include "barcode/TksBarcodeViews.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReportCore.h"
#include "model/TksGlobals.h"
#include "platform/HeadlessUiServices.h"
#include "platform/UiServices.h"
#include "script/TksRunStateSaver.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vexlin::fuzz {

struct FuzzEnvironment
{
    FuzzEnvironment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        core = std::make_unique<TksReportCore>();
        RegisterDialogControls(*ksClassRegistry);
        RegisterBarcodeViews(*ksClassRegistry);
        ui = std::make_unique<ScopedUiServices>(services);
    }

    int argc = 1;
    char name[8] = "fuzzer";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<TksReportCore> core;
    HeadlessUiServices services;
    std::unique_ptr<ScopedUiServices> ui;
};

inline FuzzEnvironment &Env()
{
    static FuzzEnvironment environment;
    return environment;
}

// The fuzzer's input as bytes, skipping its first `skip` bytes (the caller checked the size).
inline QByteArray InputBytes(const std::uint8_t *data, std::size_t size, std::size_t skip = 0)
{
    return QByteArray(reinterpret_cast<const char *>(data + skip), qsizetype(size - skip));
}

} // namespace vexlin::fuzz
