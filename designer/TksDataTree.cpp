/*
 * Shows the datasets as top-level rows with their fields beneath, and turns a dragged row into
 * mime data. Rows carry only indexes into FDataSets, so the rows and that vector have to be
 * rebuilt together, as Refresh does. mimeData follows the indexes back to the entry and builds the
 * text from it.
 */
#include "designer/TksDataTree.h"

#include <QHeaderView>
#include <QMimeData>

#include <memory>

namespace {

// Where an item's text comes from: the dataset's index and the field's (-1 for the dataset).
constexpr int kDataSetRole = Qt::UserRole;
constexpr int kFieldRole = Qt::UserRole + 1;

} // namespace

// The owner is kept by reference and read again on each Refresh, so it must outlive the tree.
TksDataTree::TksDataTree(const vexlin::Component &owner, QWidget *parent)
    : QTreeWidget(parent)
    , FOwner(owner)
{
    setColumnCount(2);
    setHeaderLabels({tr("Data"), tr("Type")});
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Left on, this would stretch the type column and override its fit to contents.
    header()->setStretchLastSection(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    Refresh();
}

void TksDataTree::Refresh()
{
    // The old rows go first, since their indexes refer to the vector replaced on the next line.
    clear();
    FDataSets = DesignDataSets(FOwner);
    for (std::size_t d = 0; d < FDataSets.size(); ++d) {
        const TksDesignDataSet &dataSet = FDataSets[d];
        auto *top = new QTreeWidgetItem(this, {QString::fromStdString(dataSet.Name)});
        top->setData(0, kDataSetRole, int(d));
        // The -1 marks a dataset row; mimeData tests for a negative field index.
        top->setData(0, kFieldRole, -1);
        top->setToolTip(0, tr("Give a band this dataset to print a row per record"));
        for (std::size_t f = 0; f < dataSet.Fields.size(); ++f) {
            auto *item = new QTreeWidgetItem(top,
                                             {QString::fromStdString(dataSet.Fields[f].Name),
                                              QString::fromStdString(dataSet.Fields[f].TypeName)});
            item->setData(0, kDataSetRole, int(d));
            item->setData(0, kFieldRole, int(f));
            // The tooltip is the same text that a drag of this row carries.
            item->setToolTip(
                0, QString::fromStdString(FieldReference(dataSet, dataSet.Fields[f].Name)));
        }
        top->setExpanded(true);
    }
}

QStringList TksDataTree::mimeTypes() const
{
    return {QString::fromLatin1(ksFieldMimeType), QStringLiteral("text/plain")};
}

QMimeData *TksDataTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    // Single selection means at most one row is dragged, so the first item is enough.
    const QTreeWidgetItem *item = items.front();
    const int d = item->data(0, kDataSetRole).toInt();
    const int f = item->data(0, kFieldRole).toInt();
    if (d < 0 || d >= int(FDataSets.size()))
        return nullptr;
    const TksDesignDataSet &dataSet = FDataSets[std::size_t(d)];
    // The drag that asked for it takes the data over.
    auto data = std::make_unique<QMimeData>();
    // A dataset row offers its name as plain text only, so the canvas, which looks for
    // ksFieldMimeType, does not take it as a field.
    if (f < 0) {
        data->setText(QString::fromStdString(dataSet.Name));
        return data.release();
    }
    const std::string text = FieldReference(dataSet, dataSet.Fields[std::size_t(f)].Name);
    data->setData(QString::fromLatin1(ksFieldMimeType), QByteArray::fromStdString(text));
    data->setText(QString::fromStdString(text));
    return data.release();
}
