#pragma once

#include "model/views/TksTextExpander.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TksPage;

namespace vexlin {
class DataSet;
} // namespace vexlin

// What a bracketed name resolves to, decided when its line is compiled by asking the resolver's
// steps in their order (the report's OnGetValue, report variables, script variables, object
// properties, fields, special names, the name as an expression) without evaluating anything.
// While the names those steps look in stay the same (TksNamesStamp), every record takes the
// same step, so the compiled bracket goes straight to it.
enum class TksBracketKind : unsigned char {
    Slow, // resolved from its text on every record: OnGetValue, script variables, properties...
    Field, // a dataset field, read through its index
    Special, // PAGE#, DATE, LINE#, TOTALPAGES and the other fixed special names
    Variable, // a report variable
    Expression, // the name evaluated as an expression
};

// The names the resolution steps look in, as they were when a line was compiled. Any change
// compiles the line again: a new pass (templates changed, datasets reopened, objects added
// between passes), a script variable made or removed at run time, the report's pages or objects
// added or removed, another page or view being printed, run-time copies made on the page.
struct TksNamesStamp
{
    std::uint64_t pass = 0;
    const void *scriptVariables = nullptr;
    std::uint64_t scriptVariableNames = 0;
    int objectIndex = 0;
    const TksPage *page = nullptr;
    std::size_t runtimeObjects = 0;
    const void *currentView = nullptr;

    bool operator==(const TksNamesStamp &) const = default;
};

struct TksCompiledBracket
{
    std::string before; // the literal text before the bracket
    std::string inner; // the text inside the brackets, as the slow path reads it
    std::string expression; // inner without its format suffix
    std::string suffix; // the inline display format after " #"
    bool hasSuffix = false;
    TksBracketKind kind = TksBracketKind::Slow;
    // The default dataset when compiled: a name without a dataset part is one of its fields, and
    // only when it has no such field is the name special or an expression.
    vexlin::DataSet *defaultDataSet = nullptr; // not owned
    bool dotted = false; // the name has a dataset part
    vexlin::DataSet *dataSet = nullptr; // Field: not owned, lives through the pass
    int fieldIndex = -1; // Field: checked against fieldName on every read
    std::string fieldName;
};

// One line of a view's text, split at its brackets, each with the step that resolves it.
class TksCompiledLine final : public TksCompiledText
{
public:
    // The literal parts and brackets of line as ExpandBracketedText finds them, each bracket's
    // format suffix split off; every kind Slow until the resolver classifies them.
    explicit TksCompiledLine(const std::string &line);

    std::string Source; // the line compiled
    TksNamesStamp Stamp;
    std::vector<TksCompiledBracket> Brackets;
    std::string Tail; // the literal text after the last bracket
};
