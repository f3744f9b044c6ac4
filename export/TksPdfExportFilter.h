#pragma once

#include "output/TksExportFilter.h"

#include <memory>

class TksPdfPageWriter;

// A PDF document of the pages, each view drawn as on paper onto a sheet of its page's size, with
// the texts selectable and the fonts embedded as subsets; the report's Title, or else the file's
// name, is the document's title. The same report gives the same bytes: the document has a
// creation date only when one is given (FCreationTime, or else the environment's
// SOURCE_DATE_EPOCH, seconds since 1970, the convention of reproducible builds).
class TksPdfExportFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TksPdfExportFilter";

    explicit TksPdfExportFilter(QIODevice *stream);
    ~TksPdfExportFilter() override;

    void StartExport() override;
    void FinishExport() override;
    void StartExportPage() override;
    void FinishExportPage() override;
    void ViewFinished(int X, int Y, TksView &View) override;

    // Set by a setup handler: the threads pages are deflated on (0, the default, is every core).
    int FThreads = 0;

private:
    std::unique_ptr<TksPdfPageWriter> FWriter;
};
