/*
 * Paints a ruler whose zero is the page's corner on the canvas. The setters only store the unit or
 * the pointer and request a repaint; paintEvent works out the rest afresh, asking the canvas for
 * its place on screen and its zoom. A zoom or scroll therefore shows at the ruler's next repaint,
 * not before. The canvas is held by reference and must outlive the ruler.
 */
#include "designer/TksRuler.h"

#include "designer/TksDesignCanvas.h"
#include "device/TksPaperUnits.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double kMmPerInch = 25.4;
// Ticks closer than this on screen are left out.
constexpr double kMinimalTickSpacingPx = 4.0;

} // namespace

TksRuler::TksRuler(Qt::Orientation orientation, const TksDesignCanvas &canvas, QWidget *parent)
    : QWidget(parent)
    , FOrientation(orientation)
    , FCanvas(canvas)
{
    setSizePolicy(orientation == Qt::Horizontal
                      ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                      : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
}

QSize TksRuler::sizeHint() const
{
    return FOrientation == Qt::Horizontal ? QSize(100, kThickness) : QSize(kThickness, 100);
}

double TksRuler::PixelsPerUnit(Qt::Orientation orientation, TksLengthUnit unit)
{
    const double perInch = orientation == Qt::Horizontal ? TksPaperUnits::kReportPixelsPerInchX
                                                         : TksPaperUnits::kReportPixelsPerInchY;
    // Across the page an inch is about 91.0 report pixels, so a millimetre is 91.0 / 25.4, about
    // 3.58.
    return unit == TksLengthUnit::Inches ? perInch : perInch / kMmPerInch;
}

void TksRuler::SetUnit(TksLengthUnit unit)
{
    FUnit = unit;
    update();
}

void TksRuler::SetPointer(QPoint reportPoint)
{
    // Stored in report pixels without the zoom, which paintEvent applies, so the mark stays on the
    // same page position at any zoom.
    FPointer = FOrientation == Qt::Horizontal ? reportPoint.x() : reportPoint.y();
    update();
}

void TksRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const bool horizontal = FOrientation == Qt::Horizontal;
    // The page's corner, in this ruler's coordinates.
    const QPoint corner = mapFromGlobal(
        FCanvas.mapToGlobal(QPoint(TksDesignCanvas::kPadding, TksDesignCanvas::kPadding)));
    const double origin = horizontal ? corner.x() : corner.y();
    const double zoom = FCanvas.Zoom();
    const double unitPx = PixelsPerUnit(FOrientation, FUnit) * zoom;
    const int length = horizontal ? width() : height();
    // Minor ticks: millimetres or eighths of an inch; labels every 10 mm or every inch.
    const int minorPerLabel = FUnit == TksLengthUnit::Millimetres ? 10 : 8;
    const double minorPx = FUnit == TksLengthUnit::Millimetres ? unitPx : unitPx / 8;
    // At zoom 1 a horizontal millimetre takes 3.58 px, under the minimum of 4, so step becomes 2;
    // at zoom 0.25 it doubles up to 8. Labelled ticks ignore step.
    int step = 1;
    while (minorPx * step < kMinimalTickSpacingPx && step < minorPerLabel)
        step *= 2;
    // With origin 50 and 3.58 px per tick this gives -14, the tick just outside the near edge.
    // Indices before the page's corner are negative, and so are their labels.
    const int first = int(std::floor(-origin / minorPx));
    const int last = int(std::ceil((length - origin) / minorPx));
    QFont small = font();
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.75));
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = first; i <= last; ++i) {
        const bool labelled = i % minorPerLabel == 0;
        if (!labelled && i % step != 0)
            continue;
        const int at = int(std::lround(origin + i * minorPx));
        const int tick = labelled
            ? kThickness
            : (i % (minorPerLabel / 2) == 0 ? kThickness / 2 : kThickness / 4);
        if (horizontal)
            painter.drawLine(at, kThickness - tick, at, kThickness);
        else
            painter.drawLine(kThickness - tick, at, kThickness, at);
        if (labelled) {
            // Only multiples of 8 get here in inches, so the division is exact: tick 16 is
            // labelled 2.
            const int value = FUnit == TksLengthUnit::Millimetres ? i : i / minorPerLabel;
            const QString text = QString::number(value);
            if (horizontal)
                painter.drawText(at + 2, 10, text);
            else
                painter.drawText(QRect(0, at + 1, kThickness - 2, 12), Qt::AlignRight, text);
        }
    }
    painter.setPen(QColor(0xD0, 0x20, 0x20));
    const int pointer = int(std::lround(origin + FPointer * zoom));
    if (horizontal)
        painter.drawLine(pointer, 0, pointer, kThickness);
    else
        painter.drawLine(0, pointer, kThickness, pointer);
}
