/*
 * Turns the layout's texts into PDF objects. Write looks up the glyph numbers of the ASCII
 * characters once, WriteFont emits the font objects, and Page builds one deflated content stream
 * from those numbers. With more than one thread, PageFactory runs Page on workers and gives the
 * results back in page order, while the calling thread alone uses Output. Output counts the bytes
 * it writes, because the closing table needs the offset of each object. Object numbers are fixed
 * beforehand, so an object can refer to one written later, but Finish has to come last.
 */
#include "bench/report/FloorRawWriter.h"

#include "bench/report/BenchReport.h"
#include "bench/report/FloorLayout.h"
#include "device/TksPaperUnits.h"
#include "pdf/PdfDeflater.h"
#include "pdf/PdfFontFace.h"

#include <QFile>
#include <QFont>
#include <QRawFont>

#include <array>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace FloorRawWriter {
namespace {

constexpr int kPageWidthPt = 595;
constexpr int kPageHeightPt = 842;
constexpr char kHex[] = "0123456789ABCDEF";

// Hundredths of a point, as "123.45".
void AppendPoints(std::string &out, double value)
{
    // Rounding to a whole number first leaves integer work only: 12.5 becomes 1250 and prints as
    // 12.5, 12.05 becomes 1205 and prints as 12.05, and 12 prints without a point.
    const long hundredths = std::lround(value * 100);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr;
    out.append(digits, end);
    const long fraction = hundredths % 100;
    if (fraction != 0) {
        out.push_back('.');
        out.push_back(char('0' + fraction / 10));
        if (fraction % 10)
            out.push_back(char('0' + fraction % 10));
    }
}

struct Font
{
    std::shared_ptr<const vexlin::PdfFontFace> face;
    // Indexed by ASCII code; Write fills 32 to 126 and the other entries stay 0.
    std::array<std::uint32_t, 128> glyph {};
    // A fraction of the em, so one value serves both font sizes.
    double ascentPerEm = 0;
};

// The content of one page, deflated.
std::string Page(const Font &font, int page, int n, vexlin::PdfDeflater &deflater)
{
    using namespace TksPaperUnits;
    std::string content = "BT\n";
    FloorLayout::Font current = FloorLayout::Font::Title;
    // A content stream starts with no font selected, so the first text has to set one whatever its
    // kind.
    bool fontSet = false;
    FloorLayout::ForEachText(page, n, [&](const FloorLayout::Text &text) {
        const int sizePt = text.font == FloorLayout::Font::Title ? BenchReport::kTitleFontSizePt
                                                                 : BenchReport::kFontSizePt;
        // A font of S points is S * 96 / 72 report pixels high: its em in points.
        const double emPt = sizePt * 96.0 / 72.0 * kPointsPerInch / kReportPixelsPerInchY;
        if (!fontSet || text.font != current) {
            content.append("/F1 ");
            AppendPoints(content, emPt);
            content.append(" Tf\n");
            current = text.font;
            fontSet = true;
        }
        content.append("1 0 0 1 ");
        AppendPoints(content, text.left * kPointsPerInch / kReportPixelsPerInchX);
        content.push_back(' ');
        const double topPt = text.top * kPointsPerInch / kReportPixelsPerInchY;
        // PDF measures upwards from the bottom of the page and places text by its baseline, so the
        // top of the box is subtracted from the page height and then lowered by the ascent.
        AppendPoints(content, kPageHeightPt - topPt - font.ascentPerEm * emPt);
        content.append(" Tm <");
        for (const char ch : text.text) {
            const std::uint32_t glyph = font.glyph[static_cast<unsigned char>(ch) & 0x7F];
            // Identity-H reads two bytes per glyph, so each number is written as four hex digits:
            // glyph 36 becomes 0024.
            for (const int shift : {12, 8, 4, 0})
                content.push_back(kHex[(glyph >> shift) & 15]);
        }
        content.append("> Tj\n");
    });
    content.append("ET\n");
    return deflater.compress(content);
}

// Pages formatted on worker threads, taken in order by the writing thread.
class PageFactory
{
public:
    PageFactory(const Font &font, int pages, int n, int threads)
        : m_font(font)
        , m_n(n)
        , m_done(std::size_t(pages), false)
        , m_pages(std::size_t(pages))
    {
        for (int w = 0; w < threads; ++w)
            m_workers.emplace_back([this, w, threads, pages] {
                vexlin::PdfDeflater deflater(vexlin::PdfDeflater::kContentLevel);
                // The pages are dealt out in turn: with 4 threads, worker 1 formats indexes 1, 5,
                // 9 and so on. Indexes count from 0 here, while Page counts from 1.
                for (int p = w; p < pages; p += threads) {
                    std::string page = Page(m_font, p + 1, m_n, deflater);
                    std::unique_lock lock(m_mutex);
                    // A worker runs at most a few pages ahead of the writer.
                    m_room.wait(lock, [&] { return p < m_taken + 8 * threads; });
                    m_pages[std::size_t(p)] = std::move(page);
                    m_done[std::size_t(p)] = true;
                    m_ready.notify_all();
                }
            });
    }

    ~PageFactory()
    {
        for (std::thread &worker : m_workers)
            worker.join();
    }

    std::string Take(int p)
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return bool(m_done[std::size_t(p)]); });
        std::string page = std::move(m_pages[std::size_t(p)]);
        // Moves the bound on, which relies on pages being taken in ascending order from 0. All
        // workers are woken because each waits for a different index.
        m_taken = p + 1;
        m_room.notify_all();
        return page;
    }

private:
    const Font &m_font;
    int m_n;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    // A vector of bool packs its flags together, so even flags of different pages may be touched
    // only under m_mutex.
    std::vector<bool> m_done;
    std::vector<std::string> m_pages;
    int m_taken = 0;
    std::vector<std::thread> m_workers;
};

class Output
{
public:
    explicit Output(const QString &fileName)
        : m_file(fileName)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + fileName.toStdString());
        Write("%PDF-1.7\n");
    }

    void Write(const std::string &bytes)
    {
        m_file.write(bytes.data(), qint64(bytes.size()));
        m_offset += qint64(bytes.size());
    }

    void Object(int number, const std::string &body)
    {
        // Objects may arrive in any order, so the table grows to the highest number seen. The
        // offset is noted before the object's bytes go out: the first one written, number 3,
        // starts at 9, right after the header line.
        if (m_offsets.size() < std::size_t(number))
            m_offsets.resize(std::size_t(number));
        m_offsets[std::size_t(number - 1)] = m_offset;
        Write(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n");
    }

    void Stream(int number, const std::string &entries, const std::string &data)
    {
        // Length counts the data alone, not the line break before endstream.
        Object(number,
               "<<" + entries + "/Length " + std::to_string(data.size()) + ">>stream\n" + data
                   + "\nendstream");
    }

    void Finish()
    {
        const qint64 start = m_offset;
        std::string table =
            "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const qint64 offset : m_offsets) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(offset));
            // The format wants exactly 20 bytes per entry, since readers find an entry by its
            // position in the table.
            table.append(entry, 20);
        }
        Write(table + "trailer\n<</Size " + std::to_string(m_offsets.size() + 1)
              + "/Root 1 0 R>>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n");
    }

private:
    QFile m_file;
    qint64 m_offset = 0;
    std::vector<qint64> m_offsets;
};

// Writes objects 3 to 6: the composite font, its descendant, the descriptor and the font file. The
// codes in the texts are the glyph numbers themselves, so the subset must keep the face's
// numbering for widths and shapes to match.
void WriteFont(Output &out, const Font &font)
{
    std::vector<std::uint32_t> glyphs;
    std::string widths = "[";
    for (int c = 32; c < 127; ++c) {
        glyphs.push_back(font.glyph[std::size_t(c)]);
        // An entry of the width array is a first glyph number and a bracketed list of widths; here
        // each list holds one.
        widths += std::to_string(font.glyph[std::size_t(c)]) + "["
            + std::to_string(font.face->advance(font.glyph[std::size_t(c)])) + "]";
    }
    widths += "]";
    const std::string name = font.face->postScriptName();
    out.Object(3,
               "<</Type/Font/Subtype/Type0/BaseFont/" + name
                   + "/Encoding/Identity-H/DescendantFonts[4 0 R]>>");
    out.Object(4,
               "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name
                   + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                     "/FontDescriptor 5 0 R/CIDToGIDMap/Identity/W"
                   + widths + ">>");
    const vexlin::PdfFontFace::Metrics &m = font.face->metrics();
    out.Object(5,
               "<</Type/FontDescriptor/FontName/" + name + "/Flags 32/FontBBox["
                   + std::to_string(m.bboxLeft) + " " + std::to_string(m.bboxBottom) + " "
                   + std::to_string(m.bboxRight) + " " + std::to_string(m.bboxTop)
                   + "]/ItalicAngle 0/Ascent " + std::to_string(m.ascent) + "/Descent "
                   + std::to_string(m.descent) + "/CapHeight " + std::to_string(m.capHeight)
                   + "/StemV 80/FontFile2 6 0 R>>");
    vexlin::PdfDeflater deflater;
    const std::string file = font.face->subset(glyphs);
    out.Stream(6, "/Filter/FlateDecode/Length1 " + std::to_string(file.size()),
               deflater.compress(file));
}

} // namespace

int Write(const QString &fileName, int n, int threads)
{
    Font font;
    QFont qfont(QString::fromLatin1(BenchReport::kFontName));
    qfont.setPixelSize(1000);
    const QRawFont raw = QRawFont::fromFont(qfont);
    font.face = vexlin::PdfFontFace::fromRawFont(raw);
    // Checked before Output opens and truncates the file, so a failure here leaves an existing
    // file as it was.
    if (!font.face)
        throw std::runtime_error("the benchmark's font cannot be embedded");
    font.ascentPerEm = raw.ascent() / raw.pixelSize();
    for (int c = 32; c < 127; ++c)
        font.glyph[std::size_t(c)] = raw.glyphIndexesForString(QString(QChar(c))).value(0);

    const int pages = FloorLayout::PageCount(n);
    Output out(fileName);
    // Objects: catalog 1, page tree 2, the font 3 to 6, then a content stream and a page each.
    WriteFont(out, font);
    // Page 1 has its content in object 7 and its page object in 8, page 2 has 9 and 10, which
    // leaves no gaps in the numbering.
    const auto pageObject = [](int p) { return 7 + 2 * (p - 1) + 1; };
    const auto writePage = [&](int p, const std::string &content) {
        out.Stream(pageObject(p) - 1, "/Filter/FlateDecode", content);
        out.Object(pageObject(p),
                   "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + std::to_string(kPageWidthPt) + " "
                       + std::to_string(kPageHeightPt)
                       + "]/Resources<</Font<</F1 3 0 R>>>>/Contents "
                       + std::to_string(pageObject(p) - 1) + " 0 R>>");
    };
    if (threads <= 1) {
        vexlin::PdfDeflater deflater(vexlin::PdfDeflater::kContentLevel);
        for (int p = 1; p <= pages; ++p)
            writePage(p, Page(font, p, n, deflater));
    } else {
        PageFactory factory(font, pages, n, threads);
        for (int p = 1; p <= pages; ++p)
            writePage(p, factory.Take(p - 1));
    }
    std::string kids;
    for (int p = 1; p <= pages; ++p)
        kids += std::to_string(pageObject(p)) + " 0 R ";
    out.Object(2, "<</Type/Pages/Count " + std::to_string(pages) + "/Kids[" + kids + "]>>");
    out.Object(1, "<</Type/Catalog/Pages 2 0 R>>");
    out.Finish();
    return pages;
}

} // namespace FloorRawWriter
