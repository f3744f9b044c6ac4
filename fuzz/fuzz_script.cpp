// Fuzzes the script compiler and executor: any text compiles without raising (errors become
// lines), and the code it produces runs until it ends, raises a vexlin::Exception, or is stopped
// by the terminate hook at its first check.

#include "fuzz/RunBudget.h"
#include "platform/Exception.h"
#include "platform/StringList.h"
#include "script/TksInterpretator.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

class FuzzInterpreter : public TksInterpretator
{
public:
    FuzzInterpreter()
    {
        TerminateRequested = [] { return true; };
    }

    void ReadValue(const std::string &name, vexlin::Variant &value) override
    {
        const auto found = FValues.find(name);
        if (found != FValues.end())
            value = found->second;
    }

    void WriteValue(const std::string &name, const vexlin::Variant &value) override
    {
        if (FValues.size() < 1000)
            FValues[name] = value;
    }

    void Reset() { FValues.clear(); }

private:
    std::map<std::string, vexlin::Variant> FValues;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInterpreter interpreter;
    interpreter.Reset();
    // A loop, or a text doubled in one, stops within the budget, at its next line.
    const vexlin::fuzz::RunBudget budget;
    const std::string text(reinterpret_cast<const char *>(data), size);
    const vexlin::StringList source = vexlin::splitLines(text);
    vexlin::StringList code;
    vexlin::StringList errors;
    interpreter.Compile(source, code, errors);
    try {
        interpreter.Execute(code);
    } catch (const vexlin::Exception &) {
    }
    return 0;
}
