/*
 * Collects what one page's content stream refers to, and hands out indices into its lists of
 * fonts, images and opacity states. A repeated request returns the earlier index, and these
 * methods only append, so an index stays good. Faces and images are matched by pointer, opacities
 * by value.
 */
#include "pdf/PdfPageResources.h"

#include "pdf/PdfFontFace.h"

namespace vexlin {

int PdfPageResources::font(const std::shared_ptr<const PdfFontFace> &face)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].face == face)
            return int(i);
    }
    PdfPageFont font;
    font.face = face;
    // One bit per glyph, rounded up to whole words: 130 glyphs take 3 words.
    font.seen.assign((std::size_t(face->glyphCount()) + 63) / 64, 0);
    font.textKnown.assign(font.seen.size(), 0);
    m_fonts.push_back(std::move(font));
    return int(m_fonts.size() - 1);
}

void PdfPageResources::useGlyph(int font, std::uint32_t glyph, std::u32string_view text)
{
    PdfPageFont &entry = m_fonts[std::size_t(font)];
    const std::size_t word = glyph / 64;
    // Glyph 70 is bit 6 of word 1.
    const std::uint64_t bit = std::uint64_t(1) << (glyph % 64);
    if (word >= entry.seen.size())
        return; // no glyph of this face: nothing a viewer could show
    // The first text given for a glyph stays; later ones are ignored.
    if (entry.textKnown[word] & bit)
        return;
    if (!text.empty())
        entry.textKnown[word] |= bit;
    if (!(entry.seen[word] & bit)) {
        entry.seen[word] |= bit;
        entry.glyphs.push_back({glyph, std::u32string(text)});
        return;
    }
    // A glyph first met without its text takes the first text given for it later.
    if (text.empty())
        return;
    // The linear search runs at most once per glyph of a font, as textKnown is set by then and
    // ends later calls early.
    for (PdfGlyphUse &use : entry.glyphs) {
        if (use.glyph == glyph) {
            use.text = text;
            return;
        }
    }
}

// Lets a caller find out beforehand whether useGlyph would still take a text for this glyph.
bool PdfPageResources::knowsGlyphText(int font, std::uint32_t glyph) const
{
    const PdfPageFont &entry = m_fonts[std::size_t(font)];
    const std::size_t word = glyph / 64;
    return word < entry.textKnown.size()
        && (entry.textKnown[word] & (std::uint64_t(1) << (glyph % 64)));
}

int PdfPageResources::image(const std::shared_ptr<const PdfImage> &image)
{
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        if (m_images[i] == image)
            return int(i);
    }
    m_images.push_back(image);
    return int(m_images.size() - 1);
}

int PdfPageResources::graphicsState(PdfOpacity opacity)
{
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i] == opacity)
            return int(i);
    }
    m_states.push_back(opacity);
    return int(m_states.size() - 1);
}

} // namespace vexlin
