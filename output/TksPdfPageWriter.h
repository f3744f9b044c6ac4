#pragma once

#include "pdf/PdfOutline.h"
#include "pdf/PdfPage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class TksCanvas;
class TksEMFPages;
class TksPdfCanvas;
class TksOutlineView;
class TksView;

namespace vexlin {
class PdfContent;
class PdfDeflater;
class PdfDocument;
class PdfFontRegistry;
class PdfPagePipeline;
} // namespace vexlin

namespace TksPageOutput {
class TksSheetPainter;
} // namespace TksPageOutput

// Writes prepared pages into a PDF document of our own making: each page on a sheet of its own
// paper size, every view drawn as on paper; texts stay text (selectable, searchable) in
// embedded font subsets. A document is written whole (Write, WriteFile) or built a page at a
// time from views handed over one by one (StartDocument ... FinishDocument), as an export filter
// receives them. Pages are deflated on every core while the next ones are drawn, and written in
// order; the same pages give the same bytes whatever the number of threads.
//
// Besides the pages a document may carry, for the report's features to fill in:
// - outline entries (AddOutline): bookmarks nested by level, each pointing at a page and a
//   position on it, added at any time before the document is finished;
// - links (AddLink): areas of the page being drawn that go to a place in the document or to a
//   URI;
// - transparency: PageContent() of the page being drawn takes PdfContent::setOpacity, so a
//   watermark drawn through PageCanvas() can be see-through.
// Positions of outline entries and links are points from the page's top-left corner.
class TksPdfPageWriter
{
public:
    // Called after each page is written with the number of pages written so far; it may raise
    // to stop the writing.
    using TPageWritten = std::function<void(int pagesWritten)>;

    explicit TksPdfPageWriter(TksEMFPages &pages);
    ~TksPdfPageWriter();
    TksPdfPageWriter(const TksPdfPageWriter &) = delete;
    TksPdfPageWriter &operator=(const TksPdfPageWriter &) = delete;

    void SetTitle(const std::string &title) { FTitle = title; }

    void SetResolution(int dotsPerInch) { FResolutionDpi = dotsPerInch; }

    void SetPageWritten(TPageWritten handler) { FPageWritten = std::move(handler); }

    // The document's creation time in seconds since 1970 (UTC). Without one the document has
    // no creation date, so that the same pages give the same bytes whenever they are written.
    void SetCreationTime(std::int64_t secondsSince1970) { FCreationTime = secondsSince1970; }

    // The threads pages are deflated on; 0 (the default) is every core.
    void SetThreads(int threads) { FThreads = threads; }

    // The pages with these 0-based indices, in the order given. No page is an error: a PDF
    // document has at least one page.
    void Write(QIODevice &device, const std::vector<int> &indices);
    // The same into a file, through a temporary file renamed into place only when the whole
    // document is written, so a failure leaves an existing file untouched.
    void WriteFile(const std::string &fileName, const std::vector<int> &indices);

    // The document is written to device, which must stay open until FinishDocument.
    void StartDocument(QIODevice &device);
    // A new sheet with the paper of page index, blank until views are drawn on it.
    void StartPage(int index);
    // Draws a view of the page started last, over what is drawn already.
    void DrawView(TksView &view);
    void FinishPage();
    // Ends the document; without a page that is an error.
    void FinishDocument();
    // Drops a document not finished; what was written of it stays on the device, which must
    // still be open; the writer's owner calls it before the device goes.
    void CloseDocument();

    // The report's pages the document holds, in order (0-based indices), so that a view's link
    // to page N ("@N") goes to that page's place in the document; a link to a page the
    // document leaves out goes nowhere. Without a call the document holds every page.
    void SetDocumentPages(const std::vector<int> &indices);

    // An outline entry of the document being written; its page is a 0-based index of the
    // document's pages (the pages in the order written).
    void AddOutline(vexlin::PdfOutlineEntry entry);
    // A link area on the page being drawn (between StartPage and FinishPage).
    void AddLink(vexlin::PdfLink link);
    // The canvas and the content stream of the page being drawn, for what is drawn beside the
    // views (a watermark); nullptr outside StartPage ... FinishPage.
    TksCanvas *PageCanvas();
    vexlin::PdfContent *PageContent();

private:
    void Deliver(vexlin::PdfPage page);
    // The link of a view of the page being drawn ("@N", http(s), mailto) as a link area, or
    // the view, an outline mark, as an outline entry.
    void AddViewLink(const TksView &view);
    void AddOutlineMark(const TksOutlineView &mark);

    TksEMFPages &FPages; // not owned
    std::string FTitle;
    int FResolutionDpi = 600;
    int FThreads = 0;
    std::optional<std::int64_t> FCreationTime;
    TPageWritten FPageWritten;

    // The document being built; the pipeline goes first (its workers may still hold pages),
    // then the sheet, the canvas and the document.
    std::unique_ptr<vexlin::PdfFontRegistry> FFonts;
    std::unique_ptr<vexlin::PdfDeflater> FDeflater; // the pictures of the drawing thread
    std::unique_ptr<vexlin::PdfDocument> FDocument;
    std::unique_ptr<TksPdfCanvas> FCanvas;
    std::unique_ptr<vexlin::PdfPageBuilder> FPage;
    std::unique_ptr<TksPageOutput::TksSheetPainter> FSheet;
    std::vector<std::unique_ptr<vexlin::PdfDeflater>> FWorkerDeflaters;
    std::unique_ptr<vexlin::PdfPagePipeline> FPipeline;
    int FWritten = 0;
    int FPageIndex = -1; // the report page being drawn
    int FStartedPages = 0; // pages of the document started so far
    std::map<int, int> FDocumentPageOf; // report page index to document page index
};
