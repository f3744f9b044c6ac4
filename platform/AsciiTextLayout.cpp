/*
 * Measures and places printable text by adding up character advances and pair adjustments instead
 * of shaping the whole string. Advances, pairs and glyph indexes are looked up on first use and
 * kept in tables, which the const methods fill; one object must therefore not be used from two
 * threads at once. Where adding up does not apply, the methods answer nothing or false, and the
 * caller has to lay the text out in full.
 */
#include "platform/AsciiTextLayout.h"

#include <QString>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace vexlin {

namespace {

char32_t codeOf(QChar c)
{
    return c.unicode();
}

char32_t codeOf(char32_t c)
{
    return c;
}

} // namespace

// Letter or word spacing turns the pairwise way off, so with such a font addUp and appendGlyphs
// decline every text.
AsciiTextLayout::AsciiTextLayout(const QFont &font)
    : m_font(font)
    , m_metrics(font)
    , m_pairwise(font.letterSpacing() == 0 && font.wordSpacing() == 0)
{
    m_asciiAdvance.fill(-1.0);
}

double AsciiTextLayout::measureAdvance(char32_t c) const
{
    if (c < m_asciiAdvance.size()) {
        double &advance = m_asciiAdvance[c];
        if (advance < 0)
            advance = m_metrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
        return advance;
    }
    return m_metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
}

std::optional<double> AsciiTextLayout::measurePair(char32_t a, char32_t b) const
{
    if (m_pairAdjust.empty())
        m_pairAdjust.assign(std::size_t(kCount) * kCount, std::numeric_limits<double>::quiet_NaN());
    // Rows go by the first character, columns by the second; both must be printable, or the index
    // would miss its place. NaN means not measured yet, infinity that the pair must be shaped.
    double &adjust = m_pairAdjust[std::size_t(a - kFirst) * kCount + std::size_t(b - kFirst)];
    if (std::isnan(adjust)) {
        QString pair;
        pair.append(QChar(char16_t(a)));
        pair.append(QChar(char16_t(b)));
        QTextLayout layout(pair, m_font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        qsizetype glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += run.glyphIndexes().size();
        // Kerning shows as the difference: a pair 18.5 wide from advances of 10 and 10 gives -1.5.
        // Anything but two glyphs, such as a ligature, cannot be split into one position per
        // character.
        adjust = glyphs == 2 ? m_metrics.horizontalAdvance(pair) - advance(a) - advance(b)
                             : std::numeric_limits<double>::infinity();
    }
    if (std::isinf(adjust))
        return std::nullopt;
    return adjust;
}

// With advances of 10 and 10 and an adjustment of -1.5, the characters stand at 0 and 8.5 and the
// width is 18.5. Positions already pushed stay when the answer is nothing, so the caller must
// ignore them.
template <class Text>
std::optional<double> AsciiTextLayout::addUp(const Text &text, std::vector<double> *positions) const
{
    if (!m_pairwise)
        return std::nullopt;
    double x = 0;
    char32_t previous = 0;
    for (const auto character : text) {
        const char32_t c = codeOf(character);
        if (!isPrintable(c))
            return std::nullopt;
        if (previous != 0) {
            const std::optional<double> adjust = pairAdjustment(previous, c);
            if (!adjust)
                return std::nullopt;
            x += *adjust;
        }
        if (positions)
            positions->push_back(x);
        x += advance(c);
        previous = c;
    }
    return x;
}

std::optional<double> AsciiTextLayout::width(const QString &text) const
{
    return addUp(text, nullptr);
}

std::optional<double> AsciiTextLayout::width(std::u32string_view text) const
{
    return addUp(text, nullptr);
}

std::optional<QGlyphRun> AsciiTextLayout::glyphRun(const QString &text, double *width) const
{
    QList<quint32> glyphs;
    QList<QPointF> points;
    glyphs.reserve(text.size());
    points.reserve(text.size());
    if (!appendGlyphs(text, QPointF(0, 0), glyphs, points, width))
        return std::nullopt;
    QGlyphRun run;
    // Set by now, since appendGlyphs succeeded.
    run.setRawFont(*m_rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(points);
    run.setUnderline(m_font.underline());
    run.setStrikeOut(m_font.strikeOut());
    run.setOverline(m_font.overline());
    return run;
}

// Adds to the lists, so several texts can share them, each at its own origin. On false both lists
// have their old length and width is not written. An empty text also answers false.
bool AsciiTextLayout::appendGlyphs(const QString &text, QPointF origin, QList<quint32> &glyphs,
                                   QList<QPointF> &positions, double *width) const
{
    if (text.isEmpty() || !m_pairwise)
        return false;
    if (!m_rawFont)
        m_rawFont = QRawFont::fromFont(m_font);
    if (!m_rawFont->isValid())
        return false;
    // Glyphs are looked up first, so that a text falling back to shaping leaves the lists as
    // they were.
    const qsizetype glyphsBefore = glyphs.size();
    for (const QChar character : text) {
        const char32_t c = character.unicode();
        if (!isPrintable(c)) {
            glyphs.resize(glyphsBefore);
            return false;
        }
        // 0 stands both for not looked up yet and for missing from the font, so a missing
        // character is looked up again each time.
        quint32 &glyph = m_glyphs[std::size_t(c - kFirst)];
        if (glyph == 0) {
            const QList<quint32> found = m_rawFont->glyphIndexesForString(QString(character));
            glyph = found.isEmpty() ? 0 : found.front();
        }
        // A character the font lacks is drawn by another font: shaping knows which.
        if (glyph == 0) {
            glyphs.resize(glyphsBefore);
            return false;
        }
        glyphs.push_back(glyph);
    }
    double x = 0;
    char32_t previous = 0;
    const qsizetype positionsBefore = positions.size();
    for (const QChar character : text) {
        const char32_t c = character.unicode();
        if (previous != 0) {
            const std::optional<double> adjust = pairAdjustment(previous, c);
            if (!adjust) {
                glyphs.resize(glyphsBefore);
                positions.resize(positionsBefore);
                return false;
            }
            x += *adjust;
        }
        positions.push_back(QPointF(origin.x() + x, origin.y()));
        x += advance(c);
        previous = c;
    }
    if (width)
        *width = x;
    return true;
}

// The font is loaded by appendGlyphs, so ask after it; before that the answer is a
// default-constructed font, static so that the reference stays valid.
const QRawFont &AsciiTextLayout::rawFont() const
{
    static const QRawFont kNone;
    return m_rawFont ? *m_rawFont : kNone;
}

} // namespace vexlin
