#pragma once

#include "platform/AsciiTextLayout.h"
#include "platform/TksCanvas.h"

#include <QFont>
#include <QFontMetrics>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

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
        FontState(const TksFont &font, int spacing, const QFont &qtFont);

        TksFont Font;
        int Spacing;
        QFont QtFont;
        QFontMetrics Metrics;
        vexlin::AsciiTextLayout Ascii;
        bool Plain; // no spacing or lines: glyph runs draw it as drawText would

        // The bearings of a character, measured once for the first 128.
        int LeftBearing(QChar c) const;
        int RightBearing(QChar c) const;

    private:
        static constexpr int kUnmeasured = std::numeric_limits<int>::min();
        mutable std::array<int, 128> FLeftBearing;
        mutable std::array<int, 128> FRightBearing;
    };

    static constexpr std::size_t kMaxKeptFonts = 8;

    const FontState &CurrentFont() const;
    // Whether text drawn at (x, y) stays inside clip, so that clipping would change nothing;
    // width is the text's when known.
    static bool FitsInside(const TRect &clip, int x, int y, const QString &text,
                           const FontState &font, std::optional<double> width);
    void ApplyPen();
    void ApplyBrush();
    void DrawText(int x, int y, std::string_view text, const TRect *clip);
    QPainter &FPainter; // not owned
    bool FPrinterCanvas;
    mutable std::vector<std::unique_ptr<FontState>> FFonts; // the fonts drawn lately, oldest first
};
