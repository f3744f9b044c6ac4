// Fuzzes what happens to a loaded template's views: every view of every page is measured,
// printed into a page stream (running its script) and drawn, in design or print mode. The first
// byte picks the format (bit 0: binary, else XML) and the mode (bit 1: print); the rest is the
// file. Geometry, fonts, gaps and scripts are all outside data here: nothing may crash, hang,
// overflow or allocate what a corrupt value asks for.
#include "engine/TksReport.h"
#include "files/TksBinaryTemplate.h"
#include "files/TksXMLTemplate.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RunBudget.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksStretcheable.h"
#include "model/views/TksView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/TksRecordingCanvas.h"
#include "script/TksScriptInterpreter.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int kViewsToDraw = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::FuzzEnvironment &env = vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    // A looping view script is stopped at its first check rather than running out the timeout,
    // and by the run's budget at its next line.
    ksScriptInterpreter->TerminateRequested = [] { return true; };
    const vexlin::fuzz::RunBudget budget;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    TksReport report(nullptr);
    try {
        if (data[0] & 1)
            LoadBinaryTemplateBytes(report, bytes);
        else
            LoadXMLTemplateBytes(report, bytes);
    } catch (const vexlin::Exception &) {
        env.services.clear();
        return 0;
    }
    ksCurrentReport = &report;
    ksRootReport = &report;
    int drawn = 0;
    for (int p = 0; p < report.Pages().Count(); ++p) {
        TksPage &page = report.Pages().Pages(p);
        ksCurrentPage = &page;
        for (int i = 0; i < page.ObjectCount() && drawn < kViewsToDraw; ++i) {
            auto *view = dynamic_cast<TksView *>(&page.Object(i));
            if (view == nullptr)
                continue;
            ++drawn;
            ksDocumentMode = (data[0] & 2) ? 1 : 0;
            try {
                if (ksDocumentMode == 1) {
                    if (auto *stretcheable = dynamic_cast<TksStretcheable *>(view))
                        (void)stretcheable->MeasureHeight();
                    vexlin::MemoryStream stream;
                    view->PrintToStream(stream);
                }
                TksRecordingCanvas canvas;
                view->Draw(canvas);
            } catch (const vexlin::Exception &) {
            }
        }
    }
    env.services.clear();
    return 0;
}
