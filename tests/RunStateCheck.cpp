/*
 * Takes a snapshot before each test and compares it with one taken afterwards; on a difference the
 * test fails and the first snapshot is restored.
 */
#include "tests/RunStateCheck.h"

#include "model/TksGlobals.h"

void TksRunStateCheck::OnTestStart(const testing::TestInfo &)
{
    FBefore = TksRunStateSnapshot::Take();
}

void TksRunStateCheck::OnTestEnd(const testing::TestInfo &)
{
    const std::vector<std::string> changed = FBefore.DifferencesTo(TksRunStateSnapshot::Take());
    if (changed.empty())
        return;
    std::string names;
    for (const std::string &name : changed)
        names += "\n  " + name;
    // This failure is non-fatal, so the restoration below still runs.
    ADD_FAILURE() << "the test left the engine's run state changed (before / after):" << names;
    ksRunState = FBefore.State;
    if (ksScriptVariables)
        ksScriptVariables->SetEntries(FBefore.ScriptVariables);
}
