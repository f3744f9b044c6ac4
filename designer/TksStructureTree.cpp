/*
 * Mirrors the document as a tree of pages, bands and views, and keeps its highlighted items and
 * the shared selection in step both ways. Each item stores its object's address, which ItemOf uses
 * to find the item and SelectFromTree to get back to the object. Rebuild recreates all items and
 * then calls FollowSelection to restore the highlights. FSyncing is set while the code itself
 * changes the tree, so that those changes are not taken for clicks.
 */
#include "designer/TksStructureTree.h"

#include "designer/TksDesignEditor.h"
#include "designer/TksSelection.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"

#include <QTimer>

#include <set>

namespace {

constexpr int kObjectRole = Qt::UserRole; // the object's address, for finding its item
constexpr int kPageRole = Qt::UserRole + 1;

QString Label(TksObject &object)
{
    QString label = QString::fromStdString(object.Name());
    if (auto *band = dynamic_cast<TksBandView *>(&object))
        return label + QStringLiteral(" (")
            + QString::fromStdString(BandTypeDisplayName(band->BandType)) + QLatin1Char(')');
    return label;
}

} // namespace

TksStructureTree::TksStructureTree(TksDesignEditor &editor, TksSelection &selection,
                                   QWidget *parent)
    : QTreeWidget(parent)
    , FEditor(editor)
    , FDocument(editor.Document())
    , FSelection(selection)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Objects come and go: the tree follows at once, so no item outlives its object.
    connect(&FDocument, &TksDesignDocument::TemplateReset, this, &TksStructureTree::Rebuild);
    connect(&FDocument, &TksDesignDocument::StructureChanged, this, &TksStructureTree::Rebuild);
    connect(&FDocument, &TksDesignDocument::PagesChanged, this, &TksStructureTree::Rebuild);
    // A name or a move changes labels and which band holds a view: once a drag has settled.
    connect(&FDocument, &TksDesignDocument::ObjectChanged, this, [this] {
        // Fifty changes before control returns to the event loop lead to a single Rebuild. The
        // flag is lowered before rebuilding, so a later change can schedule the next one.
        if (FRebuildPending)
            return;
        FRebuildPending = true;
        QTimer::singleShot(0, this, [this] {
            FRebuildPending = false;
            Rebuild();
        });
    });
    connect(&FSelection, &TksSelection::Changed, this, &TksStructureTree::FollowSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TksStructureTree::SelectFromTree);
    Rebuild();
}

QTreeWidgetItem *TksStructureTree::AddObjectItem(QTreeWidgetItem *parent, TksObject &object)
{
    auto *item = new QTreeWidgetItem(parent, {Label(object)});
    item->setData(0, kObjectRole, QVariant::fromValue(quintptr(&object)));
    return item;
}

void TksStructureTree::Rebuild()
{
    // Without this guard, emptying the tree could reach SelectFromTree and clear the shared
    // selection.
    FSyncing = true;
    clear();
    for (int p = 0; p < FDocument.PageCount(); ++p) {
        TksPage &page = FDocument.Page(p);
        auto *pageItem = new QTreeWidgetItem(this, {Label(page)});
        pageItem->setData(0, kObjectRole, QVariant::fromValue(quintptr(&page)));
        // Only page items carry this role; SelectFromTree tells them from bands and views by it.
        pageItem->setData(0, kPageRole, p);
        // Collects what already has an item under a band, the bands included, so that the loop
        // over ViewsOf adds no second item for it.
        std::set<TksView *> placed;
        for (TksBandView *band : FEditor.StackedBands(p)) {
            QTreeWidgetItem *bandItem = AddObjectItem(pageItem, *band);
            placed.insert(band);
            for (TksView *view : FEditor.ViewsInBand(*band)) {
                AddObjectItem(bandItem, *view);
                placed.insert(view);
            }
            bandItem->setExpanded(true);
        }
        // Cross bands, views in no band, dialog controls: in list order.
        for (TksView *view : FDocument.ViewsOf(p))
            if (!placed.count(view))
                AddObjectItem(pageItem, *view);
        pageItem->setExpanded(true);
    }
    FSyncing = false;
    FollowSelection();
}

QTreeWidgetItem *TksStructureTree::ItemOf(const TksObject *object) const
{
    // Compares addresses only and never dereferences the object. The search walks the whole tree,
    // once per selected object in FollowSelection.
    const QVariant key = QVariant::fromValue(quintptr(object));
    QTreeWidgetItemIterator it(const_cast<TksStructureTree *>(this));
    for (; *it; ++it)
        if ((*it)->data(0, kObjectRole) == key)
            return *it;
    return nullptr;
}

void TksStructureTree::FollowSelection()
{
    FSyncing = true;
    clearSelection();
    for (TksObject *object : FSelection.Objects())
        if (QTreeWidgetItem *item = ItemOf(object)) {
            // Each selected item is scrolled to in turn, so the last one decides where the tree
            // ends up.
            item->setSelected(true);
            scrollToItem(item);
        }
    FSyncing = false;
}

void TksStructureTree::SelectFromTree()
{
    if (FSyncing)
        return;
    std::vector<TksObject *> objects;
    int page = -1;
    for (QTreeWidgetItem *item : selectedItems()) {
        // A page picked together with bands or views is passed over; it counts only when no object
        // is picked. Of several pages picked alone, the last in the list wins.
        if (item->data(0, kPageRole).isValid()) {
            page = item->data(0, kPageRole).toInt();
            continue;
        }
        auto *object = reinterpret_cast<TksObject *>(item->data(0, kObjectRole).value<quintptr>());
        if (FDocument.IsLive(object))
            objects.push_back(object);
    }
    // A page alone is selected as an object of its own: the inspector shows its properties.
    if (objects.empty() && page >= 0) {
        emit PageChosen(page);
        FSelection.Select(&FDocument.Page(page));
        return;
    }
    // The page is announced before the selection changes. It is the first object's page, the same
    // one to which TksSelection limits the list; with nothing picked, the empty list clears the
    // selection.
    if (!objects.empty()) {
        const TksObjectRef ref = FDocument.RefOf(*objects.front());
        if (ref.Page >= 0)
            emit PageChosen(ref.Page);
    }
    FSelection.SetObjects(objects);
}
