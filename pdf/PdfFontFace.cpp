/*
 * Takes the tables of a Qt raw font, joins them into a font file in memory and opens that file
 * with HarfBuzz. fromRawFont() does this once and reads advances and metrics from it, converted to
 * the thousandths of an em that PDF uses. subset() and reverseCharacterMap() work on the same face
 * later without changing it. The face and its font belong to the object and are released with it.
 */
#include "pdf/PdfFontFace.h"

#include <algorithm>
#include <cmath>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>
#include <limits>

namespace vexlin {

namespace {

// What an embedded font needs: outlines, metrics and the character map (for the text a viewer
// copies when a glyph has no mapping of its own). Layout tables stay out: positions are fixed
// in the content streams.
constexpr const char *kEmbeddedTables[] = {"head", "hhea", "hmtx", "maxp", "OS/2", "post",
                                           "name", "cmap", "glyf", "loca", "cvt ", "fpgm",
                                           "prep", "CFF ", "vhea", "vmtx"};
// Of the tables taken into the face above, only vhea and vmtx are on this list, so they remain
// only when subset() falls back to the whole file.
constexpr const char *kDroppedFromSubsets[] = {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH",
                                               "kern", "gasp", "DSIG", "hdmx", "VDMX", "LTSH",
                                               "PCLT", "vhea", "vmtx", "VORG"};

// A tag is exactly four characters, which is why "cvt " and "CFF " carry a trailing space.
hb_tag_t TagOf(const char *name)
{
    return hb_tag_from_string(name, 4);
}

struct BlobDeleter
{
    void operator()(hb_blob_t *blob) const { hb_blob_destroy(blob); }
};

using Blob = std::unique_ptr<hb_blob_t, BlobDeleter>;

struct FaceDeleter
{
    void operator()(hb_face_t *face) const { hb_face_destroy(face); }
};

using Face = std::unique_ptr<hb_face_t, FaceDeleter>;

// A table's bytes as the blob owns them.
Blob TableBlob(const QByteArray &bytes)
{
    // The copy shares the table's data and keeps it alive for as long as anyone holds the blob;
    // the callback deletes it with the last reference.
    auto *copy = new QByteArray(bytes);
    return Blob(hb_blob_create(copy->constData(), static_cast<unsigned int>(copy->size()),
                               HB_MEMORY_MODE_READONLY, copy,
                               [](void *data) { delete static_cast<QByteArray *>(data); }));
}

// Font files are big-endian: the bytes FF 38 give -200. An offset outside the table gives 0, so a
// missing or short table reads as zeros.
std::int16_t ReadInt16(const QByteArray &table, int offset)
{
    if (offset < 0 || offset + 2 > table.size())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(table.constData() + offset);
    return std::int16_t((p[0] << 8) | p[1]);
}

std::int32_t ReadInt32(const QByteArray &table, int offset)
{
    if (offset < 0 || offset + 4 > table.size())
        return 0;
    const auto *p = reinterpret_cast<const unsigned char *>(table.constData() + offset);
    // Shifted as unsigned values, because the top byte reaches the sign bit.
    return std::int32_t((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16)
                        | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}

// With 2048 units per em, 1024 units become 500. The clamp comes before the conversion so that the
// value fits an int.
int Thousandths(double fontUnits, int unitsPerEm)
{
    const double value = std::round(fontUnits * 1000.0 / unitsPerEm);
    return int(std::clamp(value, -1e6, 1e6));
}

// Letters, digits and a few marks: a PostScript name as a PDF name without escapes.
std::string CleanName(std::string name)
{
    std::erase_if(name, [](char c) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        return !plain;
    });
    // A name with no usable character, such as one wholly in another script, still needs to be
    // something.
    return name.empty() ? std::string("Font") : name;
}

std::string PostScriptNameOf(hb_face_t *face, const QRawFont &font)
{
    char buffer[128];
    unsigned int size = sizeof buffer;
    // size goes in as the room in the buffer and comes back as the bytes written, so a name is cut
    // at 127 bytes. A font without this name is called by its family and style.
    const unsigned int length = hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME,
                                                    HB_LANGUAGE_INVALID, &size, buffer);
    if (length > 0)
        return CleanName(std::string(buffer, size));
    return CleanName((font.familyName() + font.styleName()).toStdString());
}

} // namespace

// Returns null for an invalid font, and for one with neither glyf nor CFF outlines or with an
// incomplete head table.
std::shared_ptr<const PdfFontFace> PdfFontFace::fromRawFont(const QRawFont &font)
{
    if (!font.isValid())
        return nullptr;
    hb_face_t *builder = hb_face_builder_create();
    bool hasOutlines = false;
    bool cff = false;
    QByteArray head;
    QByteArray post;
    QByteArray os2;
    for (const char *name : kEmbeddedTables) {
        const QByteArray table = font.fontTable(name);
        if (table.isEmpty())
            continue;
        const std::string_view tag(name);
        hasOutlines |= tag == "glyf" || tag == "CFF ";
        cff |= tag == "CFF ";
        if (tag == "head")
            head = table;
        else if (tag == "post")
            post = table;
        else if (tag == "OS/2")
            os2 = table;
        Blob blob = TableBlob(table);
        hb_face_builder_add_table(builder, TagOf(name), blob.get());
    }
    // Joins the tables into one font file. The blob holds its own reference, so the builder can go
    // before the checks below return.
    Blob file(hb_face_reference_blob(builder));
    hb_face_destroy(builder);
    // 54 bytes is the full length of a head table, so the fixed offsets read from it further down
    // lie inside it.
    if (!hasOutlines || head.size() < 54)
        return nullptr;

    std::shared_ptr<PdfFontFace> face(new PdfFontFace());
    face->m_face = hb_face_create(file.get(), 0);
    // A new HarfBuzz font is scaled to the face's units per em, so the advances and metrics it
    // returns are in font units, as Thousandths() expects.
    face->m_font = hb_font_create(face->m_face);
    face->m_cff = cff;
    // The lower bound also keeps the divisions by this value away from zero.
    face->m_unitsPerEm = std::max(16, int(hb_face_get_upem(face->m_face)));
    face->m_postScriptName = PostScriptNameOf(face->m_face, font);

    const unsigned int glyphs = hb_face_get_glyph_count(face->m_face);
    face->m_advances.resize(glyphs);
    for (unsigned int glyph = 0; glyph < glyphs; ++glyph) {
        const int advance =
            Thousandths(hb_font_get_glyph_h_advance(face->m_font, glyph), face->m_unitsPerEm);
        // Advances are kept in 16 bits; one of 40000 thousandths would be stored as 32767.
        face->m_advances[glyph] =
            std::int16_t(std::clamp(advance, int(std::numeric_limits<std::int16_t>::min()),
                                    int(std::numeric_limits<std::int16_t>::max())));
    }

    Metrics &metrics = face->m_metrics;
    const int upem = face->m_unitsPerEm;
    metrics.bboxLeft = Thousandths(ReadInt16(head, 36), upem);
    metrics.bboxBottom = Thousandths(ReadInt16(head, 38), upem);
    metrics.bboxRight = Thousandths(ReadInt16(head, 40), upem);
    metrics.bboxTop = Thousandths(ReadInt16(head, 42), upem);
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(face->m_font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value))
        metrics.ascent = Thousandths(value, upem);
    if (hb_ot_metrics_get_position(face->m_font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value))
        metrics.descent = Thousandths(value, upem);
    if (hb_ot_metrics_get_position(face->m_font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value))
        metrics.capHeight = Thousandths(value, upem);
    // Fonts that state no cap height use the ascent in its place.
    if (metrics.capHeight == 0)
        metrics.capHeight = metrics.ascent;
    // A 16.16 fixed-point number of degrees: -786432 is -12.
    metrics.italicAngle = ReadInt32(post, 4) / 65536.0;
    metrics.fixedPitch = ReadInt32(post, 12) != 0;
    constexpr int kMacStyleOffset = 44;
    constexpr int kMacStyleItalic = 2;
    constexpr int kWeightClassOffset = 4;
    // Either sign is enough, since a font may set the style bit without an angle or the angle
    // without the bit.
    metrics.italic =
        (ReadInt16(head, kMacStyleOffset) & kMacStyleItalic) != 0 || metrics.italicAngle != 0;
    if (os2.size() >= kWeightClassOffset + 2)
        metrics.weightClass = std::clamp(int(ReadInt16(os2, kWeightClassOffset)), 1, 1000);
    metrics.serif = false;
    return face;
}

PdfFontFace::~PdfFontFace()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
}

// Gives a font file with the outlines of the named glyphs. Duplicates do no harm, as they go into
// a set. If subsetting fails at any step the result stays empty and the whole font is returned
// instead, larger but with the same glyph numbers.
std::string PdfFontFace::subset(const std::vector<std::uint32_t> &glyphs) const
{
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    std::string result;
    if (input) {
        hb_set_t *glyphSet = hb_subset_input_glyph_set(input);
        // Glyph 0 is the one shown for missing characters, and a font has to have it.
        hb_set_add(glyphSet, 0);
        for (const std::uint32_t glyph : glyphs)
            hb_set_add(glyphSet, glyph);
        hb_set_t *dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const char *name : kDroppedFromSubsets)
            hb_set_add(dropped, TagOf(name));
        // Content streams name glyphs by their index in the whole face.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        if (hb_face_t *subsetFace = hb_subset_or_fail(m_face, input)) {
            Blob blob(hb_face_reference_blob(subsetFace));
            unsigned int length = 0;
            const char *data = hb_blob_get_data(blob.get(), &length);
            result.assign(data, length);
            hb_face_destroy(subsetFace);
        }
        hb_subset_input_destroy(input);
    }
    if (result.empty()) {
        Blob blob(hb_face_reference_blob(m_face));
        unsigned int length = 0;
        const char *data = hb_blob_get_data(blob.get(), &length);
        result.assign(data, length);
    }
    return result;
}

// Gives each glyph the character it stands for, with 0 where there is none. The set is walked in
// ascending order and the first match stays, so a glyph shared by U+0020 and U+00A0 maps to
// U+0020.
std::vector<char32_t> PdfFontFace::reverseCharacterMap() const
{
    std::vector<char32_t> map(m_advances.size(), 0);
    hb_set_t *unicodes = hb_set_create();
    hb_face_collect_unicodes(m_face, unicodes);
    // This value makes hb_set_next() start at the smallest member.
    hb_codepoint_t codePoint = HB_SET_VALUE_INVALID;
    while (hb_set_next(unicodes, &codePoint)) {
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(m_font, codePoint, &glyph) && glyph < map.size()
            && map[glyph] == 0)
            map[glyph] = char32_t(codePoint);
    }
    hb_set_destroy(unicodes);
    return map;
}

} // namespace vexlin
