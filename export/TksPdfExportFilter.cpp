/*
 * Passes each export step on to one page writer, which draws whole views onto the target.
 * StartExport creates that writer, so the page, view and finish calls, which use it unchecked,
 * must come after it. The destructor closes the document on the same writer.
 */
#include "export/TksPdfExportFilter.h"

#include "model/TksReportDocument.h"
#include "output/TksEMFPages.h"
#include "output/TksPdfPageWriter.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <optional>

namespace {

// An unset or non-numeric variable fails the conversion and gives no date, as a negative one does;
// "0" is valid and gives 0.
std::optional<std::int64_t> SourceDateEpoch()
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return seconds;
}

} // namespace

TksPdfExportFilter::TksPdfExportFilter(QIODevice *stream)
    : TksExportFilter(stream)
{
    FWantsTextLines = false; // views are taken whole
}

TksPdfExportFilter::~TksPdfExportFilter()
{
    // Unfinished, the document still holds a painter on the target: close it while the target
    // is there (the report frees its filter before the file goes).
    if (FWriter)
        FWriter->CloseDocument();
}

void TksPdfExportFilter::StartExport()
{
    FWriter = std::make_unique<TksPdfPageWriter>(*FPages);
    const TksReportDocument *report = FPages->Report();
    std::string title = report ? report->Title() : std::string();
    // Only the last suffix is dropped: "out/sales.v2.pdf" gives "sales.v2".
    if (title.empty())
        title = QFileInfo(QString::fromStdString(FFileName)).completeBaseName().toStdString();
    FWriter->SetTitle(title);
    FWriter->SetThreads(FThreads);
    // Tests whether a time is present, not its value, so 0 still counts.
    if (const std::optional<std::int64_t> time = FCreationTime ? FCreationTime : SourceDateEpoch())
        FWriter->SetCreationTime(*time);
    FWriter->StartDocument(*FTarget);
    if (!FPageIndices.empty())
        FWriter->SetDocumentPages(FPageIndices);
}

void TksPdfExportFilter::StartExportPage()
{
    FWriter->StartPage(FPageIndex);
}

void TksPdfExportFilter::ViewFinished(int X, int Y, TksView &View)
{
    FWriter->DrawView(View);
}

void TksPdfExportFilter::FinishExportPage()
{
    FWriter->FinishPage();
}

// FWriter stays set, so the destructor calls CloseDocument after a finished export too.
void TksPdfExportFilter::FinishExport()
{
    FWriter->FinishDocument();
}
