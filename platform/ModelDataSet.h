#pragma once

#include "platform/DataSet.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>

class QObject;

namespace vexlin {

// A read-only dataset over any Qt item model (a QStandardItemModel, a QSqlTableModel, a proxy
// sorting or filtering another model, an application's own model): each top-level row is a
// record, each column a field named by its horizontal header text.
//
// Nothing is copied: every value is read from the model when it is asked for, so the dataset
// always holds what the model holds now. Rows inserted, removed, moved, re-sorted or refiltered
// are seen at once (the cursor keeps its position as far as the rows reach); a change of columns
// or of their header texts gives the fields anew (the dataset closes and opens again, so a field
// taken before is gone). A bookmark is a row number: rows inserted or removed above it move it
// to another record. The model is not owned: one destroyed first closes the dataset.
//
// A model that fetches its rows in parts (canFetchMore, fetchMore: a QSqlQueryModel) is asked for
// all of them when the dataset opens, so that a report reads every row, not the first part.
//
// A field's value is the cell's value for the value role (Qt::EditRole unless set), or its
// Qt::DisplayRole value when the cell has nothing for that role; its type is the type of the
// first value the column holds in its first rows, text when they hold none. A header without
// text names its field "Column" and the column's number from 1; a header text that an earlier
// column has already taken gets "_" and the column's number added.
class ModelDataSet : public DataSet
{
public:
    explicit ModelDataSet(Component *owner = nullptr);
    ~ModelDataSet() override;

    // Closes the dataset first when it is open; nullptr for none.
    void setModel(QAbstractItemModel *model);

    QAbstractItemModel *model() const { return m_model; }

    // The role values are read with; closes the dataset first when it is open.
    void setValueRole(int role);

    int valueRole() const { return m_valueRole; }

protected:
    void internalOpen() override;

    // The rows are read live; there is nothing to reload.
    bool internalCanRefresh() const override { return false; }

    int externalRecordCount() const override;
    Variant externalValue(int record, int fieldIndex) const override;

private:
    void watchModel();
    void fetchEveryRow();
    void reopen();
    FieldType columnType(int column) const;

    QPointer<QAbstractItemModel> m_model; // not owned; null once it is destroyed
    std::unique_ptr<QObject> m_watch; // receives the model's change notices while it lives
    int m_valueRole;
};

} // namespace vexlin
