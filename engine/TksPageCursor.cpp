/*
 * Moves the print position across columns and past unfinished rows, and keeps the flags for a
 * fresh column and its footer.
 */
#include "engine/TksPageCursor.h"

void TksPageCursor::ToFirstColumn(int left)
{
    FCurColumn = 0;
    FCurX = left;
}

void TksPageCursor::ResetColumns(int left)
{
    ToFirstColumn(left);
    FColumnNo = 1;
}

void TksPageCursor::ToNextColumn(int step)
{
    ++FCurColumn;
    FCurX = TksPixels::Add(FCurX, step);
    FCurY = FColumnTopY;
}

// FCurY stays put, so the bands of one row share a top until the row's height is added.
void TksPageCursor::ToNextRowColumn(int step)
{
    ++FCurColumn;
    FCurX = TksPixels::Add(FCurX, step);
    ++FColumnNo;
}

void TksPageCursor::OpenColumn()
{
    FColumnFooterPrinted = false;
    FFreshColumn = true;
}

void TksPageCursor::NoteBandPrinted(TksBandType kind)
{
    if (FStartingColumn > 0)
        return;
    if (!BandKind(kind).FramesPage)
        FFreshColumn = false;
}

bool TksPageCursor::TakeColumnFooter()
{
    if (FColumnFooterPrinted)
        return false;
    FColumnFooterPrinted = true;
    return true;
}

void TksPageCursor::FinishRow()
{
    // With FCurY 100 and an unfinished data row 20 high, this gives 120; the flag keeps a second
    // call from adding 20 again.
    if (IsDataKind(LastBandKind()) && !FRowComplete) {
        Advance(FLastBandHeight);
        FRowComplete = true;
    }
}
