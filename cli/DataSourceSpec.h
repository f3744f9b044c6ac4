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
};

// Reads a SOURCE: "FILE.csv" (any name without a known prefix is a CSV file with a header row) or
// "sqlite:FILE?query=SELECT ...". The query is everything after "query=", taken as written.
// Raises UsageError saying what is wrong.
DataSourceSpec parseDataSource(const QString &source);

// The platform dataset a spec describes, closed and without an owner.
std::unique_ptr<DataSet> createDataSet(const DataSourceSpec &spec);

} // namespace vexlin::cli
