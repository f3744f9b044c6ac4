#pragma once

#include "output/TksExportFilter.h"

#include <memory>

class TksPdfPageWriter;

// A PDF document of the pages, each view drawn as on paper onto a sheet of its page's size, with
// the texts selectable and the fonts embedded; the report's Title, or else the file's name, is
// the document's title.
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

private:
    std::unique_ptr<TksPdfPageWriter> FWriter;
};
