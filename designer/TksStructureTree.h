#pragma once

#include <QTreeWidget>

class TksDesignDocument;
class TksDesignEditor;
class TksObject;
class TksSelection;

// The template's structure: pages, the bands of each in top order with the views lying in them,
// and the views in no band. It follows the selection and selects what is clicked.
class TksStructureTree : public QTreeWidget
{
    Q_OBJECT

public:
    TksStructureTree(TksDesignEditor &editor, TksSelection &selection, QWidget *parent = nullptr);

    void Rebuild();

    // The item that stands for an object; nullptr when the tree has none.
    QTreeWidgetItem *ItemOf(const TksObject *object) const;

signals:
    // A page's item was chosen: the canvas shows that page.
    void PageChosen(int page);

private:
    void FollowSelection();
    void SelectFromTree();
    QTreeWidgetItem *AddObjectItem(QTreeWidgetItem *parent, TksObject &object);

    TksDesignEditor &FEditor;
    TksDesignDocument &FDocument;
    TksSelection &FSelection;
    bool FSyncing = false;
    bool FRebuildPending = false;
};
