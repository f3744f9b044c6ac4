#include "bench/report/FloorWriter.h"

#include "bench/report/BenchReport.h"
#include "device/TksPaperUnits.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <string>

namespace FloorWriter {
namespace {

using namespace BenchReport;

// A4 as the virtual printer lays it out, in report pixels: bands go between its 5 mm margins.
constexpr int kPageHeightPx = 1071;
constexpr int kMarginPx = 18;
constexpr int kResolutionDpi = 600;

struct Page
{
    QPainter &painter;
    double scaleX;
    double scaleY;

    int X(int px) const { return qRound(px * scaleX); }

    int Y(int px) const { return qRound(px * scaleY); }

    // A memo's single line: left aligned, at the top of its box.
    void Text(int left, int top, int width, const QString &text)
    {
        const QRect box(X(left), Y(top), X(left + width) - X(left), Y(top + kTextHeight) - Y(top));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
};

QFont FontOf(int sizePt, double scaleY)
{
    QFont font(QString::fromLatin1(kFontName));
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
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const double scaleX = kResolutionDpi / TksPaperUnits::kReportPixelsPerInchX;
    const double scaleY = kResolutionDpi / TksPaperUnits::kReportPixelsPerInchY;
    Page page {painter, scaleX, scaleY};
    const QFont textFont = FontOf(kFontSizePt, scaleY);
    const QFont titleFont = FontOf(kTitleFontSizePt, scaleY);

    // Rows fill each page between its header and its footer; the first page starts lower, below
    // the report title.
    const int footerTop = kPageHeightPx - kMarginPx - kFooterHeight;
    const int rowsFirst = (footerTop - kMarginPx - kTitleHeight - kHeaderHeight) / kRowHeight;
    const int rowsOther = (footerTop - kMarginPx - kHeaderHeight) / kRowHeight;
    const int pages = n <= rowsFirst ? 1 : 1 + (n - rowsFirst + rowsOther - 1) / rowsOther;
    int record = 1;
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            writer.newPage();
        int y = kMarginPx;
        if (p == 1) {
            painter.setFont(titleFont);
            page.Text(kNumberLeft, y + kTextInset, 400, QString::fromLatin1(kTitle));
            y += kTitleHeight;
        }
        painter.setFont(textFont);
        page.Text(kNumberLeft, y + kTextInset, kNumberWidth, QString::fromLatin1(kNumberCaption));
        page.Text(kNameLeft, y + kTextInset, kNameWidth, QString::fromLatin1(kNameCaption));
        y += kHeaderHeight;
        for (; record <= n && y + kRowHeight <= footerTop; ++record, y += kRowHeight) {
            page.Text(kNumberLeft, y + kTextInset, kNumberWidth, QString::number(record));
            page.Text(kNameLeft, y + kTextInset, kNameWidth,
                      QString::fromStdString(NameOf(record)));
        }
        page.Text(kNumberLeft, footerTop + kTextInset, kNameWidth,
                  QStringLiteral("Page %1 of %2").arg(p).arg(pages));
    }
    return pages;
}

} // namespace FloorWriter
