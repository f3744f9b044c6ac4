// The preview as users of other viewers expect it: Ctrl++ and Ctrl+- zoom, a page number typed
// into the page box goes there, a search highlights the text it found, and a Print button that
// cannot print says why.

#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"
#include "tests/preview/PreviewFixture.h"

#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using TksPreviewFormKeysTest = PreviewFixture;

TEST_F(TksPreviewFormKeysTest, CtrlPlusAndCtrlMinusZoom)
{
    AddPages(2);
    auto form = Open();
    const double start = form->Scale();
    for (const int key : {int(Qt::Key_Plus), int(Qt::Key_Equal)}) {
        const double before = form->Scale();
        EXPECT_TRUE(form->FormKeyDown(key, Qt::ControlModifier));
        EXPECT_GT(form->Scale(), before) << key;
    }
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_Minus, Qt::ControlModifier));
    EXPECT_DOUBLE_EQ(form->Scale(), start);
}

TEST_F(TksPreviewFormKeysTest, APageNumberTypedIntoThePageBoxGoesThere)
{
    AddPages(5);
    auto form = Open();

    struct
    {
        const char *typed;
        int page; // where the preview is afterwards
    } steps[] = {{"4", 4}, {"Page 2/5", 2}, {"9", 2}, {"none", 2}, {"5", 5}};

    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        form->LbPanel->setText(QString::fromLatin1(step.typed));
        emit form->LbPanel->returnPressed();
        EXPECT_EQ(form->CurrentPage(), step.page);
        // The box shows the page again, whatever was typed.
        EXPECT_EQ(form->LbPanel->text().toStdString(), "Page " + std::to_string(step.page) + "/5");
    }
}

// The highlight covers the word found, not the whole memo: silver behind "beta" only.
TEST_F(TksPreviewFormKeysTest, TheSearchHighlightsTheTextItFound)
{
    AddPage({{"M1", 20, 20, 600, 20, {"alpha beta gamma delta epsilon"}}});
    auto form = Open(QSize(900, 700));
    form->StartSearch("BETA", false, false, 0);
    Settle(*form);
    const QImage image = form->PaintBox()->grab().toImage();
    int silverColumns = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool silver = false;
        for (int y = 0; y < image.height() && !silver; ++y)
            silver = image.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
        silverColumns += silver;
    }
    EXPECT_GT(silverColumns, 10);
    // The memo is 600 report pixels wide; "beta" is a small part of it.
    EXPECT_LT(silverColumns, 120);
}

TEST_F(TksPreviewFormKeysTest, ADisabledPrintButtonSaysWhy)
{
    AddPages(1);
    auto form = Open();
    // The tests see the virtual printer only.
    ASSERT_FALSE(form->PrintBtn->isEnabled());
    EXPECT_EQ(form->PrintBtn->toolTip().toStdString(), "No printer is installed");
}

} // namespace
