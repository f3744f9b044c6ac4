#pragma once

#include "platform/DataSource.h"

#include <QAbstractTableModel>

#include <memory>

namespace vexlin {

// Shows a dataset in a QTableView: one column per field (header = field name), one row per
// stored record in order, plus the record being inserted as the last row. It follows the
// dataset through a data source, so any change the dataset reports updates the view.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetTableModel(QObject *parent = nullptr);
    ~DataSetTableModel() override;

    // Binds to a data source the caller owns (the one the navigator uses too).
    void setDataSource(DataSource *source);
    // Binds to a dataset through a private data source.
    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Edits the record of the row: moves there, edits, sets the field from the text and posts.
    // A failure (read-only dataset, bad value) answers false and leaves the record unchanged.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The row of the dataset's current record; -1 when none.
    int currentRow() const;

signals:
    // The dataset's cursor moved to another row (for the view's selection).
    void currentRowChanged(int row);

private:
    class Link;
    void dataSetEvent(DataEvent event);

    std::unique_ptr<Link> m_link;
    std::unique_ptr<DataSource> m_ownSource; // set when bound through setDataSet
};

} // namespace vexlin
