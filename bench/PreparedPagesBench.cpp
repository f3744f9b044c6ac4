/*
 * Measures what prepared pages cost to store, load and draw, and what a report of 2000 of them
 * takes in heap and in its saved file. ListPage() makes the views of one page and FillStore()
 * turns them into stored entries that hold only their stream. The benchmarks then work on a
 * TksEMFPages store filled in one of these two ways.
 */
#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/MemoryStream.h"
#include "platform/TksPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <string>

namespace {

constexpr int kRowsPerPage = 50;
constexpr int kRowHeightPx = 19;
constexpr int kReportPages = 2000;

// The page of a simple list: a header line and 50 rows of two memos (a number and a name).
std::unique_ptr<TksPage> ListPage(int firstRow)
{
    auto page = std::make_unique<TksPageReport>();
    page->CreateWithPaper(9, 0, 0, poPortrait);
    for (int row = 0; row < kRowsPerPage; ++row) {
        // Rows follow each other without gaps: the last one, row 49, starts at 60 + 49 * 19 = 991
        // and ends at 1010, within the 1071 pixels of the image that BM_DrawListPage draws on.
        const int top = 60 + row * kRowHeightPx;
        const std::string number = std::to_string(firstRow + row);
        auto &left = page->AddNew<TksMemoView>();
        left.SetName("Memo1");
        left.FPixelLeft = 20;
        left.FPixelTop = top;
        left.FPixelWidth = 80;
        left.FPixelHeight = kRowHeightPx;
        left.Memo = {number};
        auto &right = page->AddNew<TksMemoView>();
        right.SetName("Memo2");
        right.FPixelLeft = 110;
        right.FPixelTop = top;
        right.FPixelWidth = 400;
        right.FPixelHeight = kRowHeightPx;
        right.Memo = {"Customer name number " + number};
    }
    return page;
}

// A store holding `count` list pages, each written the way stored pages are.
void FillStore(TksEMFPages &pages, int count)
{
    TksPageReport templatePage;
    templatePage.CreateWithPaper(9, 0, 0, poPortrait);
    TksPreparedPage &first = pages.Add(templatePage);
    // Only the first page is built from views and serialized. The other entries get copies of its
    // bytes, so all pages show rows 1 to 50 and the filling stays cheap.
    first.Page = ListPage(1);
    pages.StorePageObjects(0);
    // Drops the views once the stream is written, so that the heap figure counts stored pages and
    // not live objects.
    first.Page.reset();
    for (int i = 1; i < count; ++i) {
        TksPreparedPage &entry = pages.Add(templatePage);
        // A copy of its own, as a prepared page has: no bytes shared with the first page.
        const QByteArray bytes = first.Stream.Bytes();
        entry.Stream.Assign(QByteArray(bytes.constData(), bytes.size()));
    }
}

// The bytes malloc currently has handed out, as glibc counts them. Only the difference between two
// readings is of use here.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void BM_StoreListPage(benchmark::State &state)
{
    TksEMFPages pages;
    TksPageReport templatePage;
    templatePage.CreateWithPaper(9, 0, 0, poPortrait);
    // The views are made before the timed loop, which therefore measures the storing alone.
    pages.Add(templatePage).Page = ListPage(1);
    for (auto _ : state)
        pages.StorePageObjects(0);
    state.counters["page_bytes"] = double(pages.Entries(0).Stream.Size());
}

BENCHMARK(BM_StoreListPage);

void BM_LoadListPage(benchmark::State &state)
{
    TksEMFPages pages;
    FillStore(pages, 1);
    for (auto _ : state)
        pages.LoadPageObjects(0);
}

BENCHMARK(BM_LoadListPage);

void BM_DrawListPage(benchmark::State &state)
{
    TksEMFPages pages;
    FillStore(pages, 1);
    // Set by hand, since the entry comes straight from the store and no viewer has marked it.
    pages.Entries(0).Visible = true;
    QImage image(752, 1071, QImage::Format_RGB32);
    for (auto _ : state) {
        // Clearing the image and setting up the painter are part of each timed round.
        image.fill(Qt::white);
        QPainter painter(&image);
        TksPainterCanvas canvas(painter);
        pages.Draw(0, canvas, {0, 0, 752, 1071}); // re-creates the views and frees them
    }
}

BENCHMARK(BM_DrawListPage);

void BM_ReportOf2000Pages(benchmark::State &state)
{
    std::size_t heapBytes = 0;
    std::size_t fileBytes = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        TksEMFPages pages;
        FillStore(pages, kReportPages);
        // Read before the save and the load, so neither the file's bytes nor the second store are
        // counted.
        heapBytes = HeapInUse() - before;
        vexlin::MemoryStream file;
        pages.SaveToStream(file);
        fileBytes = std::size_t(file.size());
        // Writing leaves the position at the end, and the load must start from the first byte.
        file.seek(0);
        TksEMFPages loaded;
        loaded.LoadFromStream(file);
        benchmark::DoNotOptimize(loaded.Count());
    }
    // Both figures are those of the last iteration, not an average.
    state.counters["heap_bytes"] = double(heapBytes);
    state.counters["file_bytes"] = double(fileBytes);
}

BENCHMARK(BM_ReportOf2000Pages)->Unit(benchmark::kMillisecond);

} // namespace
