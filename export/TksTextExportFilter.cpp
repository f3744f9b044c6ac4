#include "export/TksTextExportFilter.h"

#include "device/TksPaperUnits.h"
#include "model/TksMemoView.h"
#include "platform/Rounding.h"

#include <QString>

#include <algorithm>

namespace {

constexpr double kPixelsPerColumn =
    TksPaperUnits::kReportPixelsPerInchX / TksTextExportFilter::kColumnsPerInch;
constexpr int kMaxColumn = 10000; // beyond any paper; geometry from a file may be anything

// A text record that also keeps where its memo puts text within its width and the lines as
// printed.
struct TksGridRecord : TksExportTextRecord
{
    TAlignment Alignment = taLeftJustify;
    std::vector<std::u32string> Lines;
};

int Column(double pixels)
{
    return int(
        std::clamp<std::int64_t>(vexlin::RoundHalfEven(pixels / kPixelsPerColumn), 0, kMaxColumn));
}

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
    if (const auto *memo = dynamic_cast<const TksCustomMemoView *>(&View))
        grid->Alignment = memo->Alignment();
    return grid;
}

void TksTextExportFilter::ViewTextLine(int X, int Y, const std::string &Text, TksView &View)
{
    if (auto *grid = static_cast<TksGridRecord *>(FCurrentRecord))
        grid->Lines.push_back(QString::fromStdString(Text).toStdU32String());
}

void TksTextExportFilter::StartExportPage()
{
    if (!FFirstPage)
        FPage += "\f\n";
    FFirstPage = false;
}

void TksTextExportFilter::WriteLine(const TksExportTextRecord *first)
{
    size_t height = 1;
    for (auto *r = first; r; r = r->NextInLine.get())
        height = std::max(height, static_cast<const TksGridRecord *>(r)->Lines.size());
    std::vector<std::u32string> rows(height);
    // Where the last text put on each row ends; a text starts one column past it at least.
    std::vector<int> rowEnd(height, -1);
    for (auto *r = first; r; r = r->NextInLine.get()) {
        const auto &grid = *static_cast<const TksGridRecord *>(r);
        const int column = Column(grid.X);
        const int width = Column(double(grid.X) + grid.W) - column;
        for (size_t i = 0; i < grid.Lines.size(); ++i) {
            const int length = int(std::min<size_t>(grid.Lines[i].size(), kMaxColumn));
            int start = column;
            if (grid.Alignment == taRightJustify)
                start = column + std::max(width - length, 0);
            else if (grid.Alignment == taCenter)
                start = column + std::max(width - length, 0) / 2;
            start = std::max(start, rowEnd[i] + 1);
            Place(rows[i], start, grid.Lines[i]);
            rowEnd[i] = start + length;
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
    WriteToTarget(FPage);
    FPage.clear();
}
