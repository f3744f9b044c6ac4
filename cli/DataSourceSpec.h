#pragma once

#include "platform/SqlDataSet.h"

#include <QString>

#include <memory>
#include <string>

namespace vexlin {
class DataSet;
} // namespace vexlin

namespace vexlin::cli {

// Where the records of one -d NAME=SOURCE come from, as the SOURCE text describes it.
struct DataSourceSpec
{
    enum class Kind : unsigned char { Csv, Sql };

    Kind kind = Kind::Csv;
    QString csvFile; // Kind::Csv
    SqlConnectionSettings connection; // Kind::Sql
    std::string query; // Kind::Sql: the user's statement, run as given
    bool forwardOnly = false; // Kind::Sql: read one record at a time (cursor=forward)
};

// Reads a SOURCE:
//   FILE.csv                                   any name without a known prefix: CSV, header row
//   sqlite:FILE?query=SELECT ...               an SQLite file, opened read-only
//   postgresql://[USER@]HOST[:PORT]/DB?query=  a PostgreSQL server (PostgresSource.h)
//   qtsql:DRIVER?[database=D&host=H&port=P&user=U&options=O&]query=SELECT ...
//                                              any Qt SQL driver with a read-only access
// Every database source also takes cursor=forward. The query is everything after "query=",
// taken as written, and runs inside a read-only transaction; nothing is spliced into it.
// Raises UsageError saying what is wrong.
DataSourceSpec parseDataSource(const QString &source);

// The platform dataset a -d source stands for, closed and without an owner.
std::unique_ptr<DataSet> createDataSet(const DataSourceSpec &dataSource);

} // namespace vexlin::cli
