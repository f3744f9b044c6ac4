#pragma once

#include <QString>

namespace vexlin::cli {

// Where a batch run spends its time: with VEXLIN_BATCH_TIMES set in the environment, each call
// prints "vexlin[PID] SECONDS what" on standard error, SECONDS the wall clock's (since 1970), so
// the lines of a parent and its workers sort into one timeline. Without it, nothing is printed and
// a call costs one flag test.
void phaseReached(const QString &what);

} // namespace vexlin::cli
