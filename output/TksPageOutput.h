#pragma once

#include <QSize>
#include <QSizeF>

class TksCanvas;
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
// Draws page index of pages onto the canvas's device, scaled to deviceSize, the paper's size in
// the device's pixels. One canvas may draw page after page: it keeps the fonts it has used.
void DrawPage(TksEMFPages &pages, int index, TksCanvas &canvas, QSize deviceSize);

} // namespace TksPageOutput
