// Splitting a band that may break across pages ("Breaked"): its views are printed piece by piece,
// every piece as high as the room left on its column, cut between text lines.

#include "engine/TksBand.h"
#include "engine/TksPageRuntime.h"
#include "engine/TksPixels.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksStretcheable.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace {

// One view of a band being split. Geometry is relative to the band's top in the current piece.
struct TksSplitView
{
    TksView *View = nullptr; // not owned
    TksStretcheable *Stretchable = nullptr; // the same view when it can be cut; memos, mostly
    TksCustomMemoView *Memo = nullptr;
    int Top = 0;
    int Height = 0;
    int OriginalHeight = 0;
    bool Started = false; // its first part has been printed, or cut at a piece's end
    bool Finished = false;
};

// The unit a cut is rounded to: one text line (1 pixel for views without lines).
int LineUnit(const TksSplitView &v)
{
    const int unit = v.Stretchable->MinimalHeight();
    return unit < 2 ? 1 : unit;
}

int TopGap(const TksSplitView &v)
{
    return v.Memo ? v.Memo->FInnerGapY : 0;
}

// The height a view still needs from the top of a piece. A memo knows it by the lines it has
// left; other views by their geometry.
int RestHeight(const TksSplitView &v)
{
    if (v.Memo) {
        const int lines = v.Memo->RemainingHeight();
        return lines > 0 ? TksPixels::Add(lines, TopGap(v), 2) : 0;
    }
    return std::max(0, TksPixels::End(v.Top, v.Height));
}

bool IsCuttable(const TksSplitView &v)
{
    // Vertical text runs along the height: its lines cannot be cut between pieces.
    return v.Stretchable && !(v.Memo && v.Memo->IsVertical());
}

std::size_t LinesLeft(const TksSplitView &v)
{
    return v.Memo ? v.Memo->Memo1.size() : 0;
}

// The piece's limit: the room, lowered so that it falls between the text lines of every view it
// cuts.
int PieceLimit(const std::vector<TksSplitView> &views, int room)
{
    int limit = room;
    for (const TksSplitView &v : views) {
        if (v.Finished || !IsCuttable(v))
            continue;
        const int top = v.Started ? 0 : v.Top;
        const int bottom = v.Started ? RestHeight(v) : TksPixels::End(v.Top, v.Height);
        if (top >= room || bottom <= room)
            continue;
        const int offset = TksPixels::Add(std::max(top, 0), TopGap(v));
        const int unit = LineUnit(v);
        const int cut = room > offset
            ? TksPixels::Add(unit * (TksPixels::Sub(room, offset) / unit), offset)
            : std::max(top, 0);
        limit = std::min(limit, cut);
    }
    return std::max(limit, 0);
}

} // namespace

void TksBand::PrintSplitPart(TksView &view)
{
    if (!ksFirstPass) {
        PrintView(view);
        return;
    }
    ksCurrentPage = Parent;
    ksAggregateBand = this;
    ksCurrentBand = this;
    vexlin::MemoryStream scratch;
    try {
        view.PrintToStream(scratch);
    } catch (const vexlin::Exception &error) {
        Runtime->Report().ReportCalculationError(this, error.what());
    }
}

void TksBand::SplitAcrossPages()
{
    TksPageRuntime &page = *Runtime;

    // Every view gets its rectangle back, whatever ends the split.
    struct SavedRect
    {
        TksView *view;
        std::int32_t left, top, width, height;
    };

    std::vector<SavedRect> saved;
    saved.reserve(Objects.size());
    for (TksView *view : Objects)
        saved.push_back(
            {view, view->FPixelLeft, view->FPixelTop, view->FPixelWidth, view->FPixelHeight});
    vexlin::ScopeGuard restore([&saved] {
        for (const SavedRect &rect : saved) {
            rect.view->FPixelLeft = rect.left;
            rect.view->FPixelTop = rect.top;
            rect.view->FPixelWidth = rect.width;
            rect.view->FPixelHeight = rect.height;
        }
    });

    const bool hasSubReports = std::any_of(Objects.begin(), Objects.end(),
                                           [](const TksView *v) { return v->Typ == gtSubReport; });
    // A band whose sub-reports continue on later pages prints whole: the sub-reports break.
    if (!BreakIfNoRoom(FPixelTop, FUsedHeight, false) || hasSubReports) {
        PrintViews();
        page.Cursor().Advance(FUsedHeight);
        return;
    }

    std::vector<TksSplitView> views;
    views.reserve(Objects.size());
    for (TksView *view : Objects) {
        if (view->FParentBand != this)
            continue; // cross cells print with the cross columns
        TksSplitView v;
        v.View = view;
        v.Stretchable = dynamic_cast<TksStretcheable *>(view);
        v.Memo = dynamic_cast<TksCustomMemoView *>(view);
        v.Top = view->FPixelTop;
        v.Height = view->FPixelHeight;
        v.OriginalHeight = view->FPixelHeight;
        if (v.Stretchable)
            v.Stretchable->FPrintedHeight = 0;
        if (v.Memo) {
            v.Memo->MeasureHeight();
            v.Memo->ApplyWrappedLines();
            // A memo its script hid prints nothing, in no piece.
            v.Finished = !v.Memo->Visible();
        }
        views.push_back(v);
    }

    // The pieces. Each piece takes the room left below the band's top on its own column, so a
    // split continuing on an emptier page uses all of it.
    int maximum = 0;
    // The lowest point a view reached in the current piece, below the band's top.
    int pieceBottom = 0;
    const auto printPart = [&](TksSplitView &v, int top, int height) {
        pieceBottom = std::max(pieceBottom, TksPixels::End(top, height));
        const std::size_t before = LinesLeft(v);
        v.View->FPixelTop = top;
        v.View->FPixelHeight = height;
        v.Stretchable->FPrintedHeight = TksPixels::Add(v.Stretchable->FPrintedHeight, height);
        if (v.Memo)
            v.Memo->FPrintMode = ksPrintSplitPart;
        PrintSplitPart(*v.View);
        v.View->FPixelTop = v.Top;
        v.View->FPixelHeight = v.Height;
        return !v.Memo || LinesLeft(v) < before;
    };
    const auto finish = [&](TksSplitView &v) {
        v.Finished = !v.Memo || LinesLeft(v) == 0;
        if (!v.Finished || !v.Stretchable)
            return;
        // Views below a view that grew while it split move down with its end.
        const int delta = v.Stretchable->FPrintedHeight - v.OriginalHeight;
        if (delta <= 0)
            return;
        const int bottom = v.Top + v.OriginalHeight;
        for (TksSplitView &other : views) {
            if (&other == &v || other.Finished || other.Top < bottom)
                continue;
            const int left = other.View->FPixelLeft;
            if (v.View->FPixelLeft <= left
                && left <= TksPixels::End(v.View->FPixelLeft, v.View->FPixelWidth)) {
                other.Top = TksPixels::Add(other.Top, delta);
                other.View->FPixelTop = other.Top;
            }
        }
    };

    // Every piece prints a line of some view or breaks to an empty column, where the views left
    // take at least a line each: the split ends.
    while (!page.Terminated()) {
        const bool fresh = page.Cursor().FreshColumn();
        const int room =
            TksPixels::Sub(TksPixels::Sub(page.Cursor().CurBottomY(), page.ColumnFooterHeight()),
                           TksPixels::Add(FPixelTop, 2));
        const int limit = PieceLimit(views, room);
        bool progress = false;
        maximum = 0;
        pieceBottom = 0;
        for (TksSplitView &v : views) {
            if (v.Finished || page.Terminated())
                continue;
            if (v.Started) {
                const int rest = RestHeight(v);
                if (rest > limit) {
                    // A part too low for one line would print an empty view.
                    if (v.Stretchable->MinimalHeight() < limit)
                        progress |= printPart(v, 0, limit);
                } else {
                    progress |= printPart(
                        v, 0, std::max(rest, v.Memo ? 0 : TksPixels::End(v.Top, v.Height)));
                    maximum = std::max(maximum, rest);
                    finish(v);
                }
            } else if (v.Top >= limit) {
                // Starts below this piece.
            } else if (TksPixels::End(v.Top, v.Height) <= limit) {
                PrintView(*v.View);
                maximum = std::max(maximum, TksPixels::End(v.Top, v.Height));
                pieceBottom = std::max(pieceBottom, TksPixels::End(v.Top, v.Height));
                v.Finished = true;
                progress = true;
            } else if (!IsCuttable(v)) {
                if (fresh && v.Top <= 0) {
                    // Taller than an empty column: it prints whole, cut by the page.
                    PrintView(*v.View);
                    maximum = std::max(maximum, TksPixels::End(v.Top, v.Height));
                    pieceBottom = std::max(pieceBottom, TksPixels::End(v.Top, v.Height));
                    v.Finished = true;
                    progress = true;
                } else {
                    v.Top = limit; // prints whole in the next piece
                    v.View->FPixelTop = v.Top;
                }
            } else {
                const int firstPart = TksPixels::Add(TksPixels::Sub(limit, v.Top), 1);
                if (v.Stretchable->MinimalHeight() < firstPart)
                    progress |= printPart(v, v.Top, firstPart);
                v.Started = true;
            }
        }
        if (!progress && fresh) {
            // An empty column takes at least one line of every view left, so the split ends.
            for (TksSplitView &v : views) {
                if (v.Finished)
                    continue;
                if (!IsCuttable(v)) {
                    PrintView(*v.View);
                    v.Finished = true;
                    continue;
                }
                const int lineRoom =
                    v.Memo ? TksPixels::Add(v.Memo->FLineHeight, TopGap(v), 2) : v.Height;
                const int top = std::max(v.Started ? 0 : v.Top, 0);
                v.Started = true;
                int height = std::max(lineRoom, 1);
                if (printPart(v, top, height)) {
                    // The line may have been the view's last.
                    finish(v);
                } else {
                    // Not even one line fits the part: the rest goes out whole.
                    height =
                        TksPixels::Add(RestHeight(v), TksPixels::Add(LineUnit(v), LineUnit(v)));
                    printPart(v, top, height);
                    v.Finished = true;
                }
                if (v.Finished)
                    maximum = std::max(maximum, TksPixels::End(top, height));
            }
        }
        if (std::all_of(views.begin(), views.end(),
                        [](const TksSplitView &v) { return v.Finished; }))
            break;
        if (progress || fresh)
            page.NoteBandPrinted(*this);
        for (TksSplitView &v : views) {
            if (!v.Finished && !v.Started) {
                v.Top = TksPixels::Sub(v.Top, limit);
                v.View->FPixelTop = v.Top;
            }
        }
        // Past the column's end: the next column or page takes the rest. The column footer
        // closing this column goes below what the band printed here.
        page.Cursor().MoveTo(TksPixels::Add(FPixelTop, pieceBottom));
        BreakIfNoRoom(FPixelTop, 10000, true);
        FPixelTop = page.Cursor().CurY();
    }
    FUsedHeight = maximum;
    page.Cursor().Advance(FUsedHeight);
}
