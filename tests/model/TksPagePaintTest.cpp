// A page built in code, without a template, painted onto an image: the views draw themselves
// through the painter canvas with the engine's conventions.
#include "ModelFixture.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "platform/TksPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class TksPagePaintTest : public ModelFixture
{
protected:
    // A view's geometry in report pixels.
    template <class T> T &Place(int left, int top, int width, int height)
    {
        T &view = FPage.AddNew<T>();
        view.FPixelLeft = left;
        view.FPixelTop = top;
        view.FPixelWidth = width;
        view.FPixelHeight = height;
        return view;
    }

    QImage Paint()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TksPainterCanvas canvas(painter);
        for (int i = 0; i < FPage.ObjectCount(); ++i)
            if (auto *view = dynamic_cast<TksView *>(&FPage.Object(i)))
                view->Draw(canvas);
        painter.end();
        return image;
    }

    void BuildPage()
    {
        auto &box = Place<TksMemoView>(20, 20, 160, 60);
        box.Memo = {"Vexlin"};
        box.FillColor = vexlin::clYellow;
        box.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
        box.FrameWidth = 2;
        box.FrameColor = vexlin::clNavy;
        box.Font.Size = 14;

        auto &dashed = Place<TksMemoView>(220, 20, 150, 60);
        dashed.Memo = {"dashed"};
        dashed.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;
        dashed.FrameStyle = kssDash;
        dashed.FrameWidth = 3;
        dashed.FrameColor = vexlin::clRed;

        auto &rule = Place<TksLineView>(20, 110, 350, 4);
        rule.FrameWidth = 3;
        rule.FrameColor = vexlin::clGreen;

        QImage tile(40, 20, QImage::Format_RGB32);
        tile.fill(QColor(0, 0, 255));
        auto &picture = Place<TksPictureView>(20, 140, 159, 99);
        picture.Picture.setGraphic(vexlin::Graphic::fromImage(tile));
        picture.Frames = ksbLeft | ksbTop | ksbRight | ksbBottom;

        auto &doubleFrame = Place<TksMemoView>(220, 140, 150, 100);
        doubleFrame.FillColor = vexlin::clSilver;
        doubleFrame.Frames = ksbTop | ksbBottom;
        doubleFrame.FrameStyle = kssDouble;
        doubleFrame.FrameWidth = 2;
    }

    TksPageReport FPage;
};

TEST_F(TksPagePaintTest, PaintsFillsFramesLinesAndPictures)
{
    ksDocumentMode = 1;
    BuildPage();
    const QImage image = Paint();
    // Inside the yellow memo, away from its text.
    EXPECT_EQ(image.pixelColor(170, 70), QColor(255, 255, 0));
    // Its navy frame of width 2 on the left edge.
    EXPECT_EQ(image.pixelColor(20, 50), QColor(0, 0, 128));
    // A transparent memo leaves the paper white inside.
    EXPECT_EQ(image.pixelColor(360, 70), QColor(Qt::white));
    // The dashed frame of width 3 is three one-pixel lines around x = 220.
    int red = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 219; x <= 221; ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 30);
    EXPECT_LT(red, 3 * 40);
    // The line view became horizontal along its top edge, three pixels thick.
    EXPECT_EQ(image.pixelColor(200, 110), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(200, 115), QColor(Qt::white));
    // The picture keeps its aspect ratio: 160 x 80 from the top of the view, blue inside.
    EXPECT_EQ(image.pixelColor(100, 170), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(100, 230), QColor(Qt::white));
    // The double frame: frame colour, fill colour, frame colour across the top edge.
    EXPECT_EQ(image.pixelColor(300, 138), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(300, 142), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(300, 190), QColor(192, 192, 192));
}

TEST_F(TksPagePaintTest, DesignModeMarksCornersOfFramelessViews)
{
    Place<TksMemoView>(50, 50, 100, 40);
    const QImage image = Paint();
    // Transparent is white in design mode; the corner marks are black.
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(53, 50), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));
}

} // namespace
