#pragma once

#include "platform/DataSet.h"

class QSqlQuery;

namespace vexlin {

// A read-only dataset over a query the application made: a QSqlQuery on the application's own
// connection, with its own statement and bound values. The query's columns are the fields and its
// rows the records, and the rows stay in the query: a scrollable query (the default) is read in
// place, so the dataset holds none of its own; a forward-only one is read one record at a time,
// and a move back runs it again. Which of the two is taken from the query when it is set.
//
// Opening runs the query (with its bound values) unless it has just run and not been read yet;
// refresh runs it again, so the records are what the database holds then. A query that is known
// to give no rows (an UPDATE that ran) is refused and never run again. The query is not owned:
// it must outlive the dataset, or be replaced (setQuery(nullptr)) first.
class SqlQueryDataSet : public DataSet
{
public:
    explicit SqlQueryDataSet(Component *owner = nullptr);

    // Closes the dataset first when it is open.
    void setQuery(QSqlQuery *query);

    QSqlQuery *query() const { return m_query; }

protected:
    void internalOpen() override;
    bool internalFetch() override;
    void internalRewind() override;
    int externalRecordCount() const override;
    Variant externalValue(int record, int fieldIndex) const override;

private:
    void run();
    [[noreturn]] void failed() const;

    QSqlQuery *m_query = nullptr; // not owned
    int m_rowCount = 0; // rows of a scrollable query's last run
};

} // namespace vexlin
