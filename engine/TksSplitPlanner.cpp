/*
 * Turns the rectangles and line counts of a band's views into print steps, one piece after
 * another. StartPiece fixes the cut in FLimit, and Next walks the unfinished items once, then a
 * second time if a fresh column made no progress. A Part step has to be answered by Printed before
 * Next is called again, because FStep and FAfter remember just the latest part; a Whole step needs
 * no answer. EndPiece then moves the waiting items into the next piece's coordinates.
 */
#include "engine/TksSplitPlanner.h"

#include "engine/TksPixels.h"

#include <algorithm>

namespace {

// The unit a cut is rounded to: one text line (1 pixel for views without lines).
int LineUnit(const TksSplitItem &item)
{
    const int unit = item.Lines.MinimalHeight;
    // Zero becomes 1 too, which keeps the division in SplitPieceLimit defined.
    return unit < 2 ? 1 : unit;
}

// The height a view still needs from the top of a piece. A memo knows it by the lines it has
// left; other views by their geometry.
int RestHeight(const TksSplitItem &item)
{
    // Three lines of 15 with a top gap of 4 need 45 + 4 + 2 = 51; a memo with no line left needs
    // 0. The product is formed in 64 bits before it is brought back to int.
    if (item.HasLines) {
        const int lines =
            TksPixels::Saturate(std::int64_t(item.Lines.LinesLeft) * item.Lines.LineHeight);
        return lines > 0 ? TksPixels::Add(lines, item.TopGap, 2) : 0;
    }
    return std::max(0, TksPixels::End(item.Top, item.Height));
}

} // namespace

int SplitPieceLimit(const std::vector<TksSplitItem> &items, int room)
{
    int limit = room;
    for (const TksSplitItem &item : items) {
        if (item.Finished || !item.Cuttable)
            continue;
        const int top = item.Started ? 0 : item.Top;
        const int bottom = item.Started ? RestHeight(item) : TksPixels::End(item.Top, item.Height);
        // Views that start at or below the room, or end within it, are not cut and have no say in
        // the limit.
        if (top >= room || bottom <= room)
            continue;
        const int offset = TksPixels::Add(std::max(top, 0), item.TopGap);
        const int unit = LineUnit(item);
        // Whole units are counted from below the top gap: room 100, top 10, gap 2 and unit 15 give
        // 88 / 15 = 5 units, so the cut is 75 + 12 = 87. If the room ends within the gap, the cut
        // goes to the view's top and the view waits for the next piece.
        const int cut = room > offset
            ? TksPixels::Add(unit * (TksPixels::Sub(room, offset) / unit), offset)
            : std::max(top, 0);
        limit = std::min(limit, cut);
    }
    return std::max(limit, 0);
}

TksSplitPlanner::TksSplitPlanner(std::vector<TksSplitItem> items)
    : FItems(std::move(items))
{
    for (TksSplitItem &item : FItems)
        item.OriginalHeight = item.Height;
}

void TksSplitPlanner::StartPiece(int room, bool fresh)
{
    // Items carry their state from piece to piece; the rest of this method resets what belongs to
    // one piece.
    FLimit = SplitPieceLimit(FItems, room);
    FFresh = fresh;
    FProgress = false;
    FOnEmptyColumn = false;
    FIndex = 0;
    FMaximum = 0;
    FPieceBottom = 0;
    FQueued.reset();
}

std::optional<TksSplitStep> TksSplitPlanner::Next()
{
    if (FQueued) {
        std::optional<TksSplitStep> step = FQueued;
        FQueued.reset();
        return step;
    }
    for (;;) {
        while (FIndex < FItems.size()) {
            TksSplitItem &item = FItems[FIndex++];
            if (item.Finished)
                continue;
            // No step means this item adds nothing now, though the call may still have changed its
            // Top or Started.
            if (auto step = FOnEmptyColumn ? NextOnEmptyColumn(item) : NextOnPiece(item))
                return step;
        }
        // An empty column that got no line takes at least one of every view left.
        if (FOnEmptyColumn || FProgress || !FFresh)
            return std::nullopt;
        FOnEmptyColumn = true;
        FIndex = 0;
    }
}

std::optional<TksSplitStep> TksSplitPlanner::NextOnPiece(TksSplitItem &item)
{
    if (item.Started) {
        const int rest = RestHeight(item);
        if (rest > FLimit) {
            // A part too low for one line would print an empty view.
            if (item.Lines.MinimalHeight < FLimit)
                return Part(0, FLimit, TksAfter::Nothing);
            return std::nullopt;
        }
        FMaximum = std::max(FMaximum, rest);
        // A memo whose lines ran out in an earlier part arrives here with rest 0; this part of
        // height 0 is what gets it finished.
        return Part(0, std::max(rest, item.HasLines ? 0 : TksPixels::End(item.Top, item.Height)),
                    TksAfter::Finish);
    }
    if (item.Top >= FLimit)
        return std::nullopt; // starts below this piece
    if (TksPixels::End(item.Top, item.Height) <= FLimit)
        return Whole();
    if (!item.Cuttable) {
        // Taller than an empty column, it prints whole, cut by the page; else whole in the next
        // piece.
        if (FFresh && item.Top <= 0)
            return Whole();
        // EndPiece subtracts the same limit, so the view lands at 0 in the next piece: with limit
        // 87, a top of 60 becomes 87, then 0.
        item.Top = FLimit;
        return std::nullopt;
    }
    // The extra pixel lets a line exactly as high as the space pass the strict test below: limit
    // 87 and top 72 give 16, enough for a line of 15.
    const int firstPart = TksPixels::Add(TksPixels::Sub(FLimit, item.Top), 1);
    // Set even if no part is given: the view then resumes at the top of the next piece, and
    // EndPiece leaves its Top alone.
    item.Started = true;
    if (item.Lines.MinimalHeight < firstPart)
        return Part(item.Top, firstPart, TksAfter::Nothing);
    return std::nullopt;
}

std::optional<TksSplitStep> TksSplitPlanner::NextOnEmptyColumn(TksSplitItem &item)
{
    if (!item.Cuttable) {
        item.Finished = true;
        return TksSplitStep {FIndex - 1, TksSplitStep::TksKind::Whole, item.Top, item.Height};
    }
    // The same sum RestHeight gives for a single line, such as 15 + 4 + 2 = 21.
    const int lineRoom =
        item.HasLines ? TksPixels::Add(item.Lines.LineHeight, item.TopGap, 2) : item.Height;
    const int top = std::max(item.Started ? 0 : item.Top, 0);
    item.Started = true;
    return Part(top, std::max(lineRoom, 1), TksAfter::FirstLine);
}

std::optional<TksSplitStep> TksSplitPlanner::Part(int top, int height, TksAfter after)
{
    // Raised when the part is handed out, before Printed tells whether it took a line. FIndex has
    // already moved past the item, hence the - 1 below.
    FPieceBottom = std::max(FPieceBottom, TksPixels::End(top, height));
    FStep = {FIndex - 1, TksSplitStep::TksKind::Part, top, height};
    FAfter = after;
    return FStep;
}

std::optional<TksSplitStep> TksSplitPlanner::Whole()
{
    TksSplitItem &item = FItems[FIndex - 1];
    const int bottom = TksPixels::End(item.Top, item.Height);
    FMaximum = std::max(FMaximum, bottom);
    FPieceBottom = std::max(FPieceBottom, bottom);
    item.Finished = true;
    FProgress = true;
    return TksSplitStep {FIndex - 1, TksSplitStep::TksKind::Whole, item.Top, item.Height};
}

void TksSplitPlanner::Printed(const TksSplitLines &left)
{
    TksSplitItem &item = FItems[FStep.Item];
    // Read before Lines is overwritten: a memo has progressed only if its count of lines fell.
    const int before = item.Lines.LinesLeft;
    item.Lines = left;
    item.PrintedHeight = TksPixels::Add(item.PrintedHeight, FStep.Height);
    const bool tookLines = !item.HasLines || left.LinesLeft < before;
    const TksAfter after = FAfter;
    // Cleared before the switch, because the FirstLine case can set it again through Part.
    FAfter = TksAfter::Nothing;
    switch (after) {
    case TksAfter::Nothing:
        FProgress |= tookLines;
        return;
    case TksAfter::Finish:
        FProgress |= tookLines;
        Finish(item);
        return;
    case TksAfter::FirstLine:
        if (!tookLines) {
            // Not even one line fits the part: the rest goes out whole.
            const int unit = LineUnit(item);
            // Two spare units are added to the rest: 51 + 15 + 15 = 81 for three lines of 15 with
            // a gap of 4. FIndex has not moved since the failed part, so Part names the same item.
            FQueued = Part(FStep.Top, TksPixels::Add(RestHeight(item), TksPixels::Add(unit, unit)),
                           TksAfter::WholeRest);
            return;
        }
        Finish(item); // the line may have been the view's last
        break;
    case TksAfter::WholeRest:
        // Finished whatever line count came back, so a memo that refuses to print cannot hold up
        // the split.
        item.Finished = true;
        break;
    }
    // A view with lines left goes on in the next piece and does not count towards UsedHeight here.
    if (item.Finished)
        FMaximum = std::max(FMaximum, TksPixels::End(FStep.Top, FStep.Height));
}

void TksSplitPlanner::Finish(TksSplitItem &item)
{
    // A memo with lines left stays open although this was meant as its last part, and continues in
    // the next piece.
    item.Finished = !item.HasLines || item.Lines.LinesLeft == 0;
    if (!item.Finished)
        return;
    // Views below a view that grew while it split move down with its end.
    const int delta = item.PrintedHeight - item.OriginalHeight;
    if (delta <= 0)
        return;
    const int bottom = item.Top + item.OriginalHeight;
    for (TksSplitItem &other : FItems) {
        if (&other == &item || other.Finished || other.Top < bottom)
            continue;
        // Affects views whose left edge lies within this view's width, both ends included; one
        // that starts further left stays put.
        if (item.Left <= other.Left && other.Left <= TksPixels::End(item.Left, item.Width))
            other.Top = TksPixels::Add(other.Top, delta);
    }
}

bool TksSplitPlanner::EndPiece()
{
    // Also true for an empty list, so a band without views ends after one piece.
    if (std::all_of(FItems.begin(), FItems.end(),
                    [](const TksSplitItem &item) { return item.Finished; }))
        return true;
    // The shift is the lowered limit, not the room: with limit 87, a top of 120 becomes 33.
    for (TksSplitItem &item : FItems)
        if (!item.Finished && !item.Started)
            item.Top = TksPixels::Sub(item.Top, FLimit);
    return false;
}
