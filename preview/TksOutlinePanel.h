#pragma once

#include "output/TksPagesOutline.h"

#include <QTreeWidget>

#include <functional>
#include <vector>

// The preview's side panel: the prepared report's outline as a tree, nested as the PDF's
// bookmarks are and, like them, every branch open. Choosing an entry (a click, or Enter on the
// selected one) asks to go to its place.
class TksOutlinePanel : public QTreeWidget
{
public:
    explicit TksOutlinePanel(QWidget *parent);

    // Shows entries. False when they are the entries shown already: the tree, its open branches
    // and its selection stay as the reader left them.
    bool SetEntries(std::vector<TksOutlineEntry> entries);

    const std::vector<TksOutlineEntry> &Entries() const { return FEntries; }

    // The entry an item of this tree stands for; nullptr for none.
    const TksOutlineEntry *EntryOf(const QTreeWidgetItem *item) const;
    // The item that shows entry index (0-based, in Entries' order); nullptr out of range.
    QTreeWidgetItem *ItemOf(int index) const;

    // Called with the entry chosen.
    std::function<void(const TksOutlineEntry &)> FOnChoose;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Choose(const QTreeWidgetItem *item);

    std::vector<TksOutlineEntry> FEntries;
    std::vector<QTreeWidgetItem *> FItems; // not owned: the tree's; one per entry
};
