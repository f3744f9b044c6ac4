#pragma once

#include <QRawFont>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_face_t;
struct hb_font_t;

namespace vexlin {

// One font face as a PDF document embeds it: its design metrics, the advance of every glyph in
// thousandths of an em (what a viewer places glyphs by), and subsets of its outlines. Made from
// the tables of a QRawFont, so collections, fallback fonts and every file format Qt reads that
// carries TrueType or CFF outlines serve alike. Immutable once made and safe to share between
// threads.
class PdfFontFace
{
public:
    // Nullptr when the font has no outlines a PDF file can embed (a bitmap or Type 1 font).
    static std::shared_ptr<const PdfFontFace> fromRawFont(const QRawFont &font);
    ~PdfFontFace();
    PdfFontFace(const PdfFontFace &) = delete;
    PdfFontFace &operator=(const PdfFontFace &) = delete;

    // The PostScript name, reduced to the characters a PDF name may hold without escapes.
    const std::string &postScriptName() const { return m_postScriptName; }

    bool isCff() const { return m_cff; }

    int unitsPerEm() const { return m_unitsPerEm; }

    int glyphCount() const { return int(m_advances.size()); }

    // The advance of glyph, rounded to whole thousandths of an em; 0 for a glyph the face lacks.
    int advance(std::uint32_t glyph) const
    {
        return glyph < m_advances.size() ? m_advances[glyph] : 0;
    }

    // Descriptor metrics, in thousandths of an em.
    struct Metrics
    {
        int ascent = 0;
        int descent = 0;
        int capHeight = 0;
        int bboxLeft = 0;
        int bboxBottom = 0;
        int bboxRight = 0;
        int bboxTop = 0;
        double italicAngle = 0;
        bool fixedPitch = false;
        bool serif = false;
        bool italic = false; // the face's own design, not a slant a writer adds
        int weightClass = 400; // 100 (thin) to 900 (black); 700 is bold
    };

    const Metrics &metrics() const { return m_metrics; }

    // The font file holding the outlines of glyphs (glyph 0 always) with every glyph keeping its
    // index, without hinting or layout tables; the whole face when subsetting fails.
    std::string subset(const std::vector<std::uint32_t> &glyphs) const;
    // For every glyph of the face, the lowest code point its character map gives it (0: none).
    std::vector<char32_t> reverseCharacterMap() const;

private:
    PdfFontFace() = default;

    hb_face_t *m_face = nullptr; // owned
    hb_font_t *m_font = nullptr; // owned
    std::string m_postScriptName;
    bool m_cff = false;
    int m_unitsPerEm = 1000;
    std::vector<std::int16_t> m_advances;
    Metrics m_metrics;
};

} // namespace vexlin
