#pragma once

#include "platform/DataSet.h"
#include "platform/Variant.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexlin {

class PostgresQueryCanceller;

// Where a SqlDataSet connects: any Qt SQL driver; SQLite ("QSQLITE", a file or ":memory:") is
// the embedded default.
struct SqlConnectionSettings
{
    QString driver = QStringLiteral("QSQLITE");
    QString databaseName; // file name, ":memory:", or the server's database
    QString hostName;
    int port = -1;
    QString userName;
    QString password; // handed to the driver only; never stored elsewhere or logged
    QString connectOptions;
    // Runs the query inside a read-only transaction, or with the driver's own read-only access
    // where it has no such transaction; a driver offering neither is refused. The query must then
    // be one statement: a second one could end the transaction and write.
    bool readOnly = false;
    // PostgreSQL: a read-only transaction does not stop a superuser, or a role that may write
    // server files (pg_write_server_files, pg_execute_server_program, lo_export), from writing
    // them, so a read-only query refuses to run as one unless this is set.
    bool allowPrivilegedRole = false;
};

// A read-only dataset holding the result of one query, run over Qt SQL when the dataset opens
// (refresh runs it again). Values for the query's placeholders are bound as parameters, never
// spliced into the text.
//
// The connection is either private (setConnection: a connection of its own under a unique name,
// closed and removed when the dataset goes) or one the application manages
// (setConnectionName).
//
// The driver hands the rows over one at a time (a forward-only query), so a large result is held
// once: in the dataset's records, or, forward-only (setForwardOnly), one record at a time.
class SqlDataSet : public DataSet
{
public:
    explicit SqlDataSet(Component *owner = nullptr);
    ~SqlDataSet() override;

    // Forward-only: a move back runs the query again (inside the same read-only transaction, so
    // it sees the same data; the query needs an ORDER BY for the same order).
    using DataSet::setForwardOnly;

    void setConnection(const SqlConnectionSettings &settings);
    void setConnectionName(const QString &connectionName);

    // The connection used (opened on first use); raises when it cannot be opened.
    QSqlDatabase database();

    QString connectionName() const { return m_connectionName; }

    // The statement to run: what the user asks for, run as given.
    void setQuery(const std::string &sql);

    const std::string &query() const { return m_query; }

    // Parameters: by name (":name") or by position, in order of addBindValue calls.
    void bindValue(const std::string &placeholder, const Variant &value);
    void addBindValue(const Variant &value);
    void clearBindValues();

protected:
    void internalOpen() override;
    void internalClose() override;
    bool internalFetch() override;
    void internalRewind() override;

private:
    void releaseConnection();
    void guardReadOnly(QSqlDatabase &db);
    void beginReadOnly(QSqlDatabase &db);
    void endReadOnly();
    void runQuery(QSqlDatabase &db);

    QString m_connectionName;
    bool m_ownsConnection = false;
    bool m_readOnly = false; // SqlConnectionSettings::readOnly of the private connection
    bool m_allowPrivilegedRole = false;
    QString m_beginReadOnly; // the statement that starts a read-only transaction, if any
    bool m_inTransaction = false;
    std::unique_ptr<QSqlQuery> m_result; // the running query while rows remain to be read
    // Cancels the server's query at a stop request, while the private connection is open.
    std::unique_ptr<PostgresQueryCanceller> m_canceller;
    std::string m_query;
    std::vector<std::pair<std::string, Variant>> m_namedValues;
    std::vector<Variant> m_positionalValues;
};

} // namespace vexlin
