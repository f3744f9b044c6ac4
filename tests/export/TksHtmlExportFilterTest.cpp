#include "export/TksHtmlExportFilter.h"

#include "model/views/TksPictureView.h"
#include "tests/export/ExportFixture.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gmock/gmock.h>

#include <cmath>

namespace {

using testing::ElementsAre;

// A text line of the page as a browser places it: its text and its top-left corner, CSS pixels
// from the page's corner.
struct PlacedText
{
    std::string text;
    double left;
    double top;
    double width; // of the box the line is aligned in
    std::string align; // its text-align, empty for left
    bool upwards = false; // turned to run upwards from its corner
};

double Length(const QString &style, const char *property)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|;)%1:(-?[0-9.]+)px").arg(property));
    const QRegularExpressionMatch match = pattern.match(style);
    return match.hasMatch() ? match.captured(1).toDouble() : NAN;
}

// Every page of the file: its size and its text lines (memo boxes and the lines inside them).
struct Page
{
    double width = 0;
    double height = 0;
    std::vector<PlacedText> texts;
    int pictures = 0;
};

std::vector<Page> ParsePages(const QByteArray &html, QString *error)
{
    std::vector<Page> pages;
    QXmlStreamReader reader(html);
    double boxLeft = 0;
    double boxTop = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString cls = reader.attributes().value("class").toString();
        const QString style = reader.attributes().value("style").toString();
        if (cls == "p") {
            pages.push_back(Page {Length(style, "width"), Length(style, "height"), {}, 0});
        } else if (cls == "m") {
            boxLeft = Length(style, "left");
            boxTop = Length(style, "top");
        } else if ((cls == "l" || cls == "r") && !pages.empty()) {
            const double left = boxLeft + Length(style, "left");
            const double top = boxTop + Length(style, "top");
            const QRegularExpression alignment(QStringLiteral("text-align:([a-z]+)"));
            const std::string align = alignment.match(style).captured(1).toStdString();
            const double width = Length(style, "width");
            pages.back().texts.push_back(
                {reader.readElementText().toStdString(), left, top, width, align, cls == "r"});
        } else if (reader.name() == u"img" && !pages.empty()) {
            ++pages.back().pictures;
        }
    }
    if (reader.hasError())
        *error = reader.errorString();
    return pages;
}

class TksHtmlExportFilterTest : public ExportFixture
{
};

TEST_F(TksHtmlExportFilterTest, EachPageIsASheetOfPlacedTexts)
{
    AddSampleReport();
    FReport.SetTitle("Fruit & more");
    const QByteArray html = Contents(Export<TksHtmlExportFilter>("report.html"));
    EXPECT_TRUE(html.contains("<title>Fruit &amp; more</title>"));
    QString error;
    const std::vector<Page> pages = ParsePages(html, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(pages.size(), 2u);
    // A4 in CSS pixels, 96 to the inch.
    EXPECT_NEAR(pages[0].width, 793.7, 0.5);
    EXPECT_NEAR(pages[0].height, 1122.5, 0.5);

    std::vector<std::string> texts;
    for (const PlacedText &text : pages[1].texts)
        texts.push_back(text.text);
    EXPECT_THAT(texts,
                ElementsAre("Name", "Amount", "Plums \"red\"", "007", "two", "lines", "Page 2"));
    // "Apples" stands at its memo's left edge plus the inner gap (40 + 2 report pixels), one
    // pixel below the memo's top (70), in CSS pixels.
    const PlacedText &apples = pages[0].texts[2];
    EXPECT_EQ(apples.text, "Apples");
    EXPECT_NEAR(apples.left, 42 * 96 / (93 / 1.022), 0.02);
    EXPECT_NEAR(apples.top, 71 * 96 / (93 / 1.015), 0.02);
    EXPECT_EQ(apples.align, "");
    // "1,250.50" is right-aligned in its memo's inner width: from x 300 + 2 to the right edge
    // less the frame pixel and the gap (300 + 100 - 1 - 2).
    const PlacedText &amount = pages[0].texts[3];
    EXPECT_EQ(amount.text, "1,250.50");
    EXPECT_EQ(amount.align, "right");
    EXPECT_NEAR(amount.left, 302 * 96 / (93 / 1.022), 0.02);
    EXPECT_NEAR(amount.left + amount.width, 397 * 96 / (93 / 1.022), 0.02);
    // The second line of a memo is one line step (15 report pixels) below the first.
    const PlacedText &two = pages[1].texts[4];
    const PlacedText &lines = pages[1].texts[5];
    EXPECT_NEAR(lines.top - two.top, 15 * 96 / (93 / 1.015), 0.02);
    EXPECT_DOUBLE_EQ(lines.left, two.left);
}

// A vertical memo's lines run upwards from the bottom of its inner box (200 report pixels high,
// less the gap of 1), the first at its left edge plus the gap of 2, each next line to the right.
TEST_F(TksHtmlExportFilterTest, VerticalTextRunsUpwardsFromTheBottomOfItsMemo)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    TksMemoView &memo = Memo(*page, btMasterData, 100, 100, {"up", "more"}, 40);
    memo.FPixelHeight = 200;
    memo.SetAngle(90);
    Band(*page, 0);
    Store(std::move(page));

    QString error;
    const std::vector<Page> pages =
        ParsePages(Contents(Export<TksHtmlExportFilter>("vertical.html")), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 2u);
    const PlacedText &up = pages[0].texts[0];
    const PlacedText &more = pages[0].texts[1];
    EXPECT_EQ(up.text, "up");
    EXPECT_TRUE(up.upwards);
    EXPECT_NEAR(up.left, 102 * 96 / (93 / 1.022), 0.02);
    EXPECT_NEAR(up.top, 299 * 96 / (93 / 1.015), 0.02);
    EXPECT_EQ(more.text, "more");
    EXPECT_TRUE(more.upwards);
    EXPECT_GT(more.left, up.left);
    EXPECT_DOUBLE_EQ(more.top, up.top);
}

TEST_F(TksHtmlExportFilterTest, MemosKeepTheirLookAndTextIsEscaped)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    TksMemoView &memo = Memo(*page, btMasterData, 100, 100, {"<b>&</b>"});
    memo.Font.Style = fsBold | fsItalic | fsUnderline;
    memo.Font.Color = vexlin::clRed;
    memo.FillColor = vexlin::clYellow;
    memo.Frames = ksbLeft | ksbBottom;
    memo.FrameStyle = kssDash;
    memo.FrameWidth = 2;
    memo.SetAlignment(taCenter);
    Band(*page, 0);
    Store(std::move(page));

    const QByteArray html = Contents(Export<TksHtmlExportFilter>("look.html"));
    const QString text = QString::fromUtf8(html);
    const QRegularExpression box(QStringLiteral("<div class=\"m\" style=\"([^\"]*)\">"));
    const QString style = box.match(text).captured(1);
    for (const char *part :
         {"background:#ffff00", "border-left:2px dashed #000000",
          "border-bottom:2px dashed #000000", "font-family:'Liberation Sans'", "color:#ff0000",
          "font-weight:bold", "font-style:italic", "text-decoration:underline"})
        EXPECT_TRUE(style.contains(QLatin1String(part))) << part << " in " << style.toStdString();
    EXPECT_FALSE(style.contains("border-top"));
    EXPECT_TRUE(text.contains("text-align:center\">&lt;b&gt;&amp;&lt;/b&gt;</div>"))
        << text.toStdString();
}

TEST_F(TksHtmlExportFilterTest, PicturesAreEmbeddedAsDataUrls)
{
    std::unique_ptr<TksPageReport> page = NewPage();
    TksView &picture = page->AddNew<TksPictureView>();
    picture.FPixelLeft = 50;
    picture.FPixelTop = 50;
    picture.FPixelWidth = 40;
    picture.FPixelHeight = 30;
    picture.FillColor = vexlin::clBlue;
    Store(std::move(page));

    const QByteArray html = Contents(Export<TksHtmlExportFilter>("picture.html"));
    const QRegularExpression img(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    const QRegularExpressionMatch match = img.match(QString::fromUtf8(html));
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG"));
    // The blue fill lies in the middle of the picture's image, transparency around it.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(html.count("file:"), 0);
    EXPECT_EQ(html.count("http"), 0);
}

TEST(TksHtmlEscapeTest, EscapesWhatHtmlReads)
{
    EXPECT_EQ(TksHtmlExportFilter::Escaped("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c'");
    EXPECT_EQ(TksHtmlExportFilter::Escaped("\xC3\xA4"), "\xC3\xA4");
}

} // namespace
