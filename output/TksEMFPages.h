#pragma once

#include "device/TPrinterOrientation.h"
#include "device/TksPrinterInfo.h"
#include "output/TksPageBytes.h"
#include "platform/MemoryStream.h"
#include "platform/TRect.h"

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TksPage;
class TksReportDocument;
class TksView;
class TksCanvas;
class TksPageSpill;

// One finished page: its paper and the views printed on it, kept as a compact byte stream (the
// object-stream version byte, then one record per view): plain while the engine fills it,
// packed once the next page begins (or spilled to a file past the store's budget). The live
// Page is re-created from the stream only when the page is hit-tested, searched or edited, and
// only for the time of a draw.
struct TksPreparedPage
{
    TksPreparedPage();
    ~TksPreparedPage();
    TksPreparedPage(const TksPreparedPage &) = delete;
    TksPreparedPage &operator=(const TksPreparedPage &) = delete;

    TRect ScreenRect; // the preview's layout, preview pixels; never saved
    std::uint16_t PaperSize = 0; // paper code; 256 = custom
    std::int32_t PageWidth = 0; // tenths of a mm (virtual printer) or points (real printer)
    std::int32_t PageHeight = 0;
    TPrinterOrientation Orientation = poPortrait;
    bool UseMargins = false; // drawn on the whole paper rather than the printable area
    TksPrinterInfo PrinterInfo; // geometry for the printer selected when it was filled
    bool Visible = false; // set by whoever draws, only while the page is to be drawn
    TksPageBytes Stream; // writers append to Stream.Writable(), readers take Stream.Read()
    std::unique_ptr<TksPage> Page; // live objects re-created from Stream; may be null
    bool PageIncomplete = false; // Page lacks views its stream holds: a view could not be read
};

// Called with every view of a page, in stored order, while the view exists.
using TksViewSink = std::function<void(TksView &view)>;

// The prepared report: the finished pages in order (index 0 is page 1), their drawing and hit
// tests, and the prepared-report file (".ksp"). Page indices are 0-based throughout.
class TksEMFPages
{
public:
    // pageMemoryBytes: packed pages kept in memory before the rest go to a temporary file.
    explicit TksEMFPages(TksReportDocument *report = nullptr,
                         std::int64_t pageMemoryBytes = DefaultPageMemoryBytes());
    ~TksEMFPages();
    TksEMFPages(const TksEMFPages &) = delete;
    TksEMFPages &operator=(const TksEMFPages &) = delete;

    TksReportDocument *Report() const { return FReport; }

    int Count() const { return static_cast<int>(FEntries.size()); }

    // An index out of range throws the list error.
    TksPreparedPage &Entries(int index) const;

    // A new page with the paper of templatePage and a stream holding only the version byte; an
    // index at or past Count appends, and packs the page before it, which is complete by then
    // (a page written to again is unpacked for the time it is written).
    TksPreparedPage &Insert(int index, const TksPage &templatePage);
    // Appends, then raises the begin-page event of ksCurrentReport (and ksRootReport) with
    // ksPageNumber.
    TksPreparedPage &Add(const TksPage &templatePage);
    void Delete(int index);
    void Clear();

    // Re-creates Page from Stream. False when a view could not be read: the views read so far
    // stay on the page and a message says so.
    bool LoadPageObjects(int index);
    // Rewrites Stream from Page at the current version; Page must exist.
    void StorePageObjects(int index);
    // Every page rewritten at the current version. A page whose stream cannot be read whole
    // keeps its stream as it is, so nothing it holds is lost.
    void RestreamAll();

    // Draws page index scaled into destRect. Nothing unless the page is Visible. Views are
    // re-created for the draw and freed after it unless the page was already live.
    // viewDrawn, when given, sees every view of the page after it is drawn (a PDF writer adds
    // its links), while the page's views still exist.
    void Draw(int index, TksCanvas &canvas, const TRect &destRect,
              const std::function<void(TksView &)> &viewDrawn = {});
    // One view of a page that Draw lays out with the scales kx, ky (device pixels per report
    // pixel) into destRect; skipped when it lies beyond any device or, unless printing, outside
    // the canvas's clip.
    static void DrawView(TksView &view, TksCanvas &canvas, double kx, double ky,
                         const TRect &destRect, bool printing);
    // point is in report pixels relative to the page. True when the report handled the click;
    // info is then the clicked view's URLInfo.
    bool ClickAt(int index, QPoint point, std::string &info);
    // The first view under point, or nullptr; a memo sets cursor to its own.
    TksView *ObjectAt(int index, QPoint point, int &cursor);
    void ClearFoundMarks();

    // Hands every view of the page to the current report's export filter (ExportView).
    void ExportPage(int index);
    // Reads every view of the page from its stream into a temporary object for the sink. The
    // live Page is neither used nor changed.
    void ExportPage(int index, const TksViewSink &sink);

    // The prepared-report layout. Loading checks every count, offset and length against the
    // data and throws the load error on the first fault, leaving the store as it was.
    void SaveToStream(vexlin::MemoryStream &stream) const;
    void LoadFromStream(vexlin::MemoryStream &stream);
    // Through a temporary file and a rename: a failed save leaves the old file intact.
    void SaveToFile(const std::string &fileName) const;
    void LoadFromFile(const std::string &fileName);

    // Exchanges the pages of two stores (with the file their packed pages may lie in); the
    // owners stay.
    void SwapPages(TksEMFPages &other) noexcept;

    // What the pages hold in memory, plain and packed.
    std::int64_t MemoryBytes() const;

    // The setting VEXLIN_PAGE_MEMORY_MB, in bytes.
    static std::int64_t DefaultPageMemoryBytes();

    // The object-stream version of the pages this engine writes.
    static constexpr std::uint8_t kStreamVersion = 31;

private:
    TksPreparedPage *Find(int index) const; // nullptr when out of range
    void Seal(TksPreparedPage &entry);

    TksReportDocument *FReport; // not owned: the owning report; may be null
    std::vector<std::unique_ptr<TksPreparedPage>> FEntries;
    // Pages sealed by this store keep pointing at its spill: the two move together.
    std::unique_ptr<TksPageSpill> FSpill;
};
