/*
 * Checks the PNG files of TksPngPageWriter, one per chosen page. Tests add pages, write them under
 * a base name in FDir and then look at the file names, the image size and single pixels.
 * WriteFiles takes 0-based indices, while the file names carry 1-based page numbers. A run that is
 * stopped must leave the folder as it was, so finished pages may not take their final names before
 * the last one is done.
 */
#include "output/TksPngPageWriter.h"

#include "platform/Exception.h"
#include "tests/output/PreparedReportFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using testing::ElementsAre;

class TksPngPageWriterTest : public PreparedReportFixture
{
protected:
    // A page with a red box at report pixels (100, 100) - (150, 120).
    void AddBoxPage()
    {
        AddPage([](TksPage &page) {
            // The box has no text, so a pixel sampled inside it shows the plain fill colour.
            TksMemoView &box = AddMemo(page, "Box", 100, 100, {}, 50);
            box.FillColor = vexlin::clRed;
        });
    }

    QStringList Files() const
    {
        // Sorting by name makes the comparison independent of the directory order, and Hidden
        // brings leftover dot files to light.
        return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(TksPngPageWriterTest, NamesOneFilePerPageByItsNumber)
{
    AddNumberedPages(3);
    TksPngPageWriter writer(FPages);
    const std::string base = FDir.filePath("out.png").toStdString();
    const std::vector<std::string> names = writer.WriteFiles(base, {0, 2});
    EXPECT_THAT(names,
                ElementsAre(FDir.filePath("out-1.png").toStdString(),
                            FDir.filePath("out-3.png").toStdString()));
    EXPECT_EQ(Files(), QStringList({"out-1.png", "out-3.png"}));
    // The dot belongs to the folder "b.c", not to an extension, so the number goes to the very end
    // and no extension is added.
    EXPECT_EQ(TksPngPageWriter::PageFileName("a/b.c/page", 2), "a/b.c/page-2");
}

TEST_F(TksPngPageWriterTest, DrawsTheWholeSheetAtTheResolution)
{
    AddBoxPage();

    struct Case
    {
        int dpi;
        QSize size; // A4, from its size in report pixels
    };

    // 1587 is not twice 793, so each size must be rounded from the exact sheet size at its own
    // resolution, not scaled up from the 96 dpi image.
    for (const Case &row : {Case {96, {793, 1122}}, Case {192, {1587, 2244}}}) {
        SCOPED_TRACE(row.dpi);
        TksPngPageWriter writer(FPages);
        writer.SetResolution(row.dpi);
        const std::string base = FDir.filePath(QString("p%1.png").arg(row.dpi)).toStdString();
        writer.WriteFiles(base, {0});
        QImage image(QString::fromStdString(TksPngPageWriter::PageFileName(base, 1)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), row.size);
        // Report pixels are about 91 per inch: (125, 110) lies inside the box.
        const double scale = row.dpi / 91.0;
        // At 96 dpi the scale is about 1.055, so (125, 110) becomes pixel (131, 116), inside the
        // red box. The next check takes x = 90, which becomes 94, left of the box and still white.
        EXPECT_EQ(image.pixelColor(int(125 * scale), int(110 * scale)), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(int(90 * scale), int(110 * scale)), QColor(Qt::white));
        // PNG stores the resolution per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
        EXPECT_EQ(image.dotsPerMeterX(), qRound(row.dpi / 0.0254));
    }
}

TEST_F(TksPngPageWriterTest, AStopHalfWayLeavesNoFileBehind)
{
    AddNumberedPages(3);
    {
        // Has the name the first page would get, so replacing it too early would show.
        QFile earlier(FDir.filePath("out-1.png"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    TksPngPageWriter writer(FPages);
    writer.SetPageWritten([](int written) {
        if (written == 2)
            throw std::runtime_error("stopped");
    });
    EXPECT_THROW(writer.WriteFiles(FDir.filePath("out.png").toStdString(), {0, 1, 2}),
                 std::runtime_error);
    EXPECT_EQ(Files(), QStringList {"out-1.png"});
    QFile earlier(FDir.filePath("out-1.png"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier");
}

TEST_F(TksPngPageWriterTest, ResolutionOutOfRangeIsAClearError)
{
    AddBoxPage();
    // Zero, a negative value and the first value above the limit.
    for (int dpi : {0, -5, TksPngPageWriter::kMaxResolutionDpi + 1}) {
        SCOPED_TRACE(dpi);
        TksPngPageWriter writer(FPages);
        writer.SetResolution(dpi);
        // SetResolution accepts the value without an error; the exception comes from Render, which
        // is why a page was added.
        EXPECT_THAT([&] { writer.Render(0); },
                    testing::ThrowsMessage<vexlin::Exception>(testing::HasSubstr("resolution")));
    }
}

} // namespace
