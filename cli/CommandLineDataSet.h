#pragma once

#include "model/data/TksDBDataSet.h"
#include "platform/DataSource.h"

#include <memory>
#include <string>

namespace vexlin {
class DataSet;
} // namespace vexlin

namespace vexlin::cli {

// The dataset one -d NAME=SOURCE makes: a component named NAME that both name lookups of the
// report language accept. A band's dataset text asks for a report dataset (TksDataset), while
// NAME.FIELD, COUNT(NAME) and a report variable's dataset ask for a platform dataset or data
// source; one owner cannot hold two components of one name, so this one is both a report dataset
// and a data source over the records, which it owns.
class CommandLineDataSet : public TksDBDataSet, public DataSource
{
public:
    // Takes the records (closed or open) and names both sides NAME.
    CommandLineDataSet(std::unique_ptr<vexlin::DataSet> records, const std::string &name);
    ~CommandLineDataSet() override;

    vexlin::DataSet &records() const { return *m_records; }

private:
    vexlin::DataSet *m_records; // owned as a component of the report-dataset side
};

} // namespace vexlin::cli
