/*
 * Starts a private PostgreSQL server, fills one table with numbered rows, and builds datasets that
 * read them back. The constructor does all the loading and throws if either step fails, so DataSet
 * can count on a running server and a filled table.
 */
#include "bench/report/PostgresRecords.h"

#include "platform/Exception.h"
#include "platform/SqlDataSet.h"

#include <QStringList>

PostgresRecords::PostgresRecords(int count)
{
    if (!FServer.Start())
        throw vexlin::Exception("the private PostgreSQL server did not start: " + FServer.Error());
    // A count of 0 makes generate_series(1, 0) yield no rows, which leaves an empty table.
    // PostgreSQL refuses VACUUM inside a transaction block, so it stays a statement of its own.
    const QStringList load = {
        QStringLiteral("CREATE TABLE records (id integer PRIMARY KEY, name text)"),
        QStringLiteral("INSERT INTO records SELECT g, 'Name ' || g FROM generate_series(1, %1) g")
            .arg(count),
        QStringLiteral("VACUUM ANALYZE records"),
    };
    if (!FServer.RunSql(QStringLiteral("postgres"), load))
        throw vexlin::Exception("loading the records failed: " + FServer.Error());
}

vexlin::DataSet &PostgresRecords::DataSet(vexlin::Component &owner, bool forwardOnly)
{
    vexlin::SqlConnectionSettings settings;
    settings.driver = QStringLiteral("QPSQL");
    settings.hostName = FServer.SocketFolder();
    settings.databaseName = QStringLiteral("postgres");
    settings.userName = QString::fromLatin1(PrivatePostgres::kAdmin);
    settings.password = QString::fromLatin1(PrivatePostgres::kAdminPassword);
    settings.readOnly = true;
    auto *records = new vexlin::SqlDataSet(&owner);
    records->setName("Records");
    records->setConnection(settings);
    // Without ORDER BY the server may return the rows in any order.
    records->setQuery("SELECT id, name FROM records ORDER BY id");
    records->setForwardOnly(forwardOnly);
    return *records;
}
