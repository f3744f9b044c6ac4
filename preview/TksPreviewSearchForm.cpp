/*
 * Builds the search dialog and translates between its controls and plain values. SetRequest fills
 * the controls before the dialog is shown, and the getters are read after it closes. The search
 * origin travels as an int, where 1 means the current page and 0 the first page. No search is done
 * here.
 */
#include "preview/TksPreviewSearchForm.h"

#include "resources/vx_const.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kDesignWidthPx = 383;
constexpr int kDesignHeightPx = 190;

QString Qt8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TksPreviewSearchForm::TksPreviewSearchForm(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(Qt8(vx_const::sFindCaption));
    resize(kDesignWidthPx, kDesignHeightPx);
    // Layouts and controls are given parents, so Qt deletes them with the dialog.
    auto *layout = new QGridLayout(this);

    Label1 = new QLabel(Qt8(vx_const::sTextToFind), this);
    Edit1 = new QLineEdit(this);
    // The buddy lets a shortcut letter in the label move the focus to the text field.
    Label1->setBuddy(Edit1);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Edit1, 1, 0, 1, 2);

    GroupBox1 = new QGroupBox(Qt8(vx_const::sFindOptions), this);
    auto *options = new QVBoxLayout(GroupBox1);
    CaseSensitiveItem = new QCheckBox(Qt8(vx_const::sCaseSensitive), GroupBox1);
    WholeWordsItem = new QCheckBox(Qt8(vx_const::sWholeWords), GroupBox1);
    options->addWidget(CaseSensitiveItem);
    options->addWidget(WholeWordsItem);
    layout->addWidget(GroupBox1, 2, 0);

    GroupBox2 = new QGroupBox(Qt8(vx_const::sFindOrigin), this);
    auto *origin = new QVBoxLayout(GroupBox2);
    FirstPageItem = new QRadioButton(Qt8(vx_const::sFirstPage), GroupBox2);
    CurrentPageItem = new QRadioButton(Qt8(vx_const::sCurrentPage), GroupBox2);
    // One origin is chosen from the start, so Origin has a defined answer even without SetRequest.
    FirstPageItem->setChecked(true);
    origin->addWidget(FirstPageItem);
    origin->addWidget(CurrentPageItem);
    layout->addWidget(GroupBox2, 2, 1);

    ButtonPanel1 = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(ButtonPanel1, 3, 0, 1, 2);
    // Only OK and Cancel close the dialog here. The help button has no connection in this class;
    // FindBtnClick connects it from outside.
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ButtonPanel1->button(QDialogButtonBox::Ok)->setDefault(true);
}

// An origin other than 1 selects the first page. Checking one radio button clears the other,
// because both share a group box.
void TksPreviewSearchForm::SetRequest(const QString &text, bool caseSensitive, bool wholeWords,
                                      int origin)
{
    Edit1->setText(text);
    CaseSensitiveItem->setChecked(caseSensitive);
    WholeWordsItem->setChecked(wholeWords);
    (origin == 1 ? CurrentPageItem : FirstPageItem)->setChecked(true);
}

QString TksPreviewSearchForm::Edit1Text() const
{
    return Edit1->text();
}

bool TksPreviewSearchForm::CaseSensitive() const
{
    return CaseSensitiveItem->isChecked();
}

bool TksPreviewSearchForm::WholeWords() const
{
    return WholeWordsItem->isChecked();
}

int TksPreviewSearchForm::Origin() const
{
    return CurrentPageItem->isChecked() ? 1 : 0;
}

// With the preset text selected at each showing, typing replaces the last search text and Enter
// repeats it.
void TksPreviewSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Edit1->setFocus();
    Edit1->selectAll();
}
