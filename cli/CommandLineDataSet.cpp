#include "cli/CommandLineDataSet.h"

#include "platform/DataSet.h"

namespace vexlin::cli {

CommandLineDataSet::CommandLineDataSet(std::unique_ptr<vexlin::DataSet> records,
                                       const std::string &name)
    : m_records(records.get())
{
    TksDBDataSet::setName(name);
    DataSource::setName(name);
    // The records carry the name too: their errors start with it.
    records->setName(name);
    records->setOwner(static_cast<TksDBDataSet *>(this));
    records.release();
    SetDataSet(m_records);
    DataSource::setDataSet(m_records);
}

CommandLineDataSet::~CommandLineDataSet()
{
    // The data source lets go of the records before the report-dataset side destroys them.
    DataSource::setDataSet(nullptr);
}

} // namespace vexlin::cli
