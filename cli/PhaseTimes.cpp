#include "cli/PhaseTimes.h"

#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace vexlin::cli {
namespace {

const bool kEnabled = qEnvironmentVariableIsSet("VEXLIN_BATCH_TIMES");

} // namespace

void phaseReached(const QString &what)
{
    if (!kEnabled)
        return;
    // Wall-clock seconds, so that the lines of a run's processes sort into one timeline.
    const std::chrono::duration<double> since = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "vexlin[%d] %.3f %s\n", static_cast<int>(getpid()), since.count(),
                 what.toLocal8Bit().constData());
}

} // namespace vexlin::cli
