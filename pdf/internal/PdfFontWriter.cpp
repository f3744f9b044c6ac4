/*
 * Gathers the glyphs a document shows of one face and writes them out as linked PDF objects. Calls
 * to useGlyph fill two tables indexed by glyph, one of flags and one of texts; write then reads
 * them, directly and through the helpers for the tag, the widths and the text map, so a glyph
 * added after write is missing from the file. The glyph index serves as character code, width key
 * and text map key alike, which is why no renumbering takes place.
 */
#include "pdf/internal/PdfFontWriter.h"

#include "pdf/PdfDeflater.h"
#include "pdf/PdfFontFace.h"
#include "pdf/internal/PdfFormat.h"
#include "pdf/internal/PdfObjectWriter.h"

#include <QCryptographicHash>

namespace vexlin::pdf_internal {

namespace {

using namespace pdf_format;

constexpr int kEntriesPerBlock = 100; // the most a CMap block may hold
// Bits of the descriptor's /Flags entry; write combines them, so a fixed-pitch italic face gives 4
// + 1 + 64 = 69.
constexpr int kFlagSymbolic = 4;
constexpr int kFlagFixedPitch = 1;
constexpr int kFlagItalic = 64;

// Appends one character as UTF-16 hex digits, splitting those above U+FFFF into a surrogate pair:
// U+1F600 leaves v = 0xF600, whose upper bits give D83D and lower ten bits DE00.
void AppendUtf16(std::string &out, char32_t c)
{
    if (c >= 0x10000) {
        const char32_t v = c - 0x10000;
        appendHex16(out, std::uint16_t(0xD800 + (v >> 10)));
        appendHex16(out, std::uint16_t(0xDC00 + (v & 0x3FF)));
        return;
    }
    appendHex16(out, std::uint16_t(c));
}

} // namespace

// The tables are sized from m_face, not from the parameter, which has been moved from by then;
// this relies on m_face being declared before them. The face must not be null.
PdfFontWriter::PdfFontWriter(std::shared_ptr<const PdfFontFace> face, int fontObject)
    : m_face(std::move(face))
    , m_fontObject(fontObject)
    , m_used(std::size_t(m_face->glyphCount()), false)
    , m_texts(std::size_t(m_face->glyphCount()))
{
}

void PdfFontWriter::useGlyph(std::uint32_t glyph, const std::u32string &text)
{
    // Both tables have one slot per glyph of the face, so an index beyond them is ignored.
    if (glyph >= m_used.size())
        return;
    m_used[glyph] = true;
    // The first text that isn't empty wins; an empty one leaves the slot open for a later page.
    if (m_texts[glyph].empty() && !text.empty())
        m_texts[glyph] = text;
}

std::string PdfFontWriter::subsetTag() const
{
    // Six capitals that change with the glyphs kept, the same for the same glyphs.
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The name is hashed too, so that two faces using the same glyph indices get different tags.
    hash.addData(QByteArrayView(m_face->postScriptName().data(),
                                qsizetype(m_face->postScriptName().size())));
    // Walking the table in index order makes the tag independent of the order in which pages used
    // the glyphs.
    for (std::size_t glyph = 0; glyph < m_used.size(); ++glyph) {
        if (m_used[glyph]) {
            const std::uint32_t value = std::uint32_t(glyph);
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(&value), sizeof value));
        }
    }
    const QByteArray digest = hash.result();
    std::string tag;
    // Each of the first six digest bytes becomes a letter: 0x1D is 29, 29 % 26 is 3, hence D. The
    // unsigned cast keeps the remainder from going negative.
    for (int i = 0; i < 6; ++i)
        tag.push_back(char('A' + static_cast<unsigned char>(digest[i]) % 26));
    return tag + "+";
}

// Builds the /W array with one group per run of consecutive used glyphs, each headed by its first
// index. Glyphs 3, 4 and 7 with advances 500, 600 and 250 give [3[500 600]7[250]].
std::string PdfFontWriter::widths() const
{
    std::string out = "[";
    std::size_t glyph = 0;
    while (glyph < m_used.size()) {
        if (!m_used[glyph]) {
            ++glyph;
            continue;
        }
        appendInt(out, std::int64_t(glyph));
        out.push_back('[');
        bool first = true;
        // Shares its index with the outer loop and leaves it on the first unused glyph, where the
        // search for the next run resumes.
        for (; glyph < m_used.size() && m_used[glyph]; ++glyph) {
            if (!first)
                out.push_back(' ');
            appendInt(out, m_face->advance(std::uint32_t(glyph)));
            first = false;
        }
        out.push_back(']');
    }
    out.push_back(']');
    return out;
}

// Builds the CMap in two passes: the pairs of glyph and text are collected first, because each
// block has to state its number of entries before listing them.
std::string PdfFontWriter::toUnicode() const
{
    std::vector<char32_t> reverse;
    std::vector<std::pair<std::uint32_t, std::u32string>> entries;
    for (std::size_t glyph = 0; glyph < m_used.size(); ++glyph) {
        // Glyph 0 is the missing-glyph shape and stands for no particular character.
        if (!m_used[glyph] || glyph == 0)
            continue;
        std::u32string text = m_texts[glyph];
        if (text.empty()) {
            // The face's map is fetched only once a glyph without a text turns up. It is indexed
            // by glyph, with 0 for no character; such a glyph gets no entry.
            if (reverse.empty())
                reverse = m_face->reverseCharacterMap();
            if (reverse[glyph] != 0)
                text.push_back(reverse[glyph]);
        }
        if (!text.empty())
            entries.emplace_back(std::uint32_t(glyph), std::move(text));
    }
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // 250 entries make blocks of 100, 100 and 50; with no entries no block is written.
    for (std::size_t start = 0; start < entries.size(); start += kEntriesPerBlock) {
        const std::size_t end = std::min(entries.size(), start + kEntriesPerBlock);
        appendInt(out, std::int64_t(end - start));
        out.append(" beginbfchar\n");
        for (std::size_t i = start; i < end; ++i) {
            out.push_back('<');
            appendHex16(out, std::uint16_t(entries[i].first));
            out.append("> <");
            // One glyph may stand for several characters: an "ffi" ligature maps to
            // <006600660069>.
            for (const char32_t c : entries[i].second)
                AppendUtf16(out, c);
            out.append(">\n");
        }
        out.append("endbfchar\n");
    }
    out.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return out;
}

void PdfFontWriter::write(PdfObjectWriter &writer, PdfDeflater &deflater) const
{
    // All numbers are reserved first because the objects refer to others written after them. Each
    // beginObject hands out the same buffer, so one object must be ended before the next begins.
    const int cidFont = writer.reserve();
    const int descriptor = writer.reserve();
    const int fontFile = writer.reserve();
    const int unicodeMap = writer.reserve();
    std::string name;
    // Carries its own leading slash, so it can follow a key directly; sharing one string keeps
    // /BaseFont and /FontName identical.
    appendName(name, subsetTag() + m_face->postScriptName());

    std::string &font = writer.beginObject(m_fontObject);
    font.append("<</Type/Font/Subtype/Type0/BaseFont");
    font.append(name);
    font.append("/Encoding/Identity-H/DescendantFonts[");
    appendInt(font, cidFont);
    font.append(" 0 R]/ToUnicode ");
    appendInt(font, unicodeMap);
    font.append(" 0 R>>");
    writer.endObject();

    std::string &descendant = writer.beginObject(cidFont);
    descendant.append(m_face->isCff() ? "<</Type/Font/Subtype/CIDFontType0/BaseFont"
                                      : "<</Type/Font/Subtype/CIDFontType2/BaseFont");
    descendant.append(name);
    descendant.append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                      "/FontDescriptor ");
    appendInt(descendant, descriptor);
    descendant.append(" 0 R/DW 1000/W");
    descendant.append(widths());
    // Only the TrueType kind of descendant takes this entry; Identity makes the code the glyph
    // index in the font file.
    if (!m_face->isCff())
        descendant.append("/CIDToGIDMap/Identity");
    descendant.append(">>");
    writer.endObject();

    const PdfFontFace::Metrics &metrics = m_face->metrics();
    const int flags = kFlagSymbolic | (metrics.fixedPitch ? kFlagFixedPitch : 0)
        | (metrics.italic ? kFlagItalic : 0);
    std::string &desc = writer.beginObject(descriptor);
    desc.append("<</Type/FontDescriptor/FontName");
    desc.append(name);
    desc.append("/Flags ");
    appendInt(desc, flags);
    desc.append("/FontBBox[");
    for (const int value :
         {metrics.bboxLeft, metrics.bboxBottom, metrics.bboxRight, metrics.bboxTop}) {
        appendInt(desc, value);
        desc.push_back(' ');
    }
    // Turns the blank left after the last number into the closing bracket.
    desc.back() = ']';
    desc.append("/ItalicAngle ");
    appendNumber(desc, metrics.italicAngle, 2);
    desc.append("/Ascent ");
    appendInt(desc, metrics.ascent);
    desc.append("/Descent ");
    appendInt(desc, metrics.descent);
    desc.append("/CapHeight ");
    appendInt(desc, metrics.capHeight);
    // No stem width is measured; viewers use it only to fake a font they lack.
    desc.append("/StemV 80");
    desc.append(m_face->isCff() ? "/FontFile3 " : "/FontFile2 ");
    appendInt(desc, fontFile);
    desc.append(" 0 R>>");
    writer.endObject();

    std::vector<std::uint32_t> glyphs;
    for (std::size_t glyph = 0; glyph < m_used.size(); ++glyph) {
        if (m_used[glyph])
            glyphs.push_back(std::uint32_t(glyph));
    }
    // The codes in the content are the face's glyph indices, so the subset has to keep every glyph
    // at its index.
    const std::string file = m_face->subset(glyphs);
    std::string entries = "/Filter/FlateDecode";
    if (m_face->isCff()) {
        entries.append("/Subtype/OpenType");
    } else {
        // /Length1 is the size before compression, unlike the /Length that writeStream adds.
        entries.append("/Length1 ");
        appendInt(entries, std::int64_t(file.size()));
    }
    writer.writeStream(fontFile, entries, deflater.compress(file));
    writer.writeStream(unicodeMap, "/Filter/FlateDecode", deflater.compress(toUnicode()));
}

} // namespace vexlin::pdf_internal
