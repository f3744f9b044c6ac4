#include "export/TksCsvExportFilter.h"

TksCsvExportFilter::TksCsvExportFilter(QIODevice *stream)
    : TksLinesExportFilter(stream)
{
    FWantsTextLines = false; // views are taken whole
}

std::string TksCsvExportFilter::Field(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void TksCsvExportFilter::WriteLine(const TksExportTextRecord *first)
{
    // A band without texts gives no row: an empty row would read as a record of empty fields.
    if (!first)
        return;
    for (const TksExportTextRecord *record = first; record; record = record->NextInLine.get()) {
        if (record != first)
            FPage += ',';
        FPage += QByteArray::fromStdString(Field(record->Text));
    }
    FPage += "\r\n";
}

void TksCsvExportFilter::PageWritten()
{
    WriteToTarget(FPage);
    FPage.clear();
}
