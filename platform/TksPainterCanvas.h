#pragma once

#include "platform/TksCanvas.h"

#include <QFont>
#include <QFontMetrics>

#include <optional>

class QPainter;

// A canvas drawing through a QPainter the caller owns and keeps active (an image, a widget, a
// printer). The painter's own clip is the canvas's clip region.
class TksPainterCanvas : public TksCanvas
{
public:
    explicit TksPainterCanvas(QPainter &painter, bool printerCanvas = false);

    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(const TRect &rect) override;
    void FillRect(const TRect &rect) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextRect(const TRect &rect, int x, int y, std::string_view text) override;
    void StretchDraw(const TRect &rect, const QImage &image) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    std::optional<QRegion> ClipRegion() const override;
    void SetClipRegion(const std::optional<QRegion> &region) override;

    bool IsPrinterCanvas() const override { return FPrinterCanvas; }

    QPainter &Painter() { return FPainter; }

private:
    struct FontState
    {
        TksFont Font;
        int Spacing;
        QFont QtFont;
        QFontMetrics Metrics;
    };

    const FontState &CurrentFont() const;
    // Whether text drawn at (x, y) stays inside clip, so that clipping would change nothing.
    static bool FitsInside(const TRect &clip, int x, int y, const QString &text,
                           const QFontMetrics &metrics);
    void ApplyPen();
    void ApplyBrush();
    void DrawText(int x, int y, std::string_view text, const TRect *clip);
    QPainter &FPainter; // not owned
    bool FPrinterCanvas;
    mutable std::optional<FontState> FFontState; // the Qt font of the last text drawn
};
