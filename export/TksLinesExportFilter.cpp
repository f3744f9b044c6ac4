/*
 * Collects memo texts into line records as views arrive, then passes the lines to WriteLine at the
 * page's end and empties the records for the next page. In a data export, a band's first view
 * decides for the whole band, while the header kinds seen carry over from page to page.
 */
#include "export/TksLinesExportFilter.h"

#include "model/pages/TksBandType.h"
#include "model/views/TksMemoView.h"
#include "output/TksStagedFiles.h"

#include <QIODevice>
#include <QString>

TksLinesExportFilter::TksLinesExportFilter(QIODevice *stream)
    : TksExportFilter(stream)
{
}

bool TksLinesExportFilter::AcceptsView(TksView &View)
{
    return dynamic_cast<TksCustomMemoView *>(&View) != nullptr;
}

void TksLinesExportFilter::StartExport()
{
    // Every page, the first one included, starts with its first band on line 0.
    ClearLineRecords();
    FHeaderKindsSeen = 0;
    FSkippingBand = false;
}

// Asking changes the answer: the first page header sets its bit and gives false, the next gives
// true, so ask once per band.
bool TksLinesExportFilter::SkipsBand(const TksView &View)
{
    switch (View.FParentBandKind) {
    case btPageFooter:
    case btColumnFooter:
    case btOverlay:
        return true;
    case btPageHeader:
    case btColumnHeader:
    case btMasterHeader:
    case btDetailHeader:
    case btSubDetailHeader: {
        const std::uint32_t bit = 1u << View.FParentBandKind;
        const bool seen = (FHeaderKindsSeen & bit) != 0;
        FHeaderKindsSeen |= bit;
        return seen;
    }
    default:
        return false;
    }
}

void TksLinesExportFilter::ViewStarted(int X, int Y, TksView &View)
{
    if (FDataOnly) {
        if (View.Flags & ksFlagFirstInBand)
            FSkippingBand = SkipsBand(View);
        if (FSkippingBand) {
            // Otherwise the previous view's record would still count as current.
            FCurrentRecord = nullptr;
            return;
        }
    }
    // Views that no band marked (pages from elsewhere) go on the page's first line.
    if (FCurrentLine < 0 && !(View.Flags & ksFlagFirstInBand))
        FCurrentLine = 0;
    FCurrentRecord = CollectView(X, Y, &View);
}

void TksLinesExportFilter::FinishExportPage()
{
    // Dropped first, since the records are cleared below.
    FCurrentRecord = nullptr;
    for (const auto &first : FLineRecords)
        WriteLine(first.get());
    PageWritten();
    ClearLineRecords();
}

void TksLinesExportFilter::WriteToTarget(const QByteArray &bytes)
{
    if (!FTarget || bytes.isEmpty())
        return;
    // A partial write counts as a failure too.
    if (FTarget->write(bytes) != bytes.size())
        TksOutputFiles::ThrowCannotWrite(QString::fromStdString(FFileName), FTarget->errorString());
}
