#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexlin {
class PdfDeflater;
class PdfFontFace;
} // namespace vexlin

namespace vexlin::pdf_internal {

class PdfObjectWriter;

// The glyphs a document shows of one face, gathered page by page, and the objects that embed
// them: a composite font (two-byte codes that are the glyph indices), its descendant with the
// advances of the glyphs used, the descriptor, the subset font file and the map from glyphs to
// text that lets viewers copy and search what they show.
class PdfFontWriter
{
public:
    PdfFontWriter(std::shared_ptr<const PdfFontFace> face, int fontObject);

    int fontObject() const { return m_fontObject; }

    // text may be empty: the face's own character map then says what the glyph stands for.
    void useGlyph(std::uint32_t glyph, const std::u32string &text);
    void write(PdfObjectWriter &writer, PdfDeflater &deflater) const;

private:
    std::string toUnicode() const;
    std::string widths() const;
    std::string subsetTag() const;

    std::shared_ptr<const PdfFontFace> m_face;
    int m_fontObject;
    std::vector<bool> m_used; // by glyph index
    std::vector<std::u32string> m_texts; // by glyph index; empty: not known
};

} // namespace vexlin::pdf_internal
