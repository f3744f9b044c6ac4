#pragma once

#include "output/TksExportFilter.h"

#include <QByteArray>

#include <cstdint>

// The base of the filters that write a report's texts as lines (text, CSV, spreadsheet): the
// texts of each output line, one line per printed band, are collected in x order while a page
// is exported and handed to WriteLine when the page ends. Only memo views hold texts; the other
// views still start their band's line.
class TksLinesExportFilter : public TksExportFilter
{
public:
    explicit TksLinesExportFilter(QIODevice *stream);

    // For data exports: the bands printed on every page are not data. With it set, a page
    // header's, column header's or data header's line is written at its first print only, and
    // page footers, column footers and overlays not at all, so the rows are the report's rows
    // and one header. Off by default: the lines are the pages'.
    bool FDataOnly = false;

    bool AcceptsView(TksView &View) override;
    void StartExport() override;
    void ViewStarted(int X, int Y, TksView &View) override;
    void FinishExportPage() override;

protected:
    // One output line of the page, first to last: its first text record (the others follow
    // through NextInLine), or nullptr for a band that printed no text.
    virtual void WriteLine(const TksExportTextRecord *first) = 0;

    // Called after the last line of each page.
    virtual void PageWritten() { }

    // Writes all of bytes to the target, or raises the writing error.
    void WriteToTarget(const QByteArray &bytes);

    // The record of the view being exported, or nullptr when it is not collected.
    TksExportTextRecord *FCurrentRecord = nullptr;

private:
    // Whether the band a view starts is left out of a data export; remembers the headers seen.
    bool SkipsBand(const TksView &View);

    bool FSkippingBand = false; // the views of the band being exported are left out
    std::uint32_t FHeaderKindsSeen = 0; // bit per band kind
};
