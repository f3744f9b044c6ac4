#include "model/data/TksNamedDataSet.h"

#include "platform/DataSet.h"

TksNamedDataSet::TksNamedDataSet(vexlin::Component *owner, const std::string &name,
                                 std::unique_ptr<vexlin::DataSet> records)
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
    // Last: should the owner refuse the name, the object is not in its list yet and goes whole.
    TksDBDataSet::setOwner(owner);
}

TksNamedDataSet::~TksNamedDataSet()
{
    // The data source lets go of the records before the report-dataset side destroys them.
    DataSource::setDataSet(nullptr);
}
