#include "output/TksPdfPageWriter.h"

#include "output/TksEMFPages.h"
#include "output/TksPageOutput.h"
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

void TksPdfPageWriter::Write(QIODevice &device, const std::vector<int> &indices)
{
    if (indices.empty())
        throw vexlin::Exception(vx_const::sOutputNoPages);
    QPdfWriter writer(&device);
    writer.setResolution(FResolutionDpi);
    writer.setCreator(QString::fromLatin1(kCreator));
    writer.setTitle(QString::fromStdString(FTitle));
    writer.setPageLayout(WholeSheet(FPages.Entries(indices.front())));
    QPainter painter(&writer);
    if (!painter.isActive())
        throw vexlin::Exception(vexlin::formatMessage(vx_const::sOutputCannotDraw, {"PDF"}));
    TksPainterCanvas canvas(painter);
    int written = 0;
    for (int index : indices) {
        if (written > 0) {
            writer.setPageLayout(WholeSheet(FPages.Entries(index)));
            writer.newPage();
        }
        TksPageOutput::DrawPage(FPages, index, canvas, QSize(writer.width(), writer.height()));
        ++written;
        if (FPageWritten)
            FPageWritten(written);
    }
    painter.end();
}

void TksPdfPageWriter::WriteFile(const std::string &fileName, const std::vector<int> &indices)
{
    const QString name = QString::fromStdString(fileName);
    TksOutputFiles::TksStagedFiles files;
    QIODevice &device = files.Stage(name);
    Write(device, indices);
    files.Commit();
}
