/*
 * Drives the print dialog without a screen, over a fake printer device, and checks its captions,
 * the printer choice, the page range and how a printer entry is painted. Choosing a printer takes
 * effect on the TksPrinter at once, not at Ok; Cancel therefore has to put back the selection
 * found when the dialog was built. Messages and the properties dialog go through the headless UI
 * services, which record them for the tests. The tests reach the controls directly and call
 * handlers or send events where a user would act.
 */
#include "output/TksPrintForm.h"

#include "device/TksPrinter.h"
#include "platform/HeadlessUiServices.h"
#include "tests/RunStateCheck.h"
#include "tests/output/FakePrinterDevice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Headless dialogs that also note which printer was selected when the printer's properties were
// asked for.
class SetupRecordingServices : public vexlin::HeadlessUiServices
{
public:
    explicit SetupRecordingServices(const TksPrinter &printer)
        : FPrinter(printer)
    {
    }

    bool printerSetup(QPrinter *printer, QWidget *parent) override
    {
        // Noted before the call is passed on, so it is the selection the properties dialog would
        // open with.
        selectedDuringSetup.push_back(FPrinter.SelectedIndex());
        return vexlin::HeadlessUiServices::printerSetup(printer, parent);
    }

    std::vector<int> selectedDuringSetup;

private:
    // Held by reference, so the list above reflects the printer at the moment of each call.
    const TksPrinter &FPrinter;
};

// The dialog over an in-memory printer with "Office" and "Lab", "Lab" current.
class TksPrintFormTest : public TksRunStateFixture
{
protected:
    TksPrintFormTest()
    {
        auto device = std::make_unique<FakePrinterDevice>();
        // The pointer is taken before ownership moves to FPrinter, so that tests can still look at
        // the device and change it.
        FDevice = device.get();
        FPrinter.AttachPrinter(std::move(device));
    }

    std::unique_ptr<TksPrintForm> MakeForm() { return std::make_unique<TksPrintForm>(FPrinter); }

    // The order of these members counts: FUi refers to FPrinter and FUiGuard to FUi, so each is
    // built after what it uses and destroyed before it.
    TksPrinter FPrinter;
    FakePrinterDevice *FDevice = nullptr; // owned by FPrinter
    SetupRecordingServices FUi {FPrinter};
    vexlin::ScopedUiServices FUiGuard {FUi};
};

struct CaptionCase
{
    const char *control;
    const char *caption;
};

// The & marks the shortcut letter. Qt hands it back as part of the text, so it belongs in the
// expected captions.
const CaptionCase kCaptionCases[] = {
    {"GroupBox1", "Printer"},
    {"PropButton", "Properties"},
    {"Label1", "&Copies:"},
    {"cbCollate", "Collate"},
    {"GroupBox2", "Page range"},
    {"RB1", "&All"},
    {"RB2", "Current &page"},
    {"RB3", "&Numbers:"},
    {"OkButton", "Ok"},
    {"CancelButton", "Cancel"},
    {"Label2", "Enter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12"},
};

// These widgets keep their caption under different names, so each kind is tried in turn. A cast of
// null gives null, so a missing control falls through to the text at the end and fails the
// comparison.
QString CaptionOf(const QWidget &form, const char *name)
{
    const QWidget *control = form.findChild<QWidget *>(QString::fromLatin1(name));
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return QStringLiteral("<no such control>");
}

TEST_F(TksPrintFormTest, ControlsCarryTheirCaptions)
{
    const auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(form->size(), QSize(390, 296));
    for (const CaptionCase &c : kCaptionCases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(CaptionOf(*form, c.control).toStdString(), c.caption);
    }
    EXPECT_TRUE(form->Label2->wordWrap());
    EXPECT_TRUE(form->OkButton->isDefault());
    EXPECT_TRUE(form->Image1->isHidden());
    // The label stays hidden, but its picture has the size of the icon measured in the entry test:
    // 18 columns and 16 rows.
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(18, 16));
}

TEST_F(TksPrintFormTest, OpensOnThePlatformPrintersWithTheCurrentOneChosen)
{
    const auto form = MakeForm();
    ASSERT_EQ(form->CB1->count(), 2); // "Default printer" is not a platform printer
    EXPECT_EQ(form->CB1->itemText(0), QStringLiteral("Office"));
    EXPECT_EQ(form->CB1->itemText(1), QStringLiteral("Lab"));
    EXPECT_EQ(form->CB1->currentIndex(), 1);
    EXPECT_EQ(form->FOldIndex, 1);
    EXPECT_EQ(form->Copies(), 1);
    EXPECT_FALSE(form->Collate());
    EXPECT_EQ(form->PageRange(), TksPrintForm::TPageRange::All);
}

TEST_F(TksPrintFormTest, ChoosingAPrinterSelectsItAndOkKeepsIt)
{
    const auto form = MakeForm();
    form->CB1->setCurrentIndex(0);
    // Setting the index from code does not emit the combo box's activated signal, so the test
    // calls the handler itself.
    form->CB1Click();
    // The printer has already changed here, before Ok is clicked.
    EXPECT_EQ(FPrinter.SelectedIndex(), 0);
    EXPECT_EQ(FDevice->current, 0);
    form->OkButton->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(FPrinter.SelectedIndex(), 0);
}

TEST_F(TksPrintFormTest, CancelPutsThePrinterOfBeforeBack)
{
    const auto form = MakeForm();
    form->CB1->setCurrentIndex(0);
    form->CB1Click();
    form->CancelButton->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Both sides must return to 1: the selection in FPrinter and the current printer of the
    // device.
    EXPECT_EQ(FPrinter.SelectedIndex(), 1);
    EXPECT_EQ(FDevice->current, 1);
}

// With the virtual printer selected before, Cancel leaves it selected rather than moving to
// the platform's printer.
TEST_F(TksPrintFormTest, CancelKeepsTheVirtualPrinterWhenItWasSelected)
{
    // Selected before the form is made, because the form takes note of the current printer when it
    // is built.
    FPrinter.SelectPrinter(FPrinter.VirtualIndex());
    const auto form = MakeForm();
    form->CB1->setCurrentIndex(0);
    form->CB1Click();
    form->reject();
    EXPECT_TRUE(FPrinter.IsVirtual());
}

// The properties dialog takes the focus from the print dialog: that must not undo the choice,
// neither before the properties are shown nor after.
TEST_F(TksPrintFormTest, PropertiesShowThePrinterJustChosen)
{
    const auto form = MakeForm();
    form->show();
    form->CB1->setCurrentIndex(0);
    form->CB1Click();
    // Sent by hand to stand for the focus passing to another window.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form.get(), &deactivate);
    form->PropButton->click();
    // One entry with value 0: the properties were asked for once, with "Office" still selected.
    EXPECT_EQ(FUi.selectedDuringSetup, std::vector<int> {0});
    EXPECT_EQ(form->CB1->currentIndex(), 0);
    EXPECT_EQ(FPrinter.SelectedIndex(), 0);
    form->OkButton->click();
    EXPECT_EQ(FPrinter.SelectedIndex(), 0);
}

TEST_F(TksPrintFormTest, AnUnreadablePrinterIsRefusedWithAMessage)
{
    const auto form = MakeForm();
    // Changed after the form is built, so the dialog opens normally and just the new choice fails.
    FDevice->dpiX = 0; // no resolution: its settings cannot be read
    form->CB1->setCurrentIndex(0);
    EXPECT_NO_THROW(form->CB1Click());
    ASSERT_EQ(FUi.calls().size(), 1u);
    EXPECT_EQ(FUi.calls()[0].text, "Selected printer is not valid");
}

TEST_F(TksPrintFormTest, ClickingTheNumbersBoxChoosesNumbers)
{
    const auto form = MakeForm();
    form->show();
    const QPointF inside(5, 5);
    // The event goes straight to the edit box, whose coordinates start at its own corner; the
    // global position is derived from the same point.
    QMouseEvent press(QEvent::MouseButtonPress, inside, form->E2->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->E2, &press);
    EXPECT_TRUE(form->RB3->isChecked());
    EXPECT_EQ(form->PageRange(), TksPrintForm::TPageRange::Numbers);
}

TEST_F(TksPrintFormTest, ChoosingNumbersFocusesTheirBox)
{
    const auto form = MakeForm();
    form->show();
    // A widget reports focus only while its window is the active one, so the form is activated
    // before the click.
    QApplication::setActiveWindow(form.get());
    form->RB3->click();
    EXPECT_TRUE(form->E2->hasFocus());
}

// An entry: the printer icon two pixels in, vertically centred, and the name from 24 pixels on.
TEST_F(TksPrintFormTest, PrinterEntriesShowTheIconBeforeTheName)
{
    const auto form = MakeForm();
    QImage image(200, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // No view is involved, so the test fills in what the delegate needs. A white base under black
    // text lets any pixel that is not white count as ink.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 24);
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        form->CB1->itemDelegate()->paint(&painter, option, form->CB1->model()->index(0, 0));
    }
    // Counts the columns with at least one pixel that is not white; the break keeps a column from
    // counting twice. The upper bounds are exclusive, so (2, 20) covers columns 2 to 19.
    const auto inkColumns = [&](int fromX, int toX, int fromY, int toY) {
        int columns = 0;
        for (int x = fromX; x < toX; ++x)
            for (int y = fromY; y < toY; ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white)) {
                    ++columns;
                    break;
                }
        return columns;
    };
    EXPECT_EQ(inkColumns(0, 2, 0, 24), 0);
    EXPECT_GT(inkColumns(2, 20, 4, 20), 10); // the icon, rows 4 to 19
    // Rows 0 to 3 must stay white across the whole entry: an icon 16 high in 24 rows leaves (24 -
    // 16) / 2 = 4 above it.
    EXPECT_EQ(inkColumns(0, 200, 0, 4), 0); // centred: nothing above it
    EXPECT_EQ(inkColumns(20, 24, 0, 24), 0);
    EXPECT_GT(inkColumns(24, 200, 0, 24), 10); // "Office"
}

TEST_F(TksPrintFormTest, PageListTextFollowsTheRangeChoice)
{
    const auto form = MakeForm();
    form->E2->setText(QStringLiteral("1,3,5-12"));
    // The numbers typed into E2 are ignored while All is chosen. The result is then empty, which a
    // page list reads as all pages.
    EXPECT_EQ(form->PageListText(4), "");
    form->RB2->setChecked(true);
    // The argument is the current page's number, and it matters for this choice alone; with
    // Numbers the text of E2 is passed on unchanged.
    EXPECT_EQ(form->PageListText(4), "4");
    form->RB3->setChecked(true);
    EXPECT_EQ(form->PageListText(4), "1,3,5-12");
    form->E1->setValue(3);
    form->cbCollate->setChecked(true);
    EXPECT_EQ(form->Copies(), 3);
    EXPECT_TRUE(form->Collate());
}

} // namespace
