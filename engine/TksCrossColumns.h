#pragma once

class TksBand;
class TksDataset;
class TksPageRuntime;

// The cross columns of one horizontal band: the band's cells of the cross bands print once per
// record of the cross data band's dataset (or of the band's own cross dataset), left to right
// after the cross header's cell and before the cross footer's, continuing on pages to the right
// of the band's page when the columns run past its right edge. Measuring evaluates the cells
// once per column and keeps the tallest.
class TksCrossColumns
{
public:
    explicit TksCrossColumns(TksBand &band);
    TksCrossColumns(const TksCrossColumns &) = delete;
    TksCrossColumns &operator=(const TksCrossColumns &) = delete;

    // The band's height with its cross columns.
    int Measure();
    // Prints the cells of every column at the band's position (nothing for a page footer).
    void Print();

private:
    // The dataset the columns walk; nullptr without a cross data band.
    TksDataset *DataSet() const;
    // A column of `width` at x that runs past the right edge moves to the page to the right
    // (rowPage: the prepared page the band's row is on), made now when no earlier row made it.
    void OverflowCheck(int &x, int width, int rowPage);
    void PrintCell(TksBand &crossBand, int x);

    TksBand &FBand;
    TksPageRuntime &FPage; // the band's page
};
