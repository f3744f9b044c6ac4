#include "export/TksPngExportFilter.h"

#include "output/TksPngPageWriter.h"

TksPngExportFilter::TksPngExportFilter(QIODevice *stream)
    : TksExportFilter(stream)
    , FResolutionDpi(TksPngPageWriter::kDefaultResolutionDpi)
{
    // The pages go into files of their own beside the name, staged with the export.
    FWritesOwnFiles = true;
    FWantsTextLines = false; // views are taken whole
}

TksPngExportFilter::~TksPngExportFilter() = default;

void TksPngExportFilter::StartExport()
{
    FWriter = std::make_unique<TksPngPageWriter>(*FPages);
    FWriter->SetResolution(FResolutionDpi);
}

void TksPngExportFilter::StartExportPage()
{
    FWriter->StartPage(FPageIndex);
}

void TksPngExportFilter::ViewFinished(int X, int Y, TksView &View)
{
    FWriter->DrawView(View);
}

void TksPngExportFilter::FinishExportPage()
{
    FWriter->FinishPage(*FFiles, FFileName);
}
