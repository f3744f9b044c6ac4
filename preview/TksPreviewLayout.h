#pragma once

#include "model/TksReportTypes.h"
#include "platform/TRect.h"

#include <QSize>

#include <vector>

// A page's paper in report pixels, as the layout sees it.
struct TksPageExtent
{
    int Width = 0;
    int Height = 0;
};

// Where the preview puts its pages: one rectangle per page in unscrolled surface pixels, in rows
// with 10-pixel gaps everywhere, and the room the whole layout needs.
struct TksPreviewLayout
{
    double Scale = 1.0; // preview pixels per report pixel
    int Columns = 1;
    std::vector<TRect> Rects;
    int MaxRight = 0; // the scroll ranges: right and bottom edge plus the last gap
    int MaxBottom = 0;
};

// The zoom a mode asks for on a surface of that size, judged by the current page; pzDefault keeps
// `scale`. A page without width or height keeps `scale` too, and a surface too small for any zoom
// gives the smallest one, so no layout divides by zero or draws pages of negative size.
double DerivedScale(TksPreviewZoom mode, TksPageExtent current, QSize surface, double scale);

// Lays the pages out at `scale` (already derived) on a surface of that size.
TksPreviewLayout LayOutPages(const std::vector<TksPageExtent> &pages, QSize surface,
                             TksPreviewZoom mode, double scale);

// The surface a preview opens with, so that the first page shows its whole width (and its whole
// height where the screen has the room): the page at `scale` in pzDefault, at full size in the
// modes that derive the zoom from the surface, two of them side by side in pzTwoPages. A page of
// no size asks for no room.
QSize OpeningSurfaceSize(TksPreviewZoom mode, TksPageExtent first, double scale);

// The zoom as the tool bar shows it: whole percent.
int ZoomPercent(double scale);

// One zoom step of 10 percentage points from the zoom shown, or false when the zoom is at its
// limit (10 % and 10000 %). Steps go in whole percent, so repeated steps never drift past a limit.
bool ZoomOutStep(double lastScale, double &scale);
bool ZoomInStep(double lastScale, double &scale);
