// Fuzzes the expression parser: any text is translated and evaluated, and any bytes are evaluated
// as postfix code directly. Every outcome is a value or a vexlin::Exception; the callbacks nest
// evaluations the way the function library does.

#include "platform/Exception.h"
#include "script/TksExpressionParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

TksExpressionParser &Parser()
{
    static TksExpressionParser parser;
    static bool wired = false;
    if (!wired) {
        wired = true;
        parser.OnIdentifierValue = [](const std::string &name, vexlin::Variant &value) {
            if (name.size() % 3 == 0)
                value = vexlin::Variant(static_cast<int>(name.size()));
            else if (name.size() % 3 == 1)
                value = vexlin::Variant(name);
        };
        parser.OnFunctionCall = [](const std::string &, const vexlin::Variant &p1,
                                   const vexlin::Variant &p2, const vexlin::Variant &,
                                   vexlin::Variant &val) {
            val = Parser().Evaluate(p1.ToString());
            if (!p2.ToString().empty())
                val = Parser().Evaluate(p2.ToString());
        };
    }
    return parser;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    try {
        if (data[0] & 1)
            Parser().EvaluatePostfix(text).ToString();
        else
            Parser().Evaluate(text).ToString();
    } catch (const vexlin::Exception &) {
    }
    return 0;
}
