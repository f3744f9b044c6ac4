// Fuzzes the XML template reader: any bytes end in a loaded report or a load error.
// A loaded report is written back as XML too, so the writer sees whatever the reader accepted.

#include "engine/TksReport.h"
#include "engine/TksReportCore.h"
#include "files/TksXMLTemplate.h"
#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Environment
{
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        core = std::make_unique<TksReportCore>();
        ui = std::make_unique<vexlin::ScopedUiServices>(services);
    }

    int argc = 1;
    char name[8] = "fuzzer";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<TksReportCore> core;
    vexlin::HeadlessUiServices services;
    std::unique_ptr<vexlin::ScopedUiServices> ui;
};

Environment &Env()
{
    static Environment environment;
    return environment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Environment &env = Env();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TksReport report(nullptr);
    QByteArray written;
    try {
        LoadXMLTemplateBytes(report, bytes);
        written = SaveXMLTemplateBytes(report);
    } catch (const vexlin::Exception &) {
        // A load error is the expected answer to most inputs.
        env.services.clear();
        return 0;
    }
    // What the writer made of an accepted template reads back and writes the same bytes again.
    TksReport reread(nullptr);
    LoadXMLTemplateBytes(reread, written);
    if (SaveXMLTemplateBytes(reread) != written)
        std::abort();
    env.services.clear();
    return 0;
}
