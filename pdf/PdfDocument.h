#pragma once

#include "pdf/PdfOutline.h"
#include "pdf/PdfPage.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace vexlin {

class PdfDeflater;
class PdfFontFace;
class PdfImage;

namespace pdf_internal {
class PdfFontWriter;
class PdfObjectWriter;
} // namespace pdf_internal

// A PDF document written as its pages come: each page's objects go to the device when the page
// is added, the fonts (subset to the glyphs the pages showed), the outline, the link
// annotations, the page tree and the cross-reference table when the document is finished.
//
// How a document is made:
//   PdfDocument document(device, info);
//   for each page, on any thread:  PdfPageBuilder builder(sizePt, dotsPerInch);
//                                  draw into builder.content(), name fonts and images through
//                                  builder.resources(), add links with builder.addLink();
//                                  PdfPage page = builder.finish(deflater);
//   in page order, on one thread:  document.addPage(std::move(page));
//   at any time before the end:    document.addOutline({level, title, page, topPt});
//   at the end:                    document.finish();
//
// Outline entries nest by level and point at a page and a position on it; links go to a page
// and position or to a URI; fill and stroke opacity is a state of the content stream
// (PdfContent::setOpacity), written as one graphics state object per distinct value.
//
// The bytes depend on nothing but what is given: the same pages, outline and information give
// the same file on any machine, with any number of threads building the pages. There is no
// creation date unless one is given.
class PdfDocument
{
public:
    struct Info
    {
        QString title;
        QString creator;
        QString producer;
        std::optional<QDateTime> creationDate;
    };

    PdfDocument(QIODevice &device, Info info);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    // Writes the page's objects and the images it is the first to show.
    void addPage(PdfPage page);
    void addOutline(PdfOutlineEntry entry);

    int pageCount() const { return int(m_pages.size()); }

    // Writes the rest and the file's end. A document of no pages is an error.
    void finish();

private:
    struct PageEntry
    {
        int object = 0;
        double heightPt = 0;
        int annotations = 0; // the object of the page's link array; 0: no links
        std::vector<PdfLink> links;
    };

    struct ImageEntry
    {
        std::shared_ptr<const PdfImage> image;
        int object = 0;
    };

    int fontObject(const PdfPageFont &font);
    int imageObject(const std::shared_ptr<const PdfImage> &image);
    int writeImage(const PdfImage &image);
    int graphicsStateObject(const PdfOpacity &opacity);
    void appendResources(std::string &out, const PdfPage &page);
    void appendDestination(std::string &out, int page, double topPt) const;
    void writeLinks(const PageEntry &page);
    std::optional<int> writeOutline();
    void writeInfo();

    std::unique_ptr<pdf_internal::PdfObjectWriter> m_writer;
    std::unique_ptr<PdfDeflater> m_deflater; // for the fonts and maps the document writes
    Info m_info;
    int m_catalog = 0;
    int m_pageTree = 0;
    int m_infoObject = 0;
    std::vector<PageEntry> m_pages;
    std::vector<std::unique_ptr<pdf_internal::PdfFontWriter>> m_fonts; // in order of first use
    std::unordered_map<const PdfFontFace *, std::size_t> m_fontIndex;
    std::unordered_multimap<std::uint64_t, ImageEntry> m_images; // by digest
    std::vector<std::pair<PdfOpacity, int>> m_graphicsStates;
    std::vector<PdfOutlineEntry> m_outline;
    bool m_finished = false;
};

} // namespace vexlin
