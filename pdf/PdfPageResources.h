#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin {

class PdfFontFace;
class PdfImage;

// A glyph a page shows, with the text it stands for (empty when the page does not know it: the
// document then takes the face's own character map).
struct PdfGlyphUse
{
    std::uint32_t glyph = 0;
    std::u32string text;
};

// The fonts of one page with the glyphs it shows of each.
struct PdfPageFont
{
    std::shared_ptr<const PdfFontFace> face;
    std::vector<PdfGlyphUse> glyphs; // each glyph once, in order of first use
    std::vector<std::uint64_t> seen; // one bit per glyph of the face
    std::vector<std::uint64_t> textKnown; // one bit per glyph: its use has a text
};

// Fill and stroke opacity, 0 (invisible) to 1 (opaque), kept to three decimals: a graphics
// state of its own in the document.
struct PdfOpacity
{
    int fillThousandths = 1000;
    int strokeThousandths = 1000;
    friend bool operator==(const PdfOpacity &, const PdfOpacity &) = default;
};

// What the content stream of one page names: its fonts (/F1, /F2 ...), images (/I1 ...) and
// graphics states (/G1 ...), numbered on the page in order of first use. The document maps
// them to its shared objects when the page is written, so a page may be built on any thread.
class PdfPageResources
{
public:
    // The 0-based index of the face on this page; the content names it /F<index + 1>.
    int font(const std::shared_ptr<const PdfFontFace> &face);
    // Records that the page shows glyph of font; the first text given for a glyph stays.
    void useGlyph(int font, std::uint32_t glyph, std::u32string_view text);
    // Whether the page knows the text of glyph already (a caller may skip finding it).
    bool knowsGlyphText(int font, std::uint32_t glyph) const;
    int image(const std::shared_ptr<const PdfImage> &image);
    int graphicsState(PdfOpacity opacity);

    const std::vector<PdfPageFont> &fonts() const { return m_fonts; }

    const std::vector<std::shared_ptr<const PdfImage>> &images() const { return m_images; }

    const std::vector<PdfOpacity> &graphicsStates() const { return m_states; }

private:
    std::vector<PdfPageFont> m_fonts;
    std::vector<std::shared_ptr<const PdfImage>> m_images;
    std::vector<PdfOpacity> m_states;
};

} // namespace vexlin
