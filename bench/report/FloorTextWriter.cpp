/*
 * Draws each page by passing the shared layout's texts to QPainter, with report pixels scaled to
 * device pixels. Both fonts are made once, before the page loop, and use the same vertical scale
 * as the boxes.
 */
#include "bench/report/FloorTextWriter.h"

#include "bench/report/BenchReport.h"
#include "bench/report/FloorLayout.h"
#include "device/TksPaperUnits.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace FloorTextWriter {
namespace {

constexpr int kResolutionDpi = 600;

QFont FontOf(int sizePt, double scaleY)
{
    QFont font(QString::fromLatin1(BenchReport::kFontName));
    // The engine's rule: a font of S points is S * 96 / 72 report pixels high.
    font.setPixelSize(qRound(sizePt * 96.0 / 72.0 * scaleY));
    return font;
}

} // namespace

int Write(const QString &fileName, int n)
{
    QPdfWriter writer(fileName);
    writer.setResolution(kResolutionDpi);
    writer.setCreator(QStringLiteral("Vexlin"));
    // Zero margins put the origin at the corner of the paper, because the layout's vertical
    // positions already include the margin.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Declared after the writer, so it is destroyed first and ends the document while the writer
    // still exists.
    QPainter painter(&writer);
    const double scaleX = kResolutionDpi / TksPaperUnits::kReportPixelsPerInchX;
    const double scaleY = kResolutionDpi / TksPaperUnits::kReportPixelsPerInchY;
    const QFont textFont = FontOf(BenchReport::kFontSizePt, scaleY);
    const QFont titleFont = FontOf(BenchReport::kTitleFontSizePt, scaleY);
    // Edges are rounded one by one and sizes taken as their difference, so boxes that share an
    // edge in report pixels share it on the page.
    const auto x = [&](int px) { return qRound(px * scaleX); };
    const auto y = [&](int px) { return qRound(px * scaleY); };

    const int pages = FloorLayout::PageCount(n);
    for (int p = 1; p <= pages; ++p) {
        // The writer starts with its first page open.
        if (p > 1)
            writer.newPage();
        FloorLayout::ForEachText(p, n, [&](const FloorLayout::Text &text) {
            painter.setFont(text.font == FloorLayout::Font::Title ? titleFont : textFont);
            // A memo's single line: left aligned, at the top of its box.
            const QRect box(x(text.left), y(text.top), x(text.left + text.width) - x(text.left),
                            y(text.top + BenchReport::kTextHeight) - y(text.top));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             QString::fromStdString(text.text));
        });
    }
    return pages;
}

} // namespace FloorTextWriter
