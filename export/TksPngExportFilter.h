#pragma once

#include "output/TksExportFilter.h"

#include <memory>

class TksPngPageWriter;

// One PNG image per page, the whole sheet at a chosen resolution on a white ground, each view
// drawn as on paper: "NAME.png" gives NAME-1.png, NAME-2.png, ... (the numbers are the pages'
// numbers in the report). No file NAME.png is written.
class TksPngExportFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TksPngExportFilter";

    explicit TksPngExportFilter(QIODevice *stream);
    ~TksPngExportFilter() override;

    void StartExport() override;
    void StartExportPage() override;
    void FinishExportPage() override;
    void ViewFinished(int X, int Y, TksView &View) override;

    int FResolutionDpi; // dots per inch, 96 unless a setup handler chooses another

private:
    std::unique_ptr<TksPngPageWriter> FWriter;
};
