#pragma once

#include "export/TksLinesExportFilter.h"

#include <string>
#include <vector>

// Plain text in UTF-8, the pages laid out on a fixed-width grid: every output line becomes as
// many text lines as its tallest memo needs (memos stacked in the band one row below the
// other), each memo's lines wrapped again to its width on the grid, each text starting in the
// column of its x position (ten columns to the inch), aligned within its width as the memo
// aligns it, and pushed right past the text before it rather than over it. Bands printed side
// by side (page columns) share their lines. Pages are separated by a form feed.
class TksTextExportFilter : public TksLinesExportFilter
{
public:
    static constexpr char kClassName[] = "TksTextExportFilter";

    static constexpr double kColumnsPerInch = 10;

    explicit TksTextExportFilter(QIODevice *stream);

    std::unique_ptr<TksExportTextRecord> MakeTextRecord(TksView &View,
                                                        const std::string &Text) override;

    // The text comes line by line from the memo as printed (ViewTextLine), not from its
    // source lines, so it wraps as on paper.
    std::string ViewText(TksView &View) override { return std::string(); }

    void ViewTextLine(int X, int Y, const std::string &Text, TksView &View) override;
    void StartExportPage() override;

protected:
    void WriteLine(const TksExportTextRecord *first) override;
    void PageWritten() override;

private:
    // Writes the text lines of one band, or of bands side by side, into FPage.
    void LayOutBands(std::vector<const TksExportTextRecord *> records);

    // The page's bands, their texts in x order; owned by the lines of the base until the page
    // is written.
    std::vector<std::vector<const TksExportTextRecord *>> FBands;
    QByteArray FPage; // the text of the page being exported
    bool FFirstPage = true;
};
