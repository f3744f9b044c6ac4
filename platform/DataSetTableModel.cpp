/*
 * Adapts a dataset to Qt's item views. Nothing is cached: each query from a view goes through the
 * link to the dataset, so the view shows what the dataset holds at that moment. Changes come back
 * as events through Link and turn into model resets or signals. A cell edit moves the dataset's
 * cursor to the row, edits, sets the field and posts, and the dataset's events then update the
 * view.
 */
#include "platform/DataSetTableModel.h"

namespace vexlin {

class DataSetTableModel::Link : public DataLink
{
public:
    explicit Link(DataSetTableModel &model)
        : m_model(model)
    {
    }

protected:
    void dataEvent(DataEvent event) override { m_model.dataSetEvent(event); }

private:
    DataSetTableModel &m_model;
};

DataSetTableModel::DataSetTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_link(std::make_unique<Link>(*this))
{
}

DataSetTableModel::~DataSetTableModel()
{
    // The link goes first, so no event reaches a half-destroyed model.
    m_link.reset();
}

void DataSetTableModel::setDataSource(DataSource *source)
{
    // The link's ActiveChanged event resets the model.
    m_link->setDataSource(source);
    m_ownSource.reset();
}

void DataSetTableModel::setDataSet(DataSet *dataSet)
{
    auto source = std::make_unique<DataSource>();
    source->setDataSet(dataSet);
    // The new source already has its dataset, so this one event shows the final binding. The link
    // leaves the old private source before the next line destroys it, so that destructor has no
    // link to notify.
    m_link->setDataSource(source.get());
    m_ownSource = std::move(source);
}

DataSet *DataSetTableModel::dataSet() const
{
    // Null after the destructor's reset; a late query then sees an unbound model.
    return m_link ? m_link->dataSet() : nullptr;
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    const DataSet *data = dataSet();
    if (parent.isValid() || !data || !data->isActive())
        return 0;
    return data->displayRowCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    const DataSet *data = dataSet();
    if (parent.isValid() || !data || !data->isActive())
        return 0;
    return data->fieldCount();
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    const DataSet *data = dataSet();
    if (!index.isValid() || !data || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Variant value = data->displayValue(index.row(), index.column());
    if (value.IsNull() || value.IsEmpty())
        return QString();
    return QString::fromStdString(value.ToString());
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const DataSet *data = dataSet();
    if (role != Qt::DisplayRole || !data)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // field() raises on an index out of range, so such a section is answered here.
    if (section < 0 || section >= data->fieldCount())
        return {};
    return QString::fromStdString(data->field(section)->fieldName());
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const DataSet *data = dataSet();
    if (index.isValid() && data && data->canModify())
        result |= Qt::ItemIsEditable;
    return result;
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    DataSet *data = dataSet();
    if (!index.isValid() || role != Qt::EditRole || !data || !data->canModify())
        return false;
    try {
        // With 5 stored records the record being inserted is row 5. It is filled in place, since
        // moveTo would store it first.
        const bool pendingRow =
            data->state() == DataSetState::Insert && index.row() == data->recordCount();
        if (!pendingRow) {
            data->moveTo(index.row());
            data->edit();
        }
        data->field(index.column())->setAsString(value.toString().toStdString());
        data->post();
    } catch (const std::exception &) {
        // Slots never let an exception through; the record keeps its stored values.
        data->cancel();
        return false;
    }
    return true;
}

int DataSetTableModel::currentRow() const
{
    const DataSet *data = dataSet();
    return data ? data->currentDisplayRow() : -1;
}

void DataSetTableModel::dataSetEvent(DataEvent event)
{
    switch (event) {
    case DataEvent::ActiveChanged:
    case DataEvent::DataSetChanged:
    case DataEvent::StateChanged:
        // StateChanged resets too, because an insert that begins or ends adds or removes the last
        // row. A reset makes views drop their current index, so the row is announced again
        // afterwards.
        beginResetModel();
        endResetModel();
        emit currentRowChanged(currentRow());
        return;
    case DataEvent::RecordScrolled:
        emit currentRowChanged(currentRow());
        return;
    case DataEvent::FieldChanged: {
        const int row = currentRow();
        const int columns = columnCount();
        // The event does not say which field changed, so the whole row is reported.
        if (row >= 0 && columns > 0)
            emit dataChanged(index(row, 0), index(row, columns - 1));
        return;
    }
    }
}

} // namespace vexlin
