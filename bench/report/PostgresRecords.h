#pragma once

#include "tests/PrivatePostgres.h"

namespace vexlin {
class Component;
class DataSet;
} // namespace vexlin

// The benchmark's N records (Id 1 .. N, Name "Name " + Id) in a table of a private PostgreSQL
// server, which lives as long as this object. Raises when the server cannot start.
class PostgresRecords
{
public:
    explicit PostgresRecords(int count);

    // A dataset of owner's over the table, closed: the report's preparation runs the query.
    vexlin::DataSet &DataSet(vexlin::Component &owner, bool forwardOnly);

private:
    PrivatePostgres FServer;
};
