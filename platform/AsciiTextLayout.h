#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

class QString;

namespace vexlin {

// Printable ASCII text in one font, laid out from each character's advance and each adjacent
// pair's adjustment (kerning, or a two-character ligature), each measured once: the widths and
// glyph positions shaping the whole text gives, at a fraction of its cost, for the texts reports
// are made of. Anything else answers nullopt and is left to shaping: other characters, a font
// with letter or word spacing, and text holding a pair that joins into one glyph (it may begin
// a longer ligature, such as "ffi").
class AsciiTextLayout
{
public:
    explicit AsciiTextLayout(const QFont &font);

    const QFont &font() const { return m_font; }

    std::optional<double> width(const QString &text) const;
    std::optional<double> width(std::u32string_view text) const;
    // The glyphs of text with their positions, the first on the origin's baseline; width, when
    // given, receives the text's width.
    std::optional<QGlyphRun> glyphRun(const QString &text, double *width = nullptr) const;
    // The same glyphs appended to glyphs and positions, placed from origin; false (and nothing
    // appended) where glyphRun answers nullopt. The run they make needs rawFont().
    bool appendGlyphs(const QString &text, QPointF origin, QList<quint32> &glyphs,
                      QList<QPointF> &positions, double *width = nullptr) const;
    // The font glyph runs are drawn in; invalid until a glyph run or glyphs were made.
    const QRawFont &rawFont() const;

    // The advance of one character (any character).
    double advance(char32_t c) const
    {
        if (c < m_asciiAdvance.size() && m_asciiAdvance[c] >= 0)
            return m_asciiAdvance[c];
        return measureAdvance(c);
    }

private:
    static constexpr int kFirst = 0x20;
    static constexpr int kCount = 0x7F - kFirst;

    static bool isPrintable(char32_t c)
    {
        return c >= char32_t(kFirst) && c < char32_t(kFirst + kCount);
    }

    // The adjustment of the pair (a, b), both printable; nullopt for a ligature. Inline for the
    // pairs measured before, which are nearly all: each text asks for one per character.
    std::optional<double> pairAdjustment(char32_t a, char32_t b) const
    {
        if (!m_pairAdjust.empty()) {
            const double adjust =
                m_pairAdjust[std::size_t(a - kFirst) * kCount + std::size_t(b - kFirst)];
            if (!std::isnan(adjust))
                return std::isinf(adjust) ? std::nullopt : std::optional<double>(adjust);
        }
        return measurePair(a, b);
    }

    std::optional<double> measurePair(char32_t a, char32_t b) const;
    double measureAdvance(char32_t c) const;
    template <class Text>
    std::optional<double> addUp(const Text &text, std::vector<double> *positions) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    bool m_pairwise; // no letter or word spacing
    mutable std::array<double, 128> m_asciiAdvance; // negative until measured
    // Per pair of printable characters: NaN until measured, +infinity for a ligature.
    mutable std::vector<double> m_pairAdjust;
    mutable std::optional<QRawFont> m_rawFont; // made when the first glyph run is asked for
    mutable std::array<quint32, kCount> m_glyphs {}; // 0 until looked up
};

} // namespace vexlin
