#include "engine/TksSubReportPrinter.h"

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

TksSubReportPrinter::TksSubReportPrinter(TksBand &band)
    : FBand(band)
    , FPage(*band.Runtime)
{
}

TksPageRuntime *TksSubReportPrinter::SubPage(int index) const
{
    const TksSubReportView &view = SubReportAt(FBand.Objects, index);
    return view.FSubPageObject ? FPage.Pass().RuntimeFor(*view.FSubPageObject) : nullptr;
}

void TksSubReportPrinter::Start()
{
    TksPageRuntime &page = FPage;
    const int count = int(FBand.Objects.size());
    for (int i = FBand.FFirstSubReport; i < count; ++i) {
        const int slot = i - FBand.FFirstSubReport;
        if (slot >= int(FBand.FSubReportDone.size()))
            break; // views past the done table are not printed
        TksSubReportView &view = SubReportAt(FBand.Objects, i);
        TksPageRuntime *sub = SubPage(i);
        // A page printing itself, or a page already being formed further out, would record and
        // replay into its own list without end.
        // Two views of one band naming the same page would share its one recording.
        bool shared = false;
        for (int j = FBand.FFirstSubReport; j < i && !shared; ++j)
            shared = SubReportAt(FBand.Objects, j).FSubPageObject == view.FSubPageObject;
        if (!sub || sub->IsActive() || shared) {
            FBand.FSubReportDone[std::size_t(slot)] = true;
            continue;
        }
        sub->RecordForSubReport();
        sub->PlaceSubReport(TksPixels::Add(FBand.FPixelTop, view.FPixelTop),
                            page.Cursor().CurBottomY(),
                            TksPixels::Add(page.Cursor().CurX(), view.FPixelLeft));
        FBand.FSubReportDone[std::size_t(slot)] = false;
    }
    page.SetPendingSplitBand(nullptr);
}

void TksSubReportPrinter::Continue()
{
    TksPageRuntime &page = FPage;
    const int count = std::min(int(FBand.Objects.size()),
                               FBand.FFirstSubReport + int(FBand.FSubReportDone.size()));
    // A page footer's sub-reports print inside the footer, from its first repetition on: the
    // page's bottom limit lies above the footer. The page's position and limit are its own again
    // afterwards, as further footers (pages closed together) are placed by them.
    const bool pageFooter = FBand.BandKind == btPageFooter;
    std::optional<TksPageCursor::KeptPosition> kept;
    if (pageFooter)
        kept.emplace(page.Cursor(), TksPageCursor::TksKept::PositionAndLimit);
    for (;;) {
        if (!FBand.FPrintComplete || pageFooter) {
            for (int i = FBand.FFirstSubReport; i < count; ++i) {
                if (FBand.FSubReportDone[std::size_t(i - FBand.FFirstSubReport)])
                    continue;
                TksSubReportView &view = SubReportAt(FBand.Objects, i);
                TksPageRuntime *sub = SubPage(i);
                if (!sub)
                    continue;
                if (pageFooter) {
                    page.Cursor().MoveTo(TksPixels::Add(FBand.FPixelTop, view.FPixelTop));
                    page.Cursor().SetBottomLimit(
                        TksPixels::End(FBand.FPixelTop, FBand.FPixelHeight));
                }
                sub->PlaceSubReport(page.Cursor().CurY(), page.Cursor().CurBottomY());
            }
        }
        FBand.FPrintComplete = true;
        FBand.FSubReportMaxY = page.Cursor().CurY();
        for (int i = FBand.FFirstSubReport; i < count; ++i) {
            const std::size_t slot = std::size_t(i - FBand.FFirstSubReport);
            if (FBand.FSubReportDone[slot])
                continue;
            TksPageRuntime *sub = SubPage(i);
            const bool startsFresh =
                page.Cursor().FreshColumn() && sub->Cursor().CurY() == page.Cursor().CurY();
            if (!sub->ReplayRecordedActions(startsFresh)) {
                FBand.FSubReportDone[slot] = true;
                FBand.FSubReportMaxY = std::max(FBand.FSubReportMaxY, sub->Cursor().CurY());
            } else {
                FBand.FPrintComplete = false;
            }
        }
        if (FBand.FPrintComplete || page.Terminated())
            break;
        if (page.IsSubReportPage()) {
            // The outer replay continues this band on its next page.
            page.SetPendingSplitBand(&FBand);
            return;
        }
        if (pageFooter) {
            // A page footer cannot break its page: what does not fit into it is cut.
            break;
        }
        page.NewPage();
    }
    for (int i = FBand.FFirstSubReport; i < count; ++i) {
        if (TksPageRuntime *sub = SubPage(i)) {
            sub->EndSubReport();
        }
    }
    FBand.FPrintComplete = true;
    page.Cursor().MoveTo(FBand.FSubReportMaxY);
    page.SetPendingSplitBand(nullptr);
}
