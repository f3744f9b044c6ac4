// Page setup: the dialog's choices reach the page as one undo step.
#include "designer/TksPageSetup.h"

#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPageReport.h"
#include "tests/designer/DesignerFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

class TksPageSetupTest : public DesignerFixture
{
};

TEST_F(TksPageSetupTest, OrientationMarginsAndColumnsAreOneStep)
{
    OpenExample();
    // The serialised template is the yardstick for the undo: equal bytes afterwards mean that no
    // edit was left behind in it.
    const QByteArray before = FDocument.TemplateBytes();
    auto &page = dynamic_cast<TksPageReport &>(FDocument.Page(0));
    const int portraitWidth = page.FPrinterInfo.ScrPageWidth;
    // The handler stands in for the user, and its return value becomes the dialog's result.
    // Widgets are looked up by object name, and findChild gives null for a name that is not there,
    // so renaming a widget in the dialog breaks these lines.
    FUi.onDialog = [](QDialog &dialog) {
        dialog.findChild<QComboBox *>("orientation")->setCurrentIndex(1);
        dialog.findChild<QDoubleSpinBox *>("leftMargin")->setValue(10.0);
        dialog.findChild<QSpinBox *>("columns")->setValue(2);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(EditPageSetup(FEditor, 0, nullptr));
    EXPECT_EQ(page.Orientation, poLandscape);
    EXPECT_GT(page.FPrinterInfo.ScrPageWidth, portraitWidth) << "the paper turned";
    // 10 mm at 93 / 1.022 report pixels per inch.
    EXPECT_EQ(page.Margins.Left, 36);
    EXPECT_EQ(page.ColCount, 2);
    // Three settings changed but one entry is expected, so a single undo has to take all of them
    // back. The width is read again through the same page reference, which therefore has to
    // outlive the undo.
    ASSERT_EQ(FDocument.UndoStack().count(), 1);
    FDocument.UndoStack().undo();
    EXPECT_EQ(FDocument.TemplateBytes(), before);
    EXPECT_EQ(page.FPrinterInfo.ScrPageWidth, portraitWidth) << "the paper turned back";
}

TEST_F(TksPageSetupTest, APaperPropertyWrittenByNameShowsThePaperTheFilePrintsOn)
{
    OpenExample();
    auto &page = dynamic_cast<TksPageReport &>(FDocument.Page(0));
    const int portraitWidth = page.FPrinterInfo.ScrPageWidth;
    FEditor.SetPropertyText({&page}, "Orientation", "poLandscape");
    EXPECT_GT(page.FPrinterInfo.ScrPageWidth, portraitWidth) << "the paper turned";
    EXPECT_GT(page.Width(), page.Height());
    // The canvas shows what a reader of the saved template makes of it.
    const int shownWidth = page.FPrinterInfo.ScrPageWidth;
    const int shownHeight = page.FPrinterInfo.ScrPageHeight;
    FDocument.ReplaceTemplate(FDocument.TemplateBytes());
    // The page is fetched again because the template was replaced and the earlier reference may no
    // longer be valid; the sizes to compare with were copied out beforehand.
    const auto &read = dynamic_cast<TksPageReport &>(FDocument.Page(0));
    EXPECT_EQ(read.FPrinterInfo.ScrPageWidth, shownWidth);
    EXPECT_EQ(read.FPrinterInfo.ScrPageHeight, shownHeight);
}

TEST_F(TksPageSetupTest, ACancelledDialogChangesNothingAndADialogPageGetsItsCaption)
{
    OpenExample();
    FUi.onDialog = [](QDialog &) { return int(QDialog::Rejected); };
    EXPECT_FALSE(EditPageSetup(FEditor, 0, nullptr));
    EXPECT_EQ(FDocument.UndoStack().count(), 0);

    // The undo count is checked before this line because AddPage edits the document itself. The
    // index it returns tells EditPageSetup which page to show.
    const int dialogPage = FEditor.AddPage("TksPageDialog");
    FUi.onDialog = [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>("caption")->setText("Choose the region");
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(EditPageSetup(FEditor, dialogPage, nullptr));
    EXPECT_EQ(dynamic_cast<TksPageDialog &>(FDocument.Page(dialogPage)).Caption(),
              "Choose the region");
}

} // namespace
