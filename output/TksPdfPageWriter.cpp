/*
 * Draws report pages one after another and passes each to a pipeline, whose workers deflate it and
 * whose callback adds it to the document. Write runs the whole sequence for a list of pages, while
 * a caller that receives views singly goes through StartDocument, StartPage, DrawView and
 * FinishDocument. Both ways share the open page, the canvas and the pipeline. While a page is
 * drawn, the links of its views are turned from report pixels into points and from report pages
 * into document pages.
 */
#include "output/TksPdfPageWriter.h"

#include "model/views/TksOutlineView.h"
#include "model/views/TksView.h"
#include "output/TksEMFPages.h"
#include "output/TksPageOutput.h"
#include "output/TksPdfCanvas.h"
#include "output/TksStagedFiles.h"
#include "output/TksViewLink.h"
#include "pdf/PdfDeflater.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFontRegistry.h"
#include "pdf/PdfPagePipeline.h"
#include "platform/Exception.h"
#include "resources/vx_const_output.h"

#include <QPageSize>

#include <cmath>

namespace {

constexpr char kCreator[] = "Vexlin";
constexpr double kPointsPerInch = 72.0;

QSizeF SheetSizePt(const TksPreparedPage &page)
{
    const QSizeF size = TksPageOutput::PaperSizePt(page);
    // Sizes within a point of a standard paper become that paper, so an A4 page is A4 in any
    // viewer although report pixels round it to a tenth of a millimetre.
    const QPageSize paper(size, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    // sizePoints gives whole points, so a sheet of 595.2 by 841.8 points, matched as A4, comes out
    // as 595 by 842.
    if (paper.id() != QPageSize::Custom)
        return QSizeF(paper.sizePoints());
    return size;
}

// Points to device pixels, rounded to the nearest: 595 points at 600 dpi are 595 * 600 / 72 =
// 4958.33, so 4958 pixels.
QSize DeviceSize(QSizeF sizePt, int dotsPerInch)
{
    return QSize(int(std::lround(sizePt.width() * dotsPerInch / kPointsPerInch)),
                 int(std::lround(sizePt.height() * dotsPerInch / kPointsPerInch)));
}

} // namespace

TksPdfPageWriter::TksPdfPageWriter(TksEMFPages &pages)
    : FPages(pages)
{
}

TksPdfPageWriter::~TksPdfPageWriter() = default;

void TksPdfPageWriter::Write(QIODevice &device, const std::vector<int> &indices)
{
    if (indices.empty())
        throw vexlin::Exception(vx_const::sOutputNoPages);

    // A document left half-written by an error is closed while its device is still there.
    struct CloseDocument
    {
        TksPdfPageWriter &Writer;

        // Runs after a successful FinishDocument as well, where it finds the pointers already null
        // and changes nothing.
        ~CloseDocument() { Writer.CloseDocument(); }
    } close {*this};

    StartDocument(device);
    // Links are resolved while their page is drawn, so the places of later pages must be known
    // before the first one starts.
    SetDocumentPages(indices);
    for (int index : indices) {
        StartPage(index);
        // DrawPage works on the canvas directly, so the sheet painter that StartPage set up on the
        // same canvas for single views is dropped first.
        FSheet.reset();
        const QSize deviceSize = DeviceSize(FPage->sizePt(), FResolutionDpi);
        TksPageOutput::DrawPage(FPages, index, *FCanvas, deviceSize,
                                [this](TksView &view) { AddViewLink(view); });
        FinishPage();
    }
    FinishDocument();
}

void TksPdfPageWriter::WriteFile(const std::string &fileName, const std::vector<int> &indices)
{
    const QString name = QString::fromStdString(fileName);
    TksOutputFiles::TksStagedFiles files;
    QIODevice &device = files.Stage(name);
    Write(device, indices);
    files.Commit();
}

// The pipeline goes first because its tasks use the worker deflaters and its callback uses the
// document. The font registry and the picture deflater stay, since the canvas refers to them until
// it is gone. Calling this again does no harm.
void TksPdfPageWriter::CloseDocument()
{
    FPipeline.reset();
    FSheet.reset();
    FPage.reset();
    FCanvas.reset();
    FDocument.reset();
}

void TksPdfPageWriter::StartDocument(QIODevice &device)
{
    // Must come before the registry and the deflater are replaced: a canvas left from an earlier
    // document still refers to the old ones.
    CloseDocument();
    FWritten = 0;
    FFonts = std::make_unique<vexlin::PdfFontRegistry>();
    FDeflater = std::make_unique<vexlin::PdfDeflater>();
    vexlin::PdfDocument::Info info;
    info.title = QString::fromStdString(FTitle);
    info.creator = QString::fromLatin1(kCreator);
    info.producer = QString::fromLatin1(kCreator);
    if (FCreationTime)
        info.creationDate = QDateTime::fromSecsSinceEpoch(*FCreationTime, Qt::UTC);
    FDocument = std::make_unique<vexlin::PdfDocument>(device, std::move(info));
    FCanvas = std::make_unique<TksPdfCanvas>(*FFonts, *FDeflater);
    const int threads = FThreads > 0 ? FThreads : vexlin::PdfPagePipeline::defaultThreads();
    FWorkerDeflaters.clear();
    // One deflater for each worker, picked by worker number in FinishPage, so that workers need
    // not share one. The list is complete before the pipeline exists and is not changed while it
    // runs.
    for (int i = 0; i < threads; ++i)
        FWorkerDeflaters.push_back(
            std::make_unique<vexlin::PdfDeflater>(vexlin::PdfDeflater::kContentLevel));
    FPipeline = std::make_unique<vexlin::PdfPagePipeline>(
        threads, [this](vexlin::PdfPage page) { Deliver(std::move(page)); });
}

void TksPdfPageWriter::StartPage(int index)
{
    const TksPreparedPage &page = FPages.Entries(index);
    FPageIndex = index;
    ++FStartedPages;
    FSheet.reset();
    // A page still open is finished here, so a caller may go from one StartPage to the next
    // without calling FinishPage.
    if (FPage)
        FinishPage();
    const QSizeF sizePt = SheetSizePt(page);
    FPage = std::make_unique<vexlin::PdfPageBuilder>(sizePt, FResolutionDpi);
    FCanvas->StartPage(*FPage);
    FSheet = std::make_unique<TksPageOutput::TksSheetPainter>(page, *FCanvas,
                                                              DeviceSize(sizePt, FResolutionDpi));
}

void TksPdfPageWriter::DrawView(TksView &view)
{
    // There is a sheet between StartPage and FinishPage; a view handed over outside them is
    // ignored.
    if (!FSheet)
        return;
    FSheet->DrawView(view);
    AddViewLink(view);
}

void TksPdfPageWriter::AddOutlineMark(const TksOutlineView &mark)
{
    if (!FPage || FPageIndex < 0)
        return;
    const TksPrinterInfo &info = FPages.Entries(FPageIndex).PrinterInfo;
    // The height is a divisor below; without a usable one the mark is left out.
    if (info.ScrPageHeight <= 0)
        return;
    vexlin::PdfOutlineEntry entry;
    entry.level = mark.Level;
    entry.title = QString::fromStdString(mark.Title());
    entry.page = FStartedPages - 1;
    // Report pixels to points: a mark at pixel 561 of a page 1122 pixels high, on a sheet of 842
    // points, lands at 421 points from the top.
    entry.topPt = mark.FPixelTop * FPage->sizePt().height() / info.ScrPageHeight;
    AddOutline(std::move(entry));
}

// emplace keeps the first place of a page listed twice: {4, 2, 4} gives 4 -> 0 and 2 -> 1, so
// links to page 4 reach its first copy. An empty list leaves the map empty, which AddViewLink
// takes as the whole report.
void TksPdfPageWriter::SetDocumentPages(const std::vector<int> &indices)
{
    FDocumentPageOf.clear();
    for (std::size_t i = 0; i < indices.size(); ++i)
        FDocumentPageOf.emplace(indices[i], int(i));
}

void TksPdfPageWriter::AddViewLink(const TksView &view)
{
    // An outline mark becomes a bookmark instead of a link area, so its URLInfo is not looked at.
    if (const auto *mark = dynamic_cast<const TksOutlineView *>(&view)) {
        AddOutlineMark(*mark);
        return;
    }
    const std::optional<TksViewLink> link = ViewLinkOf(view.URLInfo);
    if (!link || !FPage || FPageIndex < 0)
        return;
    const TksPrinterInfo &info = FPages.Entries(FPageIndex).PrinterInfo;
    if (info.ScrPageWidth <= 0 || info.ScrPageHeight <= 0)
        return;
    // The view's place on the sheet, report pixels to points.
    const double kx = FPage->sizePt().width() / info.ScrPageWidth;
    const double ky = FPage->sizePt().height() / info.ScrPageHeight;
    vexlin::PdfLink pdfLink;
    // Negative widths and heights count as 0, which keeps the area from extending left of or above
    // the view's corner.
    pdfLink.areaPt =
        QRectF(view.FPixelLeft * kx, view.FPixelTop * ky, std::max(view.FPixelWidth, 0) * kx,
               std::max(view.FPixelHeight, 0) * ky);
    if (link->IsPage()) {
        // Without a list the document holds every page in order.
        const int reportIndex = link->PageNumber - 1;
        if (FDocumentPageOf.empty()) {
            if (reportIndex >= FPages.Count())
                return;
            pdfLink.targetPage = reportIndex;
        } else {
            const auto found = FDocumentPageOf.find(reportIndex);
            if (found == FDocumentPageOf.end())
                return;
            pdfLink.targetPage = found->second;
        }
    } else {
        pdfLink.uri = link->Uri;
    }
    FPage->addLink(std::move(pdfLink));
}

void TksPdfPageWriter::FinishPage()
{
    FSheet.reset();
    if (!FPage)
        return;
    // The canvas draws into the builder without owning it, so it must end the page before the
    // builder is given away.
    FCanvas->FinishPage();
    // The builder goes to a worker, which deflates its content while the next page is drawn.
    auto builder = std::shared_ptr<vexlin::PdfPageBuilder>(std::move(FPage));
    FPipeline->submit([this, builder](int worker) {
        return builder->finish(*FWorkerDeflaters[std::size_t(worker)]);
    });
}

void TksPdfPageWriter::Deliver(vexlin::PdfPage page)
{
    FDocument->addPage(std::move(page));
    // Counted after the page is added, so the handler's number includes this page.
    ++FWritten;
    if (FPageWritten)
        FPageWritten(FWritten);
}

void TksPdfPageWriter::FinishDocument()
{
    FSheet.reset();
    if (FPage)
        FinishPage();
    if (!FDocument || !FPipeline)
        throw vexlin::Exception(vx_const::sOutputNoPages);
    // Pages enter the document through Deliver, so the pipeline has to finish before the page
    // count is checked and the document is completed.
    FPipeline->finish();
    if (FDocument->pageCount() == 0)
        throw vexlin::Exception(vx_const::sOutputNoPages);
    FDocument->finish();
    CloseDocument();
}

void TksPdfPageWriter::AddOutline(vexlin::PdfOutlineEntry entry)
{
    // Without an open document the entry is dropped silently.
    if (FDocument)
        FDocument->addOutline(std::move(entry));
}

void TksPdfPageWriter::AddLink(vexlin::PdfLink link)
{
    if (FPage)
        FPage->addLink(std::move(link));
}

TksCanvas *TksPdfPageWriter::PageCanvas()
{
    return FPage ? FCanvas.get() : nullptr;
}

vexlin::PdfContent *TksPdfPageWriter::PageContent()
{
    return FPage ? &FPage->content() : nullptr;
}
