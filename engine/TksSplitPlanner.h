#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What a view of a band being split tells the planner, and what its text has left after each
// part it printed. Only memos print in parts; they count what they have left in lines.
struct TksSplitLines
{
    int LinesLeft = 0; // wrapped lines not printed yet
    int LineHeight = 0;
    int MinimalHeight = 0; // one line: a part no taller than this prints nothing
};

// One view of a band being split. Geometry is relative to the band's top in the current piece.
struct TksSplitItem
{
    int Top = 0;
    int Height = 0;
    int Left = 0;
    int Width = 0;
    // It prints in parts, cut between its lines (a memo of horizontal text); otherwise whole.
    bool Cuttable = false;
    // A memo: what it has left is counted in lines, below its top gap.
    bool HasLines = false;
    int TopGap = 0;
    TksSplitLines Lines;

    // The planner's record of the split.
    int OriginalHeight = 0;
    int PrintedHeight = 0; // the parts printed so far
    bool Started = false; // its first part has been printed, or cut at a piece's end
    bool Finished = false;
};

// One print of a piece: the item whole at its top, or a part of it from `Top` of `Height`.
struct TksSplitStep
{
    enum class TksKind : std::uint8_t { Whole, Part };

    std::size_t Item = 0;
    TksKind Kind = TksKind::Whole;
    int Top = 0;
    int Height = 0;

    bool operator==(const TksSplitStep &) const = default;
};

// Plans how the views of a band that does not fit are printed piece by piece, every piece as
// high as the room left below the band's top on its column, cut between text lines. It prints
// nothing itself: the band splitter prints each step it gives and tells it, for a part, what the
// memo has left (Printed). Per piece: StartPiece, then Next until it has no step, then EndPiece.
//
// A piece prints a line of some view or is on an empty column, where the views left take at
// least a line each: the split always ends.
class TksSplitPlanner
{
public:
    explicit TksSplitPlanner(std::vector<TksSplitItem> items);

    // room: the height below the band's top down to the column's limit; fresh: the column has
    // received nothing yet.
    void StartPiece(int room, bool fresh);
    // The next print of the piece; none when the piece is complete.
    std::optional<TksSplitStep> Next();
    // The part Next gave printed: what its memo has left now.
    void Printed(const TksSplitLines &left);
    // True when every view is finished; otherwise the views not started yet move up by the
    // piece's limit, to their place in the next piece.
    bool EndPiece();

    // The piece printed a line of some view.
    bool Progress() const { return FProgress; }

    // The lowest point a view reached in the piece, below the band's top.
    int PieceBottom() const { return FPieceBottom; }

    // The height the band takes in its last piece.
    int UsedHeight() const { return FMaximum; }

    const std::vector<TksSplitItem> &Items() const { return FItems; }

private:
    // What Printed does once the part is printed.
    enum class TksAfter : std::uint8_t { Nothing, Finish, FirstLine, WholeRest };

    std::optional<TksSplitStep> NextOnPiece(TksSplitItem &item);
    std::optional<TksSplitStep> NextOnEmptyColumn(TksSplitItem &item);
    std::optional<TksSplitStep> Part(int top, int height, TksAfter after);
    std::optional<TksSplitStep> Whole();
    // A view's last part printed: it is finished when it has no line left, and the views below
    // it move down by what it grew.
    void Finish(TksSplitItem &item);

    std::vector<TksSplitItem> FItems;
    int FLimit = 0;
    bool FFresh = false;
    bool FProgress = false;
    bool FOnEmptyColumn = false; // the piece printed nothing: every view left takes a line
    std::size_t FIndex = 0; // the item Next looks at
    int FMaximum = 0;
    int FPieceBottom = 0;
    TksSplitStep FStep; // the part being printed
    TksAfter FAfter = TksAfter::Nothing;
    std::optional<TksSplitStep> FQueued; // a part Next gives before looking further
};

// The piece's limit: the room, lowered so that it falls between the text lines of every view it
// cuts.
int SplitPieceLimit(const std::vector<TksSplitItem> &items, int room);
