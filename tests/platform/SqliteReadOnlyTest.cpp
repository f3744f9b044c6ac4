// A read-only SQLite source reads and never writes: each way a query could still write a file
// through a connection opened read-only is refused, and the files stay as they were.

#include "platform/SqliteReadOnly.h"

#include "platform/Exception.h"
#include "platform/SqlDataSet.h"
#include "platform/StopRequest.h"
#include "tests/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using vexlin::Exception;
using vexlin::SqlConnectionSettings;
using vexlin::SqlDataSet;
using vexlin::test::PrintTo;

// One statement that would write, with the words that must end the refusal.
struct WriteCase
{
    const char *name;
    const char *query; // "@" stands for the test's folder
    const char *reason;
};

// The reason tells which check stopped the statement: "not authorized" is SQLite's own text for a
// denial by an authorizer, the longer one belongs to statements that get past it.
const WriteCase kWrites[] = {
    // VACUUM asks no authorizer; the prepared statement says it would write.
    {"VacuumIntoNewFile", "VACUUM INTO '@/copy.db'", "the statement would change a database file"},
    // The empty file is where a copy would land and stay unnoticed.
    {"VacuumIntoEmptyFile", "VACUUM INTO '@/empty.db'",
     "the statement would change a database file"},
    {"AttachNewFile", "ATTACH DATABASE '@/new.db' AS other", "not authorized"},
    // A URI asks for read-write-create whatever the main file was opened with.
    {"AttachWithWriteMode", "ATTACH 'file:@/uri.db?mode=rwc' AS other", "not authorized"},
    {"Pragma", "PRAGMA user_version = 7", "not authorized"},
    {"LoadExtension", "SELECT load_extension('@/library.so')", "not authorized"},
    {"Insert", "INSERT INTO t VALUES ('new')", "not authorized"},
    {"Begin", "BEGIN IMMEDIATE", "not authorized"},
};

class SqliteReadOnlyTest : public testing::TestWithParam<WriteCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // An ordinary writable source makes the file first, since a read-only one needs it to
        // exist. The query on it is declared later and so is destroyed before its connection.
        SqlDataSet writer;
        SqlConnectionSettings settings;
        settings.databaseName = Path("data.db");
        writer.setConnection(settings);
        QSqlQuery create(writer.database());
        ASSERT_TRUE(create.exec("CREATE TABLE t (v TEXT)"));
        ASSERT_TRUE(create.exec("INSERT INTO t VALUES ('kept')"));
        // Opening for writing is enough to create the file with a length of 0.
        QFile empty(Path("empty.db"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }

    // The stop request is set through a static call and belongs to no dataset, so it is cleared
    // here before it can reach the next test's query.
    void TearDown() override { vexlin::StopRequest::clear(); }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    // The dataset comes back unopened, so that a test can put open() inside an expectation. Its
    // name "R" starts the error messages.
    std::unique_ptr<SqlDataSet> ReadOnly(const std::string &query) const
    {
        SqlConnectionSettings settings;
        settings.databaseName = Path("data.db");
        settings.readOnly = true;
        auto dataSet = std::make_unique<SqlDataSet>();
        dataSet->setName("R");
        dataSet->setConnection(settings);
        dataSet->setQuery(query);
        return dataSet;
    }

    QTemporaryDir FDir;
};

TEST_P(SqliteReadOnlyTest, EveryWayOfWritingIsRefused)
{
    const WriteCase &row = GetParam();
    std::string query = row.query;
    // The search starts from the front after every replacement, so the folder's path must hold no
    // "@" itself.
    for (std::size_t at = query.find('@'); at != std::string::npos; at = query.find('@'))
        query.replace(at, 1, FDir.path().toStdString());
    // If this read fails the array is empty, and the comparison at the end fails too, because the
    // database file is not empty.
    const QByteArray before = [&] {
        QFile file(Path("data.db"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto dataSet = ReadOnly(query);
    EXPECT_THAT([&] { dataSet->open(); },
                testing::ThrowsMessage<Exception>(HasSubstr(
                    std::string("R: A read-only query may only read, and the database refused "
                                "this one: ")
                    + row.reason)));
    dataSet->close();
    // The whole listing is compared, so a file left under any name shows up, not just the names
    // used in the table.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"data.db", "empty.db"}));
    EXPECT_EQ(QFileInfo(Path("empty.db")).size(), 0);
    QFile file(Path("data.db"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

INSTANTIATE_TEST_SUITE_P(Writes, SqliteReadOnlyTest, testing::ValuesIn(kWrites),
                         [](const auto &info) { return info.param.name; });

// The counterpart to the refusals: recursion, a join and function calls must still pass. The
// recursion yields 1, 2 and 3, and joined with the single row "kept" that gives three values.
// TEST_F runs this once without a table row, so GetParam() must not be used here.
TEST_F(SqliteReadOnlyTest, ReadingQueriesRun)
{
    const auto dataSet =
        ReadOnly("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                 "SELECT upper(v) || i AS v FROM t, n ORDER BY i");
    dataSet->open();
    std::vector<std::string> values;
    for (dataSet->first(); !dataSet->eof(); dataSet->next())
        values.push_back(dataSet->fieldByName("v").asString());
    EXPECT_EQ(values, (std::vector<std::string> {"KEPT1", "KEPT2", "KEPT3"}));
}

// A query that never ends on its own is ended by a stop request, inside the database.
TEST_F(SqliteReadOnlyTest, AStopRequestEndsARunningQuery)
{
    // count(*) has to see the end of the recursion before it can give its one row, and there is no
    // end.
    const auto dataSet = ReadOnly("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                  "SELECT count(*) AS c FROM n");
    // open() blocks this thread, so the request comes from another one, a tenth of a second later,
    // to give the query time to be running.
    std::thread stopper([] {
        ::usleep(100000);
        vexlin::StopRequest::request(vexlin::StopReason::Interrupt);
    });
    EXPECT_THROW(dataSet->open(), Exception);
    // A std::thread destroyed before it is joined ends the program. The check above is an EXPECT,
    // which lets the test go on to this line when it fails.
    stopper.join();
    EXPECT_FALSE(dataSet->isActive());
}

} // namespace
