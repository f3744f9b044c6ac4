#pragma once

#include <QSize>
#include <QSizeF>

class QPainter;
class TksEMFPages;
struct TksPreparedPage;

// Prepared pages on devices that show the whole sheet (PDF files, images): the paper's size and
// one page drawn onto it. There is no unprintable margin on such a device, so every page is drawn
// at full paper size whatever its UseMargins says.
namespace TksPageOutput {

// The page's paper in points (1/72 inch).
QSizeF PaperSizePt(const TksPreparedPage &page);
// The page's paper in device pixels at the given resolution (dots per inch).
QSize PaperSizeAt(const TksPreparedPage &page, double dotsPerInchX, double dotsPerInchY);
// Draws page index of pages onto painter's device, scaled to deviceSize, the paper's size in the
// device's pixels. The painter must be active.
void DrawPage(TksEMFPages &pages, int index, QPainter &painter, QSize deviceSize);

} // namespace TksPageOutput
