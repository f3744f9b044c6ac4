#pragma once

#include "output/TksExportFilter.h"

#include <QByteArray>

// The base of the filters that write a report's texts as lines (text, CSV, spreadsheet): the
// texts of each output line, one line per printed band, are collected in x order while a page
// is exported and handed to WriteLine when the page ends. Only memo views hold texts; the other
// views still start their band's line.
class TksLinesExportFilter : public TksExportFilter
{
public:
    explicit TksLinesExportFilter(QIODevice *stream);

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
};
