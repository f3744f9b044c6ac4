// Fuzzes preparing a template: the page and band engines lay out whatever bands, datasets,
// columns, sub-reports, cross bands and scripts a template holds. The first byte picks the format
// (bit 0: binary, else XML) and a double pass (bit 1); the rest is the file. Band datasets are
// record counts (names find no component here). A run is stopped after a bounded number of bands
// and pages, as Cancel would; everything else must end by itself: no crash, hang, endless pages,
// stack overflow or runaway allocation. Band printing nested without end (a band showing
// itself, NewPage in a page header) must end with the engine's error: the stops count only the
// prints and pages of shallow nesting, so they cannot cut such a run short, and a print nested
// deeper than the engine's bound, or on more stack than that takes, is a finding.
#include "engine/TksBand.h"
#include "engine/TksBandNesting.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPreparation.h"
#include "engine/TksReport.h"
#include "files/TksBinaryTemplate.h"
#include "files/TksXMLTemplate.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RunBudget.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "script/TksScriptInterpreter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kMaxBandPrints = 5000;
constexpr int kMaxPages = 40;
constexpr int kMaxMilliseconds = 200;
// Prints and pages begun deeper than this are bounded by the nesting, not by the stops.
constexpr int kBreadthDepth = 8;
// A band printed with more of the stack below this function in use is a finding: the engine's
// bound on nesting keeps a run far above it (64 levels of bands showing themselves from memo
// texts take under 1 MB here), the stack's end lies far below (8 MB), and it holds whatever the
// path that nests, counted by the engine or not.
constexpr std::ptrdiff_t kMaxStackBytes = std::ptrdiff_t(2) << 20;

__attribute__((noinline)) std::uintptr_t StackAddress()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::FuzzEnvironment &env = vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    // A looping script is stopped at its first check rather than running out the timeout.
    ksScriptInterpreter->TerminateRequested = [] { return true; };
    if (size == 0)
        return 0;
    const QByteArray bytes = vexlin::fuzz::InputBytes(data, size, 1);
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
    // Dialog pages open windows, which this process (no widget application) cannot make; the
    // dialog controls have fuzz targets of their own.
    for (int i = report.Pages().Count() - 1; i >= 0; --i)
        if (dynamic_cast<TksPageDialog *>(&report.Pages().Pages(i)))
            report.Pages().TakePage(i);
    report.SetShowProgress(false);
    report.DoublePass = (data[0] & 2) ? -1 : 0;
    // Records counted in millions are legitimate; the fuzzer stops such a run as a user would.
    int bands = 0;
    const std::uintptr_t stackTop = StackAddress();
    report.OnBeginBand = [&report, &bands, stackTop](TksBand *band) {
        const int depth = band->Runtime->Pass().BandNesting().Depth();
        const auto used = std::ptrdiff_t(stackTop - StackAddress());
        if (depth > TksBandNesting::kMaxDepth || used > kMaxStackBytes) {
            std::fprintf(stderr, "band printing nested %d deep on %td bytes of stack\n", depth,
                         used);
            std::abort();
        }
        if (depth <= kBreadthDepth && ++bands > kMaxBandPrints)
            report.FTerminated = true;
    };
    report.OnBeginPage = [&report](int) {
        auto *pass = dynamic_cast<TksPreparation *>(ksPageEngine);
        const int depth = pass ? pass->BandNesting().Depth() : 0;
        if (depth <= kBreadthDepth && report.EMFPages().Count() > kMaxPages)
            report.FTerminated = true;
    };
    // Records walked without a band to print, a script looping, a text growing: stopped by the
    // run's budget of time and memory, as a user's Ctrl-C stops them.
    const vexlin::fuzz::RunBudget budget(kMaxMilliseconds);
    try {
        report.Prepare();
    } catch (const vexlin::Exception &) {
    }
    env.services.clear();
    return 0;
}
