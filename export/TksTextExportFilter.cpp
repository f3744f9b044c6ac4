#include "export/TksTextExportFilter.h"

#include "device/TksPaperUnits.h"
#include "model/views/TksMemoView.h"
#include "platform/Rounding.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr double kPixelsPerColumn =
    TksPaperUnits::kReportPixelsPerInchX / TksTextExportFilter::kColumnsPerInch;
constexpr int kMaxColumn = 10000; // beyond any paper; geometry from a file may be anything

// A text record that also keeps its memo's top and height, and the lines as printed with where
// each stands within the memo's width (a right-to-left paragraph's lines start at the right).
// The lines keep their characters in reading order: whatever shows the file orders the runs.
struct TksGridRecord : TksExportTextRecord
{
    double Y = 0;
    double H = 0;
    std::vector<std::u32string> Lines;
    std::vector<TAlignment> Alignments; // one per line
};

const TksGridRecord &Grid(const TksExportTextRecord *record)
{
    return *static_cast<const TksGridRecord *>(record);
}

// The texts of one printed band, in x order, split into the rows they print on: memos stacked
// in a band (a title over its subtitle, an address block) must not run into one text line.
// A memo shares a row with the others that it starts above the bottom of, topmost first.
// Returns each text's first text line within the band and the band's number of text lines.
std::pair<std::vector<size_t>, size_t>
BandRows(const std::vector<const TksGridRecord *> &texts,
         const std::vector<std::vector<std::u32string>> &lines)
{
    std::vector<size_t> byTop(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return texts[a]->Y < texts[b]->Y; });
    std::vector<size_t> firstLine(texts.size(), 0);
    size_t rowStart = 0;
    size_t rowHeight = 0; // an empty memo, which prints no line, adds no row
    double rowBottom = 0;
    bool started = false;
    for (size_t i : byTop) {
        const TksGridRecord &text = *texts[i];
        // A memo of no height still reaches a pixel down: those level with it share its row.
        const double bottom = text.Y + std::max(text.H, 1.0);
        if (started && text.Y >= rowBottom) {
            rowStart += rowHeight;
            rowHeight = 0;
            rowBottom = bottom;
        } else {
            rowBottom = started ? std::min(rowBottom, bottom) : bottom;
        }
        started = true;
        firstLine[i] = rowStart;
        rowHeight = std::max(rowHeight, lines[i].size());
    }
    // A band without text lines is still a line of the page.
    return {std::move(firstLine), std::max<size_t>(rowStart + rowHeight, 1)};
}

int Column(double pixels)
{
    return int(
        std::clamp<std::int64_t>(vexlin::RoundHalfEven(pixels / kPixelsPerColumn), 0, kMaxColumn));
}

// The lines of a memo wrapped to its width on the grid: a proportional font fits more
// characters into a memo than its columns hold. A line breaks after the last blank that fits,
// a word longer than the width where the width ends.
std::vector<std::u32string> WrappedToColumns(const std::vector<std::u32string> &lines, int width)
{
    if (width < 1)
        return lines;
    const size_t columns = size_t(width);
    std::vector<std::u32string> wrapped;
    for (std::u32string rest : lines) {
        while (rest.size() > columns) {
            size_t cut = rest.rfind(U' ', columns);
            size_t next = cut + 1;
            if (cut == std::u32string::npos || cut == 0) {
                cut = columns;
                next = columns;
            }
            std::u32string head = rest.substr(0, cut);
            while (!head.empty() && head.back() == U' ')
                head.pop_back();
            wrapped.push_back(std::move(head));
            rest.erase(0, next);
            while (!rest.empty() && rest.front() == U' ')
                rest.erase(0, 1);
        }
        wrapped.push_back(std::move(rest));
    }
    return wrapped;
}

// Where a band's texts stand on the page.
struct Extent
{
    double Top = 0, Bottom = 0, Left = 0, Right = 0;
    bool Empty = true;

    void Add(const TksGridRecord &text)
    {
        const double bottom = text.Y + std::max(text.H, 1.0);
        const double right = double(text.X) + text.W;
        if (Empty) {
            *this = {text.Y, bottom, double(text.X), right, false};
            return;
        }
        Top = std::min(Top, text.Y);
        Bottom = std::max(Bottom, bottom);
        Left = std::min(Left, double(text.X));
        Right = std::max(Right, right);
    }

    // Side by side: level with each other, and apart across (page columns of labels).
    bool BesideOf(const Extent &other) const
    {
        return !Empty && !other.Empty && Top < other.Bottom && other.Top < Bottom
            && (Right <= other.Left || other.Right <= Left);
    }
};

// Puts text into row at column, padding with spaces.
void Place(std::u32string &row, int column, const std::u32string &text)
{
    if (row.size() < size_t(column))
        row.resize(size_t(column), U' ');
    row.replace(size_t(column), std::u32string::npos, text);
}

} // namespace

TksTextExportFilter::TksTextExportFilter(QIODevice *stream)
    : TksLinesExportFilter(stream)
{
}

std::unique_ptr<TksExportTextRecord> TksTextExportFilter::MakeTextRecord(TksView &View,
                                                                         const std::string &Text)
{
    auto grid = std::make_unique<TksGridRecord>();
    FillTextRecord(*grid, View, Text);
    grid->Y = View.Top();
    grid->H = View.GetHeight();
    return grid;
}

void TksTextExportFilter::ViewTextLine(int X, int Y, const std::string &Text, TksView &View)
{
    auto *grid = static_cast<TksGridRecord *>(FCurrentRecord);
    if (!grid)
        return;
    grid->Lines.push_back(QString::fromStdString(Text).toStdU32String());
    const auto *memo = dynamic_cast<const TksCustomMemoView *>(&View);
    grid->Alignments.push_back(memo ? memo->DrawnAlignment(memo->LineIsRightToLeft())
                                    : taLeftJustify);
}

void TksTextExportFilter::StartExportPage()
{
    if (!FFirstPage)
        FPage += "\f\n";
    FFirstPage = false;
}

void TksTextExportFilter::WriteLine(const TksExportTextRecord *first)
{
    std::vector<const TksExportTextRecord *> texts;
    for (auto *r = first; r; r = r->NextInLine.get())
        texts.push_back(r);
    FBands.push_back(std::move(texts));
}

void TksTextExportFilter::LayOutBands(std::vector<const TksExportTextRecord *> records)
{
    // Bands side by side bring their texts one band after the other; a row fills left to right.
    std::stable_sort(
        records.begin(), records.end(),
        [](const TksExportTextRecord *a, const TksExportTextRecord *b) { return a->X < b->X; });
    std::vector<const TksGridRecord *> texts;
    std::vector<std::vector<std::u32string>> lines;
    for (const TksExportTextRecord *record : records) {
        const TksGridRecord &grid = Grid(record);
        texts.push_back(&grid);
        lines.push_back(
            WrappedToColumns(grid.Lines, Column(double(grid.X) + grid.W) - Column(grid.X)));
    }
    const auto [firstLine, height] = BandRows(texts, lines);
    std::vector<std::u32string> rows(height);
    // Where the last text put on each row ends; a text starts one column past it at least.
    std::vector<int> rowEnd(height, -1);
    for (size_t t = 0; t < texts.size(); ++t) {
        const TksGridRecord &grid = *texts[t];
        const int column = Column(grid.X);
        const int width = Column(double(grid.X) + grid.W) - column;
        for (size_t i = 0; i < lines[t].size(); ++i) {
            const size_t row = firstLine[t] + i;
            const int length = int(std::min<size_t>(lines[t][i].size(), kMaxColumn));
            int start = column;
            const TAlignment alignment = grid.Alignments[i];
            if (alignment == taRightJustify)
                start = column + std::max(width - length, 0);
            else if (alignment == taCenter)
                start = column + std::max(width - length, 0) / 2;
            start = std::max(start, rowEnd[row] + 1);
            Place(rows[row], start, lines[t][i]);
            rowEnd[row] = start + length;
        }
    }
    for (std::u32string &row : rows) {
        while (!row.empty() && row.back() == U' ')
            row.pop_back();
        FPage += QString::fromStdU32String(row).toUtf8();
        FPage += '\n';
    }
}

void TksTextExportFilter::PageWritten()
{
    // Bands printed side by side (the columns of a labels page) share their text lines, as they
    // share their place on the page; the others follow one another.
    std::vector<const TksExportTextRecord *> group;
    Extent groupExtent;
    bool open = false;
    for (const std::vector<const TksExportTextRecord *> &band : FBands) {
        Extent extent;
        for (const TksExportTextRecord *record : band)
            extent.Add(Grid(record));
        if (open && extent.BesideOf(groupExtent)) {
            group.insert(group.end(), band.begin(), band.end());
            for (const TksExportTextRecord *record : band)
                groupExtent.Add(Grid(record));
            continue;
        }
        if (open)
            LayOutBands(group);
        group = band;
        groupExtent = extent;
        open = true;
    }
    if (open)
        LayOutBands(group);
    FBands.clear();
    WriteToTarget(FPage);
    FPage.clear();
}
