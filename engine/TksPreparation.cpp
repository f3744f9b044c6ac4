/*
 * Builds one runtime per report page for the length of a preparation and drives page layout
 * through them. The constructor makes the runtimes, marks the ones printed by sub-report views and
 * puts this object in place as the page engine; the destructor ends the runtimes and restores the
 * previous engine. FormPages walks the templates in order and hands each visible page that is not
 * a sub-report to its runtime, sharing ksPageNumber and ksAppendPage with the runtimes' page
 * breaks. The remaining calls look up a page's runtime and forward to it.
 */
#include "engine/TksPreparation.h"

#include "engine/TksPageRuntime.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDataset.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksView.h"
#include "output/TksEMFPages.h"
#include "script/TksNameResolver.h"

#include <QCoreApplication>

namespace {

// Pending events are processed at most this often while records are walked; the clock is read
// once every so many records only (a read per record cost 3 % of preparing a long list).
constexpr qint64 kMessageIntervalMs = 40;
// With 256, the 255 calls after a clock read only raise a counter.
constexpr int kRecordsPerClockRead = 256;

} // namespace

// The previous engine and resolver state are saved before being replaced, so preparations may
// nest, provided that the inner one is destroyed first.
TksPreparation::TksPreparation(TksReport &report)
    : FReport(report)
    , FSavedPageEngine(ksPageEngine)
    , FSavedState(ksNameResolver ? ksNameResolver->PageEngine() : nullptr)
{
    // QElapsedTimer must be started before ProcessMessages asks it for elapsed time.
    FSinceMessages.start();
    TksPages &pages = FReport.Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        auto *page = dynamic_cast<TksPageReport *>(&pages.Pages(i));
        if (!page)
            continue;
        FRuntimes.push_back(std::make_unique<TksPageRuntime>(*page, *this));
        // The map only borrows the pointer that FRuntimes owns.
        FRuntimeOfPage[page] = FRuntimes.back().get();
    }
    // The marks are known before any page builds its bands, whatever the order of the pages, so a
    // sub-report page listed before the page that prints it is built as one too.
    MarkSubReportPages();
    ksPageEngine = this;
    if (ksNameResolver)
        ksNameResolver->SetPageEngine(this);
}

TksPreparation::~TksPreparation()
{
    // Later pages first: a page printing a sub-report holds views that name a page after it.
    for (auto it = FRuntimes.rbegin(); it != FRuntimes.rend(); ++it)
        (*it)->EndPreparation();
    ksPageEngine = FSavedPageEngine;
    if (ksNameResolver)
        ksNameResolver->SetPageEngine(FSavedState);
}

void TksPreparation::MarkSubReportPages()
{
    for (auto &runtime : FRuntimes) {
        TksPage &page = runtime->Page();
        for (int i = 0; i < page.ObjectCount(); ++i) {
            const auto *view = dynamic_cast<const TksSubReportView *>(&page.Object(i));
            if (!view || !view->FSubPageObject || view->IsNotOwned())
                continue;
            if (TksPageRuntime *sub = RuntimeFor(*view->FSubPageObject))
                sub->MarkAsSubReportPage();
        }
    }
}

void TksPreparation::FinishPreparation()
{
    for (auto &runtime : FRuntimes)
        runtime->FinishPreparation();
}

void TksPreparation::StartPages()
{
    for (auto &runtime : FRuntimes)
        runtime->StartPreparation();
}

void TksPreparation::BindViewFields()
{
    for (auto &runtime : FRuntimes)
        runtime->BindViewFields();
}

// A composite report repeats all its pages once per record of its dataset. The end is tested after
// the pages, so one round runs even on an empty dataset.
void TksPreparation::FormPages(bool composite)
{
    TksPages &pages = FReport.Pages();
    // Page counts and the stop flag come from the root report when one is set, since its prepared
    // pages are the ones being filled.
    TksReport &root = ksRootReport ? *AsReport(ksRootReport) : FReport;
    do {
        FReport.ReportProgress(ksPageNumber + 1);
        for (int i = 0; i < pages.Count(); ++i) {
            auto *page = dynamic_cast<TksPageReport *>(&pages.Pages(i));
            if (!page)
                continue;
            ksCurrentPage = page;
            TksPageRuntime *runtime = RuntimeFor(*page);
            if (runtime && !runtime->IsSubReportPage() && page->Visible()) {
                runtime->LeaveRecording();
                // A manual build handler replaces the automatic layout of the page.
                if (FReport.OnManualBuild)
                    FReport.OnManualBuild(page);
                else
                    runtime->LayOutPage();
            }
            // The next template continues on the page just filled, or a new one starts.
            ksAppendPage = false;
            if (i + 1 < pages.Count() && pages.Pages(i + 1).PrintToPrevPage) {
                // ksPageNumber is a zero-based index: after three prepared pages it goes from 3 to
                // 2, which is the third page again.
                --ksPageNumber;
                ksAppendPage = true;
            } else {
                ksPageNumber = root.EMFPages().Count();
                FReport.ReportProgress(ksPageNumber);
            }
            // This leaves only the page loop; the outer condition tests the same flag and ends the
            // rounds.
            if (root.FTerminated)
                break;
        }
        FReport.ReportProgress(ksPageNumber);
        if (composite)
            FReport.Dataset()->Next();
    } while (!root.FTerminated && composite && !FReport.Dataset()->Eof());
}

void TksPreparation::LayOutPage(TksPageReport &page)
{
    if (TksPageRuntime *runtime = RuntimeFor(page))
        runtime->LayOutPage();
}

void TksPreparation::NotifyHookViews(TksView &printedView)
{
    for (TksView *hook : ksHookViews)
        hook->ViewPrinted(printedView);
}

// Gives null for a page that is not a report page, so callers must check the result.
TksPageRuntime *TksPreparation::RuntimeFor(const TksPage &page) const
{
    const auto found = FRuntimeOfPage.find(&page);
    return found == FRuntimeOfPage.end() ? nullptr : found->second;
}

// A clock read that comes too early resets the counter but not the timer. If 256 records take 15
// ms, the reads at 15 and 30 ms return and the one at 45 ms processes events.
void TksPreparation::ProcessMessages()
{
    if (++FRecordsSinceClock < kRecordsPerClockRead)
        return;
    FRecordsSinceClock = 0;
    if (FSinceMessages.elapsed() < kMessageIntervalMs)
        return;
    FSinceMessages.restart();
    QCoreApplication::processEvents();
}

// Column 0 is the answer for a page without a runtime; the three getters below do the same.
int TksPreparation::ColumnNo(const TksPage &page) const
{
    const TksPageRuntime *runtime = RuntimeFor(page);
    return runtime ? runtime->Cursor().ColumnNo() : 0;
}

int TksPreparation::CurrentNo(const TksPage &page) const
{
    const TksPageRuntime *runtime = RuntimeFor(page);
    return runtime ? runtime->CurrentNo() : 0;
}

int TksPreparation::CurY(const TksPage &page) const
{
    const TksPageRuntime *runtime = RuntimeFor(page);
    return runtime ? runtime->Cursor().CurY() : 0;
}

int TksPreparation::CurBottomY(const TksPage &page) const
{
    const TksPageRuntime *runtime = RuntimeFor(page);
    return runtime ? runtime->Cursor().CurBottomY() : 0;
}

void TksPreparation::ShowBandByName(TksPage &page, const std::string &name)
{
    if (TksPageRuntime *runtime = RuntimeFor(page))
        runtime->ShowBandByName(name);
}
