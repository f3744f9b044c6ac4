// libdeflate against zlib on the content streams the PDF writer makes: the time to deflate a
// page's stream with one compressor state kept, and the bytes it gives, at each level.
#include "pdf/PdfContent.h"
#include "pdf/PdfDeflater.h"
#include "pdf/PdfFontFace.h"

#include <QFont>
#include <QRawFont>

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kRowsPerPage = 49;
constexpr double kEmPx = 115.0; // 10 points at the writer's 600 dpi, about

// The content stream of a list page: two texts a row, a number and "Name" + the number.
std::string ListPageContent(int firstRow)
{
    static const QRawFont raw = [] {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(int(kEmPx));
        return QRawFont::fromFont(font);
    }();
    static const auto face = vexlin::PdfFontFace::fromRawFont(raw);
    vexlin::PdfPageResources resources;
    vexlin::PdfContent content(resources, QSizeF(595, 842), 600);
    const int font = resources.font(face);
    for (int row = 0; row < kRowsPerPage; ++row) {
        const double y = 300 + row * 137;
        const int record = firstRow + row;
        for (const QString &text :
             {QString::number(record), QStringLiteral("Name %1").arg(record)}) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(text);
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
            std::vector<std::uint32_t> ids(glyphs.begin(), glyphs.end());
            std::vector<QPointF> positions;
            double x = 0;
            for (const QPointF &advance : advances) {
                positions.emplace_back(x, 0);
                x += advance.x();
            }
            const double left = text.startsWith('N') ? 1000 : 165;
            content.showGlyphs(font, kEmPx, QPointF(left, y), {}, ids, positions);
        }
    }
    return content.bytes();
}

void Deflate(benchmark::State &state, vexlin::PdfDeflater::Engine engine)
{
    std::vector<std::string> pages;
    for (int page = 0; page < 64; ++page)
        pages.push_back(ListPageContent(1 + page * kRowsPerPage));
    vexlin::PdfDeflater deflater(int(state.range(0)), engine);
    std::string out;
    std::size_t in = 0;
    std::size_t packed = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string &page = pages[next++ % pages.size()];
        deflater.compress(page, out);
        in += page.size();
        packed += out.size();
    }
    state.SetBytesProcessed(std::int64_t(in));
    state.counters["ratio"] = double(in) / double(packed);
    state.counters["bytes_per_page"] = double(packed) / double(state.iterations());
}

void BM_Libdeflate(benchmark::State &state)
{
    Deflate(state, vexlin::PdfDeflater::Engine::Libdeflate);
}

void BM_Zlib(benchmark::State &state)
{
    Deflate(state, vexlin::PdfDeflater::Engine::Zlib);
}

BENCHMARK(BM_Libdeflate)->DenseRange(1, 9, 1);
BENCHMARK(BM_Zlib)->DenseRange(1, 9, 1);

} // namespace
