/*
 * Edits a display format code and a custom format string in a modal dialog and writes the result
 * to a list of views. The stored values must be set before the dialog is shown, because the show
 * event fills the lists and panels from them. From then on the choices in the two lists decide
 * which panel shows, and the format code is read back from the controls, not from the stored code.
 * Panel state is tested with isHidden(), so it still holds after the dialog has closed.
 */
#include "script/TksFmtForm.h"

#include "model/views/TksView.h"
#include "platform/FormatSettings.h"
#include "resources/vx_const_script.h"
#include "script/TksDisplayFormat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

QString FractionText(char symbol)
{
    // A zero symbol stands for the platform's decimal separator.
    if (symbol == 0)
        symbol = vexlin::defaultFormatSettings().decimalSeparator;
    return QString(QChar::fromLatin1(symbol));
}

} // namespace

TksFmtForm::TksFmtForm(QWidget *parent)
    : QDialog(parent)
{
    GroupBox2 = new QGroupBox(this);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox2 = new QComboBox(GroupBox2);
    Panel1 = new QWidget(GroupBox2);
    Label5 = new QLabel(Panel1);
    Edit3 = new QLineEdit(QStringLiteral("0"), Panel1);
    Label6 = new QLabel(Panel1);
    SplEdit = new QLineEdit(QStringLiteral(","), Panel1);
    SplEdit->setMaxLength(1);
    Panel2 = new QWidget(GroupBox2);
    Label1 = new QLabel(Panel2);
    Edit1 = new QLineEdit(Panel2);
    ButtonPanel1 = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    Label5->setBuddy(Edit3);
    Label6->setBuddy(SplEdit);
    Label1->setBuddy(Edit1);

    auto *panel1Layout = new QGridLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    panel1Layout->addWidget(Label5, 0, 0);
    panel1Layout->addWidget(Edit3, 0, 1);
    panel1Layout->addWidget(Label6, 1, 0);
    panel1Layout->addWidget(SplEdit, 1, 1);
    auto *panel2Layout = new QGridLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    panel2Layout->addWidget(Label1, 0, 0);
    panel2Layout->addWidget(Edit1, 0, 1);
    auto *groupLayout = new QVBoxLayout(GroupBox2);
    groupLayout->addWidget(ComboBox1);
    groupLayout->addWidget(ComboBox2);
    groupLayout->addWidget(Panel1);
    groupLayout->addWidget(Panel2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2);
    layout->addWidget(ButtonPanel1);
    // The dialog follows its layout's size hint, so it grows and shrinks as the panels show and
    // hide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Panel1->hide();

    // activated fires for the user's choices only, so the setCurrentIndex calls in ksFmtFormShow
    // do not run these handlers and cannot clear the custom string.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(true); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Select(); });
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    SplEdit->installEventFilter(this);
    FormCreate();
}

void TksFmtForm::FormCreate()
{
    FLastCategory = -1;
    setWindowTitle(Text(vx_const::sfmtformfrmtvar));
    GroupBox2->setTitle(Text(vx_const::sfmtformvarfmt));
    Label5->setText(Text(vx_const::sfmtformdecid));
    Label6->setText(Text(vx_const::sfmtformfrac));
    Label1->setText(Text(vx_const::sfmtformfrmt));
    ButtonPanel1->button(QDialogButtonBox::Ok)->setText(Text(vx_const::sfmtformok));
    ButtonPanel1->button(QDialogButtonBox::Cancel)->setText(Text(vx_const::sfmtformcancel));
    ButtonPanel1->button(QDialogButtonBox::Help)->setText(Text(vx_const::sfmtformhelp));
    SplEdit->setText(FractionText(vexlin::defaultFormatSettings().decimalSeparator));
}

void TksFmtForm::showEvent(QShowEvent *event)
{
    ksFmtFormShow();
    QDialog::showEvent(event);
}

bool TksFmtForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SplEdit && event->type() == QEvent::FocusIn)
        SplEditEnter();
    return QDialog::eventFilter(watched, event);
}

void TksFmtForm::ksFmtFormShow()
{
    // Hiding Panel1 first makes ShowPanel1 see it become visible, and so reload the digits and
    // symbol from the stored code.
    Panel1->hide();
    Panel2->hide();
    ComboBox1->clear();
    for (const std::string &name : ksFormatCategoryNames())
        ComboBox1->addItem(QString::fromStdString(name));
    // Without the reset, ComboBox1Change would return early for an unchanged category and not
    // refill the sub-formats.
    FLastCategory = -1;
    const int category = FormatCategory(FDialogFormat);
    ComboBox1->setCurrentIndex(category < ksFormatCategoryCount ? category : 0);
    // Passing false keeps the string in Edit1 and leaves the panels until the sub-format is
    // selected below.
    ComboBox1Change(false);
    const int subFormat = FormatSubFormat(FDialogFormat);
    ComboBox2->setCurrentIndex(subFormat < ComboBox2->count() ? subFormat : 0);
    // Panel2 goes first, since ShowPanel1 reads its state.
    ShowPanel2();
    ShowPanel1();
}

void TksFmtForm::ComboBox1Change(bool fromUser)
{
    const int category = ComboBox1->currentIndex();
    // Choosing the same category again keeps the sub-format and the custom string.
    if (category < 0 || category == FLastCategory)
        return;
    FLastCategory = category;
    ComboBox2->clear();
    for (const std::string &name : FormatSubFormatNames(category))
        ComboBox2->addItem(QString::fromStdString(name));
    ComboBox2->setCurrentIndex(0);
    if (fromUser) {
        ShowPanel2();
        ShowPanel1();
        Edit1->clear();
    }
}

void TksFmtForm::ComboBox2Select()
{
    ShowPanel2();
    ShowPanel1();
}

void TksFmtForm::ShowPanel2()
{
    Panel2->setVisible(ComboBox2->currentIndex() == ksCustomSubFormat);
}

void TksFmtForm::ShowPanel1()
{
    // isHidden() reports the panel's own flag, whereas isVisible() would be false until the dialog
    // itself is on screen.
    const bool show = ComboBox1->currentIndex() == fcNumber && Panel2->isHidden();
    // The fields are loaded only on the change from hidden to shown, so typed digits survive a
    // move between two number sub-formats that keep the panel open.
    const bool becomesVisible = show && Panel1->isHidden();
    Panel1->setVisible(show);
    if (becomesVisible) {
        Edit3->setText(QString::number(FormatDecimals(FDialogFormat)));
        SplEdit->setText(FractionText(FormatFractionSymbol(FDialogFormat)));
    }
}

void TksFmtForm::SplEditEnter()
{
    // SplEdit holds one character, so a new one can be typed only over a selection.
    SplEdit->selectAll();
}

std::int32_t TksFmtForm::DialogFormat() const
{
    bool isNumber = false;
    // Text that is not a number counts as 0 digits; 300 becomes 255 and -2 becomes 0.
    const int digits = Edit3->text().trimmed().toInt(&isNumber);
    // A byte holds the digits; more would spill into the sub-format.
    const int decimals = isNumber ? std::clamp(digits, 0, 255) : 0;
    const QString symbol = SplEdit->text();
    // The code has one byte for the symbol: a comma is stored as 44, while a character from 256
    // up, such as the euro sign at 8364, gives way to the platform's separator.
    const char fraction = !symbol.isEmpty() && symbol.at(0).unicode() < 256
        ? char(symbol.at(0).unicode())
        : vexlin::defaultFormatSettings().decimalSeparator;
    // An empty list has index -1, which becomes 0. Category 1, sub-format 2, 2 digits and a comma
    // give 16777216 + 131072 + 512 + 44 = 16908844.
    return MakeFormatCode(std::max(ComboBox1->currentIndex(), 0),
                          std::max(ComboBox2->currentIndex(), 0), decimals, fraction);
}

std::string TksFmtForm::DialogFormatStr() const
{
    if (!Panel2->isHidden())
        return Edit1->text().toStdString();
    return FDialogFormatStr;
}

void TksFmtForm::SetDialogFormatStr(const std::string &formatStr)
{
    FDialogFormatStr = formatStr;
    Edit1->setText(QString::fromStdString(formatStr));
}

void TksFmtForm::LoadFrom(const TksView &view)
{
    SetDialogFormat(view.Format);
    SetDialogFormatStr(view.FormatStr);
}

void TksFmtForm::ApplyTo(const std::vector<TksView *> &views) const
{
    const std::int32_t format = DialogFormat();
    const std::string formatStr = DialogFormatStr();
    for (TksView *view : views) {
        // Null entries are skipped here, but EditViewFormats needs the first entry to be set,
        // since it supplies the initial format.
        if (view) {
            view->Format = format;
            view->FormatStr = formatStr;
        }
    }
}

bool TksFmtForm::EditViewFormats(const std::vector<TksView *> &views, QWidget *parent)
{
    if (views.empty() || !views.front())
        return false;
    TksFmtForm form(parent);
    form.LoadFrom(*views.front());
    if (form.exec() != QDialog::Accepted)
        return false;
    form.ApplyTo(views);
    return true;
}
