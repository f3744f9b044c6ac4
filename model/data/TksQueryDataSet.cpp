#include "model/data/TksQueryDataSet.h"

#include <memory>

namespace {

std::unique_ptr<vexlin::DataSet> QueryRecords(QSqlQuery *query)
{
    auto records = std::make_unique<vexlin::SqlQueryDataSet>();
    records->setQuery(query);
    return records;
}

} // namespace

TksQueryDataSet::TksQueryDataSet(vexlin::Component *owner, const std::string &name,
                                 QSqlQuery *query)
    : TksNamedDataSet(owner, name, QueryRecords(query))
{
    // Open from the start, so that names read outside every band that walks it find its first
    // record.
    records().open();
}

void TksQueryDataSet::Init()
{
    // The first band of a run to bind the dataset runs the query again; the others share it,
    // since running it in the middle of a walk would move the records under it.
    if (FBandsBound == 0 && records().isActive())
        records().refresh();
    TksNamedDataSet::Init();
    ++FBandsBound;
}

void TksQueryDataSet::Exit()
{
    if (FBandsBound > 0)
        --FBandsBound;
    TksNamedDataSet::Exit();
}
