/*
 * Builds the content stream of a PDF page as operator text in m_bytes, taking coordinates in
 * pixels with y downwards. m_state mirrors the graphics state the viewer will have at this point,
 * so a setter can leave out an operator that would change nothing; save and restore move the
 * mirror along with the viewer's own stack. Text objects open on demand and stay open across runs
 * of glyphs, until a path, an image, a save, a restore or the final bytes call closes them.
 * showGlyphs splits glyphs into lines and glyphRun writes each line.
 */
#include "pdf/PdfContent.h"

#include "pdf/PdfFontFace.h"
#include "pdf/internal/PdfFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexlin {

namespace {

using namespace pdf_format;

constexpr int kCoordinateDecimals = 2;
// Must stay ten to the power of kCoordinateDecimals, or Rounded would no longer give the value
// that is written.
constexpr double kCoordinateScale = 100.0;
constexpr double kPointsPerInch = 72.0;
// A glyph standing this far (in points) from where the advances put it is moved; nearer ones
// stay, which keeps adjustments out of nearly every run.
constexpr double kGlyphTolerancePt = 0.05;

// Gives a value as the viewer will read it, 10.126 as 10.13, so comparisons and running positions
// match the file.
double Rounded(double value)
{
    return std::round(value * kCoordinateScale) / kCoordinateScale;
}

// Writes the glyph as two bytes, high byte first, inside a literal string. Parentheses and
// backslashes would upset the string's syntax, and a raw carriage return would be read as a line
// feed, so these are escaped: glyph 0x0028 becomes a zero byte, then "\(".
void AppendCode(std::string &out, std::uint32_t glyph)
{
    const char high = char((glyph >> 8) & 0xFF);
    const char low = char(glyph & 0xFF);
    for (const char c : {high, low}) {
        if (c == '(' || c == ')' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\r') {
            out.append("\\r");
        } else {
            out.push_back(c);
        }
    }
}

} // namespace

// A resolution of zero or less counts as 72. The tolerance is kept in pixels: at 96 dots per inch
// it is 0.05 * 96 / 72, about 0.067.
PdfContent::PdfContent(PdfPageResources &resources, QSizeF pageSizePt, double dotsPerInch)
    : m_resources(resources)
    , m_dotsPerInch(dotsPerInch > 0 ? dotsPerInch : kPointsPerInch)
    , m_tolerance(kGlyphTolerancePt * m_dotsPerInch / kPointsPerInch)
{
    // One pixel of the page's grid per unit, y downwards from the top.
    const double scale = kPointsPerInch / m_dotsPerInch;
    // At 96 dots per inch the scale is 0.75: y 0 lands on the page's upper edge and y 100 lands 75
    // points below it.
    appendNumber(m_bytes, scale, 6);
    m_bytes.append(" 0 0 ");
    appendNumber(m_bytes, -scale, 6);
    m_bytes.append(" 0 ");
    appendNumber(m_bytes, pageSizePt.height(), 4);
    m_bytes.append(" cm\n");
}

void PdfContent::number(double value)
{
    appendNumber(m_bytes, value, kCoordinateDecimals);
    m_bytes.push_back(' ');
}

void PdfContent::point(QPointF p)
{
    number(p.x());
    number(p.y());
}

void PdfContent::operatorName(const char *name)
{
    m_bytes.append(name);
    m_bytes.push_back('\n');
}

void PdfContent::beginText()
{
    if (m_inText)
        return;
    m_bytes.append("BT\n");
    m_inText = true;
    // BT resets the text matrix, so the first line of glyphs must write a full Tm before Td can be
    // used.
    m_lineKnown = false;
}

void PdfContent::endText()
{
    if (!m_inText)
        return;
    m_bytes.append("ET\n");
    m_inText = false;
    m_lineKnown = false;
}

void PdfContent::save()
{
    // PDF does not allow q or Q inside a text object.
    endText();
    m_saved.push_back(m_state);
    operatorName("q");
}

void PdfContent::restore()
{
    // A restore without its save writes nothing, as an unmatched Q would break the stream.
    if (m_saved.empty())
        return;
    endText();
    // The viewer forgets what was set since q; with the mirror left as it was, later setters would
    // skip operators that are needed again.
    m_state = std::move(m_saved.back());
    m_saved.pop_back();
    operatorName("Q");
}

void PdfContent::color(QRgb color, bool stroke)
{
    const int r = qRed(color);
    const int g = qGreen(color);
    const int b = qBlue(color);
    // Equal components are written as one gray value instead of three numbers.
    if (r == g && g == b) {
        appendNumber(m_bytes, r / 255.0, 3);
        m_bytes.append(stroke ? " G\n" : " g\n");
        return;
    }
    for (const int component : {r, g, b}) {
        appendNumber(m_bytes, component / 255.0, 3);
        m_bytes.push_back(' ');
    }
    operatorName(stroke ? "RG" : "rg");
}

void PdfContent::setFillColor(QRgb value)
{
    // Alpha is dropped, so colours that differ only there count as the same; opacity goes through
    // setOpacity.
    value &= RGB_MASK;
    if (m_state.fill == value)
        return;
    m_state.fill = value;
    color(value, false);
}

void PdfContent::setStrokeColor(QRgb value)
{
    value &= RGB_MASK;
    if (m_state.stroke == value)
        return;
    m_state.stroke = value;
    color(value, true);
}

void PdfContent::setLineWidth(double width)
{
    // Rounded before the comparison, so widths that would be written alike cause one operator. A
    // width of 0 is PDF's thinnest line.
    width = Rounded(std::max(0.0, width));
    if (m_state.lineWidth == width)
        return;
    m_state.lineWidth = width;
    number(width);
    operatorName("w");
}

void PdfContent::setLineCap(PdfLineCap cap)
{
    if (m_state.cap == cap)
        return;
    m_state.cap = cap;
    // The enum's numeric value goes into the file, so it must stay equal to PDF's cap code; the
    // same holds for the joins below.
    appendInt(m_bytes, int(cap));
    m_bytes.append(" J\n");
}

void PdfContent::setLineJoin(PdfLineJoin join)
{
    if (m_state.join == join)
        return;
    m_state.join = join;
    appendInt(m_bytes, int(join));
    m_bytes.append(" j\n");
}

void PdfContent::setDash(std::span<const double> pattern, double phase)
{
    std::vector<double> dash;
    for (const double length : pattern)
        dash.push_back(Rounded(std::max(0.0, length)));
    // PDF does not allow a dash array of zeros only. Lengths that all round to 0, such as 0.004,
    // become the empty array, which means a solid line, as an empty pattern does.
    if (std::all_of(dash.begin(), dash.end(), [](double length) { return length == 0; }))
        dash.clear();
    if (m_state.dash == dash && (dash.empty() || phase == 0))
        return;
    m_state.dash = dash;
    m_bytes.push_back('[');
    for (std::size_t i = 0; i < dash.size(); ++i) {
        if (i > 0)
            m_bytes.push_back(' ');
        appendNumber(m_bytes, dash[i], kCoordinateDecimals);
    }
    m_bytes.append("] ");
    number(dash.empty() ? 0 : phase);
    operatorName("d");
}

void PdfContent::setOpacity(double fill, double stroke)
{
    // Whole thousandths, 0.5 as 500, let opacities that are nearly equal ask for the same graphics
    // state.
    const auto thousandths = [](double value) {
        return int(std::lround(std::clamp(value, 0.0, 1.0) * 1000));
    };
    const int index = m_resources.graphicsState({thousandths(fill), thousandths(stroke)});
    if (m_state.graphicsState == index)
        return;
    m_state.graphicsState = index;
    // Resource names count from 1: index 0 is /G1. Fonts (/F) and images (/I) follow the same
    // rule, and the page's resource dictionary has to use the same names.
    m_bytes.append("/G");
    appendInt(m_bytes, index + 1);
    m_bytes.append(" gs\n");
}

void PdfContent::moveTo(QPointF p)
{
    // Path operators are not allowed inside a text object. lineTo, curveTo and closePath do not
    // check again, so no text may come between moveTo and the painting operator.
    endText();
    point(p);
    operatorName("m");
}

void PdfContent::lineTo(QPointF p)
{
    point(p);
    operatorName("l");
}

void PdfContent::curveTo(QPointF control1, QPointF control2, QPointF end)
{
    point(control1);
    point(control2);
    point(end);
    operatorName("c");
}

void PdfContent::closePath()
{
    operatorName("h");
}

void PdfContent::appendRect(const QRectF &rect)
{
    endText();
    point(rect.topLeft());
    number(rect.width());
    number(rect.height());
    operatorName("re");
}

void PdfContent::fill(PdfFillRule rule)
{
    operatorName(rule == PdfFillRule::EvenOdd ? "f*" : "f");
}

void PdfContent::stroke()
{
    operatorName("S");
}

void PdfContent::fillAndStroke(PdfFillRule rule)
{
    operatorName(rule == PdfFillRule::EvenOdd ? "B*" : "B");
}

void PdfContent::clip(PdfFillRule rule)
{
    // W only marks the path as a clip and n ends it without painting. A clip can only shrink, so a
    // save beforehand is the way to get the larger area back.
    operatorName(rule == PdfFillRule::EvenOdd ? "W* n" : "W n");
}

void PdfContent::fillRect(const QRectF &rect)
{
    appendRect(rect);
    fill();
}

void PdfContent::strokeLine(QPointF from, QPointF to)
{
    moveTo(from);
    lineTo(to);
    stroke();
}

void PdfContent::drawImage(int imageIndex, const QRectF &target)
{
    endText();
    // The image's unit square, its first row at the top of target.
    m_bytes.append("q ");
    // An image fills a unit square whose first row is at y 1. With top 100 and height 50, y 1 maps
    // to 150 - 50 = 100 and y 0 to 150. The q and Q around it confine the matrix, and m_state
    // needs no copy because nothing it tracks changes.
    number(target.width());
    m_bytes.append("0 0 ");
    number(-target.height());
    number(target.left());
    number(target.top() + target.height());
    m_bytes.append("cm /I");
    appendInt(m_bytes, imageIndex + 1);
    m_bytes.append(" Do Q\n");
}

// The glyphs are still drawn, but the empty ActualText stands in for them when a reader copies or
// searches text. The span must end inside the same text object, so nothing that calls endText may
// come before endHiddenText.
void PdfContent::beginHiddenText()
{
    beginText();
    m_bytes.append("/Span<</ActualText()>>BDC\n");
}

void PdfContent::endHiddenText()
{
    m_bytes.append("EMC\n");
}

// Draws glyphs at positions given relative to origin, turned counterclockwise by the style's
// angle: at 90 degrees, a glyph at (10, 0) stands 10 pixels above origin. font must be a valid
// index into the resources' fonts. With no glyphs, fewer positions than glyphs, or a size that
// rounds to 0, nothing is written.
void PdfContent::showGlyphs(int font, double emSize, QPointF origin, const PdfTextStyle &style,
                            std::span<const std::uint32_t> glyphs,
                            std::span<const QPointF> positions)
{
    const double angleDegrees = style.angleDegrees;
    if (glyphs.empty() || positions.size() < glyphs.size())
        return;
    const PdfFontFace &face = *m_resources.fonts()[std::size_t(font)].face;
    emSize = Rounded(emSize);
    if (emSize <= 0)
        return;
    beginText();
    // The font belongs to the graphics state and outlives ET, so it is tracked in m_state and not
    // reset with each text object.
    if (m_state.font != font || m_state.fontSize != emSize) {
        m_state.font = font;
        m_state.fontSize = emSize;
        m_bytes.append("/F");
        appendInt(m_bytes, font + 1);
        m_bytes.push_back(' ');
        number(emSize);
        operatorName("Tf");
    }
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    const double cosine = angleDegrees == 0 ? 1.0 : std::cos(radians);
    const double sine = angleDegrees == 0 ? 0.0 : std::sin(radians);
    std::size_t from = 0;
    while (from < glyphs.size()) {
        // One line of glyphs shares its baseline; a glyph above or below it starts another.
        std::size_t to = from + 1;
        // Compared with the first glyph of the line, not the neighbour, so small steps cannot add
        // up to a visible slope.
        while (to < glyphs.size() && std::abs(positions[to].y() - positions[from].y()) < 1e-3)
            ++to;
        const QPointF start = positions[from];
        const QPointF at(origin.x() + start.x() * cosine + start.y() * sine,
                         origin.y() - start.x() * sine + start.y() * cosine);
        if (angleDegrees == 0 && style.slant == 0 && m_lineKnown) {
            // Td moves from the start of the previous line, with y upwards: from (100, 50) to
            // (100, 62) it is "0 -12". m_line advances by the rounded step, so rounding errors do
            // not pile up.
            const double dx = Rounded(at.x() - m_line.x());
            const double dy = Rounded(at.y() - m_line.y());
            number(dx);
            number(-dy);
            operatorName("Td");
            m_line += QPointF(dx, dy);
        } else {
            // Text space: x along the baseline, y up; the slant moves x with the height.
            const double a = cosine;
            const double b = -sine;
            // Upright text gives 1 0 0 -1, where the -1 undoes the page's flip that would turn
            // glyphs upside down. A slant of 0.2 makes the third number 0.2, which shifts a point
            // 10 units up by 2 to the right.
            for (const double value : {a, b, a * style.slant - sine, b * style.slant - cosine}) {
                appendNumber(m_bytes, value, 4);
                m_bytes.push_back(' ');
            }
            m_line = QPointF(Rounded(at.x()), Rounded(at.y()));
            point(m_line);
            operatorName("Tm");
            // After a turned or slanted line, Td would move along that line's own axes, so the
            // next line writes a full matrix again.
            m_lineKnown = angleDegrees == 0 && style.slant == 0;
        }
        glyphRun(face, emSize, glyphs, positions, from, to);
        from = to;
    }
}

// Writes one line of glyphs, following where the font's advances alone would carry the viewer's
// pen and correcting it only where a glyph's wanted position is further off than m_tolerance.
void PdfContent::glyphRun(const PdfFontFace &face, double emSize,
                          std::span<const std::uint32_t> glyphs, std::span<const QPointF> positions,
                          std::size_t from, std::size_t to)
{
    // Marks the opening bracket, which is taken out again if the line needs no adjustment.
    const std::size_t mark = m_bytes.size();
    m_bytes.append("[(");
    bool adjusted = false;
    const double start = positions[from].x();
    const double pixelsPerUnit = emSize / 1000.0; // a thousandth of an em in pixels
    const double unitsPerPixel = 1000.0 / emSize;
    double pen = 0; // where the viewer's pen stands, pixels from start
    for (std::size_t i = from; i < to; ++i) {
        const double drift = (positions[i].x() - start) - pen;
        if (std::abs(drift) > m_tolerance) {
            // TJ numbers are thousandths of an em and are subtracted from the pen. At size 20, a
            // glyph wanted 1 pixel further right gives -50, and the pen then moves by 50 * 0.02 =
            // 1. Tracking the rounded number leaves the remainder for the next glyph's drift.
            const long adjustment = std::lround(-drift * unitsPerPixel);
            // At large sizes a drift above the tolerance can still round to 0: 0.07 pixels at size
            // 200 is 0.35 units.
            if (adjustment != 0) {
                m_bytes.push_back(')');
                appendInt(m_bytes, adjustment);
                m_bytes.push_back('(');
                pen -= double(adjustment) * pixelsPerUnit;
                adjusted = true;
            }
        }
        AppendCode(m_bytes, glyphs[i]);
        pen += face.advance(glyphs[i]) * pixelsPerUnit;
    }
    if (adjusted) {
        m_bytes.append(")] TJ\n");
        return;
    }
    // No adjustment: the plain string operator, without the array.
    m_bytes.erase(mark, 1);
    m_bytes.append(") Tj\n");
}

const std::string &PdfContent::bytes()
{
    // Closes only the text object; each save needs its restore before this call.
    endText();
    return m_bytes;
}

} // namespace vexlin
