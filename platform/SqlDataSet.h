#pragma once

#include "platform/DataSet.h"
#include "platform/Variant.h"

#include <QSqlDatabase>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace vexlin {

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
};

// A read-only dataset holding the result of one query, run over Qt SQL when the dataset opens
// (refresh runs it again). Values for the query's placeholders are bound as parameters, never
// spliced into the text.
//
// The connection is either private (setConnection: a connection of its own under a unique name,
// closed and removed when the dataset goes) or one the application manages
// (setConnectionName).
class SqlDataSet : public DataSet
{
public:
    explicit SqlDataSet(Component *owner = nullptr);
    ~SqlDataSet() override;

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

private:
    void releaseConnection();

    QString m_connectionName;
    bool m_ownsConnection = false;
    std::string m_query;
    std::vector<std::pair<std::string, Variant>> m_namedValues;
    std::vector<Variant> m_positionalValues;
};

} // namespace vexlin
