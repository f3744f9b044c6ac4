#pragma once

#include "model/TksRunState.h"
#include "script/TksVariables.h"

#include <cstdint>
#include <optional>

// What a TksRunStateSaver gives back when it goes.
enum class TksSavedState : std::uint8_t {
    // The working state only: what a report operation sets for as long as it runs. The engine's
    // entry points save this much, so that nothing they set points into what they freed.
    Working,
    // All of the run state and the script variables: a test or a fuzz run leaves the process as
    // it found it, whatever the report it ran did.
    Everything,
};

// Saves the engine's run state (ksRunState, and with Everything the script variables too) and
// puts it back when it goes, also when an exception leaves the scope. The one saver of all of
// it: a field added to the run state is saved without a word here.
class TksRunStateSaver
{
public:
    explicit TksRunStateSaver(TksSavedState saved = TksSavedState::Everything);
    ~TksRunStateSaver();
    TksRunStateSaver(const TksRunStateSaver &) = delete;
    TksRunStateSaver &operator=(const TksRunStateSaver &) = delete;

private:
    TksSavedState FSaved;
    TksRunState FState;
    std::optional<TksVariableList> FScriptVariables; // Everything, with a report core
};

// The run state and the script variables at one moment, for tests that compare two moments.
struct TksRunStateSnapshot
{
    TksRunState State;
    TksVariableList ScriptVariables;

    static TksRunStateSnapshot Take();
    // The names of what differs, empty when nothing does.
    std::vector<std::string> DifferencesTo(const TksRunStateSnapshot &other) const;
};
