/*
 * Keeps the finished pages of a report as byte streams and turns them back into views to draw,
 * hit-test, export or rewrite them. A page stream is a version byte followed by view records;
 * ReadObjectRecord reads one record both for live pages and for export, and StorePageObjects
 * writes the same layout. The global ksVersion steers the record format, so it is set before any
 * record is read or written. Pages are sealed into the store's spill once complete. A loaded file
 * is built beside the current pages and swapped in at the end.
 */
#include "output/TksEMFPages.h"

#include "device/TksPrinter.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksView.h"
#include "output/TksCompressor.h"
#include "output/TksPageSpill.h"
#include "output/TksStagedFiles.h"
#include "output/internal/TksPreparedFile.h"
#include "platform/MessageText.h"
#include "platform/Rounding.h"
#include "platform/ScopeGuard.h"
#include "platform/StreamText.h"
#include "platform/TksCanvas.h"
#include "platform/UiServices.h"
#include "resources/vx_const_output.h"
#include "script/TksRunStateSaver.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Views are drawn when their rectangle grown by this many device pixels touches the clip.
constexpr int kVisibilityMarginPx = 10;
// Stream versions whose corrupt pages usually come from an old binary reader setting.
constexpr int kOldReaderVersionA = 25;
constexpr int kOldReaderVersionB = 28;
constexpr std::int32_t kPrintingStreamMode = 1;

// Device coordinates beyond this are no drawing at all: geometry read from a file may be
// anything, and neither a view's arithmetic nor a clip test must overflow on it.
constexpr qint64 kCoordinateLimit = qint64(1) << 29;

// The view's rectangle on the device, or nullopt when it lies beyond any device.
std::optional<TRect> DeviceRect(const TksView &view, double kx, double ky, const TRect &dest)
{
    // Taken as doubles, so that the sums with width and height below cannot overflow an integer.
    const double left = view.FPixelLeft;
    const double top = view.FPixelTop;
    // Each edge is rounded on its own rather than rounding a width, so views that share an edge in
    // the report share it on the device. With kx 1.5, a view at 1 of width 1 ends at 3 and its
    // neighbour at 2 starts at 3.
    const qint64 edges[] = {
        vexlin::RoundHalfEven(left * kx) + dest.Left,
        vexlin::RoundHalfEven(top * ky) + dest.Top,
        vexlin::RoundHalfEven((left + view.FPixelWidth) * kx) + dest.Left,
        vexlin::RoundHalfEven((top + view.FPixelHeight) * ky) + dest.Top,
    };
    // Checked before the narrowing to int. Edges within 2^29 leave room in 32 bits for a width (at
    // most 2^30) and for the visibility margin that DrawView adds.
    for (qint64 edge : edges) {
        if (edge < -kCoordinateLimit || edge > kCoordinateLimit)
            return std::nullopt;
    }
    return TRect {int(edges[0]), int(edges[1]), int(edges[2]), int(edges[3])};
}

std::string Format(const char *format, int value)
{
    return vexlin::formatMessage(format, {std::to_string(value)});
}

// What all compressed pages of one file may unpack to together.
constexpr qint64 kMaxUnpackedFileBytes = qint64(1) << 30;

// Asked for writing only. Loading goes by the file's own flag and by Packs(), so a file can be
// read while Enabled is false.
bool Compressing()
{
    return ksCompressor && ksCompressor->Enabled;
}

// Never returns: Unpack relies on this, as it would otherwise go on to hand out half-unpacked
// data.
[[noreturn]] void Damaged(const std::string &detail)
{
    throw EVexlinException(vexlin::formatMessage(vx_const::sPreparedFileDamaged, {detail}));
}

// A view's rectangle holds its left and top edges but not its right and bottom ones.
bool ViewContains(const TksView &view, QPoint point)
{
    // 64 bits keep left + width from overflowing. A view at 10 of width 5 holds 10 to 14, its
    // neighbour at 15 holds 15, and a view of zero width holds no point.
    const qint64 left = view.FPixelLeft;
    const qint64 top = view.FPixelTop;
    return point.x() >= left && point.x() < left + view.FPixelWidth && point.y() >= top
        && point.y() < top + view.FPixelHeight;
}

// nullptr when the object on the page is not a TksView; callers skip such objects.
TksView *ViewAt(TksPage &page, int index)
{
    return dynamic_cast<TksView *>(&page.Object(index));
}

// Reads one object record of a page stream: type code, add-in class name, the view's data.
// The view is made by `create`, which decides where it lives.
template <class Create> TksView *ReadObjectRecord(vexlin::MemoryStream &stream, Create &&create)
{
    // The caller must have consumed the version byte and put it in ksVersion, because the class
    // name is read by that version. Only add-ins carry a name, just as StorePageObjects writes it.
    const int typeCode = stream.readByte();
    std::string className;
    if (typeCode == gtAddIn)
        className = vexlin::readStreamString(stream, ksVersion);
    TksView *view = create(typeCode, className);
    // A code that makes no view leaves the length of its record unknown: nothing after it
    // can be found.
    if (!view)
        throw EVexlinException(Format(vx_const::sReportCorrupt, ksVersion));
    view->StreamMode = kPrintingStreamMode;
    view->LoadFromStream(stream);
    view->StreamMode = 0;
    return view;
}

// Reports and returns, so the caller decides what to keep. ksVersion must still be that of the
// damaged stream, as it picks the text and is shown in it.
void ShowCorruptPage()
{
    const bool oldReader = ksVersion == kOldReaderVersionA || ksVersion == kOldReaderVersionB;
    const char *text = oldReader ? vx_const::sReportCorruptOldVersion : vx_const::sReportCorrupt;
    vexlin::uiServices().messageBox(std::string(), Format(text, ksVersion),
                                    vexlin::MessageIcon::Critical);
}

// The page data of page pageNumber through the compressor; a fault names the page.
QByteArray Unpack(QByteArray &data, int pageNumber)
{
    // The caller's data is given up here and must not be used afterwards. ksCompressor must exist;
    // LoadFromStream checks that before its first call.
    vexlin::MemoryStream packed(std::move(data));
    vexlin::MemoryStream stream;
    try {
        ksCompressor->Decompress(packed, stream);
    } catch (const vexlin::Exception &error) {
        Damaged(vexlin::formatMessage(vx_const::sCompressedPageNumber,
                                      {std::to_string(pageNumber), error.what()}));
    }
    return stream.takeData();
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr to TksPage needs the complete
// class to delete it, and the header only declares it.
TksPreparedPage::TksPreparedPage() = default;

TksPreparedPage::~TksPreparedPage() = default;

TksEMFPages::TksEMFPages(TksReportDocument *report, std::int64_t pageMemoryBytes)
    : FReport(report)
    , FSpill(std::make_unique<TksPageSpill>(pageMemoryBytes))
{
}

std::int64_t TksEMFPages::DefaultPageMemoryBytes()
{
    return TksPageSpill::BudgetSetting();
}

void TksEMFPages::Seal(TksPreparedPage &entry)
{
    entry.Stream.Seal(*FSpill);
}

// Counts the streams only; the live view objects of a page are not included.
std::int64_t TksEMFPages::MemoryBytes() const
{
    std::int64_t bytes = 0;
    for (const auto &entry : FEntries)
        bytes += entry->Stream.MemoryBytes();
    return bytes;
}

TksEMFPages::~TksEMFPages()
{
    // Members are destroyed in reverse order, so FSpill would go before FEntries. Emptying the
    // pages first ensures that no sealed page outlives the spill it points at.
    Clear();
}

// The quiet lookup, for calls where a wrong index simply means nothing to do; Entries is the one
// that throws.
TksPreparedPage *TksEMFPages::Find(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FEntries[index].get();
}

TksPreparedPage &TksEMFPages::Entries(int index) const
{
    TksPreparedPage *entry = Find(index);
    if (!entry)
        throw vexlin::Exception(Format(vx_const::sListIndexError, index));
    return *entry;
}

TksPreparedPage &TksEMFPages::Insert(int index, const TksPage &templatePage)
{
    auto entry = std::make_unique<TksPreparedPage>();
    // Set together with the byte written below, so that records added to this page are in the
    // version its stream announces.
    ksVersion = kStreamVersion;
    entry->Stream.Writable().writeByte(kStreamVersion);
    entry->PaperSize = static_cast<std::uint16_t>(templatePage.PgSize);
    entry->PageWidth = templatePage.GetPixelWidth();
    entry->PageHeight = templatePage.GetPixelHeight();
    entry->Orientation = templatePage.Orientation;
    entry->UseMargins = templatePage.UseMargins;
    entry->PrinterInfo = templatePage.FPrinterInfo;
    // Taken before the move: the page itself stays where it is on the heap, so the reference holds
    // even when the vector grows.
    TksPreparedPage &result = *entry;
    // With three pages, index 1 inserts before the second one, while 3 and also -1 append.
    // Inserting in the middle seals nothing.
    if (index >= 0 && index < Count()) {
        FEntries.insert(FEntries.begin() + index, std::move(entry));
    } else {
        // The page before is complete now: it is packed. A writer that comes back to it (a
        // page printed onto the page before) unpacks it for the time it writes.
        if (!FEntries.empty())
            Seal(*FEntries.back());
        FEntries.push_back(std::move(entry));
    }
    return result;
}

TksPreparedPage &TksEMFPages::Add(const TksPage &templatePage)
{
    // The page is in the store before the events are raised, so a handler already finds it there.
    // When the current report is also the root report, the event is raised once.
    TksPreparedPage &entry = Insert(Count(), templatePage);
    if (ksCurrentReport)
        ksCurrentReport->DoBeginPage(ksPageNumber);
    if (ksRootReport && ksRootReport != ksCurrentReport)
        ksRootReport->DoBeginPage(ksPageNumber);
    return entry;
}

void TksEMFPages::Delete(int index)
{
    // Called for its range check alone: erasing at a bad index would be undefined.
    Entries(index);
    FEntries.erase(FEntries.begin() + index);
}

void TksEMFPages::Clear()
{
    // Frees the pages from the last to the first. The spill stays, so the store can be filled
    // again.
    while (!FEntries.empty())
        FEntries.pop_back();
}

bool TksEMFPages::LoadPageObjects(int index)
{
    TksPreparedPage &entry = Entries(index);
    // The old live objects go first, and with them any edits not written back by StorePageObjects.
    entry.Page.reset();
    auto page = std::make_unique<TksPageReport>();
    page->CreateWithPaper(entry.PaperSize, entry.PageWidth, entry.PageHeight, entry.Orientation);
    vexlin::MemoryStream stream = entry.Stream.Read();
    bool complete = true;
    // A stream without even a version byte gives an empty page that counts as complete.
    if (!stream.atEnd())
        ksVersion = stream.readByte();
    while (!stream.atEnd()) {
        try {
            TksView *view = ReadObjectRecord(stream, [&page](int code, const std::string &name) {
                return CreateObjectOnPage(code, name, *page);
            });
            // On a live prepared page Memo holds the printed text, so that editing it and
            // storing the page back (Memo1 := Memo) keeps what was printed.
            view->Memo = view->Memo1;
        } catch (const std::exception &) {
            // The loop ends here because records carry no length: after a failed one, the start of
            // the next cannot be found.
            ShowCorruptPage();
            complete = false;
            break;
        }
    }
    // Set even after a failed read, so callers may use Page without a null test. PageIncomplete
    // tells RestreamAll not to overwrite the fuller stream.
    entry.Page = std::move(page);
    entry.PageIncomplete = !complete;
    return complete;
}

void TksEMFPages::StorePageObjects(int index)
{
    TksPreparedPage &entry = Entries(index);
    // Debug builds stop here; release builds return and leave the stream as it is.
    Q_ASSERT_X(entry.Page, "TksEMFPages::StorePageObjects", "the page has no live objects");
    if (!entry.Page)
        return;
    TksPage &page = *entry.Page;

    // Stored views hold printed text: expanding their tags again would evaluate values that
    // merely contain a bracket.
    const vexlin::ScopedValue<TksTextExpander *> noExpansion(ksTextExpander, nullptr);

    // Written aside and assigned only at the end, so an exception from a view leaves the page's
    // old stream in place.
    vexlin::MemoryStream stream;
    ksVersion = kStreamVersion;
    stream.writeByte(kStreamVersion);
    for (int i = 0; i < page.ObjectCount(); ++i) {
        TksView *view = ViewAt(page, i);
        if (!view || view->IsNotOwned())
            continue;
        view->StreamMode = kPrintingStreamMode;
        stream.writeByte(view->Typ);
        if (view->Typ == gtAddIn)
            vexlin::writeStreamString(stream, view->ClassName());
        // The counterpart of the load, which copies Memo1 to Memo: edits made in Memo become the
        // stored printed text.
        view->Memo1 = view->Memo;
        view->SaveToStream(stream);
        view->StreamMode = 0;
    }
    entry.Stream.Assign(stream.takeData());
    // Every page but the one still being filled stays packed.
    if (&entry != FEntries.back().get())
        Seal(entry);
    // Stream and Page now agree, whatever was missing before. A caller that must keep unread views
    // has to test the flag before storing.
    entry.PageIncomplete = false;
    // Of the paper fields, only the orientation is taken back from the live page.
    entry.Orientation = page.Orientation;
}

void TksEMFPages::RestreamAll()
{
    for (int index = 0; index < Count(); ++index) {
        TksPreparedPage &entry = *FEntries[index];
        const bool wasLive = entry.Page != nullptr;
        // A live page is stored as it stands, edits included; reloading it would lose them. Other
        // pages are loaded first.
        const bool readWhole = wasLive ? !entry.PageIncomplete : LoadPageObjects(index);
        if (readWhole)
            StorePageObjects(index);
        // Pages loaded only for the rewrite are freed at once, also after a failed read, so at
        // most one of them is alive at a time.
        if (!wasLive)
            entry.Page.reset();
    }
}

void TksEMFPages::Draw(int index, TksCanvas &canvas, const TRect &destRect,
                       const std::function<void(TksView &)> &viewDrawn)
{
    TksPreparedPage *entry = Find(index);
    if (!entry)
        return;
    // All conditions must hold: drawing on a printer canvas while no job is running still counts
    // as screen drawing and keeps the clip test in DrawView.
    const bool printing = canvas.IsPrinterCanvas() && ksPrinter && ksPrinter->PlatformPrinter()
        && ksPrinter->PlatformPrinter()->isPrinting();
    // A view drawn makes itself current; the views of a page loaded here go with the draw.
    const TksRunStateSaver workingState(TksSavedState::Working);
    ksDocumentMode = 1;
    if (!entry->Visible)
        return;
    TksClipGuard savedClip(canvas);
    const bool loadedHere = entry->Page == nullptr;
    if (loadedHere)
        LoadPageObjects(index);

    // Views re-created for this draw only are freed with it, whatever happens while drawing.
    vexlin::ScopeGuard freeAfterDraw([entry] { entry->Page.reset(); });
    // A page that was live before the draw belongs to someone else's use and stays.
    if (!loadedHere)
        freeAfterDraw.dismiss();

    // These are the divisors of the scales, so a page without geometry draws nothing. The guard
    // above still frees views loaded for this call.
    if (entry->PrinterInfo.ScrPageWidth <= 0 || entry->PrinterInfo.ScrPageHeight <= 0)
        return;
    // Device pixels per report pixel: a destRect 1600 wide for a page of 800 gives kx = 2.0.
    const double kx = double(destRect.Width()) / entry->PrinterInfo.ScrPageWidth;
    const double ky = double(destRect.Height()) / entry->PrinterInfo.ScrPageHeight;
    // One pixel is kept free on each side: for a destRect from 0 to 800, drawing is confined to 1
    // to 799.
    canvas.IntersectClipRect(
        {destRect.Left + 1, destRect.Top + 1, destRect.Right - 1, destRect.Bottom - 1});
    TksPage &page = *entry->Page;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        if (TksView *view = ViewAt(page, i)) {
            // DrawView may skip a view that cannot be seen; viewDrawn is called for it all the
            // same.
            DrawView(*view, canvas, kx, ky, destRect, printing);
            if (viewDrawn)
                viewDrawn(*view);
        }
    }
}

void TksEMFPages::DrawView(TksView &view, TksCanvas &canvas, double kx, double ky,
                           const TRect &destRect, bool printing)
{
    const std::optional<TRect> device = DeviceRect(view, kx, ky, destRect);
    if (!device)
        return;
    if (!printing) {
        // The margin also gives a view whose edges round to the same pixel some area to test, 20
        // pixels across, so thin lines are not dropped.
        const TRect around {device->Left - kVisibilityMarginPx, device->Top - kVisibilityMarginPx,
                            device->Right + kVisibilityMarginPx,
                            device->Bottom + kVisibilityMarginPx};
        if (!canvas.RectVisible(around))
            return;
    }
    // The view receives scales and offsets, not the rectangle computed above, which serves only to
    // decide whether to draw. They must be set before Draw.
    view.FScaleX = kx;
    view.FScaleY = ky;
    view.FOffsetX = destRect.Left;
    view.FOffsetY = destRect.Top;
    view.FToPrinter = printing;
    view.Draw(canvas);
}

bool TksEMFPages::ClickAt(int index, QPoint point, std::string &info)
{
    TksPreparedPage *entry = Find(index);
    if (!entry)
        return false;
    // Cleared once the page is found; with an index out of range, info keeps what the caller had
    // in it.
    info.clear();
    // Unlike in Draw, the page stays live after the call, so further clicks need no new load.
    if (!entry->Page)
        LoadPageObjects(index);
    TksPage &page = *entry->Page;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        TksView *view = ViewAt(page, i);
        if (!view || !ViewContains(*view, point))
            continue;
        // The first view in stored order that holds the point decides. Views after it are not
        // asked, even when the report leaves the click unhandled or there is no report.
        const bool handled = FReport && FReport->ObjectClick(view);
        if (handled)
            info = view->URLInfo;
        return handled;
    }
    return false;
}

TksView *TksEMFPages::ObjectAt(int index, QPoint point, int &cursor)
{
    TksPreparedPage *entry = Find(index);
    if (!entry)
        return nullptr;
    if (!entry->Page)
        LoadPageObjects(index);
    TksPage &page = *entry->Page;
    for (int i = 0; i < page.ObjectCount(); ++i) {
        TksView *view = ViewAt(page, i);
        if (!view || !ViewContains(*view, point))
            continue;
        // Other views leave cursor at the caller's value. The handler below runs afterwards and so
        // is given the memo's cursor.
        if (auto *memo = dynamic_cast<TksCustomMemoView *>(view))
            cursor = memo->Cursor;
        if (FReport && FReport->OnMouseOverObject)
            FReport->OnMouseOverObject(view, cursor);
        return view;
    }
    return nullptr;
}

void TksEMFPages::ClearFoundMarks()
{
    for (const auto &entry : FEntries) {
        // Pages without live objects are passed over; nothing is loaded just to clear marks.
        if (!entry->Page)
            continue;
        for (int i = 0; i < entry->Page->ObjectCount(); ++i) {
            if (TksView *view = ViewAt(*entry->Page, i)) {
                view->FSearchHit = false;
                view->FSearchMatch.clear();
            }
        }
    }
}

void TksEMFPages::ExportPage(int index)
{
    ExportPage(index, [](TksView &view) { view.ExportView(); });
}

void TksEMFPages::ExportPage(int index, const TksViewSink &sink)
{
    // Works from the stream, so edits on a live page are exported only after StorePageObjects has
    // written them.
    TksPreparedPage &entry = Entries(index);
    vexlin::MemoryStream stream = entry.Stream.Read();
    if (stream.atEnd())
        return;
    // Each view is re-created for the sink and freed after it: none may stay current.
    const TksRunStateSaver workingState(TksSavedState::Working);
    ksVersion = stream.readByte();
    while (!stream.atEnd()) {
        // Owns one view per round, with no page behind it. The sink must not keep the reference
        // past its call.
        std::unique_ptr<TksView> owned;
        // A code that makes no view throws inside, so owned is set when the sink runs. Unlike
        // LoadPageObjects, a bad record is not reported here: the exception goes to the caller.
        ReadObjectRecord(stream, [&owned](int code, const std::string &name) {
            owned = CreateObjectOfType(code, name, nullptr);
            return owned.get();
        });
        sink(*owned);
    }
}

void TksEMFPages::SaveToStream(vexlin::MemoryStream &stream) const
{
    const bool compress = Compressing();
    stream.writeByte(compress ? 1 : 0);
    WritePreparedString(stream,
                        ksPrinter ? ksPrinter->SelectedPrinterName()
                                  : std::string(vx_const::sDefaultPrinter));
    stream.writeInt32(Count());
    for (const auto &entry : FEntries) {
        // Each record begins with the position of its own end, unknown until the data is written,
        // so a zero holds the place. The fixed fields take 16 bytes: a record at 100 with 500
        // bytes of page data ends at 616, and 616 is written at 100.
        const qint64 start = stream.position();
        stream.writeInt32(0);
        stream.writeWord(entry->PaperSize);
        stream.writeInt32(entry->PageWidth);
        stream.writeInt32(entry->PageHeight);
        stream.writeByte(static_cast<std::uint8_t>(entry->Orientation));
        stream.writeByte(entry->UseMargins ? 1 : 0);
        vexlin::MemoryStream source = entry->Stream.Read();
        if (compress) {
            vexlin::MemoryStream packed;
            ksCompressor->Compress(source, packed);
            stream.writeBytes(packed.data());
        } else {
            stream.writeBytes(source.bytes());
        }
        const qint64 end = stream.position();
        // Tested before the cast, since the end position is stored as a signed 32-bit number.
        if (end > std::numeric_limits<std::int32_t>::max())
            throw EVexlinException(vx_const::sPreparedFileTooLarge);
        stream.seek(start);
        stream.writeInt32(static_cast<std::int32_t>(end));
        // Back to the end, or the next record would overwrite this one's paper fields.
        stream.seekToEnd();
    }
}

void TksEMFPages::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksPreparedFileContents contents = ReadPreparedFileContents(stream);
    // Tests Packs() because the base compressor's Decompress does nothing and would yield empty
    // pages without an error.
    if (contents.Compressed && !(ksCompressor && ksCompressor->Packs()))
        Damaged(vx_const::sPreparedFileNoCompressor);
    // Pages are collected here, so a fault in a later one discards them all and leaves FEntries
    // untouched.
    std::vector<std::unique_ptr<TksPreparedPage>> entries;
    entries.reserve(contents.Pages.size());
    qint64 unpackedBytes = 0;
    for (TksPreparedFileRecord &record : contents.Pages) {
        auto entry = std::make_unique<TksPreparedPage>();
        entry->PaperSize = record.PaperSize;
        entry->PageWidth = record.PageWidth;
        entry->PageHeight = record.PageHeight;
        entry->Orientation = static_cast<TPrinterOrientation>(record.Orientation);
        entry->UseMargins = record.UseMargins;
        if (contents.Compressed) {
            // The entry is not in the list yet, so size + 1 is its 1-based page number for the
            // message.
            entry->Stream.Assign(Unpack(record.Data, int(entries.size()) + 1));
            // Each page is bounded by the compressor; many pages must not add up beyond reason.
            unpackedBytes += entry->Stream.Size();
            // Tested after each page, so loading stops at the first one that passes the total. The
            // shift turns 2^30 bytes into 1024 for the message.
            if (unpackedBytes > kMaxUnpackedFileBytes)
                Damaged(
                    Format(vx_const::sCompressedFileTooLarge, int(kMaxUnpackedFileBytes >> 20)));
        } else {
            entry->Stream.Assign(std::move(record.Data));
        }
        Seal(*entry);
        entries.push_back(std::move(entry));
    }
    // The file is sound: only now does it change the printer and the store.
    if (FReport)
        FReport->SelectPrinterByName(contents.PrinterName);
    for (const auto &entry : entries) {
        if (!ksPrinter)
            break;
        // Paper first, then geometry, because FillGeometry describes the printer with the paper it
        // has at that moment. Afterwards the printer is left with the last page's paper.
        ksPrinter->AdoptPaper(entry->PaperSize, entry->PageWidth, entry->PageHeight,
                              entry->Orientation);
        ksPrinter->FillGeometry(entry->PrinterInfo);
    }
    // The former pages are now in the local list and are freed when the function returns.
    FEntries.swap(entries);
}

void TksEMFPages::SaveToFile(const std::string &fileName) const
{
    // The whole file is built in memory first, so a failure there, such as a report too large,
    // comes before any file is staged.
    vexlin::MemoryStream stream;
    SaveToStream(stream);
    // Staged beside the file (through a link, into a device) as every output is.
    try {
        TksOutputFiles::TksStagedFiles files;
        QIODevice &file = files.Stage(QString::fromStdString(fileName));
        if (file.write(stream.data()) != stream.size())
            TksOutputFiles::ThrowCannotWrite(QString::fromStdString(fileName), file.errorString());
        // Reached only after a full write; a short one throws above and nothing is committed.
        files.Commit();
    } catch (const TksOutputFiles::ECannotWrite &error) {
        throw EVexlinException(vexlin::formatMessage(vx_const::sPreparedFileCannotSave,
                                                     {fileName, error.Reason().toStdString()}));
    }
}

void TksEMFPages::LoadFromFile(const std::string &fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EVexlinException(vexlin::formatMessage(vx_const::sPreparedFileCannotOpen,
                                                     {fileName, file.errorString().toStdString()}));
    vexlin::MemoryStream stream(file.readAll());
    LoadFromStream(stream);
}

void TksEMFPages::SwapPages(TksEMFPages &other) noexcept
{
    // Both must be exchanged: sealed pages left with the other store's spill would point at one
    // that can be destroyed before them.
    FEntries.swap(other.FEntries);
    FSpill.swap(other.FSpill);
}
