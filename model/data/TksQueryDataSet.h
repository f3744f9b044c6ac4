#pragma once

#include "model/data/TksNamedDataSet.h"
#include "platform/SqlQueryDataSet.h"

#include <string>

class QSqlQuery;

// The report dataset NAME over a query the application made on its own connection: its rows are
// the records, its columns the fields. It opens when it is made (running the query unless it has
// just run) and raises the database's error when the query fails. Every run of the report runs the
// query again first (with the bound values it holds then), so a report shows what the database
// holds when it starts; a run that binds the dataset to several bands runs it once. The rows stay
// in the query (see vexlin::SqlQueryDataSet). The query is not owned and must outlive this dataset.
class TksQueryDataSet : public TksNamedDataSet
{
public:
    TksQueryDataSet(vexlin::Component *owner, const std::string &name, QSqlQuery *query);

    vexlin::SqlQueryDataSet &records() const
    {
        return static_cast<vexlin::SqlQueryDataSet &>(TksNamedDataSet::records());
    }

    void Init() override;
    void Exit() override;

private:
    int FBandsBound = 0; // Init calls not yet matched by Exit
};
