#include "output/TksPdfPageWriter.h"

#include "output/TksEMFPages.h"
#include "output/TksPageOutput.h"
#include "output/TksPdfCreationTime.h"
#include "output/TksStagedFiles.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/TksPainterCanvas.h"
#include "resources/vx_const_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr char kCreator[] = "Vexlin";

QPageLayout WholeSheet(const TksPreparedPage &page)
{
    const QSizeF size = TksPageOutput::PaperSizePt(page);
    // Sizes within a point of a standard paper become that paper, so an A4 page is A4 in any
    // viewer although report pixels round it to a tenth of a millimetre.
    return QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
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

        ~CloseDocument() { Writer.CloseDocument(); }
    } close {*this};

    StartDocument(device);
    for (int index : indices) {
        StartPage(index);
        FSheet.reset();
        TksPageOutput::DrawPage(FPages, index, *FCanvas,
                                QSize(FWriter->width(), FWriter->height()));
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

void TksPdfPageWriter::CloseDocument()
{
    FSheet.reset();
    FCanvas.reset();
    FPainter.reset();
    FWriter.reset();
}

void TksPdfPageWriter::StartDocument(QIODevice &device)
{
    CloseDocument();
    FDevice = &device;
    FWritten = 0;
}

void TksPdfPageWriter::StartPage(int index)
{
    const TksPreparedPage &page = FPages.Entries(index);
    FSheet.reset();
    if (!FWriter) {
        // The first sheet's size must be known before the painter opens the document.
        FWriter = std::make_unique<QPdfWriter>(FDevice);
        FWriter->setResolution(FResolutionDpi);
        FWriter->setCreator(QString::fromLatin1(kCreator));
        FWriter->setTitle(QString::fromStdString(FTitle));
        FWriter->setPageLayout(WholeSheet(page));
        FPainter = std::make_unique<QPainter>(FWriter.get());
        if (!FPainter->isActive())
            throw vexlin::Exception(vexlin::formatMessage(vx_const::sOutputCannotDraw, {"PDF"}));
        // A page holds many short texts in few fonts: joined into glyph runs, they cost the
        // document one text object each instead of one per text.
        FCanvas = std::make_unique<TksPainterCanvas>(*FPainter, false, TksTextRuns::Joined);
    } else {
        FCanvas->Flush();
        FWriter->setPageLayout(WholeSheet(page));
        FWriter->newPage();
    }
    FSheet = std::make_unique<TksPageOutput::TksSheetPainter>(
        page, *FCanvas, QSize(FWriter->width(), FWriter->height()));
}

void TksPdfPageWriter::DrawView(TksView &view)
{
    if (FSheet)
        FSheet->DrawView(view);
}

void TksPdfPageWriter::FinishPage()
{
    FSheet.reset();
    if (FCanvas)
        FCanvas->Flush();
    ++FWritten;
    if (FPageWritten)
        FPageWritten(FWritten);
}

void TksPdfPageWriter::FinishDocument()
{
    FSheet.reset();
    if (!FPainter)
        throw vexlin::Exception(vx_const::sOutputNoPages);
    FCanvas.reset();
    FPainter->end();
    CloseDocument();
    if (FCreationTime)
        TksPageOutput::StampPdfCreationTime(*FDevice, *FCreationTime);
}
