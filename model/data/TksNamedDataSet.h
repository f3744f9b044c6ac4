#pragma once

#include "model/data/TksDBDataSet.h"
#include "platform/DataSource.h"

#include <memory>
#include <string>

namespace vexlin {
class DataSet;
} // namespace vexlin

// A dataset the application (or the command line) hands the report under the name the template
// uses for it. A band's dataset text asks for a report dataset (TksDataset), while NAME.FIELD,
// COUNT(NAME) and a report variable's dataset ask for a platform dataset or data source; one owner
// cannot hold two components of one name, so this one is both a report dataset and a data source
// over the records, which it owns. It belongs to its owner, the component that owns the report.
class TksNamedDataSet : public TksDBDataSet, public vexlin::DataSource
{
public:
    // Takes the records (closed or open) and names both sides, and the records, NAME; raises the
    // platform's duplicate-name error when the owner holds a component of that name already.
    TksNamedDataSet(vexlin::Component *owner, const std::string &name,
                    std::unique_ptr<vexlin::DataSet> records);
    ~TksNamedDataSet() override;

    vexlin::DataSet &records() const { return *m_records; }

private:
    vexlin::DataSet *m_records; // owned as a component of the report-dataset side
};
