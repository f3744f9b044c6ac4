#pragma once

#include "pdf/PdfPageResources.h"

#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexlin {

enum class PdfLineCap : std::uint8_t { Butt = 0, Round = 1, Square = 2 };
enum class PdfLineJoin : std::uint8_t { Miter = 0, Round = 1, Bevel = 2 };
enum class PdfFillRule : std::uint8_t { NonZero, EvenOdd };

// How a run of glyphs stands beyond its font and size: turned counter-clockwise by the angle
// about its origin, and slanted (a font's italic made from its upright face: x moves by `slant`
// per unit of height).
struct PdfTextStyle
{
    double angleDegrees = 0;
    double slant = 0;
};

// The content stream of one page, written compactly: the page's own pixel grid as the unit (so
// most numbers are short integers), the state operators only when the state changes, texts
// that follow one another in one text object, each run of glyphs one TJ array with a position
// adjustment only where a glyph stands apart from where the font's advances would put it.
//
// Coordinates are device pixels of `dotsPerInch`, x to the right and y downwards from the
// page's top-left corner, as on a canvas. Colours are 0xRRGGBB (alpha ignored: opacity is a
// state of its own). Built on one thread; any number of pages may be built side by side.
class PdfContent
{
public:
    PdfContent(PdfPageResources &resources, QSizeF pageSizePt, double dotsPerInch);

    // The state stack: clips are undone by restoring the state saved before them.
    void save();
    void restore();

    void setFillColor(QRgb color);
    void setStrokeColor(QRgb color);
    void setLineWidth(double width);
    void setLineCap(PdfLineCap cap);
    void setLineJoin(PdfLineJoin join);
    // Dash and gap lengths in pixels; empty draws solid lines.
    void setDash(std::span<const double> pattern, double phase = 0);
    // Fill and stroke opacity from 0 to 1, through a graphics state of the page.
    void setOpacity(double fill, double stroke);

    // Paths: built, then filled, stroked or made the clip.
    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void curveTo(QPointF control1, QPointF control2, QPointF end);
    void closePath();
    void appendRect(const QRectF &rect);
    void fill(PdfFillRule rule = PdfFillRule::NonZero);
    void stroke();
    void fillAndStroke(PdfFillRule rule = PdfFillRule::NonZero);
    // Intersects the clip with the path and ends it without painting.
    void clip(PdfFillRule rule = PdfFillRule::NonZero);

    void fillRect(const QRectF &rect);
    void strokeLine(QPointF from, QPointF to);

    // The image stretched over target.
    void drawImage(int imageIndex, const QRectF &target);

    // Glyphs of font (an index of the page's resources) at emSize pixels, in the fill colour.
    // positions are each glyph's origin relative to origin, in the text's own frame (x along the
    // baseline, y downwards).
    void showGlyphs(int font, double emSize, QPointF origin, const PdfTextStyle &style,
                    std::span<const std::uint32_t> glyphs, std::span<const QPointF> positions);
    // Glyphs shown between these two are not text to viewers (copying and searching skip them):
    // the second impression of a bold made from an upright face.
    void beginHiddenText();
    void endHiddenText();

    // The stream's bytes so far, with any open text object closed.
    const std::string &bytes();

    PdfPageResources &resources() { return m_resources; }

    double dotsPerInch() const { return m_dotsPerInch; }

private:
    struct State
    {
        QRgb fill = 0; // black, PDF's initial state
        QRgb stroke = 0;
        double lineWidth = -1; // unknown until set: the initial 1 is in points, not pixels
        PdfLineCap cap = PdfLineCap::Butt;
        PdfLineJoin join = PdfLineJoin::Miter;
        std::vector<double> dash;
        int graphicsState = -1; // none set
        int font = -1;
        double fontSize = 0;
    };

    void endText();
    void beginText();
    void number(double value);
    void point(QPointF p);
    void operatorName(const char *name);
    void color(QRgb color, bool stroke);
    void glyphRun(const PdfFontFace &face, double emSize, std::span<const std::uint32_t> glyphs,
                  std::span<const QPointF> positions, std::size_t from, std::size_t to);

    PdfPageResources &m_resources;
    double m_dotsPerInch;
    double m_tolerance; // pixels a glyph may stand from where the advances place it
    std::string m_bytes;
    State m_state;
    std::vector<State> m_saved;
    bool m_inText = false;
    bool m_lineKnown = false; // whether m_line is the text line's origin (upright text only)
    QPointF m_line;
};

} // namespace vexlin
