#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class QPainter;
class QPdfWriter;
class TksEMFPages;
class TksPainterCanvas;
class TksView;

namespace TksPageOutput {
class TksSheetPainter;
} // namespace TksPageOutput

// Writes prepared pages into a PDF document: each page on a sheet of its own paper size, every
// view drawn as on paper; texts stay text (selectable, searchable), with their fonts embedded.
// A document is written whole (Write, WriteFile) or built a page at a time from views handed
// over one by one (StartDocument ... FinishDocument), as an export filter receives them.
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

    // The document's creation time in seconds since 1970 (UTC) instead of the present, so the
    // same pages give the same bytes; it is written into the finished document when the device
    // can be read back and rewritten (a file), and ignored otherwise.
    void SetCreationTime(std::int64_t secondsSince1970) { FCreationTime = secondsSince1970; }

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
    // Drops a document not finished, writing what its painter still holds to the device, which
    // must still be open; the writer's owner calls it before the device goes.
    void CloseDocument();

private:
    TksEMFPages &FPages; // not owned
    std::string FTitle;
    int FResolutionDpi = 600;
    TPageWritten FPageWritten;
    std::optional<std::int64_t> FCreationTime;

    // The document being built; destroyed sheet first, then canvas, painter and writer.
    QIODevice *FDevice = nullptr; // not owned
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
    // Draws every whole page of the document, keeping the fonts it has used from page to page.
    std::unique_ptr<TksPainterCanvas> FCanvas;
    std::unique_ptr<TksPageOutput::TksSheetPainter> FSheet;
    int FWritten = 0;
};
