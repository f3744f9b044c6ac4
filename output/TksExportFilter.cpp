#include "output/TksExportFilter.h"

#include "model/views/TksMemoView.h"
#include "model/views/TksView.h"
#include "model/views/TksWrappedLine.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/Rounding.h"
#include "platform/WellFormedText.h"
#include "resources/vx_const_output.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace {

constexpr char kLineBreak[] = "\r\n";

std::int32_t RoundedToInt32(double value)
{
    // Geometry read from a file may be anything; a record keeps what fits.
    const double limited = std::clamp(value, double(std::numeric_limits<std::int32_t>::min()),
                                      double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(vexlin::RoundHalfEven(limited));
}

// The first `count` characters (code points) of UTF-8 text.
std::string FirstCharacters(const std::string &text, int count)
{
    // ASCII text counts its bytes: every exported text asks this of its font's name.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text.substr(0, std::size_t(std::max(count, 0)));
    const QString chars = QString::fromStdString(text);
    QString result;
    int taken = 0;
    for (qsizetype i = 0; i < chars.size() && taken < count; ++i, ++taken) {
        result += chars.at(i);
        if (chars.at(i).isHighSurrogate() && i + 1 < chars.size())
            result += chars.at(++i);
    }
    return result.toStdString();
}

} // namespace

TksExportTextRecord::~TksExportTextRecord()
{
    std::unique_ptr<TksExportTextRecord> next = std::move(NextInLine);
    while (next)
        next = std::move(next->NextInLine);
}

TksExportFilter::TksExportFilter(QIODevice *stream)
    : FTarget(stream)
{
}

TksExportFilter::~TksExportFilter()
{
    ClearLineRecords();
}

bool TksExportFilter::RunSetup()
{
    if (FSetupHandler)
        FSetupHandler(this);
    return true;
}

TksExportTextRecord *TksExportFilter::CollectView(int X, int Y, TksView *View)
{
    if (!View)
        return nullptr;
    if (!FBandKinds.Contains(View->FParentBandKind))
        return nullptr;
    // Each printed band starts a new line with its first view, before that view may be refused.
    if (View->Flags & ksFlagFirstInBand)
        ++FCurrentLine;
    if (!AcceptsView(*View))
        return nullptr;
    std::unique_ptr<TksExportTextRecord> record = MakeTextRecord(*View, ViewText(*View));
    TksExportTextRecord *result = record.get();
    InsertTextRecord(FCurrentLine, std::move(record));
    return result;
}

std::unique_ptr<TksExportTextRecord> TksExportFilter::MakeTextRecord(TksView &View,
                                                                     const std::string &Text)
{
    auto record = std::make_unique<TksExportTextRecord>();
    FillTextRecord(*record, View, Text);
    return record;
}

void TksExportFilter::FillTextRecord(TksExportTextRecord &Rec, TksView &View,
                                     const std::string &Text)
{
    TksExportTextRecord *record = &Rec;
    record->X = View.FPixelLeft;
    record->W = RoundedToInt32(View.GetWidth());
    // Every filter that writes records (CSV, workbook, text grid) gets well-formed text.
    record->Text = vexlin::wellFormedText(Text);
    if (const auto *memo = dynamic_cast<const TksCustomMemoView *>(&View)) {
        record->FontName =
            FirstCharacters(memo->Font.Name, TksExportTextRecord::kMaxFontNameLength);
        record->FontSize = memo->Font.Size;
        record->FontStyle = FontStyleToStyleWord(memo->Font.Style);
        record->FontColor = memo->Font.Color;
        record->FontCharset = memo->Font.Charset & 0xFF;
    }
    record->FillColor = View.FillColor;
    record->Frames = View.EffectiveFrames();
    record->FrameColor = View.FrameColor;
    record->FrameStyle = View.FrameStyle;
    record->FrameWidth = RoundedToInt32(View.FrameWidth);
    record->Typ = View.Typ;
}

void TksExportFilter::InsertTextRecord(int LineIndex, std::unique_ptr<TksExportTextRecord> Rec)
{
    if (LineIndex < 0)
        throw vexlin::Exception(
            vexlin::formatMessage(vx_const::sListIndexError, {std::to_string(LineIndex)}));
    if (static_cast<size_t>(LineIndex) >= FLineRecords.size())
        FLineRecords.resize(size_t(LineIndex) + 1);
    // The filter may have added lines or replaced a chain itself: the ends known here hold only
    // for lines whose first record is still the one they were seen with.
    if (FLineEnds.size() < FLineRecords.size())
        FLineEnds.resize(FLineRecords.size());
    std::unique_ptr<TksExportTextRecord> &first = FLineRecords[LineIndex];
    TLineEnds &ends = FLineEnds[LineIndex];
    if (ends.First != first.get())
        ends = {first.get(), nullptr};
    TksExportTextRecord *inserted = Rec.get();
    if (!first) {
        Rec->NextInLine.reset();
        first = std::move(Rec);
        ends = {inserted, inserted};
        return;
    }
    // Records mostly arrive left to right: one not left of the last goes after it at once, as
    // the walk below would put it.
    if (ends.Last && Rec->X >= ends.Last->X) {
        Rec->NextInLine.reset();
        ends.Last->NextInLine = std::move(Rec);
        ends.Last = inserted;
        return;
    }
    if (first->X > Rec->X) {
        Rec->NextInLine = std::move(first);
        first = std::move(Rec);
        ends.First = inserted;
        return;
    }
    TksExportTextRecord *previous = first.get();
    while (previous->NextInLine && previous->NextInLine->X <= Rec->X)
        previous = previous->NextInLine.get();
    Rec->NextInLine = std::move(previous->NextInLine);
    previous->NextInLine = std::move(Rec);
    if (!inserted->NextInLine)
        ends.Last = inserted;
}

std::string TksExportFilter::ViewText(TksView &View)
{
    // Split memos are stored wrapped: their lines carry a paragraph mark and two width
    // characters that are no part of the text.
    const vexlin::StringList lines = VisibleLines(View.Memo);
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += kLineBreak;
        text += lines[i];
    }
    return text;
}

void TksExportFilter::ClearLineRecords()
{
    FLineRecords.clear();
    FLineEnds.clear();
    FCurrentLine = -1;
}
