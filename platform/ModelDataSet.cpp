#include "platform/ModelDataSet.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/QtValues.h"
#include "resources/vx_const_platform.h"

#include <QAbstractItemModel>
#include <QObject>

#include <algorithm>
#include <string>

namespace vexlin {

namespace {

// How many rows a column's type is looked for in: enough to pass a few empty cells, bounded so
// that opening costs the same for any number of rows.
constexpr int kTypeProbeRows = 64;

// The model's notices arrive in Qt slots, where no exception may leave: what cannot be done now
// is raised again by the next open.
template <class Step> void quietly(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace

ModelDataSet::ModelDataSet(Component *owner)
    : DataSet(owner)
    , m_valueRole(Qt::EditRole)
{
    setExternalRecords(true);
}

ModelDataSet::~ModelDataSet()
{
    // No notice may reach a dataset that is going.
    m_watch.reset();
}

void ModelDataSet::setModel(QAbstractItemModel *model)
{
    close();
    m_model = model;
    watchModel();
}

void ModelDataSet::setValueRole(int role)
{
    close();
    m_valueRole = role;
}

void ModelDataSet::internalOpen()
{
    if (!m_model)
        throw Exception(datasetMessage(vx_const::SModelMissing));
    fetchEveryRow();
    const int columns = m_model->columnCount();
    for (int column = 0; column < columns; ++column) {
        const std::string number = std::to_string(column + 1);
        std::string name =
            m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
        if (name.empty())
            name = "Column" + number;
        if (findField(name))
            name += "_" + number;
        addField(FieldDef {name, columnType(column), 0});
    }
}

void ModelDataSet::fetchEveryRow()
{
    // A model that reads its rows in parts (a QSqlQueryModel, a lazy model of the application's)
    // tells only the rows fetched so far; a report prints them all. A model that says there is
    // more but gives no row is taken as it stands.
    const QModelIndex top;
    while (m_model->canFetchMore(top)) {
        const int before = m_model->rowCount();
        m_model->fetchMore(top);
        if (m_model->rowCount() <= before)
            break;
    }
}

int ModelDataSet::externalRecordCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

Variant ModelDataSet::externalValue(int record, int fieldIndex) const
{
    if (!m_model)
        return Variant::Null();
    const QModelIndex cell = m_model->index(record, fieldIndex);
    QVariant value = m_model->data(cell, m_valueRole);
    if (!value.isValid() && m_valueRole != Qt::DisplayRole)
        value = m_model->data(cell, Qt::DisplayRole);
    return fromQVariant(value);
}

FieldType ModelDataSet::columnType(int column) const
{
    const int rows = std::min(m_model->rowCount(), kTypeProbeRows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = m_model->index(row, column);
        QVariant value = m_model->data(cell, m_valueRole);
        if (!value.isValid())
            value = m_model->data(cell, Qt::DisplayRole);
        if (value.isValid() && !value.isNull())
            return fieldTypeOf(value.metaType());
    }
    return ftString;
}

void ModelDataSet::reopen()
{
    if (!isActive())
        return;
    close();
    open();
}

void ModelDataSet::watchModel()
{
    m_watch = std::make_unique<QObject>();
    if (!m_model)
        return;
    QAbstractItemModel *model = m_model;
    QObject *watch = m_watch.get();
    const auto rowsChanged = [this] { quietly([this] { externalRecordsChanged(); }); };
    const auto topLevelRowsChanged = [this](const QModelIndex &parent) {
        if (!parent.isValid())
            quietly([this] { externalRecordsChanged(); });
    };
    const auto columnsChanged = [this] { quietly([this] { reopen(); }); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, watch, topLevelRowsChanged);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, watch, topLevelRowsChanged);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, watch, rowsChanged);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, watch, rowsChanged);
    QObject::connect(model, &QAbstractItemModel::modelReset, watch, columnsChanged);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, watch, columnsChanged);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, watch, columnsChanged);
    QObject::connect(model, &QAbstractItemModel::columnsMoved, watch, columnsChanged);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, watch,
                     [this](Qt::Orientation orientation) {
                         if (orientation == Qt::Horizontal)
                             quietly([this] { reopen(); });
                     });
    // Values are read live; only a filter has to look at changed rows again.
    QObject::connect(model, &QAbstractItemModel::dataChanged, watch, [this] {
        if (isFiltered())
            quietly([this] { externalRecordsChanged(); });
    });
    QObject::connect(model, &QObject::destroyed, watch, [this] { quietly([this] { close(); }); });
}

} // namespace vexlin
