#pragma once

#include <QStandardItemModel>

namespace vexlin {
class Component;
class DataSet;
} // namespace vexlin

// The benchmark's N records (Id 1 .. N, Name "Name " + Id) held as an application holds its
// table, in a QStandardItemModel, which lives as long as this object.
class ModelRecords
{
public:
    explicit ModelRecords(int count);

    // A dataset of owner's that reads the model in place.
    vexlin::DataSet &DataSet(vexlin::Component &owner);

private:
    QStandardItemModel FModel;
};
