#include "model/data/TksModelDataSet.h"

#include <memory>

namespace {

std::unique_ptr<vexlin::DataSet> ModelRecords(QAbstractItemModel *model)
{
    auto records = std::make_unique<vexlin::ModelDataSet>();
    records->setModel(model);
    return records;
}

} // namespace

TksModelDataSet::TksModelDataSet(vexlin::Component *owner, const std::string &name,
                                 QAbstractItemModel *model)
    : TksNamedDataSet(owner, name, ModelRecords(model))
{
    // Open from the start, so that names read outside every band that walks it find its first
    // record.
    records().open();
}
