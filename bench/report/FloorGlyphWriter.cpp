/*
 * Writes the benchmark's list straight to a PDF with Qt, without the report engine, as a floor to
 * compare the engine with. FloorLayout says which texts stand on each page, and a GlyphTable per
 * font size turns them into glyphs and positions. A page's glyphs are gathered first and then
 * drawn as one run per table, which must happen before the next page begins.
 */
#include "bench/report/FloorGlyphWriter.h"

#include "bench/report/BenchReport.h"
#include "bench/report/FloorLayout.h"
#include "device/TksPaperUnits.h"

#include <QFont>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <array>

namespace FloorGlyphWriter {
namespace {

constexpr int kResolutionDpi = 600;

// One font's glyphs for printable ASCII, with their advances, looked up once.
struct GlyphTable
{
    explicit GlyphTable(int sizePt, double scaleY)
    {
        QFont font(QString::fromLatin1(BenchReport::kFontName));
        // Points become report pixels at 96 per inch and then device pixels: 10 points are 13.33
        // report pixels, multiplied by scaleY and rounded.
        font.setPixelSize(qRound(sizePt * 96.0 / 72.0 * scaleY));
        raw = QRawFont::fromFont(font);
        ascent = raw.ascent();
        // Covers codes 32 to 126. The remaining entries stay 0 in both arrays and so add no width.
        for (int c = 32; c < 127; ++c) {
            const QList<quint32> found = raw.glyphIndexesForString(QString(QChar(c)));
            glyph[c] = found.value(0);
            advance[c] = raw.advancesForGlyphIndexes(QList<quint32> {glyph[c]}).value(0).x();
        }
    }

    // Appends text with its cell's top-left corner at (x, y), device pixels.
    void Append(const std::string &text, double x, double y)
    {
        for (const char ch : text) {
            // The mask keeps the index within the 128 entries, whatever the byte.
            const auto c = static_cast<unsigned char>(ch) & 0x7F;
            glyphs.push_back(glyph[c]);
            // A glyph is positioned by its baseline, so the ascent is added to the top of the
            // cell.
            positions.push_back(QPointF(x, y + ascent));
            x += advance[c];
        }
    }

    // Draws and then empties the gathered glyphs, so the table starts the next page clean. A page
    // without text in this font draws nothing.
    void Draw(QPainter &painter)
    {
        if (glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    }

    QRawFont raw;
    double ascent = 0;
    std::array<quint32, 128> glyph {};
    std::array<double, 128> advance {};
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

} // namespace

int Write(const QString &fileName, int n)
{
    QPdfWriter writer(fileName);
    writer.setResolution(kResolutionDpi);
    writer.setCreator(QStringLiteral("Vexlin"));
    // With zero margins, positions count from the corner of the paper.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    const double scaleX = kResolutionDpi / TksPaperUnits::kReportPixelsPerInchX;
    const double scaleY = kResolutionDpi / TksPaperUnits::kReportPixelsPerInchY;
    GlyphTable text(BenchReport::kFontSizePt, scaleY);
    GlyphTable title(BenchReport::kTitleFontSizePt, scaleY);
    const int pages = FloorLayout::PageCount(n);
    for (int p = 1; p <= pages; ++p) {
        // The writer opens with its first page in place, so a new one is asked for only from the
        // second on.
        if (p > 1)
            writer.newPage();
        FloorLayout::ForEachText(p, n, [&](const FloorLayout::Text &t) {
            GlyphTable &table = t.font == FloorLayout::Font::Title ? title : text;
            // Only the start of a text is rounded to whole device pixels. The advances within it
            // keep their fractions.
            table.Append(t.text, qRound(t.left * scaleX), qRound(t.top * scaleY));
        });
        title.Draw(painter);
        text.Draw(painter);
    }
    return pages;
}

} // namespace FloorGlyphWriter
