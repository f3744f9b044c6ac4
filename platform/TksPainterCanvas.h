#pragma once

#include "platform/AsciiTextLayout.h"
#include "platform/TksCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPointF>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

// How texts reach the painter. Joined draws the plain texts that follow one another in one font
// and colour as one glyph run, every glyph where it would be otherwise: a PDF page records each
// run as a text object with a graphics state of its own, so joined runs make pages smaller and
// quicker to write.
enum class TksTextRuns : std::uint8_t { OnePerText, Joined };

// A canvas drawing through a QPainter the caller owns and keeps active (an image, a widget, a
// printer). The painter's own clip is the canvas's clip region.
class TksPainterCanvas : public TksCanvas
{
public:
    explicit TksPainterCanvas(QPainter &painter, bool printerCanvas = false,
                              TksTextRuns textRuns = TksTextRuns::OnePerText);
    ~TksPainterCanvas() override;
    TksPainterCanvas(const TksPainterCanvas &) = delete;
    TksPainterCanvas &operator=(const TksPainterCanvas &) = delete;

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

    void SetOpacity(double opacity) override;

    // Draws the texts still held for joining. Whoever ends the painter's page or the painter
    // calls it first (the destructor does too); every drawing call and clip change of the
    // canvas does it by itself.
    void Flush();

    // The painter, with every text drawn so far on it.
    QPainter &Painter()
    {
        Flush();
        return FPainter;
    }

private:
    struct FontState
    {
        FontState(const TksFont &font, int spacing, const QFont &qtFont);

        TksFont Font;
        int Spacing;
        QFont QtFont;
        QFontMetrics Metrics;
        // What every text asks of the metrics, asked once: each question to QFontMetrics
        // finds the font's engine again.
        int Ascent;
        int Height;
        int MaxWidth;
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

    const FontState &CurrentFont();
    // Whether text drawn at (x, y) stays inside clip, so that clipping would change nothing;
    // width is the text's when known.
    static bool FitsInside(const TRect &clip, int x, int y, const QString &text,
                           const FontState &font, std::optional<double> width);
    // A line is laid out once, at the report's font sizes, and drawn at the device's: a font
    // height rounded up to whole device pixels (14 for 13.7 at 96 dots per inch) makes it a
    // little wider than the room it was wrapped for, and the clip would cut its last glyph. Text
    // at most kMaxSqueeze times too wide is narrowed to fit instead (the factor, below 1); wider
    // text, which no rounding explains, is clipped as before (1).
    static constexpr double kMaxSqueeze = 1.1;
    static double SqueezeToFit(const TRect &clip, int x, const QString &text, const FontState &font,
                               std::optional<double> width);
    void ApplyPen();
    void ApplyBrush();
    void DrawText(int x, int y, std::string_view text, const TRect *clip);
    void SetTextPen(const QColor &color);
    // Adds text, its cell's corner at topLeft, to the run being joined (a new run when its font
    // or colour differs); false when it needs drawing of its own: not plain ASCII, or cut by clip.
    bool JoinText(const FontState &font, const QColor &color, const QString &text, QPoint topLeft,
                  const TRect *clip);

    // Plain texts waiting to be drawn as one glyph run, all in one font and colour. They are
    // drawn before anything else reaches the painter, so the stacking order stays that of the
    // calls, and before their font leaves FFonts.
    struct PendingRun
    {
        const FontState *Font = nullptr; // not owned: an entry of FFonts; null when empty
        QColor Color;
        QList<quint32> Glyphs;
        QList<QPointF> Positions; // device pixels, on each text's baseline
    };

    QPainter &FPainter; // not owned
    bool FPrinterCanvas;
    TksTextRuns FTextRuns;
    PendingRun FPending;
    std::vector<std::unique_ptr<FontState>> FFonts; // the fonts drawn lately, oldest first
};
