#pragma once

#include "model/TksReportEvents.h"
#include "model/pages/TksBandType.h"
#include "platform/Colors.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
class TksEMFPages;
class TksView;

namespace TksOutputFiles {
class TksStagedFiles;
} // namespace TksOutputFiles

// One text of an output line, as a text-oriented filter collects it: where the view stands, what
// it says and how it looks. The records of a line are chained in ascending X.
struct TksExportTextRecord
{
    TksExportTextRecord() = default;
    // Unlinks the rest of the chain one record at a time: a line of many thousand records must
    // not free itself by recursion. Virtual, so that a filter may keep more in a record of its own.
    virtual ~TksExportTextRecord();
    TksExportTextRecord(const TksExportTextRecord &) = delete;
    TksExportTextRecord &operator=(const TksExportTextRecord &) = delete;

    std::unique_ptr<TksExportTextRecord> NextInLine; // empty at the end of the line
    std::int32_t X = 0; // the view's left edge, report pixels
    std::int32_t W = 0; // the view's width, rounded half to even
    std::string Text;
    // Memo views only; zero and empty for the others.
    std::string FontName; // at most kMaxFontNameLength characters
    std::int32_t FontSize = 0; // points
    std::int32_t FontStyle = 0; // 1 italic, 2 bold, 4 underline
    vexlin::TColor FontColor = 0;
    std::int32_t FontCharset = 0; // 0..255
    vexlin::TColor FillColor = 0;
    std::uint8_t Frames = 0; // TksFrameBorder bits, as the view draws them
    vexlin::TColor FrameColor = 0;
    std::int32_t FrameStyle = 0; // TksFrameStyle ordinal
    std::int32_t FrameWidth = 0; // rounded half to even
    std::uint8_t Typ = 0; // the view's object type code

    static constexpr int kMaxFontNameLength = 32;
};

// A set of band kinds, one bit per TksBandType ordinal.
class TksBandKinds
{
public:
    static_assert(ksBandKindCount <= 32, "a kind is a bit of the set");

    static TksBandKinds All() { return TksBandKinds((std::uint32_t(1) << ksBandKindCount) - 1); }

    static TksBandKinds None() { return TksBandKinds(0); }

    // Ordinals outside the 23 kinds (read from a damaged file) are in no set.
    bool Contains(int kind) const
    {
        return kind >= 0 && kind < ksBandKindCount && (FBits & (std::uint32_t(1) << kind)) != 0;
    }

    void Include(TksBandType kind) { FBits |= std::uint32_t(1) << kind; }

    void Exclude(TksBandType kind) { FBits &= ~(std::uint32_t(1) << kind); }

    friend bool operator==(TksBandKinds, TksBandKinds) = default;

private:
    explicit TksBandKinds(std::uint32_t bits)
        : FBits(bits)
    {
    }

    std::uint32_t FBits;
};

// The base of every export filter. The report drives it (ExportPrepared): RunSetup, StartExport,
// then per page StartExportPage, every view of the page between ViewStarted and ViewFinished with
// a memo's output lines as ViewTextLine calls in between, FinishExportPage; then FinishExport,
// and ExportClosed once the target file is in place. The base does nothing with what it
// receives; a concrete filter overrides the hooks and writes its format to FTarget. A
// text-oriented filter calls CollectView from its hooks to gather the texts of each output line
// (one per printed band) in x order in FLineRecords, and writes them out when it chooses.
class TksExportFilter
{
public:
    // stream: the target, not owned. The report makes the filter before the target exists (the
    // setup may still cancel) and sets FTarget once the setup has been accepted.
    explicit TksExportFilter(QIODevice *stream);
    virtual ~TksExportFilter();
    TksExportFilter(const TksExportFilter &) = delete;
    TksExportFilter &operator=(const TksExportFilter &) = delete;

    // Calls FSetupHandler when one is set and answers True. A concrete filter asks for its
    // options here and answers False to cancel the export.
    virtual bool RunSetup();
    // The text record of view, inserted into line FCurrentLine, or nullptr when the view is not
    // collected: no view, a band kind outside FBandKinds, or refused by AcceptsView. The first
    // view of every printed band starts a new line, also when it is refused.
    virtual TksExportTextRecord *CollectView(int X, int Y, TksView *View);
    // A new record filled by FillTextRecord.
    virtual std::unique_ptr<TksExportTextRecord> MakeTextRecord(TksView &View,
                                                                const std::string &Text);
    // Links Rec into line LineIndex after every record whose X is not greater than its own.
    // Lines beyond the list are added empty; a negative index is a list-index error. The filter
    // may add empty lines to FLineRecords or take a line's records itself in between.
    virtual void InsertTextRecord(int LineIndex, std::unique_ptr<TksExportTextRecord> Rec);
    // The view's lines joined with CR LF; text kept wrapped gives its visible lines.
    virtual std::string ViewText(TksView &View);

    virtual bool AcceptsView(TksView &View) { return true; }

    // The target file has been closed and is in place.
    virtual void ExportClosed() { }

    virtual void StartExport() { }

    virtual void FinishExport() { }

    virtual void StartExportPage() { }

    virtual void FinishExportPage() { }

    virtual void ViewStarted(int X, int Y, TksView &View) { }

    virtual void ViewTextLine(int X, int Y, const std::string &Text, TksView &View) { }

    virtual void ViewFinished(int X, int Y, TksView &View) { }

    // Releases every record and empties the list; FCurrentLine becomes -1, so the next band
    // starts line 0.
    void ClearLineRecords();

    TExportFilterSetup FSetupHandler; // the report copies its OnExportFilterSetup here
    TksBandKinds FBandKinds = TksBandKinds::All(); // views of these bands are collected
    bool FWantsProgress = false; // the export runs inside the progress window
    // A filter that takes views whole (it draws them, or reads their text with ViewText)
    // clears this: memos then pass no ViewTextLine and need not lay out their lines.
    bool FWantsTextLines = true;
    int FCurrentLine = 0; // index in FLineRecords of the line being filled
    QIODevice *FTarget = nullptr; // not owned; cleared by the report once the file is closed
    // One entry per output line: its first record, empty while the line has none.
    std::vector<std::unique_ptr<TksExportTextRecord>> FLineRecords;

    // What the report tells the filter besides the views, so that page formats can lay out
    // pages and write files of their own:
    std::string FFileName; // the name the target is written under
    TksEMFPages *FPages = nullptr; // not owned: the prepared pages being exported
    int FPageIndex = -1; // 0-based index in FPages of the page being exported
    // The 0-based indices of the pages to export, in order; empty is every page. A setup
    // handler may choose them.
    std::vector<int> FPageIndices;
    // Seconds since 1970 (UTC) that formats with a creation time (PDF, XLSX) write as it, so
    // that the same pages give the same bytes whenever they are written; unset: the present for
    // XLSX, no date at all for PDF (which then gives the same bytes anyway).
    std::optional<std::int64_t> FCreationTime;
    // Set by a filter that writes files of its own (one per page, say) through FFiles instead of
    // the target: the report then makes no target file.
    bool FWritesOwnFiles = false;
    // Not owned; set while the export runs. Files staged here are renamed into place with the
    // target when the export succeeds, and removed when it fails.
    TksOutputFiles::TksStagedFiles *FFiles = nullptr;

protected:
    // Fills a zeroed record from the view: its left edge, rounded width, text, font (memo views
    // only), fill and frames, type code.
    static void FillTextRecord(TksExportTextRecord &Rec, TksView &View, const std::string &Text);

private:
    // Per line: the first record as last seen and the line's last record then (nullptr: not
    // known), so that records arriving in x order append at once.
    struct TLineEnds
    {
        TksExportTextRecord *First = nullptr; // not owned
        TksExportTextRecord *Last = nullptr; // not owned
    };

    std::vector<TLineEnds> FLineEnds;
};
