// Renders a page of memos the way the preview does (printed into a page stream, re-created and
// drawn through a painter canvas) and checks where the ink lands. With VEXLIN_MEMO_PNG set to a
// file name the page is also written there as a PNG, to look at.
#include "model/TksGlobals.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksTextExpander.h"
#include "platform/MemoryStream.h"
#include "platform/TksPainterCanvas.h"
#include "tests/RunStateCheck.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TksAlwaysHighlight : public TksTextExpander
{
public:
    std::string BracketValueText(const std::string &expression, TksView &) override
    {
        return expression == "Total" ? "1 234,50" : std::string();
    }

    bool ConditionHolds(const std::string &, TksView &) override { return true; }
};

struct PlacedMemo
{
    std::unique_ptr<TksMemoView> Prepared;
    QRect Rect;
};

class TksMemoViewPictureTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        ksDocumentMode = 1;
        ksVersion = 31;
    }

    static std::unique_ptr<TksMemoView> NewMemo(QRect rect, TksMemoStrings text)
    {
        auto memo = std::make_unique<TksMemoView>(nullptr);
        memo->Font.Name = "Liberation Sans";
        memo->FPixelLeft = rect.left();
        memo->FPixelTop = rect.top();
        memo->FPixelWidth = rect.width();
        memo->FPixelHeight = rect.height();
        memo->Memo = std::move(text);
        memo->Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
        memo->FrameColor = vexlin::clGray;
        memo->StreamMode = 1;
        return memo;
    }

    // Prints the memo into a page stream and re-creates it from there.
    static PlacedMemo Print(TksMemoView &memo)
    {
        vexlin::MemoryStream stream;
        memo.PrintToStream(stream);
        stream.seek(0);
        stream.readByte();
        auto prepared = std::make_unique<TksMemoView>(nullptr);
        prepared->StreamMode = 1;
        prepared->LoadFromStream(stream);
        return {std::move(prepared),
                QRect(memo.FPixelLeft, memo.FPixelTop, memo.FPixelWidth, memo.FPixelHeight)};
    }

    static bool IsInk(QRgb pixel) { return qGray(pixel) < 160; }

    // The bounding box of dark pixels inside rect, frame lines left out.
    static QRect InkBox(const QImage &image, const QRect &rect)
    {
        QRect box;
        for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y)
            for (int x = rect.left() + 2; x < rect.right() - 1; ++x)
                if (IsInk(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(TksMemoViewPictureTest, DrawsWrappedJustifiedRotatedAndHighlightedMemos)
{
    std::vector<PlacedMemo> page;
    auto wrapped = NewMemo(QRect(20, 20, 220, 120),
                           {"A memo wraps its text at spaces, hyphens and full stops.",
                            "Second paragraph: well-known words stay whole."});
    page.push_back(Print(*wrapped));

    auto justified = NewMemo(QRect(260, 20, 220, 120),
                             {"Justified text spreads every line but the last of a paragraph "
                              "between both edges of the memo, word by word."});
    justified->SetJustify(true);
    justified->ParagraphGap = 12;
    page.push_back(Print(*justified));

    auto rotated = NewMemo(QRect(500, 20, 60, 220), {"Rotated text", "runs upwards"});
    rotated->SetAngle(90);
    rotated->SetAlignment(taCenter);
    rotated->SetLayout(tlCenter);
    page.push_back(Print(*rotated));

    TksAlwaysHighlight expander;
    ksTextExpander = &expander;
    auto highlighted = NewMemo(QRect(20, 160, 220, 40), {"Total: [Total]"});
    highlighted->HighlightStr = "[Total] > 1000";
    highlighted->Highlight = {ksStyleWordBold, vexlin::clMaroon, vexlin::clYellow};
    highlighted->SetAlignment(taRightJustify);
    highlighted->SetLayout(tlCenter);
    page.push_back(Print(*highlighted));
    ksTextExpander = nullptr;

    QImage image(600, 260, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TksPainterCanvas canvas(painter);
        for (PlacedMemo &memo : page)
            memo.Prepared->Draw(canvas);
    }
    if (const QByteArray file = qgetenv("VEXLIN_MEMO_PNG"); !file.isEmpty())
        image.save(QString::fromLocal8Bit(file));

    // No ink outside the memos: text stays inside its rectangle, rotated text too.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsInk(image.pixel(x, y)))
                continue;
            bool inside = false;
            for (const PlacedMemo &memo : page)
                inside = inside || memo.Rect.adjusted(-1, -1, 2, 2).contains(x, y);
            ASSERT_TRUE(inside) << "ink outside every memo at " << x << "," << y;
        }
    }
    for (const PlacedMemo &memo : page)
        EXPECT_FALSE(InkBox(image, memo.Rect).isEmpty());

    // The justified memo's first line reaches the right edge; the wrapped one's does not.
    const QRect firstLine(260, 22, 220, 14);
    EXPECT_GE(InkBox(image, firstLine).right(), 480 - 6);
    EXPECT_LT(InkBox(image, QRect(20, 22, 220, 14)).right(), 240 - 6);

    // Vertical text is taller than wide.
    const QRect rotatedInk = InkBox(image, page[2].Rect);
    EXPECT_GT(rotatedInk.height(), rotatedInk.width());

    // The highlight's fill is painted behind the text, which is right-aligned.
    EXPECT_EQ(image.pixel(30, 170), qRgb(255, 255, 0));
    const QRect totalInk = InkBox(image, page[3].Rect);
    EXPECT_GE(totalInk.right(), 240 - 8);
    EXPECT_GT(totalInk.left(), 20 + 40);
}

} // namespace
