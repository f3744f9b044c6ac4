#pragma once

#include "model/data/TksNamedDataSet.h"
#include "platform/ModelDataSet.h"

#include <string>

class QAbstractItemModel;

// The report dataset NAME over an application's item model: its rows are the records a data band
// walks, its columns the fields [NAME.Column] reads, by their header texts. It opens when it is
// made. The model is read in
// place at every access, so every run of the report sees the model as it is then; the model is
// not owned and must outlive this dataset (or be taken away with records().setModel(nullptr)).
class TksModelDataSet : public TksNamedDataSet
{
public:
    TksModelDataSet(vexlin::Component *owner, const std::string &name, QAbstractItemModel *model);

    vexlin::ModelDataSet &records() const
    {
        return static_cast<vexlin::ModelDataSet &>(TksNamedDataSet::records());
    }
};
