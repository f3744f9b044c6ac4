/*
 * Shows the rows that InspectorRows computes for the selection as a two-column tree and turns
 * edits in it into undoable changes. Refresh rebuilds both FRows and the tree items; an item
 * carries only a property name or element index, which is looked up in FRows when the user acts.
 * Typed values go from ValueDelegate to CommitText, ticks to ElementToggled, and fonts or line
 * lists to OpenEditor. Since a rebuild deletes the items, work that starts inside an item's own
 * editor or signal is put off to the event loop.
 */
#include "designer/TksPropertyInspector.h"

#include "designer/TksDesignEditor.h"
#include "designer/TksDesignerHook.h"
#include "designer/TksSelection.h"
#include "model/views/TksMemoView.h"
#include "platform/Colors.h"
#include "platform/Exception.h"
#include "platform/UiServices.h"
#include "resources/vx_const_designer.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

using vexlin::PropertyKind;

constexpr int kElementRole = Qt::UserRole; // the element index of a set's child row
// Stored on column 1, the value column, so the delegate can read it from the index being edited.
constexpr int kNameRole = Qt::UserRole + 1; // the row's property name

// The standard colour names an author picks from; any other colour is typed as $00BBGGRR.
const QStringList &ColourNames()
{
    static const QStringList names = {
        "clNone",    "clBlack", "clMaroon", "clGreen",   "clOlive",  "clNavy",      "clPurple",
        "clTeal",    "clGray",  "clSilver", "clRed",     "clLime",   "clYellow",    "clBlue",
        "clFuchsia", "clAqua",  "clWhite",  "clBtnFace", "clWindow", "clWindowText"};
    return names;
}

// Text that isn't a colour gives an empty icon, and clNone a transparent one, so neither looks
// like a real colour.
QIcon Swatch(const std::string &text)
{
    const std::optional<vexlin::TColor> colour = vexlin::stringToColor(text);
    if (!colour)
        return {};
    QPixmap pixmap(12, 12);
    pixmap.fill(*colour == vexlin::clNone ? QColor(Qt::transparent) : vexlin::toQColor(*colour));
    return QIcon(pixmap);
}

// Editors for the value column: a list of names for enumerations and colours, a line otherwise.
class ValueDelegate : public QStyledItemDelegate
{
public:
    // The inspector is also the QObject parent, so the delegate is deleted with it and the
    // reference stays valid.
    explicit ValueDelegate(TksPropertyInspector &inspector)
        : QStyledItemDelegate(&inspector)
        , FInspector(inspector)
    {
    }

    // Picks the editor by the row's kind, found by name in the inspector's current rows. An index
    // without a matching row gets no editor.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const TksPropertyRow *row = FInspector.Row(index.data(kNameRole).toString());
        if (!row)
            return nullptr;
        if (row->Kind == PropertyKind::Enumeration || row->Kind == PropertyKind::Colour) {
            auto *choices = new QComboBox(parent);
            // Only colours accept free text, since a colour need not be in the name list; an
            // enumeration is limited to its choices.
            choices->setEditable(row->Kind == PropertyKind::Colour);
            if (row->Kind == PropertyKind::Colour)
                for (const QString &name : ColourNames())
                    choices->addItem(Swatch(name.toStdString()), name);
            else
                for (const std::string &name : row->Choices)
                    choices->addItem(QString::fromStdString(name));
            return choices;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // An editable list takes the text as it is, so a colour outside the names still appears; a
    // fixed list only moves to an entry with the same text.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto *choices = qobject_cast<QComboBox *>(editor)) {
            choices->setCurrentText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // Leaves the model alone and hands name and text to CommitText, whose Refresh fills the tree
    // again.
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        QString text;
        if (auto *choices = qobject_cast<QComboBox *>(editor))
            text = choices->currentText();
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            text = line->text();
        // Copied now because the index won't survive a rebuild. With the inspector as the timer's
        // context, the call is dropped if the inspector is destroyed first.
        const QString name = index.data(kNameRole).toString();
        // Committed after the editor has gone: the rows are rebuilt by the change.
        QTimer::singleShot(0, &FInspector, [inspector = &FInspector, name, text] {
            inspector->CommitText(name, text);
        });
    }

private:
    TksPropertyInspector &FInspector;
};

// Kinds whose value is edited in the cell itself. Sets are ticked through child rows, and the
// others go to OpenEditor on a double-click.
bool IsTyped(PropertyKind kind)
{
    return kind == PropertyKind::Integer || kind == PropertyKind::Float
        || kind == PropertyKind::String || kind == PropertyKind::Colour
        || kind == PropertyKind::Enumeration;
}

} // namespace

// Wires the tree to its sources and fills it once. The editor, selection and hook are held by
// reference and must outlive the inspector.
TksPropertyInspector::TksPropertyInspector(TksDesignEditor &editor, TksSelection &selection,
                                           TksDesignerHook &hook, QWidget *parent)
    : QTreeWidget(parent)
    , FEditor(editor)
    , FSelection(selection)
    , FHook(hook)
{
    setColumnCount(2);
    setHeaderLabels({tr("Property"), tr("Value")});
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setAlternatingRowColors(true);
    setItemDelegateForColumn(1, new ValueDelegate(*this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    // A new selection is shown at once, while object changes go through RefreshLater, so a burst
    // of them costs one rebuild.
    connect(&selection, &TksSelection::Changed, this, &TksPropertyInspector::Refresh);
    connect(&editor.Document(), &TksDesignDocument::ObjectChanged, this,
            &TksPropertyInspector::RefreshLater);
    // Qt sends itemChanged for changes made in code too; without the FFilling test, filling in
    // check states would be taken for user edits.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!FFilling)
            ElementToggled(item);
    });
    // A set's child row carries no property name, so Row finds nothing for it and the double-click
    // is ignored.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        const QString name = item->data(1, kNameRole).toString();
        const TksPropertyRow *row = Row(name);
        if (row && !IsTyped(row->Kind) && row->Kind != PropertyKind::Set)
            OpenEditor(name);
    });
    Refresh();
}

std::vector<TksObject *> TksPropertyInspector::Targets() const
{
    return FSelection.Objects();
}

// Folds repeated requests into one rebuild: three object changes before the next event loop pass
// start a single timer.
void TksPropertyInspector::RefreshLater()
{
    if (FRefreshPending)
        return;
    FRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before Refresh, so a request made during the rebuild starts a new timer instead
        // of being lost.
        FRefreshPending = false;
        Refresh();
    });
}

// The pointer leads into FRows and is good only until the next Refresh replaces that vector.
const TksPropertyRow *TksPropertyInspector::Row(const QString &name) const
{
    for (const TksPropertyRow &row : FRows)
        if (QString::fromStdString(row.Name) == name)
            return &row;
    return nullptr;
}

QTreeWidgetItem *TksPropertyInspector::RowItem(const QString &name) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == name)
            return topLevelItem(i);
    return nullptr;
}

// Rebuilds everything but keeps the user's place: the expanded rows are remembered by name and the
// scroll position by value, because the old items are gone after clear.
void TksPropertyInspector::Refresh()
{
    FFilling = true;
    const int scroll = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    QStringList expanded;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isExpanded())
            expanded << topLevelItem(i)->text(0);
    clear();
    FRows = InspectorRows(Targets());
    for (const TksPropertyRow &row : FRows) {
        const QString name = QString::fromStdString(row.Name);
        QString shown = row.Mixed ? QString() : QString::fromStdString(row.Text);
        // A list shows its first line only, with a mark if more follow: "a\nb" becomes "a …", and
        // "a" stays as it is.
        if (row.Kind == PropertyKind::StringList)
            shown = shown.section(QLatin1Char('\n'), 0, 0)
                + (shown.contains(QLatin1Char('\n')) ? QStringLiteral(" …") : QString());
        auto *item = new QTreeWidgetItem(this, {name, shown});
        item->setData(1, kNameRole, name);
        if (row.Kind == PropertyKind::Colour && !row.Mixed)
            item->setIcon(1, Swatch(row.Text));
        if (!row.ReadOnly && IsTyped(row.Kind) && row.From != TksPropertyRow::Source::MemoFont)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (row.Kind == PropertyKind::StringList || row.From == TksPropertyRow::Source::MemoFont)
            item->setToolTip(1, tr("Double-click to edit"));
        // Only rows with Bits, that is sets and band options, get children. The index e is the
        // position in Choices and Bits and comes back through kElementRole when the box is ticked.
        for (std::size_t e = 0; e < row.Bits.size() && e < row.Choices.size(); ++e) {
            auto *element = new QTreeWidgetItem(item, {QString::fromStdString(row.Choices[e])});
            element->setData(0, kElementRole, int(e));
            element->setFlags((element->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            element->setCheckState(0,
                                   row.Bits[e] == TksPropertyRow::Bit::On ? Qt::Checked
                                       : row.Bits[e] == TksPropertyRow::Bit::Off
                                       ? Qt::Unchecked
                                       : Qt::PartiallyChecked);
        }
        item->setExpanded(expanded.contains(name));
    }
    if (verticalScrollBar())
        verticalScrollBar()->setValue(scroll);
    FFilling = false;
}

// Returns without a change, and so without an undo step, when the text equals the shown value. A
// mixed row has no common value to compare with, so its text is written to all selected objects.
void TksPropertyInspector::CommitText(const QString &name, const QString &text)
{
    const TksPropertyRow *row = Row(name);
    if (!row || row->ReadOnly || (!row->Mixed && QString::fromStdString(row->Text) == text))
        return;
    const std::vector<TksObject *> objects = Targets();
    try {
        if (row->From == TksPropertyRow::Source::MemoFontColour) {
            // The font colour has no published entry, so it is parsed here and set on each memo.
            // The throw sends bad text to the same message box as a value the model refuses.
            const std::optional<vexlin::TColor> colour = vexlin::stringToColor(text.toStdString());
            if (!colour)
                throw vexlin::Exception(text.toStdString() + ": no colour");
            FEditor.Change(objects, QString::fromUtf8(vx_const::sdsSetProperty).arg(name), [&] {
                for (TksObject *o : objects)
                    if (auto *memo = dynamic_cast<TksCustomMemoView *>(o))
                        memo->Font.Color = *colour;
            });
        } else {
            FEditor.SetPropertyText(objects, name.toStdString(), text.toStdString());
        }
    } catch (const std::exception &error) {
        vexlin::uiServices().messageBox(std::string(), error.what(), vexlin::MessageIcon::Warning);
    }
    // Runs after a failure as well, so the cell goes back to what the objects really hold.
    Refresh();
}

void TksPropertyInspector::OpenEditor(const QString &name)
{
    const TksPropertyRow *row = Row(name);
    if (!row)
        return;
    if (row->Kind == PropertyKind::StringList) {
        emit EditLinesRequested(name);
        return;
    }
    if (row->From != TksPropertyRow::Source::MemoFont)
        return;
    // The primary object's font is what the dialog starts from; if that object is no memo, nothing
    // opens.
    auto *first = dynamic_cast<TksCustomMemoView *>(FSelection.Primary());
    if (!first)
        return;
    const TksFont before = first->Font;
    const std::optional<TksFont> chosen = FHook.ChooseFont(before);
    if (!chosen)
        return;
    // What the dialog changed goes to every selected memo; the rest stays each one's own.
    const std::vector<TksObject *> objects = Targets();
    FEditor.Change(objects, QString::fromUtf8(vx_const::sdsSetProperty).arg(name), [&] {
        for (TksObject *o : objects) {
            auto *memo = dynamic_cast<TksCustomMemoView *>(o);
            if (!memo)
                continue;
            // Each part is compared with the starting font. If only the size went from 10 to 12,
            // memos in Arial 8 and Courier 9 become Arial 12 and Courier 12. Height is copied
            // along with Size, so the two stay a pair.
            if (chosen->Name != before.Name)
                memo->Font.Name = chosen->Name;
            if (chosen->Size != before.Size) {
                memo->Font.Size = chosen->Size;
                memo->Font.Height = chosen->Height;
            }
            if (chosen->Style != before.Style)
                memo->Font.Style = chosen->Style;
        }
    });
    Refresh();
}

// Writes one element of a set or band option to all selected objects. Top-level items have no
// parent and are left out.
void TksPropertyInspector::ElementToggled(QTreeWidgetItem *item)
{
    QTreeWidgetItem *parentItem = item->parent();
    if (!parentItem)
        return;
    const TksPropertyRow *row = Row(parentItem->text(0));
    if (!row)
        return;
    const std::size_t element = std::size_t(item->data(0, kElementRole).toInt());
    // Clicking a partly ticked box makes it checked, so a mixed element is first turned on for all
    // objects.
    const bool on = item->checkState(0) == Qt::Checked;
    const std::vector<TksObject *> objects = Targets();
    // A copy, because the change may lead to a refresh that replaces FRows while the row is still
    // in use.
    const TksPropertyRow copy = *row;
    try {
        FEditor.Change(objects,
                       QString::fromUtf8(vx_const::sdsSetProperty).arg(parentItem->text(0)),
                       [&] { SetRowBit(copy, element, on, objects); });
    } catch (const std::exception &error) {
        vexlin::uiServices().messageBox(std::string(), error.what(), vexlin::MessageIcon::Warning);
    }
    // Must be deferred: this runs inside the item's own itemChanged signal, and an immediate
    // Refresh would delete that item.
    RefreshLater();
}
