#include "output/TksPrintForm.h"
#include "preview/TksPreviewForm.h"
#include "tests/output/FakePrinterDevice.h"
#include "tests/preview/PreviewFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The preview's print button over an in-memory printer ("Office", "Lab"; "Lab" current): the
// print dialog is answered by the test in place of a user.
class TksPreviewPrintTest : public PreviewFixture
{
protected:
    TksPreviewPrintTest()
    {
        auto device = std::make_unique<FakePrinterDevice>();
        FDevice = device.get();
        FRealPrinter.AttachPrinter(std::move(device));
        ksPrinter = &FRealPrinter; // the fixture puts the previous printer back
        FReport.SetShowProgress(false);
        AddPages(3);
    }

    // Answers the print dialog with `choose`, after noting what it was preset with.
    template <class Choose> void AnswerDialog(Choose choose)
    {
        FServices.onDialog = [this, choose](QDialog &dialog) {
            auto &form = dynamic_cast<TksPrintForm &>(dialog);
            FPresetCopies = form.Copies();
            FPresetCollate = form.Collate();
            return choose(form);
        };
    }

    TksPrinter FRealPrinter;
    FakePrinterDevice *FDevice = nullptr; // owned by FRealPrinter
    int FPresetCopies = -1;
    bool FPresetCollate = false;
};

TEST_F(TksPreviewPrintTest, PrintsWhatTheDialogChoseAndRemembersCollate)
{
    FReport.SetDefaultCopies(3);
    FReport.FCollate = true;
    AnswerDialog([](TksPrintForm &form) {
        form.E1->setValue(2);
        form.cbCollate->setChecked(false);
        form.RB3->setChecked(true);
        form.E2->setText(QStringLiteral("2-3"));
        return int(QDialog::Accepted);
    });
    auto form = Open();
    ASSERT_TRUE(form->PrintBtn->isEnabled());
    form->PrintBtn->click();
    EXPECT_EQ(FPresetCopies, 3);
    EXPECT_TRUE(FPresetCollate);
    EXPECT_THAT(FDevice->sheets(), ElementsAre("Page 2", "Page 2", "Page 3", "Page 3"));
    EXPECT_FALSE(FReport.FCollate);
    // The window has its pages back after lending them to the job.
    ASSERT_NE(form->PreparedPages(), nullptr);
    EXPECT_EQ(form->PreparedPages()->Count(), 3);
}

TEST_F(TksPreviewPrintTest, CurrentPageChoicePrintsThePageShown)
{
    AnswerDialog([](TksPrintForm &form) {
        form.RB2->setChecked(true);
        return int(QDialog::Accepted);
    });
    auto form = Open();
    form->MakePageCurrent(2);
    form->PrintBtn->click();
    EXPECT_THAT(FDevice->sheets(), ElementsAre("Page 2"));
}

TEST_F(TksPreviewPrintTest, PrinterChosenInTheDialogPrints)
{
    AnswerDialog([](TksPrintForm &form) {
        form.CB1->setCurrentIndex(0);
        form.CB1Click();
        form.accept();
        return form.result();
    });
    auto form = Open();
    form->PrintBtn->click();
    EXPECT_EQ(FRealPrinter.SelectedIndex(), 0);
    EXPECT_EQ(FDevice->current, 0);
    EXPECT_EQ(FDevice->sheets().size(), 3u);
}

TEST_F(TksPreviewPrintTest, CancelledDialogPrintsNothingAndKeepsThePrinter)
{
    AnswerDialog([](TksPrintForm &form) {
        form.CB1->setCurrentIndex(0);
        form.CB1Click();
        form.reject();
        return form.result();
    });
    auto form = Open();
    form->PrintBtn->click();
    EXPECT_THAT(FDevice->jobLog, IsEmpty());
    EXPECT_EQ(FRealPrinter.SelectedIndex(), 1);
}

// Printers are there, but the report offers no print button: Ctrl+P is the window's and does
// nothing, as the button it stands for is not there.
TEST_F(TksPreviewPrintTest, CtrlPWithoutThePrintButtonDoesNothing)
{
    FReport.SetPreviewButtons(TksPreviewButtons {pbZoom, pbLoad, pbSave, pbFind, pbExit});
    bool asked = false;
    AnswerDialog([&asked](TksPrintForm &) {
        asked = true;
        return int(QDialog::Accepted);
    });
    auto form = Open();
    ASSERT_FALSE(form->PrintBtn->isVisibleTo(form.get()));
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_P, Qt::ControlModifier));
    EXPECT_FALSE(asked);
    EXPECT_THAT(FDevice->jobLog, IsEmpty());
    // With the button, the same key asks.
    FReport.SetPreviewButtons(kAllPreviewButtons);
    auto withButton = Open();
    EXPECT_TRUE(withButton->FormKeyDown(Qt::Key_P, Qt::ControlModifier));
    EXPECT_TRUE(asked);
}

} // namespace
