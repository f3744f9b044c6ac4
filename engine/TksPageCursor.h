#pragma once

#include "engine/TksPixels.h"
#include "model/pages/TksBandType.h"
#include "platform/ScopeGuard.h"

#include <cstdint>

// The print position of one page while it is formed:
// - FCurY is the top of the next band, FCurBottomY the lowest y a band may reach (the page
//   footer's area lies below it);
// - FCurColumn (0-based), FCurX (the column's left edge) and FColumnTopY (where every column
//   starts) say which column the bands fill, FColumnNo counts COLUMN# (row layout and cross
//   columns);
// - FLastBandKind, FLastBandHeight and FRowComplete remember the band printed last, for the row
//   layout, where data rows fill a row of columns before the position moves down.
// The page engine and the bands move it only through these operations, and every sum saturates
// (TksPixels): a template may hold any 32-bit geometry.
class TksPageCursor
{
public:
    int CurY() const { return FCurY; }

    int CurBottomY() const { return FCurBottomY; }

    int CurX() const { return FCurX; }

    int CurColumn() const { return FCurColumn; }

    int ColumnTopY() const { return FColumnTopY; }

    int ColumnNo() const { return FColumnNo; }

    // The room left below the position, down to the bottom limit.
    int Room() const { return TksPixels::Sub(FCurBottomY, FCurY); }

    // A band of `height` at the position ends on or above the bottom limit.
    bool Fits(int height) const { return TksPixels::Add(FCurY, height) <= FCurBottomY; }

    // A band at y of `height`, with `reserve` kept free below it (the column footer), ends on or
    // above the bottom limit.
    bool FitsAt(int y, int height, int reserve) const
    {
        return TksPixels::Add(reserve, y, height) <= FCurBottomY;
    }

    void MoveTo(int y) { FCurY = y; }

    void Advance(int height) { FCurY = TksPixels::Add(FCurY, height); }

    void SetBottomLimit(int y) { FCurBottomY = y; }

    // A column header starts the columns: every later column starts where it does.
    void MarkColumnTop() { FColumnTopY = FCurY; }

    // Columns. `step` is the distance from one column's left edge to the next one's.
    void ToFirstColumn(int left);
    void ResetColumns(int left); // the first column, and COLUMN# 1
    void ToNextColumn(int step); // column layout: the next column starts at FColumnTopY
    void ToNextRowColumn(int step); // row layout: the next column of the row, COLUMN# + 1

    void ToLastColumn(int count) { FCurColumn = count - 1; }

    // The left edge of the current column, set where a sub-report view places its page.
    void ToColumnAt(int left) { FCurX = left; }

    bool InLastColumn(int count) const { return FCurColumn >= count - 1; }

    void RestartColumnNo() { FColumnNo = 1; }

    void NextColumnNo() { ++FColumnNo; }

    // A new page or column begins: it has received nothing yet and has no column footer.
    void OpenColumn();

    // The column has no column footer yet.
    void ForgetColumnFooter() { FColumnFooterPrinted = false; }

    // Nothing but page-start bands (overlay, page and column headers, headers repeated on a new
    // column) has printed in the column since it began. A band that does not fit such a column
    // prints in place: breaking again would give the same empty column without end.
    bool FreshColumn() const { return FFreshColumn; }

    void SetFreshColumn(bool fresh) { FFreshColumn = fresh; }

    // A band printed: the column has received more than page-start bands, unless the band only
    // frames the page or prints while page-start bands do.
    void NoteBandPrinted(TksBandType kind);

    // While it lives, the bands that print are page-start bands: they leave the column fresh.
    [[nodiscard]] vexlin::ScopedValue<int> PageStartBands()
    {
        return vexlin::ScopedValue<int>(FStartingColumn, FStartingColumn + 1);
    }

    // The column footer prints once per column; true when it has not printed in this one yet
    // (and counts as printed from now on).
    bool TakeColumnFooter();

    // What KeptPosition gives back.
    enum class TksKept : std::uint8_t { Position, PositionAndLimit };

    // Gives the position (and the bottom limit) back when it goes: bands printed meanwhile
    // elsewhere on the page leave the position where it was.
    class KeptPosition
    {
    public:
        KeptPosition(TksPageCursor &cursor, TksKept kept)
            : FCursor(cursor)
            , FKept(kept)
            , FCurY(cursor.FCurY)
            , FCurBottomY(cursor.FCurBottomY)
        {
        }

        ~KeptPosition()
        {
            FCursor.FCurY = FCurY;
            if (FKept == TksKept::PositionAndLimit)
                FCursor.FCurBottomY = FCurBottomY;
        }

        KeptPosition(const KeptPosition &) = delete;
        KeptPosition &operator=(const KeptPosition &) = delete;

    private:
        TksPageCursor &FCursor;
        TksKept FKept;
        std::int32_t FCurY;
        std::int32_t FCurBottomY;
    };

    // Row layout.
    TksBandType LastBandKind() const { return TksBandType(FLastBandKind); }

    int LastBandHeight() const { return FLastBandHeight; }

    bool RowComplete() const { return FRowComplete; }

    void NoteLastBand(TksBandType kind) { FLastBandKind = kind; }

    void SetLastBandHeight(int height) { FLastBandHeight = height; }

    void SetRowComplete(bool complete) { FRowComplete = complete; }

    // A row left unfinished by the data bands takes its height before the next band.
    void FinishRow();

private:
    std::int32_t FCurY = 0;
    std::int32_t FCurBottomY = 0;
    std::int32_t FCurX = 0;
    std::int32_t FCurColumn = 0;
    std::int32_t FColumnTopY = 0;
    std::int32_t FColumnNo = 1;
    std::int32_t FLastBandKind = btNone;
    std::int32_t FLastBandHeight = 0;
    bool FRowComplete = true;
    bool FFreshColumn = false;
    int FStartingColumn = 0; // page-start bands printing, nested
    bool FColumnFooterPrinted = false;
};
