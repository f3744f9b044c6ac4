// The -d NAME=SOURCE options shared by the tool's commands: what a SOURCE text means, and the
// datasets a command gets from them.

#include "cli/DataSourceOptions.h"

#include "cli/CliCommand.h"
#include "engine/TksReport.h"
#include "model/data/TksDBDataSet.h"
#include "platform/Component.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/Exception.h"
#include "platform/SqlDataSet.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace vexlin;
using namespace vexlin::cli;
using testing::HasSubstr;

namespace {

// Follows a -d option from its text to an open dataset. Tables of texts go through the parsers and
// are compared field by field, malformed ones must raise a UsageError, and the later tests open
// real CSV and SQLite files. Those tests keep one order: OptionsFor takes the arguments,
// createReport may make a report, and openDataSets then puts the datasets into a Component owner.
// Syntax is judged while the arguments are taken; a missing file, a duplicate name or a failing
// query shows up only at openDataSets.
QString WriteFile(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// Relies on take moving i onto the value it consumed, so that the loop's ++i lands on the next
// option: with {"-d", "A=x", "-d", "a=x"} take is called at 0 and 2. An argument that take
// declines fails the test.
DataSourceOptions OptionsFor(const QStringList &arguments)
{
    DataSourceOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i)
        EXPECT_TRUE(options.take(arguments, i)) << arguments[i].toStdString();
    return options;
}

struct SourceCase
{
    const char *text;
    const char *name;
    DataSourceSpec::Kind kind;
    const char *file; // the CSV file or the SQL database
    // Empty in the CSV rows, where the test does not compare it.
    const char *query;
};

const SourceCase kSourceCases[] = {
    {"Sales=examples/sales.csv", "Sales", DataSourceSpec::Kind::Csv, "examples/sales.csv", ""},
    // Blanks around the name go; the source is taken as written.
    {" Sales =data file.csv", "Sales", DataSourceSpec::Kind::Csv, "data file.csv", ""},
    {"T=sqlite:a.db?query=SELECT a FROM t", "T", DataSourceSpec::Kind::Sql, "a.db",
     "SELECT a FROM t"},
    // The query runs as written: its own "=", "?", "&" and "%" are part of it.
    {"T=sqlite:a.db?query=SELECT a FROM t WHERE b = '?query=x&y' OR c LIKE 'a%20'", "T",
     DataSourceSpec::Kind::Sql, "a.db", "SELECT a FROM t WHERE b = '?query=x&y' OR c LIKE 'a%20'"},
    // A "?" that starts no parameter belongs to the file name.
    {"T=sqlite:what?.db?query=SELECT 1", "T", DataSourceSpec::Kind::Sql, "what?.db", "SELECT 1"},
};

TEST(DataSourceOptionsTest, ReadsFileSources)
{
    for (const SourceCase &c : kSourceCases) {
        SCOPED_TRACE(c.text);
        // The name is compared after trimming: " Sales =data file.csv" gives "Sales", while the
        // blank inside the file name stays.
        const DataSourceBinding binding = parseDataSourceBinding(QString::fromUtf8(c.text));
        EXPECT_EQ(binding.name, c.name);
        EXPECT_EQ(binding.dataSource.kind, c.kind);
        // A CSV source is checked by its file alone; the connection fields below belong to SQL
        // sources.
        if (c.kind == DataSourceSpec::Kind::Csv) {
            EXPECT_EQ(binding.dataSource.csvFile.toStdString(), c.file);
            continue;
        }
        EXPECT_EQ(binding.dataSource.connection.driver.toStdString(), "QSQLITE");
        EXPECT_EQ(binding.dataSource.connection.databaseName.toStdString(), c.file);
        EXPECT_EQ(binding.dataSource.query, c.query);
        // Read-only comes without being asked for in the text. The rows name no cursor, so the
        // records are expected to be buffered, not forward-only.
        EXPECT_TRUE(binding.dataSource.connection.readOnly);
        EXPECT_FALSE(binding.dataSource.forwardOnly);
    }
}

// The expected parts of one server source. Rows that leave out the last field get forwardOnly
// false from aggregate initialization.
struct ServerCase
{
    const char *source;
    const char *driver;
    const char *host;
    // -1 when the source names no port, and also when it lists several hosts, whose ports then
    // travel in options.
    int port;
    const char *user;
    const char *database;
    // Entries are joined with ";". With h1:5432,[::1],h3:6000 the port list is '5432,,6000': the
    // empty middle place keeps each port lined up with its host. In application_name the quote
    // inside the value becomes \', so " port=1" stays part of the name instead of setting a port.
    const char *options; // what goes to the driver besides the fields above
    // In each row query= is the last parameter and takes the rest of the text, so the "&" in 'a&b'
    // does not start another parameter.
    const char *query;
    bool forwardOnly;
};

const ServerCase kServerCases[] = {
    {"postgresql://ann@db.example:5433/sales?query=SELECT 1", "QPSQL", "db.example", 5433, "ann",
     "sales", "", "SELECT 1"},
    {"postgres://localhost/sales?query=SELECT 1", "QPSQL", "localhost", -1, "", "sales", "",
     "SELECT 1"},
    // A socket folder as the host, percent-encoded or as a parameter.
    {"postgresql://%2Fvar%2Frun%2Fpostgresql/db?query=SELECT 1", "QPSQL", "/var/run/postgresql", -1,
     "", "db", "", "SELECT 1"},
    {"postgresql:///db?host=/tmp/pg%20sock&port=6000&query=SELECT 1", "QPSQL", "/tmp/pg sock", 6000,
     "", "db", "", "SELECT 1"},
    {"postgresql://[::1]:5433/db?query=SELECT 1", "QPSQL", "::1", 5433, "", "db", "", "SELECT 1"},
    // A list of hosts goes to the client library as hosts and ports apart: it reads no port
    // inside a host name.
    {"postgresql://h1:5432,[::1],h3:6000/db?query=SELECT 1", "QPSQL", "", -1, "", "db",
     "host='h1,::1,h3';port='5432,,6000'", "SELECT 1"},
    {"postgresql://h1,h2/db?query=SELECT 1", "QPSQL", "", -1, "", "db", "host='h1,h2'", "SELECT 1"},
    // Other parameters go to the client library, quoted so that no value adds a keyword.
    {"postgresql://h/db?sslmode=require&application_name=a b' port=1&cursor=forward&query=SELECT "
     "x FROM t WHERE y = 'a&b'",
     "QPSQL", "h", -1, "", "db", "sslmode='require';application_name='a b\\' port=1'",
     "SELECT x FROM t WHERE y = 'a&b'", true},
    {"qtsql:QODBC?database=Sales DSN&query=SELECT 1", "QODBC", "", -1, "", "Sales DSN", "",
     "SELECT 1"},
    {"qtsql:QMYSQL?host=h&port=3306&user=u&database=d&options=MYSQL_READ_DEFAULT_FILE=/x/"
     "my.cnf&cursor=buffered&query=SELECT 1",
     "QMYSQL", "h", 3306, "u", "d", "MYSQL_READ_DEFAULT_FILE=/x/my.cnf", "SELECT 1"},
};

TEST(DataSourceOptionsTest, ReadsServerSources)
{
    for (const ServerCase &c : kServerCases) {
        SCOPED_TRACE(c.source);
        // Takes the SOURCE text alone; the NAME= part is the business of parseDataSourceBinding.
        const DataSourceSpec dataSource = parseDataSource(QString::fromUtf8(c.source));
        const SqlConnectionSettings &connection = dataSource.connection;
        EXPECT_EQ(dataSource.kind, DataSourceSpec::Kind::Sql);
        EXPECT_EQ(connection.driver.toStdString(), c.driver);
        EXPECT_EQ(connection.hostName.toStdString(), c.host);
        EXPECT_EQ(connection.port, c.port);
        EXPECT_EQ(connection.userName.toStdString(), c.user);
        EXPECT_EQ(connection.databaseName.toStdString(), c.database);
        EXPECT_EQ(connection.connectOptions.toStdString(), c.options);
        EXPECT_TRUE(connection.password.isEmpty());
        EXPECT_TRUE(connection.readOnly);
        EXPECT_EQ(dataSource.query, c.query);
        // True only for cursor=forward; cursor=buffered and no cursor at all both give false.
        EXPECT_EQ(dataSource.forwardOnly, c.forwardOnly);
    }
}

struct MalformedCase
{
    const char *text;
    // A part of the expected message, so the rest of its wording may change without breaking the
    // test.
    const char *message;
};

// Beyond missing parts, the rows show that parameters are decoded before they are checked:
// "bad%20key" is reported as 'bad key', and "a%3Bb" is refused for the ";" it decodes to, which
// would split the driver's option list in two.
const MalformedCase kMalformedCases[] = {
    {"NoEquals", "expected NAME=SOURCE"},
    {"=x.csv", "expected NAME=SOURCE"},
    {"  =x.csv", "expected NAME=SOURCE"},
    {"D=", "expected NAME=SOURCE"},
    {"D=sqlite:file.db", "sqlite:FILE?query="},
    {"D=sqlite:?query=SELECT 1", "sqlite:FILE?query="},
    {"D=sqlite:file.db?query=", "the query is missing"},
    {"D=postgresql://h/db", "the query is missing"},
    {"D=postgresql://h/db?sslmode=require", "the query is missing"},
    {"D=postgresql://h/db?sslmode&query=SELECT 1", "'sslmode' is not KEY=VALUE"},
    {"D=postgresql://h/db?cursor=sideways&query=SELECT 1", "cursor is 'forward' or 'buffered'"},
    {"D=postgresql://h/db?bad%20key=1&query=SELECT 1", "'bad key' is not a parameter name"},
    {"D=postgresql://h/db?options=-c a%3Bb&query=SELECT 1", "cannot contain ';'"},
    {"D=qtsql:?query=SELECT 1", "qtsql:DRIVER?"},
    {"D=qtsql:QODBC?dsn=x&query=SELECT 1", "unknown parameter 'dsn'"},
    {"D=qtsql:QMYSQL?port=many&query=SELECT 1", "'many' is not a port"},
};

TEST(DataSourceOptionsTest, MalformedSourcesAreUsageErrors)
{
    for (const MalformedCase &c : kMalformedCases) {
        SCOPED_TRACE(c.text);
        // Both the type and the text must match: an exception of a type other than UsageError
        // fails here even with the right message.
        EXPECT_THAT([&] { parseDataSourceBinding(QString::fromUtf8(c.text)); },
                    testing::ThrowsMessage<UsageError>(HasSubstr(c.message)));
    }
}

// A password never goes on the command line, where other users and the shell's history see it;
// the refusal does not repeat it, even when more is wrong with the source.
TEST(DataSourceOptionsTest, PasswordsInTheSourceAreRefused)
{
    // The password stands in the user part or in a parameter, in some rows next to another mistake
    // such as port=x or a missing query; the password message must win over the message for that
    // mistake. "pass%77ord" decodes to "password", so the key has to be compared after decoding.
    const char *const sources[] = {
        "postgresql://ann:secret@h/db?query=SELECT 1",
        "postgresql://ann:secret@h/db",
        "postgresql://ann:secret@h/db?sslmode&cursor=no",
        "postgresql://h/db?password=secret&query=SELECT 1",
        "postgresql://h/db?bad&password=secret&query=SELECT 1",
        "postgresql://h/db?cursor=no&pass%77ord=secret",
        "qtsql:QMYSQL?user=u&password=secret&query=SELECT 1",
        "qtsql:QMYSQL?port=x&password=secret&query=SELECT 1",
    };
    for (const char *source : sources) {
        SCOPED_TRACE(source);
        // Kept as a callable because each of the two matchers below runs the parser anew.
        const auto parse = [&] { parseDataSource(QString::fromUtf8(source)); };
        EXPECT_THAT(parse,
                    testing::ThrowsMessage<UsageError>(
                        HasSubstr("passwords are not taken on the command line")));
        EXPECT_THAT(parse, testing::ThrowsMessage<UsageError>(testing::Not(HasSubstr("secret"))));
    }
    // The refusal must also name a way that works: PGPASSWORD is the environment variable from
    // which the PostgreSQL client library reads a password.
    EXPECT_THAT([&] { parseDataSource("postgresql://ann:secret@h/db?query=SELECT 1"); },
                testing::ThrowsMessage<UsageError>(HasSubstr("PGPASSWORD")));
}

// Walks one argument list by hand. At 0 and 3 take declines and returns false; at 1 it consumes
// "-d" and leaves index at 2, on the value and not past it, which is what a caller's ++index
// needs. At 5 the "-d" is last and has no value, so it throws.
TEST(DataSourceOptionsTest, TakesOnlyTheDashDOptionWithItsValue)
{
    DataSourceOptions options;
    const QStringList arguments = {"report.vxf", "-d", "A=a.csv", "-o", "out.pdf", "-d"};
    qsizetype index = 0;
    EXPECT_FALSE(options.take(arguments, index));
    index = 1;
    EXPECT_TRUE(options.take(arguments, index));
    EXPECT_EQ(index, 2);
    index = 3;
    EXPECT_FALSE(options.take(arguments, index));
    index = 5;
    EXPECT_THAT([&] { options.take(arguments, index); },
                testing::ThrowsMessage<UsageError>(HasSubstr("-d needs NAME=SOURCE")));
    // Neither the declined arguments nor the throw may have added a binding.
    ASSERT_EQ(options.bindings().size(), 1u);
    EXPECT_EQ(options.bindings()[0].name, "A");
}

// One name serves both lookups: bands take a report dataset, expressions a dataset or source.
TEST(DataSourceOptionsTest, TheNamedDatasetIsAReportDatasetAndADataSource)
{
    QTemporaryDir dir;
    const QString csv = WriteFile(dir, "sales.csv", "Region,Amount\nEast,1\nWest,2\n");
    const DataSourceOptions options = OptionsFor({"-d", "Sales=" + csv});
    Component owner;
    TksReport &report = options.createReport(owner);
    // With sources given, the report belongs to the caller's owner, the same one that openDataSets
    // fills next.
    EXPECT_EQ(report.owner(), &owner);
    options.openDataSets(owner);
    // Given as "Sales" and looked up as "sales": component names are found whatever their case.
    Component *sales = owner.findComponent("sales");
    ASSERT_NE(sales, nullptr);
    // One lookup result is cast to both types, so a single component has to be both; two
    // components could not share the name.
    auto *reportDataSet = dynamic_cast<TksDBDataSet *>(sales);
    auto *source = dynamic_cast<DataSource *>(sales);
    ASSERT_NE(reportDataSet, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->dataSet(), nullptr);
    // Compared as pointers: both views must stand on one dataset object, and so on one current
    // record.
    EXPECT_EQ(reportDataSet->DataSet(), source->dataSet());
    EXPECT_TRUE(source->dataSet()->isActive());
    EXPECT_EQ(source->dataSet()->name(), "Sales");
    // The file has three lines; the header is not counted as a record.
    EXPECT_EQ(source->dataSet()->recordCount(), 2);
    EXPECT_EQ(source->dataSet()->fieldByName("Region").asString(), "East");
    // Going with its owner, the dataset takes its records along.
    owner.destroyComponents();
    EXPECT_EQ(owner.componentCount(), 0);
}

// "A" and "a" differ only in case and still collide. Both options parse; the error comes from
// openDataSets, when the second component takes its name.
TEST(DataSourceOptionsTest, TwoSourcesOfOneNameAreAnError)
{
    QTemporaryDir dir;
    const QString csv = WriteFile(dir, "a.csv", "A\n1\n");
    const DataSourceOptions options = OptionsFor({"-d", "A=" + csv, "-d", "a=" + csv});
    Component owner;
    EXPECT_THAT([&] { options.openDataSets(owner); },
                testing::ThrowsMessage<Exception>(HasSubstr("A component named a already exists")));
    // The dataset opened first stays with the owner, and the refused one leaves no component.
    EXPECT_EQ(owner.componentCount(), 1);
}

// The general form reaches any driver the system has; SQLite stands in for the others here.
TEST(DataSourceOptionsTest, TheQtSqlFormOpensThroughTheNamedDriver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shop.db");
    {
        // The database handle and the query live in a block of their own because removeDatabase
        // must not run while either still exists; Qt would warn that the connection is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "qtsql-form-test");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("CREATE TABLE t (a INTEGER)"));
        ASSERT_TRUE(query.exec("INSERT INTO t VALUES (3), (4)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("qtsql-form-test");
    // The first pass names no cursor and expects a buffered dataset, the second expects a
    // forward-only one. The text goes in front of query=, since anything after it would become
    // part of the SQL.
    for (const char *cursor : {"", "cursor=forward&"}) {
        SCOPED_TRACE(cursor);
        const DataSourceOptions options = OptionsFor(
            {"-d", "T=qtsql:QSQLITE?database=" + path + "&" + cursor + "query=SELECT a FROM t"});
        Component owner;
        options.openDataSets(owner);
        auto *source = dynamic_cast<DataSource *>(owner.findComponent("T"));
        ASSERT_NE(source, nullptr);
        auto *table = dynamic_cast<SqlDataSet *>(source->dataSet());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->isForwardOnly(), *cursor != '\0');
        // Read without moving first: the dataset opens on its first record, whose value is 3.
        EXPECT_EQ(table->fieldByName("a").value().ToInt64(), 3);
    }
    // Read-only: a query that writes fails.
    const DataSourceOptions writing =
        OptionsFor({"-d", "T=qtsql:QSQLITE?database=" + path + "&query=DELETE FROM t"});
    Component owner;
    // The DELETE text was accepted as an option above; it is refused only when it runs.
    EXPECT_THROW(writing.openDataSets(owner), Exception);
}

// A source that fails leaves nothing behind in the owner, and the error names the file.
TEST(DataSourceOptionsTest, ASourceThatCannotOpenLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.csv");
    // Taking the option does not look for the file, so a missing one gets this far without an
    // error.
    const DataSourceOptions options = OptionsFor({"-d", "X=" + missing});
    Component owner;
    EXPECT_THAT([&] { options.openDataSets(owner); },
                testing::ThrowsMessage<std::exception>(HasSubstr("missing.csv")));
    EXPECT_EQ(owner.componentCount(), 0);
}

// Without -d a command works on the test application's report and its 31 records.
TEST(DataSourceOptionsTest, WithoutSourcesTheReportIsTheTestApplicationsOwn)
{
    // With no bindings createReport gives a complete report with its data, so openDataSets is not
    // called here.
    const DataSourceOptions options;
    Component owner;
    TksReport &report = options.createReport(owner);
    ASSERT_NE(report.owner(), nullptr);
    // Looked up through the report's own owner and not through the local one, as the test does not
    // assume that they are the same.
    auto *adaptor = dynamic_cast<TksDBDataSet *>(report.owner()->findComponent("ksDBDataSet1"));
    ASSERT_NE(adaptor, nullptr);
    ASSERT_NE(adaptor->DataSet(), nullptr);
    EXPECT_EQ(adaptor->DataSet()->recordCount(), 31);
}

} // namespace
