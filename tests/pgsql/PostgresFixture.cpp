/*
 * Starts one private server for the whole test program, fills it with roles, tables and a password
 * file, and gives the tests ways to query it. The environment object registered with GoogleTest
 * owns the server, and the helpers take the socket folder and password file path from it. Queries
 * reach the server on two routes: Eval and RunWithServer start the tool as a separate process,
 * while PostgresFixture::Open reads through a dataset inside the test process.
 */
#include "tests/pgsql/PostgresFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// Each may write files on the server one way or another; a read-only query refuses them all.
const char *const kPrivilegedRoles[] = {"boss", "filer", "runner", "deputy", "exporter"};

// Runs in the "postgres" database before kTables, which needs "shop" to exist. "boss" must come
// before "deputy", which joins it. Each privileged role's password is its name plus "-pw", the
// pattern SetUp writes to the password file.
const QStringList kSchema = {
    QStringLiteral("CREATE ROLE reporter LOGIN PASSWORD 'reporter-pw'"),
    QStringLiteral("CREATE ROLE boss LOGIN SUPERUSER PASSWORD 'boss-pw'"),
    QStringLiteral("CREATE ROLE filer LOGIN PASSWORD 'filer-pw' IN ROLE pg_write_server_files"),
    QStringLiteral("CREATE ROLE runner LOGIN PASSWORD 'runner-pw'"
                   " IN ROLE pg_execute_server_program"),
    // Not a superuser itself, but it may become one.
    QStringLiteral("CREATE ROLE deputy LOGIN PASSWORD 'deputy-pw' IN ROLE boss"),
    QStringLiteral("CREATE ROLE exporter LOGIN PASSWORD 'exporter-pw'"),
    QStringLiteral("CREATE DATABASE shop OWNER vexlin_admin"),
};

// Sales values follow from the row number, so tests can compute what they expect: row 7 is in
// Region 0 with amount 7.50, row 10000 in Region 4 with 0.50.
const QStringList kTables = {
    QStringLiteral("CREATE TABLE every_type (id integer, small smallint, big bigint,"
                   " amount numeric(12,2), ratio double precision, name text, code varchar(10),"
                   " flag boolean, day date, at time, stamp timestamp, picture bytea,"
                   " nothing integer)"),
    QStringLiteral("INSERT INTO every_type VALUES (1, -2, -9000000000, 1234.56, 0.25, 'Ann',"
                   " 'A1', true, '2024-02-29', '13:45:30', '2024-02-29 13:45:30',"
                   " '\\x89504e470d0a1a0a', NULL)"),
    QStringLiteral("INSERT INTO every_type (id) VALUES (2)"),
    QStringLiteral("CREATE TABLE sales (id integer PRIMARY KEY, region text, customer text,"
                   " amount numeric(10,2))"),
    QStringLiteral("INSERT INTO sales SELECT g, 'Region ' || (g % 7), 'Customer ' || g,"
                   " (g % 100) + 0.5 FROM generate_series(1, %1) g")
        .arg(kSalesRows),
    QStringLiteral("CREATE SEQUENCE counter"),
    QStringLiteral("CREATE TABLE late_rows (id integer)"),
    QStringLiteral("INSERT INTO late_rows SELECT generate_series(1, 3)"),
    QStringLiteral("GRANT SELECT ON every_type, sales, late_rows TO reporter"),
    QStringLiteral("GRANT SELECT, USAGE ON SEQUENCE counter TO reporter"),
    // Functions belong to a database: the grant goes where the query runs.
    QStringLiteral("GRANT EXECUTE ON FUNCTION lo_export(oid, text) TO exporter"),
};

class PostgresEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(FServer.Start()) << FServer.Error();
        ASSERT_TRUE(FServer.RunSql(QStringLiteral("postgres"), kSchema)) << FServer.Error();
        ASSERT_TRUE(FServer.RunSql(QStringLiteral("shop"), kTables)) << FServer.Error();
        // A large object to export, and the adminpack's file functions where the server has
        // them.
        ASSERT_TRUE(FServer.RunSql(QStringLiteral("shop"),
                                   {QStringLiteral("SELECT lo_from_bytea(4242, 'secret')")}))
            << FServer.Error();
        // The result is not checked, so setup also completes on a server without this extension.
        FServer.RunSql(QStringLiteral("shop"), {QStringLiteral("CREATE EXTENSION adminpack")});
        QFile passwords(FServer.FilePath(QStringLiteral("pgpass")));
        ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
        // The fields are host, port, database, user and password. The three stars match anything,
        // so the user name alone picks the line, and a user not listed gets no password.
        passwords.write(QByteArray("*:*:*:") + kReporter + ":" + kReporterPassword + "\n");
        for (const char *role : kPrivilegedRoles)
            passwords.write(QByteArray("*:*:*:") + role + ":" + role + "-pw\n");
        passwords.close();
        // On Unix the client library ignores a password file that group or others can access.
        passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    void TearDown() override { FServer.Stop(); }

    PrivatePostgres FServer;
};

// GoogleTest owns and deletes the environment; this pointer only borrows it.
PostgresEnvironment *const kPostgres =
    static_cast<PostgresEnvironment *>(testing::AddGlobalTestEnvironment(new PostgresEnvironment));

} // namespace

PrivatePostgres &PostgresServer()
{
    return kPostgres->FServer;
}

QString SocketFolder()
{
    return kPostgres->FServer.SocketFolder();
}

QString PasswordFile()
{
    return kPostgres->FServer.FilePath(QStringLiteral("pgpass"));
}

QString Source(const QString &query, const QString &user, const QString &parameters)
{
    const QString host = QString::fromUtf8(QUrl::toPercentEncoding(SocketFolder()));
    // One arg() call fills all four places in a single pass, so a "%2F" from the encoded host is
    // not taken for place 2, as it could be in chained calls. Non-empty parameters must end in
    // "&", as in "cursor=forward&". The query goes last and unencoded.
    return QStringLiteral("postgresql://%1@%2/shop?%3query=%4").arg(user, host, parameters, query);
}

ToolRun RunWithServer(const QStringList &arguments, QProcessEnvironment environment,
                      bool withPasswordFile)
{
    if (withPasswordFile)
        environment.insert(QStringLiteral("PGPASSFILE"), PasswordFile());
    return RunTool(arguments, environment);
}

ToolRun Eval(const QString &source, const QString &expression)
{
    return RunWithServer(
        {QStringLiteral("eval"), QStringLiteral("-d"), QStringLiteral("S=") + source, expression});
}

void PostgresFixture::SetUp()
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_FAIL() << "the vexlin tool is not built";
    // Open connects from this process, so the variable must be set here too; RunWithServer sets it
    // only for the tool.
    qputenv("PGPASSFILE", QFile::encodeName(PasswordFile()));
}

std::unique_ptr<vexlin::SqlDataSet> PostgresFixture::Open(const std::string &query,
                                                          bool forwardOnly, const char *user)
{
    vexlin::SqlConnectionSettings settings;
    settings.driver = QStringLiteral("QPSQL");
    settings.hostName = SocketFolder();
    settings.databaseName = QStringLiteral("shop");
    settings.userName = QString::fromLatin1(user);
    settings.readOnly = true;
    auto dataSet = std::make_unique<vexlin::SqlDataSet>();
    // Error messages begin with this name, and tests look for "S: ".
    dataSet->setName("S");
    dataSet->setConnection(settings);
    dataSet->setQuery(query);
    dataSet->setForwardOnly(forwardOnly);
    dataSet->open();
    return dataSet;
}
