/*
 * Writes report pages to a PDF file and checks it from outside, with the poppler tools, qpdf and
 * searches in the raw bytes. Most tests let WriteFile do the whole document. One drives the steps
 * itself, StartDocument, then StartPage and FinishPage for each page, then FinishDocument, to
 * reach the open page's canvas, opacity and links and to add outline entries. The tests share one
 * path, FFile, and after each test TearDown runs qpdf's check on what was left there, if qpdf is
 * installed.
 */
#include "output/TksPdfPageWriter.h"

#include "model/views/TksPictureView.h"
#include "pdf/PdfContent.h"
#include "platform/Exception.h"
#include "platform/Picture.h"
#include "platform/TksCanvas.h"
#include "tests/output/PreparedReportFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gmock/gmock.h>

#include <numeric>
#include <stdexcept>

namespace {

using testing::HasSubstr;

// Runs a poppler or qpdf tool on the file and answers its standard output.
std::string RunPoppler(const char *tool, const QStringList &arguments)
{
    // A tool that does not start, takes longer than 30 seconds or exits with an error is reported
    // as text beginning with "failed: ". Nothing is thrown; the caller's matcher then fails and
    // prints that text.
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

class TksPdfPageWriterTest : public PreparedReportFixture
{
protected:
    // TearDown runs even after a skip. FFile is still empty then, so it finds no file to check.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
        FFile = FDir.filePath("report.pdf");
    }

    // The size limit passes over files that are no PDF: the failure test leaves just the seven
    // bytes of "earlier" under this name, which qpdf would reject.
    void TearDown() override
    {
        // Every document a test writes must be sound, whatever the test looks at.
        if (QFile::exists(FFile) && QFile(FFile).size() > 100
            && !QStandardPaths::findExecutable("qpdf").isEmpty()) {
            const std::string check = RunPoppler("qpdf", {"--check", FFile});
            EXPECT_THAT(check, HasSubstr("No syntax or stream encoding errors")) << check;
        }
    }

    // The final "-" sends the text to standard output, where RunPoppler reads it. Extra options go
    // in front because the tool expects the file names last.
    std::string Text(const QStringList &options = {})
    {
        return RunPoppler("pdftotext", options + QStringList {"-layout", FFile, "-"});
    }

    QByteArray Bytes() const
    {
        QFile file(FFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The document with its streams unpacked, as text to search.
    std::string Unpacked()
    {
        // Object streams are switched off so that dictionaries too appear as plain text and not
        // inside a packed stream. If qpdf fails, no file appears, the result is an empty string
        // and the searches in it fail.
        const QString unpacked = FDir.filePath("unpacked.pdf");
        RunPoppler("qpdf", {"--qdf", "--object-streams=disable", FFile, unpacked});
        QFile file(unpacked);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // A page holding one picture view of the graphic.
    void AddPicturePage(std::unique_ptr<vexlin::Graphic> graphic)
    {
        AddPage([&](TksPage &page) {
            TksPictureView &view = page.AddNew<TksPictureView>();
            view.SetName("Picture1");
            view.FPixelLeft = 40;
            view.FPixelTop = 40;
            view.FPixelWidth = 200;
            view.FPixelHeight = 100;
            view.Picture.setGraphic(std::move(graphic));
        });
    }

    QString FFile;
};

TEST_F(TksPdfPageWriterTest, WritesTheChosenPagesAsSelectableText)
{
    AddNumberedPages(3);
    TksPdfPageWriter writer(FPages);
    writer.SetTitle("Monthly sales");
    std::vector<int> progress;
    // The callback gets the number of pages written so far, not the page's index: indices 0 and 2
    // report 1 and 2.
    writer.SetPageWritten([&](int written) { progress.push_back(written); });
    writer.WriteFile(FFile.toStdString(), {0, 2});
    EXPECT_THAT(progress, testing::ElementsAre(1, 2));

    const std::string info = RunPoppler("pdfinfo", {FFile});
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
    EXPECT_THAT(info, testing::ContainsRegex("Title: +Monthly sales\n"));
    // A4 at its real size: the page is the sheet.
    EXPECT_THAT(info, testing::ContainsRegex("Page size: +595 x 842 pts \\(A4\\)"));
    const std::string text = Text();
    const auto row1 = text.find("Row 1");
    const auto page1 = text.find("Page 1");
    const auto row3 = text.find("Row 3");
    // The finds are checked before they are compared: npos is the largest value, so a missing text
    // could otherwise pass the "less than" checks below.
    ASSERT_NE(row1, std::string::npos) << text;
    ASSERT_NE(page1, std::string::npos) << text;
    ASSERT_NE(row3, std::string::npos) << text;
    EXPECT_LT(row1, page1);
    EXPECT_LT(page1, row3);
    EXPECT_EQ(text.find("Row 2"), std::string::npos);
}

TEST_F(TksPdfPageWriterTest, EmbedsTheFontsItUses)
{
    AddNumberedPages(1);
    TksPdfPageWriter(FPages).WriteFile(FFile.toStdString(), {0});
    const std::string fonts = RunPoppler("pdffonts", {FFile});
    // One line per font: name, type, encoding, then the columns emb, sub, uni and the object id.
    const QStringList lines = QString::fromStdString(fonts).split('\n', Qt::SkipEmptyParts);
    int liberation = 0;
    for (const QString &line : lines) {
        // A subset's name is six capitals and a plus before the font's own.
        if (!QRegularExpression("^[A-Z]{6}\\+Liberation").match(line).hasMatch())
            continue;
        ++liberation;
        // Columns are counted from the end because a type such as "CID TrueType" is split in two.
        // The last five are emb, sub, uni and the two numbers of the object id, so with 9 columns
        // mid(4, 3) takes the three flags.
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6) << fonts;
        // Embedded, as a subset, with its map from glyphs to text.
        EXPECT_EQ(columns.mid(columns.size() - 5, 3), (QStringList {"yes", "yes", "yes"})) << fonts;
    }
    // Every text on the page shares one font, which must be embedded once and not once per memo.
    EXPECT_EQ(liberation, 1) << fonts;
}

TEST_F(TksPdfPageWriterTest, EveryScriptStaysSelectableText)
{
    struct Sample
    {
        const char *font;
        const char *text;
    };

    const Sample samples[] = {
        {"Liberation Sans", "Latin Größe naïve"}, {"Liberation Sans", "Ελληνικά γράμματα"},
        {"Liberation Sans", "Кириллица текст"},   {"DejaVu Sans", "العربية"},
        {"WenQuanYi Micro Hei", "中文汉字"},
    };
    AddPage([&](TksPage &page) {
        // Each sample gets a line of its own, at 60, 100, 140, 180 and 220, so the text tool
        // cannot run two scripts together.
        int y = 60;
        for (const Sample &sample : samples) {
            // AddMemo answers the new view, which lets the font be set while the page is being
            // built.
            AddMemo(page, "Memo", 40, y, {sample.text}, 500).Font.Name = sample.font;
            y += 40;
        }
    });
    TksPdfPageWriter(FPages).WriteFile(FFile.toStdString(), {0});
    // The layout keeps a right-to-left line whole, between bidirectional marks.
    QString text = QString::fromStdString(Text());
    // The marks would stand between the letters and the line's edges or inside it, and contains()
    // needs the sample in one unbroken piece.
    text.remove(QRegularExpression(QString::fromUtf8("[\u202A-\u202E]")));
    for (const Sample &sample : samples)
        EXPECT_TRUE(text.contains(QString::fromUtf8(sample.text))) << sample.text << "\n"
                                                                   << text.toStdString();
    const std::string fonts = RunPoppler("pdffonts", {FFile});
    // The font names show that these two scripts were drawn with the fonts asked for and not with
    // a substitute. The name in the file has no blanks, hence DejaVuSans.
    EXPECT_THAT(fonts, HasSubstr("WenQuanYi")) << fonts;
    EXPECT_THAT(fonts, HasSubstr("DejaVuSans")) << fonts;
}

TEST_F(TksPdfPageWriterTest, TheSamePagesGiveTheSameBytesOnAnyNumberOfThreads)
{
    AddNumberedPages(12);
    std::vector<int> all(12);
    std::iota(all.begin(), all.end(), 0);
    QByteArray first;
    // The single-threaded run is the reference; the runs on 4 and 3 threads must match it byte for
    // byte. Twelve pages give every thread several to do, so pages finishing out of order would
    // show.
    for (const int threads : {1, 4, 3}) {
        TksPdfPageWriter writer(FPages);
        writer.SetTitle("Stable");
        writer.SetThreads(threads);
        writer.WriteFile(FFile.toStdString(), all);
        if (first.isEmpty())
            first = Bytes();
        else
            EXPECT_EQ(Bytes(), first) << threads << " threads";
    }
    // Without a creation time the document carries none. A clock time written here would make two
    // runs over the same pages differ.
    EXPECT_FALSE(first.contains("/CreationDate"));
    TksPdfPageWriter dated(FPages);
    // The time goes in as seconds since the epoch and comes out in UTC, which the closing Z marks.
    dated.SetCreationTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC).toSecsSinceEpoch());
    dated.WriteFile(FFile.toStdString(), all);
    EXPECT_TRUE(Bytes().contains("/CreationDate(D:20240506070809Z)"));
}

TEST_F(TksPdfPageWriterTest, JpegPicturesKeepTheirBytesAndOthersGetDeflated)
{
    // This format has no transparency, so the JPEG needs no mask and counts as a single image
    // below.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));
    AddPicturePage(vexlin::Graphic::fromData(vexlin::GraphicKind::Jpeg, jpeg));
    QImage badge(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the square is drawn.
    badge.fill(Qt::transparent);
    // The temporary painter ends with this statement, so nothing is still painting on the image
    // when it is passed on.
    QPainter(&badge).fillRect(4, 4, 8, 8, Qt::blue);
    AddPicturePage(vexlin::Graphic::fromImage(badge));
    TksPdfPageWriter(FPages).WriteFile(FFile.toStdString(), {0, 1});
    const QByteArray bytes = Bytes();
    EXPECT_TRUE(bytes.contains("/Filter/DCTDecode"));
    EXPECT_TRUE(bytes.contains(jpeg)) << "the JPEG data is not in the file as it was";
    // The PNG's transparency is a soft mask of its own.
    EXPECT_TRUE(bytes.contains("/SMask"));
    // One image is the JPEG, one the badge's colours and one its mask.
    EXPECT_EQ(bytes.count("/Subtype/Image"), 3);
}

TEST_F(TksPdfPageWriterTest, OutlinesLinksAndTransparencyReachTheDocument)
{
    AddNumberedPages(2);
    QFile file(FFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    TksPdfPageWriter writer(FPages);
    writer.StartDocument(file);
    for (int page = 0; page < 2; ++page) {
        writer.StartPage(page);
        // A canvas exists while a page is open; after FinishDocument it is null, as checked below.
        EXPECT_NE(writer.PageCanvas(), nullptr);
        // The first value is for fills and comes out as /ca, the second for strokes as /CA. It is
        // set before the rectangle is filled because it applies to what is drawn after it.
        writer.PageContent()->setOpacity(0.25, 0.5);
        TksCanvas &canvas = *writer.PageCanvas();
        canvas.Brush.Color = vexlin::clRed;
        canvas.FillRect({100, 100, 400, 400});
        // The link on the first page has no address, the one on the second has. The blank in the
        // address has to come out as %20.
        writer.AddLink(
            {QRectF(10, 10, 100, 20), page == 0 ? "" : "https://example.com/a b", 1, 50});
        writer.FinishPage();
    }
    writer.AddOutline({0, QStringLiteral("Customers"), 0, 0});
    // PDF measures upwards from the bottom edge, so 100 points below the top of an 842 point page
    // is 842 - 100 = 742, the number searched for below.
    writer.AddOutline({1, QString::fromUtf8("Zoë"), 1, 100});
    writer.FinishDocument();
    EXPECT_EQ(writer.PageCanvas(), nullptr);
    // The tools open the file by its name, so what is still buffered must reach the disk first.
    file.close();
    const std::string unpacked = Unpacked();
    EXPECT_THAT(unpacked, HasSubstr("/ca 0.25"));
    EXPECT_THAT(unpacked, HasSubstr("/CA 0.5"));
    EXPECT_THAT(unpacked, HasSubstr("/URI (https://example.com/a%20b)"));
    EXPECT_THAT(unpacked, HasSubstr("/Type /Outlines"));
    EXPECT_THAT(unpacked, HasSubstr("/Title (Customers)"));
    // The child entry: nested under the first, pointing 100 points below the second page's top.
    EXPECT_THAT(unpacked,
                testing::ContainsRegex("/Dest \\[\n? *[0-9]+ 0 R\n? */XYZ\n? *0\n? *742"));
    const std::string info = RunPoppler("pdfinfo", {FFile});
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +2\n"));
}

TEST_F(TksPdfPageWriterTest, AFailureLeavesTheEarlierFileAndNoTemporaryFile)
{
    AddNumberedPages(3);
    {
        // The inner block closes this file before WriteFile works on the same path.
        QFile earlier(FFile);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    TksPdfPageWriter writer(FPages);
    // Stopping at the second of three pages fails the job with part of the document already
    // written. The exception must pass through WriteFile to the caller.
    writer.SetPageWritten([](int written) {
        if (written == 2)
            throw std::runtime_error("stopped");
    });
    EXPECT_THROW(writer.WriteFile(FFile.toStdString(), {0, 1, 2}), std::runtime_error);
    QFile file(FFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"report.pdf"});
}

TEST_F(TksPdfPageWriterTest, NoPagesOrNoFolderIsAClearError)
{
    AddNumberedPages(1);
    EXPECT_THAT(
        [&] { TksPdfPageWriter(FPages).WriteFile(FFile.toStdString(), {}); },
        testing::ThrowsMessage<vexlin::Exception>(HasSubstr("The report has no pages to write")));
    const std::string missing = FDir.filePath("no/such/folder/x.pdf").toStdString();
    EXPECT_THAT([&] { TksPdfPageWriter(FPages).WriteFile(missing, {0}); },
                testing::ThrowsMessage<vexlin::Exception>(HasSubstr("Cannot write \"" + missing)));
    // The call without pages was aimed at FFile, and it must be refused before a file is made
    // there.
    EXPECT_FALSE(QFile::exists(FFile));
}

} // namespace
