#pragma once

#include "model/TksScriptRunner.h"
#include "platform/StringList.h"
#include "platform/Variant.h"
#include "script/TksExpressionParser.h"

#include <functional>
#include <string>

// Compiles the small statement language of report scripts (blocks, IF, REPEAT, WHILE, FOR,
// numbered labels with GOTO, assignments, procedure calls) into code lines and runs them. It
// knows no names: reading, assigning and calling go through three virtual operations.
//
// A code line's first byte gives its kind: 1 = conditional jump (two target bytes, low byte
// first, then the postfix code of the condition; jumps when the value equals 0), 2 = jump (two
// target bytes), 3 = procedure call (postfix code, value discarded); any other line is an
// assignment: the target name, one space, the postfix code of the value.
class TksInterpretator : public TksScriptRunner
{
public:
    TksInterpretator();
    ~TksInterpretator() override;
    TksInterpretator(const TksInterpretator &) = delete;
    TksInterpretator &operator=(const TksInterpretator &) = delete;

    virtual void ReadValue(const std::string &name, vexlin::Variant &value);
    virtual void WriteValue(const std::string &name, const vexlin::Variant &value);
    virtual void CallFunction(const std::string &name, const vexlin::Variant &p1,
                              const vexlin::Variant &p2, const vexlin::Variant &p3,
                              vexlin::Variant &val);
    // Compiles the lines of source into code; each syntax error adds one line "Line L/C: text"
    // to errors and the code emitted before it stays. Never raises for bad source. Source and
    // code may be the same list.
    void Compile(const vexlin::StringList &source, vexlin::StringList &code,
                 vexlin::StringList &errors) override;
    // Runs code produced by Compile. Errors of evaluation and of the three operations propagate;
    // the rest of the code is not run then.
    void Execute(const vexlin::StringList &code) override;

    TksExpressionParser &Parser() { return FParser; }

    // Asked every kLinesBetweenEventChecks executed lines of one Execute, after pending events
    // have been processed: when it answers true, Execute stops where it is (a script looping
    // forever is cancelled this way). Unset: never stops.
    std::function<bool()> TerminateRequested;
    static constexpr int kLinesBetweenEventChecks = 100000;

    // A jump target has 16 bits, so a script compiles to at most this many code lines.
    static constexpr int kMaxCodeLines = 65535;

private:
    TksExpressionParser FParser;
};
