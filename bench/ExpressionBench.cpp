#include "script/TksExpressionParser.h"
#include "script/TksInterpretator.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

// One expression evaluated per record, as a memo's bracketed text is: the translation is made
// once, so the cost per record is the evaluation alone.
void BM_EvaluatePerRecord(benchmark::State &state)
{
    TksExpressionParser parser;
    int record = 0;
    parser.OnIdentifierValue = [&record](const std::string &, vexlin::Variant &value) {
        value = vexlin::Variant(record);
    };
    const std::string text = "IF(Amount > 100, 'big', 'small') + ' ' + STR(ROUND(Amount * 1.19))";
    for (auto _ : state) {
        for (record = 0; record < state.range(0); ++record)
            benchmark::DoNotOptimize(parser.Evaluate(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EvaluatePerRecord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Script variables in a map, as the report-bound interpreter keeps them in its store.
class MapInterpreter : public TksInterpretator
{
public:
    void ReadValue(const std::string &name, vexlin::Variant &value) override
    {
        const auto found = FValues.find(name);
        if (found != FValues.end())
            value = found->second;
    }

    void WriteValue(const std::string &name, const vexlin::Variant &value) override
    {
        FValues[name] = value;
    }

private:
    std::map<std::string, vexlin::Variant> FValues;
};

// A compiled band script run once per record.
void BM_RunScriptPerRecord(benchmark::State &state)
{
    MapInterpreter interpreter;
    vexlin::StringList code;
    vexlin::StringList errors;
    interpreter.Compile({"begin s := 0; for i := 1 to 10 do s := s + i;",
                         "if s > 50 then t := 'x' else t := 'y' end"},
                        code, errors);
    for (auto _ : state) {
        for (int record = 0; record < state.range(0); ++record)
            interpreter.Execute(code);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RunScriptPerRecord)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
