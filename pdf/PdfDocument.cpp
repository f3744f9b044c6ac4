/*
 * Turns finished pages into numbered PDF objects and writes them in an order that lets references
 * point forward: a number is reserved first, and its body may follow much later. addPage() writes
 * a page's images, opacity states, content and page object at once, but only collects its glyph
 * use and links. finish() writes what depends on the whole document: the fonts, links, outline,
 * page tree, catalog and trailer. Fonts, images and opacity states are looked up before they are
 * made, so pages share their objects. One object is open at a time, so whatever writes objects of
 * its own has to run before beginObject() or after endObject().
 */
#include "pdf/PdfDocument.h"

#include "pdf/PdfDeflater.h"
#include "pdf/PdfFontFace.h"
#include "pdf/PdfImage.h"
#include "pdf/internal/PdfFontWriter.h"
#include "pdf/internal/PdfFormat.h"
#include "pdf/internal/PdfObjectWriter.h"
#include "platform/Exception.h"
#include "resources/vx_const_pdf.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <algorithm>

namespace vexlin {

namespace {

using namespace pdf_format;

// The second number is the generation, which is 0 throughout: object 12 is referred to as "12 0
// R".
void AppendReference(std::string &out, int object)
{
    appendInt(out, object);
    out.append(" 0 R");
}

// A space becomes %20 and the two UTF-8 bytes of "é" become %C3%A9. A percent sign passes
// unchanged, so a URI that is already encoded is not encoded twice.
void AppendUtf8Literal(std::string &out, const std::string &text)
{
    // URIs are seven-bit; anything else is written percent-encoded, as a URI would carry it.
    std::string uri;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 15]);
        } else {
            uri.push_back(c);
        }
    }
    appendLiteral(out, uri);
}

// Converted to UTC first, so that the closing Z is true: 14:30 at two hours ahead of UTC ends in
// 123000Z.
std::string DateText(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toStdString();
}

} // namespace

// These numbers are taken before any page comes because each page names the page tree as its
// parent. The bodies follow in finish().
PdfDocument::PdfDocument(QIODevice &device, Info info)
    : m_writer(std::make_unique<pdf_internal::PdfObjectWriter>(device))
    , m_deflater(std::make_unique<PdfDeflater>())
    , m_info(std::move(info))
{
    m_catalog = m_writer->reserve();
    m_pageTree = m_writer->reserve();
    m_infoObject = m_writer->reserve();
}

PdfDocument::~PdfDocument() = default;

// Faces are told apart by address, so the same font loaded into two face objects gives two fonts
// in the file. Only the number is settled here, for the page to refer to; each page adds its
// glyphs to the writer, and the font itself waits for finish(), when the set is complete.
int PdfDocument::fontObject(const PdfPageFont &font)
{
    auto found = m_fontIndex.find(font.face.get());
    if (found == m_fontIndex.end()) {
        m_fonts.push_back(
            std::make_unique<pdf_internal::PdfFontWriter>(font.face, m_writer->reserve()));
        found = m_fontIndex.emplace(font.face.get(), m_fonts.size() - 1).first;
    }
    pdf_internal::PdfFontWriter &writer = *m_fonts[found->second];
    for (const PdfGlyphUse &use : font.glyphs)
        writer.useGlyph(use.glyph, use.text);
    return writer.fontObject();
}

// The soft mask is an image too and is written first by the same method, so that its number is
// known when the entries are put together. It does not pass through imageObject(), so a mask
// shared by two different images is written with each of them.
int PdfDocument::writeImage(const PdfImage &image)
{
    const int softMask = image.softMask() ? writeImage(*image.softMask()) : 0;
    std::string entries = "/Type/XObject/Subtype/Image/Width ";
    appendInt(entries, image.width());
    entries.append("/Height ");
    appendInt(entries, image.height());
    entries.append("/BitsPerComponent 8/ColorSpace");
    switch (image.colorSpace()) {
    case PdfImage::ColorSpace::Gray:
        entries.append("/DeviceGray");
        break;
    case PdfImage::ColorSpace::Rgb:
        entries.append("/DeviceRGB");
        break;
    case PdfImage::ColorSpace::Cmyk:
        entries.append("/DeviceCMYK");
        break;
    }
    // One pair for each of four components, as CMYK has: with "1 0" a sample of 255 decodes to 0
    // and a sample of 0 to 1.
    if (image.inverted())
        entries.append("/Decode[1 0 1 0 1 0 1 0]");
    switch (image.filter()) {
    case PdfImage::Filter::Dct:
        entries.append("/Filter/DCTDecode");
        break;
    case PdfImage::Filter::Flate:
        entries.append("/Filter/FlateDecode");
        break;
    }
    // 0 can stand for "no mask" because PDF keeps object number 0 for the list of free objects.
    if (softMask) {
        entries.append("/SMask ");
        AppendReference(entries, softMask);
    }
    const int object = m_writer->reserve();
    // The data go out as the image holds them, already encoded for the filter named above; nothing
    // is compressed here.
    m_writer->writeStream(object, entries, image.data());
    return object;
}

// The digest only narrows the search. Different images may share one, hence the multimap and the
// comparison by sameAs(), which is skipped when both pointers are the same. The entry keeps the
// image alive, since later images may have to be compared with it.
int PdfDocument::imageObject(const std::shared_ptr<const PdfImage> &image)
{
    const auto [first, last] = m_images.equal_range(image->digest());
    for (auto it = first; it != last; ++it) {
        if (it->second.image == image || it->second.image->sameAs(*image))
            return it->second.object;
    }
    const int object = writeImage(*image);
    m_images.emplace(image->digest(), ImageEntry {image, object});
    return object;
}

int PdfDocument::graphicsStateObject(const PdfOpacity &opacity)
{
    // A plain search in order of first use; a document is given one object per distinct pair of
    // opacities.
    for (const auto &[known, object] : m_graphicsStates) {
        if (known == opacity)
            return object;
    }
    const int object = m_writer->reserve();
    std::string &out = m_writer->beginObject(object);
    out.append("<</Type/ExtGState/ca ");
    // Opacity is held in whole thousandths, so three decimals lose nothing: 375 is written as
    // 0.375.
    appendNumber(out, opacity.fillThousandths / 1000.0, 3);
    out.append("/CA ");
    appendNumber(out, opacity.strokeThousandths / 1000.0, 3);
    out.append(">>");
    m_writer->endObject();
    m_graphicsStates.emplace_back(opacity, object);
    return object;
}

// Fills a string of the caller's and not the writer's buffer, because imageObject() and
// graphicsStateObject() may write whole objects on the way. Kinds of resources the page does not
// use are left out.
void PdfDocument::appendResources(std::string &out, const PdfPage &page)
{
    const PdfPageResources &resources = page.resources;
    out.append("/Resources<<");
    if (!resources.fonts().empty()) {
        out.append("/Font<<");
        // Names count from 1 while indices count from 0: the font at index 0 is /F1. The page's
        // content stream has to use the same names, as do /I for images and /G for graphics states
        // below.
        for (std::size_t i = 0; i < resources.fonts().size(); ++i) {
            out.append("/F");
            appendInt(out, std::int64_t(i) + 1);
            out.push_back(' ');
            AppendReference(out, fontObject(resources.fonts()[i]));
        }
        out.append(">>");
    }
    if (!resources.images().empty()) {
        out.append("/XObject<<");
        for (std::size_t i = 0; i < resources.images().size(); ++i) {
            out.append("/I");
            appendInt(out, std::int64_t(i) + 1);
            out.push_back(' ');
            AppendReference(out, imageObject(resources.images()[i]));
        }
        out.append(">>");
    }
    if (!resources.graphicsStates().empty()) {
        out.append("/ExtGState<<");
        for (std::size_t i = 0; i < resources.graphicsStates().size(); ++i) {
            out.append("/G");
            appendInt(out, std::int64_t(i) + 1);
            out.push_back(' ');
            AppendReference(out, graphicsStateObject(resources.graphicsStates()[i]));
        }
        out.append(">>");
    }
    out.append(">>");
}

void PdfDocument::addPage(PdfPage page)
{
    // The resources first: the images they write must not fall inside the page's object.
    std::string resources;
    appendResources(resources, page);
    const int content = m_writer->reserve();
    // The content arrives already deflated, so it is written as it is and only the filter is
    // named.
    m_writer->writeStream(content, "/Filter/FlateDecode", page.content);

    PageEntry entry;
    entry.object = m_writer->reserve();
    entry.heightPt = page.sizePt.height();
    // Only the number of the link array is fixed now, for /Annots below. The links themselves are
    // kept until finish(), because they may point at pages not added yet.
    if (!page.links.empty()) {
        entry.annotations = m_writer->reserve();
        entry.links = std::move(page.links);
    }
    std::string &out = m_writer->beginObject(entry.object);
    out.append("<</Type/Page/Parent ");
    AppendReference(out, m_pageTree);
    out.append("/MediaBox[0 0 ");
    appendNumber(out, page.sizePt.width(), 2);
    out.push_back(' ');
    appendNumber(out, page.sizePt.height(), 2);
    out.push_back(']');
    out.append(resources);
    out.append("/Contents ");
    AppendReference(out, content);
    if (entry.annotations) {
        out.append("/Annots ");
        AppendReference(out, entry.annotations);
    }
    out.append(">>");
    m_writer->endObject();
    m_pages.push_back(std::move(entry));
}

void PdfDocument::addOutline(PdfOutlineEntry entry)
{
    m_outline.push_back(std::move(entry));
}

// Needs at least one page, which finish() makes sure of; a page number out of range leads to the
// first page. PDF measures upwards from the bottom, so a position 100 points below the top of an
// 842 point page is written as 742. The null leaves the viewer's zoom as it is.
void PdfDocument::appendDestination(std::string &out, int page, double topPt) const
{
    if (page < 0 || page >= pageCount())
        page = 0;
    out.push_back('[');
    AppendReference(out, m_pages[std::size_t(page)].object);
    out.append("/XYZ 0 ");
    appendNumber(out, m_pages[std::size_t(page)].heightPt - topPt, 2);
    out.append(" null]");
}

// Called only for pages whose array number was reserved, which means they have at least one link.
// Each annotation is an object of its own, written before the array that lists them.
void PdfDocument::writeLinks(const PageEntry &page)
{
    std::vector<int> objects;
    for (const PdfLink &link : page.links) {
        objects.push_back(m_writer->reserve());
        std::string &out = m_writer->beginObject(objects.back());
        out.append("<</Type/Annot/Subtype/Link/Border[0 0 0]/Rect[");
        const QRectF &area = link.areaPt;
        // The order is left, bottom, right, top, with y turned upwards. On an 842 point page, an
        // area from 100 to 120 points below the top gives 722 and 742.
        for (const double value : {area.left(), page.heightPt - area.bottom(), area.right(),
                                   page.heightPt - area.top()}) {
            appendNumber(out, value, 2);
            out.push_back(' ');
        }
        // Replaces the space after the last number.
        out.back() = ']';
        // A URI takes precedence: the target page is looked at only when there is none.
        if (!link.uri.empty()) {
            out.append("/A<</S/URI/URI");
            AppendUtf8Literal(out, link.uri);
            out.append(">>");
        } else {
            out.append("/Dest");
            appendDestination(out, link.targetPage, link.targetTopPt);
        }
        out.append(">>");
        m_writer->endObject();
    }
    std::string &array = m_writer->beginObject(page.annotations);
    array.push_back('[');
    for (const int object : objects) {
        AppendReference(array, object);
        array.push_back(' ');
    }
    // Replaces the last space; with no links it would overwrite the opening bracket instead.
    array.back() = ']';
    m_writer->endObject();
}

// Returns the number of the outline's root, or nothing if there are no entries, in which case the
// catalog does not mention an outline.
std::optional<int> PdfDocument::writeOutline()
{
    if (m_outline.empty())
        return std::nullopt;
    // For each entry the index of the entry it stands under; a negative value means the top level.
    const std::vector<int> parents = PdfOutlineParents(m_outline);
    const std::size_t count = m_outline.size();
    const int root = m_writer->reserve();
    std::vector<int> objects(count);
    // All numbers are reserved before any entry is written, because an entry refers to its next
    // sibling and its children, which come later.
    for (int &object : objects)
        object = m_writer->reserve();
    std::vector<std::vector<std::size_t>> children(count + 1); // the last: the root's
    std::vector<std::size_t> position(count); // each entry's place among its siblings
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<std::size_t> &siblings =
            children[parents[i] < 0 ? count : std::size_t(parents[i])];
        position[i] = siblings.size();
        siblings.push_back(i);
    }
    // Every entry open: the count is all descendants.
    std::vector<int> descendants(count + 1, 0);
    // Runs backwards so that an entry's sum is complete before it is added to its parent, which
    // stands earlier in the list. For A with child B, which has child C: C gets 0, B gets 1, A
    // gets 1 from B plus its own child, 2. The root receives 2 here and its one direct child after
    // the loop, 3 in all.
    for (std::size_t i = count; i-- > 0;) {
        descendants[i] += int(children[i].size());
        const std::size_t parent = parents[i] < 0 ? count : std::size_t(parents[i]);
        descendants[parent] += descendants[i];
    }
    descendants[count] += int(children[count].size());
    // Shared by the root and the entries. A node without children gets none of these keys; a
    // positive count tells the viewer to show the node open.
    const auto appendFamily = [&](std::string &out, std::size_t node) {
        const std::vector<std::size_t> &kids = children[node];
        if (kids.empty())
            return;
        out.append("/First ");
        AppendReference(out, objects[kids.front()]);
        out.append("/Last ");
        AppendReference(out, objects[kids.back()]);
        out.append("/Count ");
        appendInt(out, descendants[node]);
    };
    std::string &top = m_writer->beginObject(root);
    top.append("<</Type/Outlines");
    appendFamily(top, count);
    top.append(">>");
    m_writer->endObject();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t parent = parents[i] < 0 ? count : std::size_t(parents[i]);
        const std::vector<std::size_t> &siblings = children[parent];
        std::string &out = m_writer->beginObject(objects[i]);
        out.append("<</Title");
        appendTextString(out, m_outline[i].title);
        out.append("/Parent ");
        AppendReference(out, parents[i] < 0 ? root : objects[std::size_t(parents[i])]);
        // The first sibling has no /Prev and the last no /Next; the position among siblings
        // decides, not the index in the list, since descendants stand between them.
        if (position[i] > 0) {
            out.append("/Prev ");
            AppendReference(out, objects[siblings[position[i] - 1]]);
        }
        if (position[i] + 1 < siblings.size()) {
            out.append("/Next ");
            AppendReference(out, objects[siblings[position[i] + 1]]);
        }
        appendFamily(out, i);
        out.append("/Dest");
        appendDestination(out, m_outline[i].page, m_outline[i].topPt);
        out.append(">>");
        m_writer->endObject();
    }
    return root;
}

// Written even when every field is empty, because the trailer refers to this object in any case.
void PdfDocument::writeInfo()
{
    std::string &out = m_writer->beginObject(m_infoObject);
    out.append("<<");
    if (!m_info.title.isEmpty()) {
        out.append("/Title");
        appendTextString(out, m_info.title);
    }
    if (!m_info.creator.isEmpty()) {
        out.append("/Creator");
        appendTextString(out, m_info.creator);
    }
    if (!m_info.producer.isEmpty()) {
        out.append("/Producer");
        appendTextString(out, m_info.producer);
    }
    if (m_info.creationDate && m_info.creationDate->isValid()) {
        out.append("/CreationDate");
        appendLiteral(out, DateText(*m_info.creationDate));
    }
    out.append(">>");
    m_writer->endObject();
}

// A second call does nothing. The check for pages comes before the flag is set, so a call that
// failed for want of pages can be repeated once there are some.
void PdfDocument::finish()
{
    if (m_finished)
        return;
    if (m_pages.empty())
        throw Exception(vx_const::sPdfNoPages);
    m_finished = true;
    // Every page has reported its glyphs by now, so each font can be cut down to the final set.
    for (const std::unique_ptr<pdf_internal::PdfFontWriter> &font : m_fonts)
        font->write(*m_writer, *m_deflater);
    // Links and outline wait until here because a destination needs the object number and height
    // of its page, which may have been added after the link.
    for (const PageEntry &page : m_pages) {
        if (page.annotations)
            writeLinks(page);
    }
    const std::optional<int> outline = writeOutline();

    std::string &tree = m_writer->beginObject(m_pageTree);
    tree.append("<</Type/Pages/Count ");
    appendInt(tree, pageCount());
    tree.append("/Kids[");
    for (const PageEntry &page : m_pages) {
        AppendReference(tree, page.object);
        tree.push_back(' ');
    }
    // The page list is not empty here, so the last character is the space after the last
    // reference.
    tree.back() = ']';
    tree.append(">>");
    m_writer->endObject();

    std::string &catalog = m_writer->beginObject(m_catalog);
    catalog.append("<</Type/Catalog/Pages ");
    AppendReference(catalog, m_pageTree);
    if (outline) {
        catalog.append("/Outlines ");
        AppendReference(catalog, *outline);
        // Asks the viewer to open with the outline panel showing.
        catalog.append("/PageMode/UseOutlines");
    }
    catalog.append(">>");
    m_writer->endObject();
    writeInfo();

    // The callback supplies the trailer's entries. It runs inside the writer's finish() because
    // the identifier is made from the cross-reference table, which is complete only when the last
    // object has been written.
    m_writer->finish([this](std::string_view crossReference) {
        // The identifier comes from the document itself: the same document, the same
        // identifier; the table of offsets changes with every object's length.
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(QByteArrayView(crossReference.data(), qsizetype(crossReference.size())));
        hash.addData(m_info.title.toUtf8());
        const QByteArray digest = hash.result();
        std::string entries = "/Root ";
        AppendReference(entries, m_catalog);
        entries.append("/Info ");
        AppendReference(entries, m_infoObject);
        entries.append("/ID[");
        // The same digest stands twice: the first string names the document and the second its
        // revision, and a newly written file has just one.
        const std::string_view id(digest.constData(), std::size_t(digest.size()));
        appendHex(entries, id);
        appendHex(entries, id);
        entries.push_back(']');
        return entries;
    });
}

} // namespace vexlin
