// Loading must stay linear in what a template holds: a page of many views, a CSV header of many
// columns.

#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "platform/Component.h"
#include "platform/CsvDataSet.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A template of one page with `views` memos, as the writer writes it.
QByteArray TemplateWithViews(int views)
{
    // The report is created under this owner and is not deleted here. Only the serialized bytes
    // leave the function.
    vexlin::Component owner;
    auto *report = new TksReport(&owner);
    TksPage *page = report->Pages().Add("TksPageReport");
    for (int i = 0; i < views; ++i) {
        TksMemoView &memo = page->AddNew<TksMemoView>();
        memo.SetName("Memo" + std::to_string(i + 1));
        // Tops repeat after 50 views: view 49 lies at 980 and view 50 at 0 again, so positions
        // stay small however many views there are.
        memo.FPixelTop = 20 * (i % 50);
        memo.Memo = {"[Sales.\"Amount\"] of " + std::to_string(i)};
    }
    return SaveXMLTemplateBytes(*report);
}

void BM_LoadTemplateOfManyViews(benchmark::State &state)
{
    // Written once before the loop, so saving is not timed.
    const QByteArray bytes = TemplateWithViews(int(state.range(0)));
    for (auto _ : state) {
        // A new owner and report each round keep the views of one load from adding to the next.
        vexlin::Component owner;
        auto *report = new TksReport(&owner);
        LoadXMLTemplateBytes(*report, bytes);
        benchmark::DoNotOptimize(report->Pages().Pages(0).ObjectCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_LoadTemplateOfManyViews)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenCsvOfManyColumns(benchmark::State &state)
{
    QByteArray csv;
    // The first pass writes the column names, the second a single record: three columns would give
    // "c0,c1,c2" and then "0,1,2".
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < state.range(0); ++i)
            csv += (i ? "," : "") + (pass ? QByteArray::number(i) : "c" + QByteArray::number(i));
        csv += '\n';
    }
    for (auto _ : state) {
        vexlin::CsvDataSet dataSet;
        dataSet.setCsvData(csv);
        dataSet.open();
        // Looks a column up by name, which needs a range of at least 100 for c99 to exist.
        benchmark::DoNotOptimize(dataSet.findField("c99"));
    }
    // Items are columns here, not records.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_OpenCsvOfManyColumns)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
