/*
 * Lays out a fixed-size print dialog and answers what the user chose. BuildControls creates and
 * connects the widgets, then FormCreate fills in texts and printers and notes the current
 * selection. Picking a printer changes the shared TksPrinter at once, not on OK, so done selects
 * the earlier one again when the dialog is not accepted. Copies, collation and page range change
 * nothing outside; the caller reads them from the widgets through the accessors.
 */
#include "output/TksPrintForm.h"

#include "device/TksPrinter.h"
#include "platform/PrinterDevice.h"
#include "platform/UiServices.h"
#include "resources/vx_const_output.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <exception>

namespace {

constexpr int kFormWidth = 390;
constexpr int kFormHeight = 296;
constexpr int kIconWidth = 18;
constexpr int kIconHeight = 16;
constexpr int kMaxCopies = 9999;

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// The 18 x 16 printer drawn before each printer name: paper coming out of a grey body.
QPixmap PrinterIcon()
{
    QPixmap icon(kIconWidth, kIconHeight);
    // A new QPixmap has undefined content until filled; transparent lets the background show
    // around the printer.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(5, 1, 8, 5); // paper in the tray
    painter.setBrush(QColor(0xA0, 0xA0, 0xA0));
    // An outlined drawRect covers one pixel more than its width and height, so the body spans
    // columns 1 to 17 and ends at the icon's right edge. It is drawn after the paper and before
    // the printed sheet, so it covers the one's lower edge and is covered by the other.
    painter.drawRect(1, 6, 16, 6); // body
    painter.setBrush(Qt::white);
    painter.drawRect(5, 10, 8, 5); // printed sheet
    painter.setPen(QColor(0x00, 0x80, 0x00));
    painter.drawPoint(14, 8); // power light
    return icon;
}

// Each entry of the printer box: the printer icon two pixels in and vertically centred, the
// name 24 pixels in.
class TPrinterItemDelegate : public QStyledItemDelegate
{
public:
    TPrinterItemDelegate(QPixmap icon, QObject *parent)
        : QStyledItemDelegate(parent)
        , FIcon(std::move(icon))
    {
    }

    // Paints the entry completely without calling the base class, so the selection background and
    // text colour must be handled here too.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect rect = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(rect,
                          option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        // In a row 18 pixels high the offset is 9 - 8 = 1, which leaves one pixel above and below
        // the icon.
        painter->drawPixmap(rect.left() + 2, rect.top() + rect.height() / 2 - kIconHeight / 2,
                            FIcon);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textRect(rect.left() + 24, rect.top() + 1, rect.width() - 24,
                             rect.height() - 1);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Keeps a row at least 18 pixels high, so the icon is not cut off with a small font.
        size.setHeight(std::max(size.height(), kIconHeight + 2));
        return size;
    }

private:
    QPixmap FIcon;
};

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
template <class T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TksPrintForm::TksPrintForm(TksPrinter &printer, QWidget *parent)
    : QDialog(parent)
    , FPrinter(printer)
{
    // The order matters: FormCreate writes into the widgets that BuildControls creates.
    BuildControls();
    FormCreate();
}

TksPrintForm::~TksPrintForm() = default;

void TksPrintForm::BuildControls()
{
    setObjectName(QStringLiteral("ksPrintForm"));
    setFixedSize(kFormWidth, kFormHeight);

    GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
    GroupBox1->setGeometry(8, 4, kFormWidth - 16, 108);
    CB1 = Named(new QComboBox(GroupBox1), "CB1");
    CB1->setGeometry(12, 24, 252, 26);
    CB1->setEditable(false);
    Image1 = Named(new QLabel(this), "Image1");
    Image1->setPixmap(PrinterIcon());
    Image1->setGeometry(0, 0, kIconWidth, kIconHeight);
    // The label is never shown; it only holds the pixmap that the delegate and FormCreate take
    // from it.
    Image1->hide();
    // A combo box does not take ownership of its delegate, so CB1 is given as the parent that
    // deletes it.
    CB1->setItemDelegate(new TPrinterItemDelegate(Image1->pixmap(), CB1));
    PropButton = Named(new QPushButton(GroupBox1), "PropButton");
    PropButton->setGeometry(272, 24, 90, 26);
    Label1 = Named(new QLabel(GroupBox1), "Label1");
    Label1->setGeometry(12, 68, 60, 24);
    E1 = Named(new QSpinBox(GroupBox1), "E1");
    E1->setGeometry(76, 66, 64, 26);
    // The spin box keeps its value within this range, so Copies answers 1 to 9999 whatever is
    // typed.
    E1->setRange(1, kMaxCopies);
    E1->setValue(1);
    Label1->setBuddy(E1);
    cbCollate = Named(new QCheckBox(GroupBox1), "cbCollate");
    cbCollate->setGeometry(156, 66, 120, 26);

    GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
    GroupBox2->setGeometry(8, 118, kFormWidth - 16, 136);
    RB1 = Named(new QRadioButton(GroupBox2), "RB1");
    RB1->setGeometry(12, 22, 200, 22);
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // there is always a choice.
    RB1->setChecked(true);
    RB2 = Named(new QRadioButton(GroupBox2), "RB2");
    RB2->setGeometry(12, 46, 200, 22);
    RB3 = Named(new QRadioButton(GroupBox2), "RB3");
    RB3->setGeometry(12, 70, 96, 22);
    E2 = Named(new QLineEdit(GroupBox2), "E2");
    E2->setGeometry(110, 68, 252, 26);
    // QLineEdit has no clicked signal, so eventFilter watches for the mouse press instead.
    E2->installEventFilter(this);
    Label2 = Named(new QLabel(GroupBox2), "Label2");
    Label2->setGeometry(12, 98, 350, 34);
    Label2->setWordWrap(true);

    OkButton = Named(new QPushButton(this), "OkButton");
    OkButton->setGeometry(kFormWidth - 184, kFormHeight - 36, 84, 28);
    OkButton->setDefault(true);
    CancelButton = Named(new QPushButton(this), "CancelButton");
    CancelButton->setGeometry(kFormWidth - 92, kFormHeight - 36, 84, 28);

    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so filling
    // or correcting the box in code selects no printer.
    connect(CB1, &QComboBox::activated, this, [this] { CB1Click(); });
    connect(PropButton, &QPushButton::clicked, this, [this] { PropButtonClick(); });
    connect(RB3, &QRadioButton::clicked, this, [this] { RB3Click(); });
}

void TksPrintForm::FormCreate()
{
    setWindowTitle(Text(vx_const::sPrintDialogCaption));
    GroupBox1->setTitle(Text(vx_const::sPrintDialogPrinter));
    PropButton->setText(Text(vx_const::sPrintDialogProperties));
    Label1->setText(Text(vx_const::sPrintDialogCopies));
    cbCollate->setText(Text(vx_const::sPrintDialogCollate));
    GroupBox2->setTitle(Text(vx_const::sPrintDialogPageRange));
    RB1->setText(Text(vx_const::sPrintDialogAll));
    RB2->setText(Text(vx_const::sPrintDialogCurrentPage));
    RB3->setText(Text(vx_const::sPrintDialogNumbers));
    Label2->setText(Text(vx_const::sPrintDialogHint));
    OkButton->setText(Text(vx_const::sPrintDialogOk));
    CancelButton->setText(Text(vx_const::sPrintDialogCancel));

    // The platform's printers, without the virtual entry that always ends the wrapper's list.
    const std::vector<std::string> &names = FPrinter.PrinterNames();
    // The icon shows in the closed box too; the open list draws its entries itself.
    const QIcon icon(Image1->pixmap());
    // Entries are added from 0 without gaps, so a row in the box is also the printer's index,
    // which CB1Click relies on. The second bound covers a list shorter than the virtual index.
    for (int i = 0; i < FPrinter.VirtualIndex() && i < int(names.size()); ++i)
        CB1->addItem(icon, QString::fromStdString(names[i]));
    const vexlin::PrinterDevice *platform = FPrinter.PlatformPrinter();
    // FOldIndex is the row to show, while FOldSelection is what done restores. They can differ,
    // since the selected printer may be the virtual entry, which has no row.
    FOldIndex = platform ? platform->currentPrinterIndex() : 0;
    FOldSelection = FPrinter.SelectedIndex();
    CB1->setCurrentIndex(FOldIndex);
    OkButton->setFocus();
}

void TksPrintForm::SelectComboPrinter(int index)
{
    try {
        FPrinter.SelectPrinter(index);
    } catch (const std::exception &) {
        // A printer whose settings cannot be read is not selected; the box shows the one that is.
        vexlin::uiServices().messageBox(std::string(), vx_const::sPrinterNotValid,
                                        vexlin::MessageIcon::Critical, vexlin::MessageButton::Ok);
        // The selection may be the virtual entry, past the last row; the box is then left as it
        // is.
        if (FPrinter.SelectedIndex() < CB1->count())
            CB1->setCurrentIndex(FPrinter.SelectedIndex());
    }
}

void TksPrintForm::CB1Click()
{
    // The current index is -1 when the box has no entry.
    if (CB1->currentIndex() >= 0)
        SelectComboPrinter(CB1->currentIndex());
}

void TksPrintForm::PropButtonClick()
{
    vexlin::PrinterDevice *platform = FPrinter.PlatformPrinter();
    if (!platform)
        return;
    vexlin::uiServices().printerSetup(platform->printer(), this);
    // The setup dialog works on the platform's printer directly, so the box is matched to whatever
    // that printer now is.
    CB1->setCurrentIndex(platform->currentPrinterIndex());
}

void TksPrintForm::E2Click()
{
    // Pressing in the number field picks the option it belongs to. setChecked does not emit
    // clicked, so this does not run RB3Click in turn.
    RB3->setChecked(true);
}

void TksPrintForm::RB3Click()
{
    E2->setFocus();
}

bool TksPrintForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == E2 && event->type() == QEvent::MouseButtonPress)
        E2Click();
    // The press is passed on, so the field still takes the focus and places its cursor.
    return QDialog::eventFilter(watched, event);
}

void TksPrintForm::done(int result)
{
    // QDialog's accept and reject both end here, so Cancel and Escape restore the printer too. A
    // selection that did not change is left alone, which avoids reading the printer's settings
    // again and a possible error message.
    if (result != QDialog::Accepted && FPrinter.SelectedIndex() != FOldSelection)
        SelectComboPrinter(FOldSelection);
    QDialog::done(result);
}

int TksPrintForm::Copies() const
{
    return E1->value();
}

bool TksPrintForm::Collate() const
{
    return cbCollate->isChecked();
}

TksPrintForm::TPageRange TksPrintForm::PageRange() const
{
    if (RB2->isChecked())
        return TPageRange::CurrentPage;
    if (RB3->isChecked())
        return TPageRange::Numbers;
    // Also the answer if no button is checked.
    return TPageRange::All;
}

// The result fits TksPageList::Parse, where an empty text means every page. All therefore gives an
// empty text, and the current page 3 gives "3".
std::string TksPrintForm::PageListText(int currentPage) const
{
    switch (PageRange()) {
    case TPageRange::All:
        return std::string();
    case TPageRange::CurrentPage:
        return std::to_string(currentPage);
    case TPageRange::Numbers:
        // Passed on as typed, without a check; malformed numbers raise only when the text is
        // parsed. An empty field gives the same empty text as All.
        return E2->text().toStdString();
    }
    return std::string();
}
