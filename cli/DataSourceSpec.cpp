/*
 * Turns the SOURCE text of a -d option into a description of where records come from, and that
 * description into a dataset. parseDataSource picks the form by prefix and the matching parser
 * fills a DataSourceSpec, raising UsageError for malformed text. createDataSet later copies the
 * spec into a CSV or an SQL dataset. Parsing opens neither a file nor a connection, so a missing
 * file or an unreachable server does not show up here.
 */
#include "cli/DataSourceSpec.h"

#include "cli/CliCommand.h"
#include "cli/PostgresSource.h"
#include "cli/internal/SourceParameters.h"
#include "platform/CsvDataSet.h"

namespace vexlin::cli {
namespace {

const QLatin1String kSqlitePrefix("sqlite:");
const QLatin1String kQtSqlPrefix("qtsql:");

// The first "?" that starts the parameters: a file name may hold a "?" of its own.
qsizetype parametersStart(const QString &source, qsizetype from)
{
    // A "?" counts only when query= or cursor= follows it directly. In "sqlite:a?b.db?query=SELECT
    // 1" the one at 8 is skipped and the one at 13 returned, so the file is "a?b.db". The result
    // is -1 when none qualifies.
    for (qsizetype at = source.indexOf(QLatin1Char('?'), from); at >= 0;
         at = source.indexOf(QLatin1Char('?'), at + 1)) {
        const QStringView rest = QStringView(source).mid(at + 1);
        if (rest.startsWith(QLatin1String("query=")) || rest.startsWith(QLatin1String("cursor=")))
            return at;
    }
    return -1;
}

// Holds what the SQLite and Qt SQL forms share; the callers add the connection details. Setting
// readOnly here keeps either form from being built without it.
DataSourceSpec sqlSpec(const QString &driver, const SourceParameters &parameters)
{
    DataSourceSpec dataSource;
    dataSource.kind = DataSourceSpec::Kind::Sql;
    dataSource.query = parameters.query;
    dataSource.forwardOnly = parameters.forwardOnly;
    dataSource.connection.driver = driver;
    dataSource.connection.readOnly = true;
    return dataSource;
}

DataSourceSpec parseSqlite(const QString &source)
{
    const qsizetype question = parametersStart(source, kSqlitePrefix.size());
    const QString file = question < 0
        ? QString()
        : source.mid(kSqlitePrefix.size(), question - kSqlitePrefix.size());
    // Also reached when the text has a "?" but neither query= nor cursor= after one, because
    // question is then -1 and file stays empty.
    if (file.isEmpty())
        throw UsageError(
            QStringLiteral("%1: the SQLite form is sqlite:FILE?query=SELECT ...").arg(source));
    const QString hint = QStringLiteral("SQLite files have none");
    DataSourceSpec dataSource = sqlSpec(
        QStringLiteral("QSQLITE"), parseSourceParameters(source.mid(question + 1), source, hint));
    // Read-only also means a mistyped file name is an error, not a new empty database.
    dataSource.connection.databaseName = file;
    return dataSource;
}

DataSourceSpec parseQtSql(const QString &source)
{
    // Here the first "?" of all ends the driver name, unlike in the SQLite form, since what stands
    // before it is no file name. "qtsql:QODBC?query=SELECT 1" gives QODBC.
    const qsizetype question = source.indexOf(QLatin1Char('?'));
    const QString driver =
        question < 0 ? QString() : source.mid(kQtSqlPrefix.size(), question - kQtSqlPrefix.size());
    if (driver.isEmpty())
        throw UsageError(
            QStringLiteral("%1: the form is qtsql:DRIVER?[database=...&]query=SELECT ...")
                .arg(source));
    const QString hint =
        QStringLiteral("keep it in the driver's own configuration (an ODBC data source, a MySQL "
                       "option file named with options=MYSQL_READ_DEFAULT_FILE=...)");
    const SourceParameters parameters =
        parseSourceParameters(source.mid(question + 1), source, hint);
    DataSourceSpec dataSource = sqlSpec(driver, parameters);
    SqlConnectionSettings &connection = dataSource.connection;
    // An unknown key is an error rather than ignored, so a misspelled parameter cannot quietly
    // connect somewhere else. A new key needs a branch here and a place in the message below.
    for (const auto &[key, value] : parameters.values) {
        if (key == QLatin1String("database")) {
            connection.databaseName = value;
        } else if (key == QLatin1String("host")) {
            connection.hostName = value;
        } else if (key == QLatin1String("user")) {
            connection.userName = value;
        } else if (key == QLatin1String("options")) {
            connection.connectOptions = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            connection.port = value.toInt(&ok);
            // toInt clears ok for text that is no number, and the range test catches the rest: 0
            // and 70000 both parse but are refused.
            if (!ok || connection.port <= 0 || connection.port > 65535)
                throw UsageError(QStringLiteral("%1: '%2' is not a port").arg(source, value));
        } else {
            throw UsageError(
                QStringLiteral("%1: unknown parameter '%2' (database, host, port, user, "
                               "options, cursor and query are known)")
                    .arg(source, key));
        }
    }
    return dataSource;
}

} // namespace

// The prefixes are matched case-sensitively and CSV is what remains, so "SQLite:a.db" is taken as
// a CSV file name and raises no UsageError.
DataSourceSpec parseDataSource(const QString &source)
{
    if (source.startsWith(kSqlitePrefix))
        return parseSqlite(source);
    if (source.startsWith(kQtSqlPrefix))
        return parseQtSql(source);
    if (isPostgresSource(source))
        return parsePostgresSource(source);
    DataSourceSpec dataSource;
    dataSource.csvFile = source;
    return dataSource;
}

std::unique_ptr<DataSet> createDataSet(const DataSourceSpec &dataSource)
{
    switch (dataSource.kind) {
    case DataSourceSpec::Kind::Csv: {
        auto csv = std::make_unique<CsvDataSet>();
        csv->setFileName(dataSource.csvFile);
        return csv;
    }
    case DataSourceSpec::Kind::Sql: {
        auto sql = std::make_unique<SqlDataSet>();
        sql->setConnection(dataSource.connection);
        sql->setQuery(dataSource.query);
        sql->setForwardOnly(dataSource.forwardOnly);
        return sql;
    }
    }
    // Both kinds return inside the switch; a new Kind without a case would end here and hand the
    // caller a null dataset.
    return nullptr;
}

} // namespace vexlin::cli
