#pragma once

#include "export/TksLinesExportFilter.h"

// Comma-separated values (RFC 4180) in UTF-8: one row per output line that holds texts, one
// field per text in x order, rows ending with CR LF. Fields holding a comma, a quote or a line
// break are quoted, their quotes doubled; a memo of several lines is one field.
class TksCsvExportFilter : public TksLinesExportFilter
{
public:
    static constexpr char kClassName[] = "TksCsvExportFilter";

    explicit TksCsvExportFilter(QIODevice *stream);

    // The field as a CSV row holds it.
    static std::string Field(const std::string &text);

protected:
    void WriteLine(const TksExportTextRecord *first) override;
    void PageWritten() override;

private:
    QByteArray FPage; // the rows of the page being exported
};
