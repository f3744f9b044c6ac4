#include "pdf/PdfContent.h"

#include "pdf/PdfFontFace.h"
#include "tests/RunStateCheck.h"

#include <QFont>
#include <QRawFont>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;
using vexlin::PdfContent;
using vexlin::PdfPageResources;

constexpr double kDpi = 600;
const QSizeF kA4(595, 842);

// The operators written after the page's own coordinate system.
std::string Body(PdfContent &content)
{
    const std::string &bytes = content.bytes();
    return bytes.substr(bytes.find(" cm\n") + 4);
}

std::shared_ptr<const vexlin::PdfFontFace> Liberation()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(100);
    return vexlin::PdfFontFace::fromRawFont(QRawFont::fromFont(font));
}

class PdfContentTest : public TksRunStateFixture
{
protected:
    PdfPageResources FResources;
    PdfContent FContent {FResources, kA4, kDpi};
};

TEST_F(PdfContentTest, PixelsOfThePageAreTheUnitWithYDownwards)
{
    EXPECT_EQ(FContent.bytes(), "0.12 0 0 -0.12 0 842 cm\n");
}

TEST_F(PdfContentTest, StateIsWrittenOnlyWhenItChanges)
{
    FContent.setFillColor(qRgb(255, 0, 0));
    FContent.setFillColor(qRgb(255, 0, 0));
    FContent.setStrokeColor(qRgb(128, 128, 128));
    FContent.setLineWidth(7);
    FContent.setLineWidth(7);
    FContent.fillRect(QRectF(1, 2, 3, 4));
    EXPECT_EQ(Body(FContent), "1 0 0 rg\n0.502 G\n7 w\n1 2 3 4 re\nf\n");
}

TEST_F(PdfContentTest, RestoringTheStateForgetsWhatWasSetAfterSaving)
{
    FContent.setFillColor(qRgb(0, 0, 255));
    FContent.save();
    FContent.setFillColor(qRgb(0, 255, 0));
    FContent.restore();
    // Blue is the colour again after Q: writing it once more would be waste; green would not.
    FContent.setFillColor(qRgb(0, 0, 255));
    FContent.setFillColor(qRgb(0, 255, 0));
    EXPECT_EQ(Body(FContent), "0 0 1 rg\nq\n0 1 0 rg\nQ\n0 1 0 rg\n");
}

TEST_F(PdfContentTest, OpacityIsAGraphicsStateOfThePageNamedOnce)
{
    FContent.setOpacity(0.5, 1);
    FContent.setOpacity(0.5, 1);
    FContent.setOpacity(1, 1);
    EXPECT_EQ(Body(FContent), "/G1 gs\n/G2 gs\n");
    ASSERT_EQ(FResources.graphicsStates().size(), 2u);
    EXPECT_EQ(FResources.graphicsStates()[0].fillThousandths, 500);
}

TEST_F(PdfContentTest, ImagesFillTheirTargetWithTheFirstRowOnTop)
{
    FContent.drawImage(0, QRectF(10, 20, 100, 50));
    EXPECT_EQ(Body(FContent), "q 100 0 0 -50 10 70 cm /I1 Do Q\n");
}

class PdfContentTextTest : public PdfContentTest
{
protected:
    void SetUp() override
    {
        FFace = Liberation();
        ASSERT_TRUE(FFace) << "Liberation Sans is missing (scripts/setup.sh installs it)";
        FFont = FResources.font(FFace);
        // Glyph 36 is "A": its code needs no escape in a string.
        FGlyph = 36;
    }

    // Glyphs at the advances the font gives, each shifted by the extra pixels given for it.
    void Show(QPointF origin, std::vector<double> shifts, double angle = 0, double em = 100)
    {
        std::vector<std::uint32_t> glyphs(shifts.size(), FGlyph);
        std::vector<QPointF> positions;
        double x = 0;
        for (const double shift : shifts) {
            positions.emplace_back(x + shift, 0);
            x += FFace->advance(FGlyph) * em / 1000.0;
        }
        FContent.showGlyphs(FFont, em, origin, {angle, 0}, glyphs, positions);
    }

    std::shared_ptr<const vexlin::PdfFontFace> FFace;
    int FFont = 0;
    std::uint32_t FGlyph = 1;
};

TEST_F(PdfContentTextTest, TextsFollowingOneAnotherShareOneTextObject)
{
    Show(QPointF(100, 200), {0, 0});
    Show(QPointF(150, 300), {0});
    const std::string body = Body(FContent);
    EXPECT_EQ(body.rfind("BT\n", 0), 0u) << body;
    EXPECT_EQ(body.find("BT", 1), std::string::npos) << body;
    EXPECT_THAT(body, HasSubstr("/F1 100 Tf\n1 0 0 -1 100 200 Tm\n"));
    // The second line moves from the first: down on the page is negative in text space.
    EXPECT_THAT(body, HasSubstr("50 -100 Td\n"));
    EXPECT_THAT(body, Not(HasSubstr("TJ")));
}

TEST_F(PdfContentTextTest, OnlyAGlyphStandingApartGetsAnAdjustment)
{
    // A twentieth of a pixel is far inside the tolerance; ten pixels are not.
    Show(QPointF(0, 0), {0, 0.05, 0.05, 10});
    const std::string body = Body(FContent);
    // Ten pixels at an em of 100 are a tenth of an em: -100 thousandths in the array.
    const std::string a("\0$", 2); // glyph 36 as its two-byte code
    EXPECT_THAT(body, HasSubstr("[(" + a + a + a + ")-100(" + a + ")] TJ\n"));
}

TEST_F(PdfContentTextTest, TurnedTextGetsItsOwnMatrixAndPathsEndTheTextObject)
{
    Show(QPointF(10, 20), {0}, 90);
    FContent.fillRect(QRectF(0, 0, 1, 1));
    Show(QPointF(30, 40), {0});
    const std::string body = Body(FContent);
    EXPECT_THAT(body, HasSubstr("0 -1 -1 0 10 20 Tm\n"));
    EXPECT_THAT(body, HasSubstr("ET\n0 0 1 1 re\nf\nBT\n"));
    // After the turned text the next upright one cannot move from it: a matrix again.
    EXPECT_THAT(body, HasSubstr("1 0 0 -1 30 40 Tm\n"));
}

} // namespace
