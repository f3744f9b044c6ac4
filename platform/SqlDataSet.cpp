#include "platform/SqlDataSet.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/PostgresQueryCanceller.h"
#include "platform/PostgresRoleCheck.h"
#include "platform/QtValues.h"
#include "platform/SqlStatements.h"
#include "platform/SqliteReadOnly.h"
#include "platform/StopRequest.h"
#include "platform/internal/SqlErrorText.h"
#include "resources/vx_const_platform.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <atomic>

namespace vexlin {

namespace {

using internal::sqlErrorText;

QString nextConnectionName()
{
    static std::atomic<unsigned long long> counter {0};
    return QStringLiteral("vexlin-sqldataset-%1").arg(++counter);
}

// Some drivers (PostgreSQL's among them) send a prepared text as it is, and the server runs every
// statement in it: "SELECT 1; COMMIT; DELETE ..." would end the read-only transaction and write.
// So a read-only query is read with its database's own rules for quotes and comments.
bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

SqlDialect dialectOf(const QString &driver)
{
    if (driver == QLatin1String("QSQLITE"))
        return SqlDialect::SQLite;
    if (driver == QLatin1String("QPSQL"))
        return SqlDialect::PostgreSQL;
    if (driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB"))
        return SqlDialect::MySQL;
    return SqlDialect::Unknown;
}

// Adds a "NAME=VALUE" option to a driver's ";"-separated connect options.
QString withOption(const QString &options, const QString &option)
{
    if (options.split(QLatin1Char(';')).contains(option))
        return options;
    return options.isEmpty() ? option : options + QLatin1Char(';') + option;
}

} // namespace

SqlDataSet::SqlDataSet(Component *owner)
    : DataSet(owner)
{
}

SqlDataSet::~SqlDataSet()
{
    // The query objects are gone with the rows; the connection can go now.
    releaseConnection();
}

void SqlDataSet::setConnection(const SqlConnectionSettings &settings)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    if (!QSqlDatabase::isDriverAvailable(settings.driver))
        throw Exception(
            formatMessage(vx_const::SSqlDriverMissing, {name(), settings.driver.toStdString()}));
    QString options = settings.connectOptions;
    QString beginReadOnly;
    if (settings.readOnly) {
        const QString &driver = settings.driver;
        if (driver == QLatin1String("QPSQL")) {
            // One snapshot for the whole open dataset: a forward-only rewind reads the same data.
            beginReadOnly =
                QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        } else if (driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB")) {
            beginReadOnly = QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY");
        } else if (driver == QLatin1String("QSQLITE")) {
            options = withOption(options, QStringLiteral("QSQLITE_OPEN_READONLY"));
        } else if (driver == QLatin1String("QODBC")) {
            options =
                withOption(options, QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
        } else {
            throw Exception(
                formatMessage(vx_const::SSqlNoReadOnly, {name(), driver.toStdString()}));
        }
    }
    releaseConnection();
    const QString connection = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.driver, connection);
    db.setDatabaseName(settings.databaseName);
    db.setHostName(settings.hostName);
    db.setPort(settings.port);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    db.setConnectOptions(options);
    m_connectionName = connection;
    m_ownsConnection = true;
    m_beginReadOnly = beginReadOnly;
    m_readOnly = settings.readOnly;
    m_allowPrivilegedRole = settings.allowPrivilegedRole;
}

void SqlDataSet::setConnectionName(const QString &connectionName)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    releaseConnection();
    m_connectionName = connectionName;
    m_ownsConnection = false;
    m_beginReadOnly.clear();
    m_readOnly = false;
    m_allowPrivilegedRole = false;
}

QSqlDatabase SqlDataSet::database()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isValid())
        throw Exception(formatMessage(vx_const::SSqlOpenFailed,
                                      {name(), m_connectionName.toStdString(), "no connection"}));
    if (db.isOpen())
        return db;
    if (!db.open())
        throw Exception(
            formatMessage(vx_const::SSqlOpenFailed,
                          {name(), db.databaseName().toStdString(), sqlErrorText(db.lastError())}));
    if (m_readOnly) {
        try {
            guardReadOnly(db);
        } catch (...) {
            db.close();
            throw;
        }
    }
    if (m_ownsConnection)
        m_canceller = std::make_unique<PostgresQueryCanceller>(db);
    return db;
}

// What read-only access leaves open: a file opened read-only can still be copied out (VACUUM
// INTO) or another one attached; a read-only transaction lets a privileged role write server
// files.
void SqlDataSet::guardReadOnly(QSqlDatabase &db)
{
    if (isSqlite(db) && !guardSqliteConnection(db))
        throw Exception(
            formatMessage(vx_const::SSqlNoReadOnly, {name(), db.driverName().toStdString()}));
    if (db.driverName() != QLatin1String("QPSQL") || m_allowPrivilegedRole)
        return;
    std::optional<PrivilegedRole> role;
    try {
        role = findPrivilegedRole(db);
    } catch (const Exception &error) {
        throw Exception(formatMessage(vx_const::SSqlQueryFailed, {name(), error.message()}));
    }
    if (role)
        throw Exception(
            formatMessage(vx_const::SSqlPrivilegedRole, {name(), role->name, role->why}));
}

void SqlDataSet::setQuery(const std::string &sql)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    m_query = sql;
}

void SqlDataSet::bindValue(const std::string &placeholder, const Variant &value)
{
    for (auto &named : m_namedValues) {
        if (named.first == placeholder) {
            named.second = value;
            return;
        }
    }
    m_namedValues.emplace_back(placeholder, value);
}

void SqlDataSet::addBindValue(const Variant &value)
{
    m_positionalValues.push_back(value);
}

void SqlDataSet::clearBindValues()
{
    m_namedValues.clear();
    m_positionalValues.clear();
}

void SqlDataSet::internalOpen()
{
    if (m_query.empty())
        throw Exception(datasetMessage(vx_const::SSqlNoQuery));
    QSqlDatabase db = database();
    beginReadOnly(db);
    runQuery(db);
    const QSqlRecord record = m_result->record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        addField(FieldDef {column.name().toStdString(), fieldTypeOf(column.metaType()), 0});
    }
    if (isForwardOnly())
        return;
    while (internalFetch()) { }
    // Everything is read: the transaction and the query can go.
    m_result.reset();
    endReadOnly();
}

void SqlDataSet::internalClose()
{
    m_result.reset();
    endReadOnly();
    DataSet::internalClose();
}

bool SqlDataSet::internalFetch()
{
    // Every row passes here, buffered or forward-only: a long result stops at a stop request.
    StopRequest::throwIfRequested();
    if (!m_result)
        return false;
    if (!m_result->next()) {
        const QSqlError error = m_result->lastError();
        // A failure can arrive with any row: division by zero in row 5000 is still a failure.
        if (error.isValid()) {
            // The transaction goes first: a statement freed inside a failed one makes the driver
            // warn.
            endReadOnly();
            m_result.reset();
            throw Exception(
                formatMessage(vx_const::SSqlQueryFailed, {name(), sqlErrorText(error)}));
        }
        // The transaction stays until the dataset closes: a forward-only walk that goes back
        // after its end runs the query again in it, read only and on the same snapshot.
        m_result.reset();
        return false;
    }
    const int columns = fieldCount();
    std::vector<Variant> values;
    values.reserve(columns);
    for (int i = 0; i < columns; ++i)
        values.push_back(m_result->isNull(i) ? Variant::Null() : fromQVariant(m_result->value(i)));
    appendRow(std::move(values));
    return true;
}

void SqlDataSet::internalRewind()
{
    m_result.reset();
    QSqlDatabase db = database();
    beginReadOnly(db);
    runQuery(db);
}

void SqlDataSet::runQuery(QSqlDatabase &db)
{
    m_result.reset();
    if (m_readOnly && !isSingleStatement(m_query, dialectOf(db.driverName())))
        throw Exception(datasetMessage(vx_const::SSqlOneStatement));
    // A query started after a stop request would have no one left to cancel it.
    StopRequest::throwIfRequested();
    auto query = std::make_unique<QSqlQuery>(db);
    // Forward-only lets the driver hand rows over as they arrive instead of holding them all.
    query->setForwardOnly(true);
    const auto fail = [&] {
        const std::string text = sqlErrorText(query->lastError());
        const bool refused = m_readOnly && isSqlite(db) && text == "not authorized";
        // The transaction goes before the statement: one freed inside a failed transaction
        // makes the driver warn on standard error.
        endReadOnly();
        throw Exception(formatMessage(
            refused ? vx_const::SSqlWritesRefused : vx_const::SSqlQueryFailed, {name(), text}));
    };
    if (!query->prepare(QString::fromStdString(m_query)))
        fail();
    if (m_readOnly && !sqliteStatementIsReadOnly(*query))
        throw Exception(formatMessage(vx_const::SSqlWritesRefused,
                                      {name(), "the statement would change a database file"}));
    for (const auto &[placeholder, value] : m_namedValues)
        query->bindValue(QString::fromStdString(placeholder), toQVariant(value));
    for (const Variant &value : m_positionalValues)
        query->addBindValue(toQVariant(value));
    if (!query->exec())
        fail();
    m_result = std::move(query);
}

void SqlDataSet::beginReadOnly(QSqlDatabase &db)
{
    if (m_beginReadOnly.isEmpty() || m_inTransaction)
        return;
    QSqlQuery begin(db);
    if (!begin.exec(m_beginReadOnly))
        throw Exception(
            formatMessage(vx_const::SSqlQueryFailed, {name(), sqlErrorText(begin.lastError())}));
    m_inTransaction = true;
}

void SqlDataSet::endReadOnly()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    // Nothing was written; a failed rollback (a lost connection) leaves nothing to undo.
    if (db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

void SqlDataSet::releaseConnection()
{
    m_canceller.reset();
    m_result.reset();
    endReadOnly();
    if (!m_ownsConnection || m_connectionName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_ownsConnection = false;
    m_connectionName.clear();
}

} // namespace vexlin
