/*
 * Copies the global run state when constructed and moves it back when destroyed, so whatever runs
 * in between can change it freely. The snapshot half compares two moments and restores nothing.
 */
#include "script/TksRunStateSaver.h"

#include "model/TksGlobals.h"

#include <utility>

TksRunStateSaver::TksRunStateSaver(TksSavedState saved)
    : FSaved(saved)
    , FState(ksRunState)
{
    if (FSaved == TksSavedState::Everything && ksScriptVariables)
        FScriptVariables = ksScriptVariables->Entries();
}

TksRunStateSaver::~TksRunStateSaver()
{
    switch (FSaved) {
    case TksSavedState::Working:
        // Changes to the rest of the run state stay in force in this mode, although all of it was
        // copied.
        ksRunState.Working = std::move(FState.Working);
        break;
    case TksSavedState::Everything:
        ksRunState = std::move(FState);
        // Skipped unless a variable store existed at construction and one exists now.
        if (FScriptVariables && ksScriptVariables)
            ksScriptVariables->SetEntries(std::move(*FScriptVariables));
        break;
    }
}

TksRunStateSnapshot TksRunStateSnapshot::Take()
{
    return {ksRunState, ksScriptVariables ? ksScriptVariables->Entries() : TksVariableList()};
}

std::vector<std::string> TksRunStateSnapshot::DifferencesTo(const TksRunStateSnapshot &other) const
{
    std::vector<std::string> names = TksRunStateDifferences(State, other.State);
    if (!(ScriptVariables == other.ScriptVariables))
        names.push_back("the script variables (" + std::to_string(ScriptVariables.size()) + " / "
                        + std::to_string(other.ScriptVariables.size()) + " entries)");
    return names;
}
