/*
 * Checks that a parameter control holds one value for three users: the report's expressions and
 * scripts, the C++ setters, and the Qt widget shown in the dialog window. The tests put controls
 * on the fixture's Dialog1 and read them through Bracket() or change them through Run(), both of
 * which begin a resolver pass themselves. Tests that need widgets begin the pass by hand and then
 * call StartPreparation(), which builds the form; before that there is no widget to look up.
 * EndPreparation() takes the widgets away again, while the values stay in the controls.
 */
#include "controls/TksDialogControls.h"

#include "ControlsFixture.h"
#include "controls/TksButtonControl.h"
#include "controls/TksCheckBoxControl.h"
#include "controls/TksComboBoxControl.h"
#include "controls/TksDateEditControl.h"
#include "controls/TksEditControl.h"
#include "controls/TksLabelControl.h"
#include "model/dialog/TVXDataSetControl.h"
#include "model/dialog/TksDialogForm.h"
#include "platform/DateTimeFormat.h"
#include "platform/PublishedProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Adds a ready set of filled-in controls to the fixture, for the tests that need values to read or
// change.
class TksDialogControlsTest : public ControlsFixture
{
protected:
    // Edit1 "North", CheckBox1 ticked, ComboBox1 on "West", DateEdit1 on 2024-01-31.
    void AddParameters()
    {
        FEdit = &Add<TksEditControl>("TksEditControl", "Edit1");
        FEdit->SetText("North");
        FCheck = &Add<TksCheckBoxControl>("TksCheckBoxControl", "CheckBox1");
        FCheck->SetChecked(true);
        FCombo = &Add<TksComboBoxControl>("TksComboBoxControl", "ComboBox1");
        // The items have to be there before the index, which is refused when it points past them.
        FCombo->SetItems({"East", "West"});
        FCombo->SetItemIndex(1);
        FDate = &Add<TksDateEditControl>("TksDateEditControl", "DateEdit1");
        FDate->SetDate(*vexlin::encodeDate(2024, 1, 31));
    }

    // These stay null until AddParameters() has run. The controls belong to the dialog page, so
    // the pointers are good only as long as the page keeps them.
    TksEditControl *FEdit = nullptr;
    TksCheckBoxControl *FCheck = nullptr;
    TksComboBoxControl *FCombo = nullptr;
    TksDateEditControl *FDate = nullptr;
};

TEST_F(TksDialogControlsTest, RegistersEachClassOnceUnderItsName)
{
    const int before = ksClassRegistry->AddInCount();
    RegisterDialogControls(*ksClassRegistry); // already done by the fixture: nothing is added
    EXPECT_EQ(ksClassRegistry->AddInCount(), before);
    for (const char *name :
         {"TVXDataSetControl", "TksLabelControl", "TksEditControl", "TksCheckBoxControl",
          "TksComboBoxControl", "TksDateEditControl", "TksButtonControl"}) {
        SCOPED_TRACE(name);
        const TksAddInObjectInfo *info = ksClassRegistry->FindAddIn(name);
        ASSERT_NE(info, nullptr);
        // Created for the page but never added to it, so the pointer here keeps ownership and
        // frees the view at the end of the step.
        const std::unique_ptr<TksView> view = info->Create(FDialog);
        EXPECT_EQ(view->ClassName(), name);
        EXPECT_EQ(view->Typ, gtAddIn);
    }
}

struct ExpressionCase
{
    const char *expression;
    const char *text;
};

TEST_F(TksDialogControlsTest, ValuesReachExpressions)
{
    AddParameters();
    // The same value is reached with and without the page's name. Adding 1 to January 31 must give
    // February 1, which shows that the date is counted as a number and not handled as text.
    const ExpressionCase cases[] = {
        {"Edit1.Text", "North"},
        {"Dialog1.Edit1.Text", "North"},
        {"Edit1.Text + '!'", "North!"},
        {"CheckBox1.Checked", "1"},
        {"ComboBox1.ItemIndex", "1"},
        {"ComboBox1.Text", "West"},
        // A date reads as a date: it prints in the date format and counts in days.
        {"DateEdit1.Date", "2024-01-31"},
        {"DateEdit1.Date + 1", "2024-02-01"},
    };
    for (const ExpressionCase &c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Bracket(c.expression), c.text);
    }
}

TEST_F(TksDialogControlsTest, ScriptsWriteTheValues)
{
    AddParameters();
    // The two strings are lines of one script. 'east' has to find the item "East" despite its
    // small letter, and the date is set from text, read back and moved on by one day, from March 5
    // to March 6.
    Run({"begin Edit1.Text := 'South'; CheckBox1.Checked := 0; ComboBox1.Text := 'east';",
         "DateEdit1.Date := '2024-03-05'; DateEdit1.Date := DateEdit1.Date + 1 end"});
    EXPECT_EQ(FEdit->Text(), "South");
    EXPECT_FALSE(FCheck->Checked());
    EXPECT_EQ(FCombo->ItemIndex(), 0);
    EXPECT_EQ(FDate->DateText(), "2024-03-06");
}

TEST_F(TksDialogControlsTest, ComboBoxTakesOnlyItsItems)
{
    AddParameters();
    EXPECT_THAT([&] { FCombo->SetText("North"); },
                testing::ThrowsMessage<vexlin::PropertyError>(
                    HasSubstr("\"North\" is not an item of ComboBox1")));
    // With two items the valid indexes are 0 and 1, and -1 stands for no choice; 2 and -2 are the
    // nearest values outside.
    EXPECT_THROW(FCombo->SetItemIndex(2), vexlin::PropertyError);
    EXPECT_THROW(vexlin::setPropertyText(*FCombo, "ItemIndex", "-2"), vexlin::PropertyError);
    // 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0 and wrongly choose
    // "East".
    EXPECT_THROW(vexlin::setPropertyText(*FCombo, "ItemIndex", "4294967296"),
                 vexlin::PropertyError);
    // The refused values must have left the earlier choice alone.
    EXPECT_EQ(FCombo->ItemIndex(), 1);
    // Empty text is no item either, but it is accepted and clears the choice.
    FCombo->SetText("");
    EXPECT_EQ(FCombo->ItemIndex(), -1);
    EXPECT_EQ(FCombo->Text(), "");
    FCombo->SetItemIndex(1);
    FCombo->SetItems({"Only"}); // the chosen item is gone
    EXPECT_EQ(FCombo->ItemIndex(), -1);
}

TEST_F(TksDialogControlsTest, WidgetsShowTheValuesAndFeedTheUsersAnswersBack)
{
    AddParameters();
    Add<TksLabelControl>("TksLabelControl", "Label1").SetCaption("Region");
    FEdit->SetPixelLeft(90);
    FEdit->SetPixelTop(12);
    // Stands in for the user and accepts the dialog at once, so StartPreparation() returns. The
    // form stays until EndPreparation(), which is why its widgets can be examined and changed
    // below.
    FUi.onDialog = [](QDialog &) { return int(QDialog::Accepted); };
    FResolver->BeginPass();
    FDialog->StartPreparation();
    TksDialogForm *form = FDialog->Form();
    ASSERT_NE(form, nullptr);
    // The widgets carry their controls' names as Qt object names, which is how findChild() tells
    // them apart.
    auto *edit = form->findChild<QLineEdit *>("Edit1");
    auto *check = form->findChild<QCheckBox *>("CheckBox1");
    auto *combo = form->findChild<QComboBox *>("ComboBox1");
    auto *date = form->findChild<QDateEdit *>("DateEdit1");
    auto *label = form->findChild<QLabel *>("Label1");
    ASSERT_TRUE(edit && check && combo && date && label);
    EXPECT_EQ(edit->text(), "North");
    // Only left and top were set above; 120 by 21 is the size a new edit control starts with.
    EXPECT_EQ(edit->geometry(), QRect(90, 12, 120, 21));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(combo->currentText(), "West");
    EXPECT_EQ(date->date(), QDate(2024, 1, 31));
    EXPECT_EQ(label->text(), "Region");
    // What the user enters is what the report reads.
    edit->setText("Far East");
    // The widgets are changed directly, as a user would, with no call to the controls; the
    // expressions below must still see the new values.
    check->setChecked(false);
    combo->setCurrentIndex(0);
    date->setDate(QDate(2025, 6, 1));
    EXPECT_EQ(Bracket("Edit1.Text"), "Far East");
    EXPECT_EQ(Bracket("CheckBox1.Checked"), "0");
    EXPECT_EQ(Bracket("ComboBox1.Text"), "East");
    EXPECT_EQ(Bracket("DateEdit1.Date"), "2025-06-01");
    // A script writing a value changes the widget too, and the value outlives the window.
    Run({"Edit1.Text := 'Typed by the script'"});
    EXPECT_EQ(edit->text(), "Typed by the script");
    // From here on the widget pointers found above must not be used. The last check shows that the
    // text was kept by the control and not only by its widget.
    FDialog->EndPreparation();
    EXPECT_EQ(FEdit->Widget(), nullptr);
    EXPECT_EQ(Bracket("Edit1.Text"), "Typed by the script");
}

TEST_F(TksDialogControlsTest, ButtonsAnswerTheDialog)
{
    Add<TksEditControl>("TksEditControl", "Edit1");
    auto &ok = Add<TksButtonControl>("TksButtonControl", "ButtonOK");
    auto &cancel = Add<TksButtonControl>("TksButtonControl", "ButtonCancel");
    cancel.SetKind(bkCancel);
    // A button is an OK button unless told otherwise: ok was given no kind.
    EXPECT_EQ(ok.ModalResult(), 1);
    EXPECT_EQ(cancel.ModalResult(), 2);
    FResolver->BeginPass();
    FDialog->StartPreparation();
    TksDialogForm *form = FDialog->Form();
    const QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
    // The page's own buttons answer it, so none are added.
    ASSERT_EQ(buttons.size(), 2);
    auto *okButton = form->findChild<QPushButton *>("ButtonOK");
    auto *cancelButton = form->findChild<QPushButton *>("ButtonCancel");
    EXPECT_EQ(okButton->text(), "OK");
    EXPECT_TRUE(okButton->isDefault());
    EXPECT_EQ(cancelButton->text(), "Cancel");
    // Cancel is clicked first, so that the Accepted further down can only come from the OK button.
    // The form reports Qt's Rejected, which is 0, and not the control's own result of 2.
    cancelButton->click();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    okButton->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Changing the caption while the form exists has to reach the button already made.
    cancel.SetCaption("Stop");
    EXPECT_EQ(cancelButton->text(), "Stop");
}

TEST_F(TksDialogControlsTest, InvisibleControlStaysOffTheWindow)
{
    auto &edit = Add<TksEditControl>("TksEditControl", "Edit1");
    edit.SetVisible(false);
    FResolver->BeginPass();
    FDialog->StartPreparation();
    // The widget is still created, only hidden. isHidden() asks about the widget itself, whereas
    // isVisible() would also be false because its window is not shown.
    ASSERT_NE(edit.Widget(), nullptr);
    EXPECT_TRUE(edit.Widget()->isHidden());
}

TEST_F(TksDialogControlsTest, ControlRemovedFromItsPageTakesItsWidgetAlong)
{
    auto &edit = Add<TksEditControl>("TksEditControl", "Edit1");
    FResolver->BeginPass();
    FDialog->StartPreparation();
    TksDialogForm *form = FDialog->Form();
    ASSERT_NE(form->findChild<QLineEdit *>("Edit1"), nullptr);
    // TakeObject() hands over ownership and reset() destroys the control, so edit must not be used
    // afterwards. The form is still there, and its widget must go at once or it would refer to a
    // control that no longer exists.
    FDialog->TakeObject(edit).reset();
    EXPECT_EQ(form->findChild<QLineEdit *>("Edit1"), nullptr);
}

} // namespace
