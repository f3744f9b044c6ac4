// Sub-reports: a sub-report view prints another page of the report inside its band. The page is
// formed once in recording mode, then its recorded bands are replayed into the band, continuing
// on following pages while they do not fit; several sub-reports of a band print side by side.

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksPreparation.h"
#include "model/views/TksSubReportView.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <optional>

namespace {

TksSubReportView &SubReportAt(const std::vector<TksView *> &objects, int index)
{
    return static_cast<TksSubReportView &>(*objects[std::size_t(index)]);
}

} // namespace

void TksBand::StartSubReports()
{
    TksPageRuntime &page = *Runtime;
    const int count = int(Objects.size());
    for (int i = FFirstSubReport; i < count; ++i) {
        const int slot = i - FFirstSubReport;
        if (slot >= int(FSubReportDone.size()))
            break; // views past the done table are not printed
        TksSubReportView &view = SubReportAt(Objects, i);
        TksPageRuntime *sub =
            view.FSubPageObject ? page.Pass().RuntimeFor(*view.FSubPageObject) : nullptr;
        // A page printing itself, or a page already being formed further out, would record and
        // replay into its own list without end.
        // Two views of one band naming the same page would share its one recording.
        bool shared = false;
        for (int j = FFirstSubReport; j < i && !shared; ++j)
            shared = SubReportAt(Objects, j).FSubPageObject == view.FSubPageObject;
        if (!sub || sub->IsActive() || shared) {
            FSubReportDone[std::size_t(slot)] = true;
            continue;
        }
        sub->RecordForSubReport();
        sub->PlaceSubReport(TksPixels::Add(FPixelTop, view.FPixelTop), page.Cursor().CurBottomY(),
                            TksPixels::Add(page.Cursor().CurX(), view.FPixelLeft));
        FSubReportDone[std::size_t(slot)] = false;
    }
    page.SetPendingSplitBand(nullptr);
}

void TksBand::ContinuePendingSubReports()
{
    ContinueSubReports();
}

void TksBand::ContinueSubReports()
{
    TksPageRuntime &page = *Runtime;
    const int count = std::min(int(Objects.size()), FFirstSubReport + int(FSubReportDone.size()));
    // A page footer's sub-reports print inside the footer, from its first repetition on: the
    // page's bottom limit lies above the footer. The page's position and limit are its own again
    // afterwards, as further footers (pages closed together) are placed by them.
    const bool pageFooter = BandKind == btPageFooter;
    std::optional<TksPageCursor::KeptPosition> kept;
    if (pageFooter)
        kept.emplace(page.Cursor(), TksPageCursor::TksKept::PositionAndLimit);
    for (;;) {
        if (!FPrintComplete || pageFooter) {
            for (int i = FFirstSubReport; i < count; ++i) {
                if (FSubReportDone[std::size_t(i - FFirstSubReport)])
                    continue;
                TksSubReportView &view = SubReportAt(Objects, i);
                TksPageRuntime *sub =
                    view.FSubPageObject ? page.Pass().RuntimeFor(*view.FSubPageObject) : nullptr;
                if (!sub)
                    continue;
                if (pageFooter) {
                    page.Cursor().MoveTo(TksPixels::Add(FPixelTop, view.FPixelTop));
                    page.Cursor().SetBottomLimit(TksPixels::End(FPixelTop, FPixelHeight));
                }
                sub->PlaceSubReport(page.Cursor().CurY(), page.Cursor().CurBottomY());
            }
        }
        FPrintComplete = true;
        FSubReportMaxY = page.Cursor().CurY();
        for (int i = FFirstSubReport; i < count; ++i) {
            const std::size_t slot = std::size_t(i - FFirstSubReport);
            if (FSubReportDone[slot])
                continue;
            TksSubReportView &view = SubReportAt(Objects, i);
            TksPageRuntime *sub = page.Pass().RuntimeFor(*view.FSubPageObject);
            const bool startsFresh =
                page.Cursor().FreshColumn() && sub->Cursor().CurY() == page.Cursor().CurY();
            if (!sub->ReplayRecordedActions(startsFresh)) {
                FSubReportDone[slot] = true;
                FSubReportMaxY = std::max(FSubReportMaxY, sub->Cursor().CurY());
            } else {
                FPrintComplete = false;
            }
        }
        if (FPrintComplete || page.Terminated())
            break;
        if (page.IsSubReportPage()) {
            // The outer replay continues this band on its next page.
            page.SetPendingSplitBand(this);
            return;
        }
        if (pageFooter) {
            // A page footer cannot break its page: what does not fit into it is cut.
            break;
        }
        page.NewPage();
    }
    for (int i = FFirstSubReport; i < count; ++i) {
        TksSubReportView &view = SubReportAt(Objects, i);
        if (TksPageRuntime *sub =
                view.FSubPageObject ? page.Pass().RuntimeFor(*view.FSubPageObject) : nullptr) {
            sub->EndSubReport();
        }
    }
    FPrintComplete = true;
    page.Cursor().MoveTo(FSubReportMaxY);
    page.SetPendingSplitBand(nullptr);
}
