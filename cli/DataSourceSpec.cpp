#include "cli/DataSourceSpec.h"

#include "cli/CliCommand.h"
#include "platform/CsvDataSet.h"

namespace vexlin::cli {
namespace {

constexpr char kSqlitePrefix[] = "sqlite:";
constexpr char kQueryMarker[] = "?query=";

constexpr qsizetype lengthOf(const char *text)
{
    return qsizetype(std::char_traits<char>::length(text));
}

DataSourceSpec parseSqlite(const QString &source)
{
    const qsizetype marker = source.indexOf(QLatin1String(kQueryMarker));
    if (marker < 0)
        throw UsageError(
            QStringLiteral("%1: the SQLite form is sqlite:FILE?query=SELECT ...").arg(source));
    DataSourceSpec spec;
    spec.kind = DataSourceSpec::Kind::Sql;
    const qsizetype fileStart = lengthOf(kSqlitePrefix);
    spec.connection.driver = QStringLiteral("QSQLITE");
    spec.connection.databaseName = source.mid(fileStart, marker - fileStart);
    spec.query = source.mid(marker + lengthOf(kQueryMarker)).toStdString();
    if (spec.connection.databaseName.isEmpty() || spec.query.empty())
        throw UsageError(
            QStringLiteral("%1: the SQLite form is sqlite:FILE?query=SELECT ...").arg(source));
    // A mistyped file name must be an error, not a new empty database left behind.
    spec.connection.connectOptions = QStringLiteral("QSQLITE_OPEN_READONLY");
    return spec;
}

} // namespace

DataSourceSpec parseDataSource(const QString &source)
{
    if (source.startsWith(QLatin1String(kSqlitePrefix)))
        return parseSqlite(source);
    DataSourceSpec spec;
    spec.csvFile = source;
    return spec;
}

std::unique_ptr<DataSet> createDataSet(const DataSourceSpec &spec)
{
    switch (spec.kind) {
    case DataSourceSpec::Kind::Csv: {
        auto csv = std::make_unique<CsvDataSet>();
        csv->setFileName(spec.csvFile);
        return csv;
    }
    case DataSourceSpec::Kind::Sql: {
        auto sql = std::make_unique<SqlDataSet>();
        sql->setConnection(spec.connection);
        sql->setQuery(spec.query);
        return sql;
    }
    }
    return nullptr;
}

} // namespace vexlin::cli
