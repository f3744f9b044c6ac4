/*
 * Measures the in-memory table and the CSV reader at 10000 and 100000 records, so that growth
 * faster than linear shows up. fillTable() supplies the rows both for the walk through the
 * report's dataset adaptor and for the benchmark that times the filling itself.
 */
#include "model/data/TksDBDataSet.h"
#include "platform/CsvReader.h"
#include "platform/MemoryTable.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// T1 differs in every record, while T2 repeats after 17: records 1 and 18 both hold "Test2 1".
void fillTable(vexlin::MemoryTable &table, int records)
{
    table.addFieldDef("T1", vexlin::ftString, 20);
    table.addFieldDef("T2", vexlin::ftString, 20);
    table.open();
    for (int i = 0; i < records; ++i) {
        table.insert();
        table.fieldByName("T1").setAsString("Test1 " + std::to_string(i));
        table.fieldByName("T2").setAsString("Test2 " + std::to_string(i % 17));
        table.edit();
    }
    table.checkBrowseMode();
}

// A data band's walk with a group check per record: bookmark, next, back, next again. It must
// stay linear in the records (bookmark lookups are logarithmic).
void BM_WalkWithGroupChecks(benchmark::State &state)
{
    vexlin::MemoryTable table;
    fillTable(table, static_cast<int>(state.range(0)));
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);
    for (auto _ : state) {
        size_t characters = 0;
        adaptor.Init();
        for (adaptor.First(); !adaptor.Eof();) {
            characters += table.fieldByName("T1").asString().size();
            TksBookmark mark = adaptor.GetBookMark();
            adaptor.Next();
            // Going back to the mark makes the two Next() calls advance one record in total.
            // Without it the walk would skip every second record.
            adaptor.GotoBookMark(mark);
            adaptor.FreeBookMark(mark);
            adaptor.Next();
        }
        adaptor.Exit();
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_WalkWithGroupChecks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FillTestTable(benchmark::State &state)
{
    // The table is made inside the loop, so its construction and destruction are timed along with
    // the filling.
    for (auto _ : state) {
        vexlin::MemoryTable table;
        fillTable(table, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(table.recordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FillTestTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadCsv(benchmark::State &state)
{
    // Built once, outside the timed loop. The quoted name contains a comma, so the reader has to
    // honour quotes to find three columns: record 3 is 3,"Name, 3",plain text.
    std::string text = "id,name,note\n";
    for (int i = 0; i < state.range(0); ++i)
        text += std::to_string(i) + ",\"Name, " + std::to_string(i) + "\",plain text\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(vexlin::readCsv(text).rows.size());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_ReadCsv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
