/*
 * Turns a flat list of outline entries with levels into a tree and reports the entry the reader
 * chooses. SetEntries keeps FEntries and FItems in step by index, and each tree item carries that
 * index under kEntryRole, so EntryOf leads from an item to its entry and ItemOf from an index to
 * its item. A click and the Enter key both end in Choose, which calls FOnChoose when it is set.
 */
#include "preview/TksOutlinePanel.h"

#include "pdf/PdfOutline.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

constexpr int kEntryRole = Qt::UserRole; // the entry's index in FEntries

} // namespace

TksOutlinePanel::TksOutlinePanel(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true); // long outlines lay out in time linear in what is shown
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { Choose(item); });
}

bool TksOutlinePanel::SetEntries(std::vector<TksOutlineEntry> entries)
{
    if (entries == FEntries)
        return false;
    clear();
    // clear has just deleted the items, so the pointers to them go too.
    FItems.clear();
    FEntries = std::move(entries);
    std::vector<int> levels;
    levels.reserve(FEntries.size());
    for (const TksOutlineEntry &entry : FEntries)
        levels.push_back(entry.Level);
    // Each parent is an index into the same list, negative for a top entry. It has to be smaller
    // than its child's index, because the loop below finds the parent among the items already
    // made.
    const std::vector<int> parents = vexlin::PdfOutlineParents(levels);
    FItems.reserve(FEntries.size());
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        // The tree owns its items: a parent item, or the tree for the top entries.
        QTreeWidgetItem *item = parents[i] < 0
            ? new QTreeWidgetItem(this)
            : new QTreeWidgetItem(FItems[std::size_t(parents[i])]);
        item->setText(0, QString::fromStdString(FEntries[i].Title));
        item->setToolTip(0, item->text(0));
        item->setData(0, kEntryRole, int(i));
        FItems.push_back(item);
    }
    expandAll();
    return true;
}

// The result points into FEntries, so it holds only until SetEntries replaces the list.
const TksOutlineEntry *TksOutlinePanel::EntryOf(const QTreeWidgetItem *item) const
{
    if (!item || item->treeWidget() != this)
        return nullptr;
    bool ok = false;
    const int index = item->data(0, kEntryRole).toInt(&ok);
    if (!ok || index < 0 || std::size_t(index) >= FEntries.size())
        return nullptr;
    return &FEntries[std::size_t(index)];
}

QTreeWidgetItem *TksOutlinePanel::ItemOf(int index) const
{
    if (index < 0 || std::size_t(index) >= FItems.size())
        return nullptr;
    return FItems[std::size_t(index)];
}

void TksOutlinePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TksOutlinePanel::Choose(const QTreeWidgetItem *item)
{
    const TksOutlineEntry *entry = EntryOf(item);
    if (entry && FOnChoose)
        FOnChoose(*entry);
}
