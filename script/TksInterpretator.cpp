/*
 * Runs compiled script lines one after another, with an index that a jump line can move backwards
 * or forwards. Conditions, calls and assigned values are evaluated by the one parser the object
 * owns, whose callbacks lead back into the virtual operations a subclass overrides. A run ends
 * once the index passes the last line, and earlier on a stop request or an exception.
 */
#include "script/TksInterpretator.h"

#include "platform/StopRequest.h"
#include "script/internal/TksScriptCompiler.h"

#include <QCoreApplication>

TksInterpretator::TksInterpretator()
{
    // Through the virtual operations, so that a subclass's overrides answer the parser.
    FParser.OnIdentifierValue = [this](const std::string &name, vexlin::Variant &value) {
        ReadValue(name, value);
    };
    FParser.OnFunctionCall = [this](const std::string &name, const vexlin::Variant &p1,
                                    const vexlin::Variant &p2, const vexlin::Variant &p3,
                                    vexlin::Variant &val) { CallFunction(name, p1, p2, p3, val); };
}

TksInterpretator::~TksInterpretator() = default;

// The value stays Empty here, so a name that no subclass supplies reads as Empty.
void TksInterpretator::ReadValue(const std::string &, vexlin::Variant &) { }

void TksInterpretator::WriteValue(const std::string &, const vexlin::Variant &) { }

void TksInterpretator::CallFunction(const std::string &, const vexlin::Variant &,
                                    const vexlin::Variant &, const vexlin::Variant &,
                                    vexlin::Variant &)
{
}

void TksInterpretator::Compile(const vexlin::StringList &source, vexlin::StringList &code,
                               vexlin::StringList &errors)
{
    TksScriptCompiler compiler(FParser, source);
    compiler.Compile(code, errors);
}

namespace {

// The target of a jump line; a line too short to hold one ends the run.
size_t JumpTarget(const std::string &line, size_t lineCount)
{
    if (line.size() < 3)
        return lineCount;
    // The casts keep bytes from 128 up positive where char is signed. Bytes 44 and 1 give 44 + 256
    // = 300.
    return static_cast<unsigned char>(line[1]) | (static_cast<unsigned char>(line[2]) << 8);
}

bool EqualsZero(const vexlin::Variant &value)
{
    // Empty does not count as 0, so a condition that yields Empty does not jump.
    return !value.IsEmpty() && vexlin::Variant::Compare(value, vexlin::Variant(0)) == 0;
}

} // namespace

void TksInterpretator::Execute(const vexlin::StringList &code)
{
    const size_t count = code.size();
    size_t i = 0;
    int linesSinceCheck = 0;
    while (i < count) {
        // One relaxed load a line: a loop stops at once, whatever its body does between the
        // event checks.
        if (vexlin::StopRequest::isRequested())
            return;
        const std::string &line = code[i];
        if (++linesSinceCheck >= kLinesBetweenEventChecks) {
            // A loop that never ends must leave the program responsive and cancellable.
            linesSinceCheck = 0;
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            if (TerminateRequested && TerminateRequested())
                return;
        }
        // An empty line would otherwise reach the default case and assign to an empty name.
        if (line.empty()) {
            ++i;
            continue;
        }
        switch (line[0]) {
        case 1: {
            const size_t target = JumpTarget(line, count);
            if (line.size() < 3)
                return;
            const vexlin::Variant value = FParser.EvaluatePostfix(line.substr(3));
            i = EqualsZero(value) ? target : i + 1;
            break;
        }
        case 2:
            // A target at or past the line count ends the loop, so it needs no range check.
            i = JumpTarget(line, count);
            break;
        case 3:
            FParser.EvaluatePostfix(line.substr(1));
            ++i;
            break;
        default: {
            // Leading spaces are skipped and the next space ends the name: "x 5 1 +" assigns the
            // value of "5 1 +" to x. Without that space the rest of the line is the name and the
            // expression is empty.
            size_t nameStart = 0;
            while (nameStart < line.size() && line[nameStart] == ' ')
                ++nameStart;
            const size_t space = line.find(' ', nameStart);
            const std::string name = line.substr(nameStart, space - nameStart);
            const std::string expression =
                space == std::string::npos ? std::string() : line.substr(space + 1);
            WriteValue(name, FParser.EvaluatePostfix(expression));
            ++i;
            break;
        }
        }
    }
}
