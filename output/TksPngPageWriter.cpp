/*
 * Renders report pages onto white images and encodes each as a PNG in a staged file. WriteFiles
 * renders, stages and commits a whole list itself. For views handed over singly, StartPage keeps
 * the image and its painter, canvas and sheet as fields until FinishPage encodes the image, and
 * committing the staged files is then left to the caller.
 */
#include "output/TksPngPageWriter.h"

#include "output/TksEMFPages.h"
#include "output/TksPageOutput.h"
#include "output/TksStagedFiles.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/TksPainterCanvas.h"
#include "resources/vx_const_output.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace {

constexpr char kResolutionOutOfRange[] = "resolution %d dpi outside 1..%d";

} // namespace

TksPngPageWriter::TksPngPageWriter(TksEMFPages &pages)
    : FPages(pages)
{
}

TksPngPageWriter::~TksPngPageWriter() = default;

QImage TksPngPageWriter::NewImage(int index) const
{
    // Checked before the size is computed, because memory grows with the square of the resolution.
    if (FResolutionDpi < 1 || FResolutionDpi > kMaxResolutionDpi)
        throw vexlin::Exception(vexlin::formatMessage(
            kResolutionOutOfRange,
            {std::to_string(FResolutionDpi), std::to_string(kMaxResolutionDpi)}));
    const QSize size =
        TksPageOutput::PaperSizeAt(FPages.Entries(index), FResolutionDpi, FResolutionDpi);
    // A paper size that rounds to 0 pixels would give a null image, so each side is at least 1. A
    // null image after that means that it could not be allocated.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (image.isNull())
        throw vexlin::Exception(vexlin::formatMessage(vx_const::sOutputCannotDraw, {"PNG"}));
    constexpr double kInchesPerMetre = 1 / 0.0254;
    // PNG stores the resolution per metre: 96 dpi are 96 / 0.0254 = 3779.5, rounded to 3780.
    image.setDotsPerMeterX(qRound(FResolutionDpi * kInchesPerMetre));
    image.setDotsPerMeterY(qRound(FResolutionDpi * kInchesPerMetre));
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

QImage TksPngPageWriter::Render(int index) const
{
    QImage image = NewImage(index);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TksPainterCanvas canvas(painter);
    TksPageOutput::DrawPage(FPages, index, canvas, image.size());
    return image;
}

void TksPngPageWriter::WriteImage(const QImage &image, TksOutputFiles::TksStagedFiles &files,
                                  const std::string &name)
{
    const QString fileName = QString::fromStdString(name);
    QImageWriter writer(&files.Stage(fileName), "png");
    if (!writer.write(image)) {
        // The file's own reason ("No space left on device") says more than the encoder's.
        const QString reason = files.WriteFailure();
        TksOutputFiles::ThrowCannotWrite(fileName,
                                         reason.isEmpty() ? writer.errorString() : reason);
    }
}

std::vector<std::string> TksPngPageWriter::WriteFiles(const std::string &fileName,
                                                      const std::vector<int> &indices)
{
    if (indices.empty())
        throw vexlin::Exception(vx_const::sOutputNoPages);
    TksOutputFiles::TksStagedFiles files;
    std::vector<std::string> names;
    int written = 0;
    for (int index : indices) {
        // Files are numbered by the page's place in the report, not in the list: indices {0, 4}
        // give NAME-1.png and NAME-5.png.
        names.push_back(PageFileName(fileName, index + 1));
        WriteImage(Render(index), files, names.back());
        ++written;
        if (FPageWritten)
            FPageWritten(written);
    }
    files.Commit();
    return names;
}

void TksPngPageWriter::StartPage(int index)
{
    // Sheet, canvas and painter each rely on the next, and the painter on FImage, so they go in
    // this order before the image is replaced. If NewImage then throws, no sheet is left and
    // DrawView does nothing.
    FSheet.reset();
    FCanvas.reset();
    FPainter.reset();
    FImage = NewImage(index);
    FPageIndex = index;
    FPainter = std::make_unique<QPainter>(&FImage);
    FPainter->setRenderHint(QPainter::Antialiasing);
    FPainter->setRenderHint(QPainter::TextAntialiasing);
    FCanvas = std::make_unique<TksPainterCanvas>(*FPainter);
    FSheet = std::make_unique<TksPageOutput::TksSheetPainter>(FPages.Entries(index), *FCanvas,
                                                              FImage.size());
}

void TksPngPageWriter::DrawView(TksView &view)
{
    if (FSheet)
        FSheet->DrawView(view);
}

std::string TksPngPageWriter::FinishPage(TksOutputFiles::TksStagedFiles &files,
                                         const std::string &fileName)
{
    FSheet.reset();
    FCanvas.reset();
    // Painting has to end before the image is encoded.
    FPainter.reset();
    const std::string name = PageFileName(fileName, FPageIndex + 1);
    WriteImage(FImage, files, name);
    // Frees the pixels at once: 4960 by 7016 of them, at four bytes each, take about 139 MB.
    FImage = QImage();
    ++FWritten;
    if (FPageWritten)
        FPageWritten(FWritten);
    return name;
}

// Puts the number before the last suffix: "out/a.b.png" and 3 give "out/a.b-3.png", while "out/a"
// without a suffix gives "out/a-3".
std::string TksPngPageWriter::PageFileName(const std::string &fileName, int pageNumber)
{
    const QString name = QString::fromStdString(fileName);
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    QString stem = name;
    if (!suffix.isEmpty())
        stem.chop(suffix.size() + 1);
    const QString page = stem + QLatin1Char('-') + QString::number(pageNumber);
    return (suffix.isEmpty() ? page : page + QLatin1Char('.') + suffix).toStdString();
}
