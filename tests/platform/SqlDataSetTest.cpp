/*
 * Runs SqlDataSet against real SQLite databases. The fixture tests share one in-memory table of
 * three people and reach it through a connection name, while the other tests let a dataset open
 * its own connection to a file in a temporary directory. For forward-only reading, Walk applies
 * the same steps to a forward-only and a buffered dataset and the two records of what Observe saw
 * must agree. Qt keeps connections in a registry by name, so queries and datasets have to be gone
 * before their connection is removed.
 */
#include "platform/SqlDataSet.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexlin;
using testing::HasSubstr;

namespace {

// An in-memory SQLite database lives as long as its connection: the fixture keeps one open
// under its own name and the datasets use it.
class SqlDataSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A name of its own keeps the test away from Qt's default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("CREATE TABLE people (id INTEGER, name TEXT, score REAL)"));
        // Bob's missing score serves the null check, and the doubled quote is SQL's way to store
        // O'Neil with a single one.
        ASSERT_TRUE(query.exec("INSERT INTO people VALUES (1, 'Ann', 2.5), (2, 'Bob', NULL), "
                               "(3, 'O''Neil', 7.25)"));
    }

    void TearDown() override
    {
        {
            // The inner block ends the life of this handle before removeDatabase, which warns
            // about a connection still in use. The argument false keeps the lookup from opening
            // the connection. Closing it discards the in-memory tables, so each test starts with
            // fresh ones.
            QSqlDatabase db = QSqlDatabase::database(kConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }

    // Rewinds first and ends at eof, so callers move the cursor again before they read single
    // fields.
    std::vector<std::string> names(SqlDataSet &dataSet)
    {
        std::vector<std::string> result;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            result.push_back(dataSet.fieldByName("name").asString());
        return result;
    }

    static constexpr const char *kConnection = "sqldataset-test";
};

} // namespace

TEST_F(SqlDataSetTest, RunsTheQueryAndTypesTheFields)
{
    SqlDataSet dataSet;
    dataSet.setConnectionName(kConnection);
    dataSet.setQuery("SELECT id, name, score FROM people ORDER BY id");
    dataSet.open();
    ASSERT_EQ(dataSet.fieldCount(), 3);
    EXPECT_EQ(dataSet.recordCount(), 3);
    EXPECT_EQ(names(dataSet), (std::vector<std::string> {"Ann", "Bob", "O'Neil"}));
    // Positions count from 0, so this is the second record, Bob, whose score is NULL.
    dataSet.moveTo(1);
    EXPECT_TRUE(dataSet.fieldByName("score").isNull());
    dataSet.moveTo(2);
    EXPECT_DOUBLE_EQ(dataSet.fieldByName("score").value().ToDouble(), 7.25);
    EXPECT_EQ(dataSet.fieldByName("id").value().ToInt64(), 3);
    EXPECT_FALSE(dataSet.canModify());
}

TEST_F(SqlDataSetTest, BindsValuesAsParametersNotAsText)
{
    SqlDataSet dataSet;
    dataSet.setConnectionName(kConnection);
    dataSet.setQuery("SELECT name FROM people WHERE name = :name OR id = :id");
    // A value that would change the statement if it were spliced in.
    dataSet.bindValue(":name", Variant("x' OR '1'='1"));
    // Spliced between quotes, the name above would read 'x' OR '1'='1' and match every person. As
    // a bound value it matches nobody, and only this id brings in Bob.
    dataSet.bindValue(":id", Variant(2));
    dataSet.open();
    EXPECT_EQ(names(dataSet), std::vector<std::string> {"Bob"});

    SqlDataSet positional;
    positional.setConnectionName(kConnection);
    positional.setQuery("SELECT name FROM people WHERE name = ?");
    // Values without names fill the question marks in the order they are added. The quote in the
    // name needs no doubling here, as the value never becomes part of the SQL text.
    positional.addBindValue(Variant("O'Neil"));
    positional.open();
    EXPECT_EQ(names(positional), std::vector<std::string> {"O'Neil"});
}

TEST_F(SqlDataSetTest, RefreshRunsTheQueryAgain)
{
    SqlDataSet dataSet;
    dataSet.setConnectionName(kConnection);
    dataSet.setQuery("SELECT name FROM people ORDER BY id");
    dataSet.open();
    dataSet.moveTo(1);
    QSqlQuery query(QSqlDatabase::database(kConnection));
    // Goes through the same connection, since another one to ":memory:" would see a database of
    // its own. The open dataset learns of the new row only through refresh().
    ASSERT_TRUE(query.exec("INSERT INTO people VALUES (4, 'Cy', 1)"));
    dataSet.refresh();
    EXPECT_EQ(dataSet.recordCount(), 4);
    // Running the query again keeps the cursor where it was instead of going back to the first
    // record.
    EXPECT_EQ(dataSet.position(), 1);
}

TEST_F(SqlDataSetTest, FailuresRaiseAndLeaveTheDatasetClosed)
{
    SqlDataSet bad;
    bad.setName("Bad");
    bad.setConnectionName(kConnection);
    bad.setQuery("SELECT nothing FROM nowhere");
    EXPECT_THAT([&] { bad.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Bad: The query failed")));
    EXPECT_FALSE(bad.isActive());

    SqlDataSet empty;
    empty.setConnectionName(kConnection);
    EXPECT_THAT([&] { empty.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("No query to run")));

    SqlDataSet noDriver;
    SqlConnectionSettings settings;
    settings.driver = "QNOSUCHDRIVER";
    // An unknown driver is reported as soon as the connection is set, before any query or open().
    EXPECT_THAT([&] { noDriver.setConnection(settings); },
                testing::ThrowsMessage<Exception>(HasSubstr("QNOSUCHDRIVER")));
}

TEST(SqlDataSetOwnConnectionTest, PrivateConnectionsHaveUniqueNamesAndGoWithTheDataset)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SqlConnectionSettings settings;
    settings.databaseName = dir.filePath("data.db");
    QString firstName;
    {
        SqlDataSet first;
        first.setConnection(settings);
        SqlDataSet second;
        second.setConnection(settings);
        // Copied out because the name is still needed when the dataset that made it is gone.
        firstName = first.connectionName();
        EXPECT_NE(firstName, second.connectionName());
        // Declared after the datasets and therefore destroyed before them, so no query outlives
        // its connection.
        QSqlQuery create(first.database());
        ASSERT_TRUE(create.exec("CREATE TABLE t (v TEXT)"));
        ASSERT_TRUE(create.exec("INSERT INTO t VALUES ('kept')"));
        second.setQuery("SELECT v FROM t");
        second.open();
        // Both connections have different names but open the same file, so the second finds what
        // the first wrote.
        EXPECT_EQ(second.fieldByName("v").asString(), "kept");
        EXPECT_TRUE(QSqlDatabase::contains(firstName));
    }
    // Leaving the block destroyed the dataset, and its private connection left the registry with
    // it.
    EXPECT_FALSE(QSqlDatabase::contains(firstName));
}

namespace {

// One step of a walk over a dataset, and what it shows afterwards.
enum class Step : unsigned char { First, Next, Prior, Last, MoveTo2, BackToMark, Mark };

// Puts position, end flags and name into one text, such as "1 Bob" for a record in the middle, so
// that a mismatch shows at once which part differs.
std::string Observe(DataSet &dataSet)
{
    std::string seen = std::to_string(dataSet.position()) + (dataSet.bof() ? " bof" : "")
        + (dataSet.eof() ? " eof" : "");
    // A negative position means there is no record whose name could be read.
    if (dataSet.position() >= 0)
        seen += " " + dataSet.fieldByName("name").asString();
    return seen;
}

// Notes the state before the first step and after each one, so six steps give seven entries. A
// step BackToMark needs an earlier Mark in the same walk, or it would use an empty bookmark.
std::vector<std::string> Walk(DataSet &dataSet, const std::vector<Step> &steps)
{
    std::vector<std::string> seen {Observe(dataSet)};
    Bookmark mark;
    for (const Step step : steps) {
        switch (step) {
        case Step::First:
            dataSet.first();
            break;
        case Step::Next:
            dataSet.next();
            break;
        case Step::Prior:
            dataSet.prior();
            break;
        case Step::Last:
            dataSet.last();
            break;
        case Step::MoveTo2:
            dataSet.moveTo(2);
            break;
        case Step::Mark:
            mark = dataSet.bookmark();
            break;
        case Step::BackToMark:
            dataSet.gotoBookmark(mark);
            break;
        }
        seen.push_back(Observe(dataSet));
        // Whatever the walk, a forward-only dataset holds the current record only.
        if (dataSet.isForwardOnly())
            EXPECT_LE(dataSet.recordCount(), 1);
    }
    return seen;
}

} // namespace

// A forward-only dataset answers every walk as the buffered one does, moves back included.
TEST_F(SqlDataSetTest, ForwardOnlyWalksAsTheBufferedDatasetDoes)
{
    // The walks force a forward-only dataset to go back in different ways: to the start after
    // running past the third record, to a mark after the last record, and by repeated prior()
    // beyond the first one.
    const std::vector<Step> walks[] = {
        {Step::Next, Step::Next, Step::Next, Step::Next, Step::First, Step::Next},
        {Step::Next, Step::Mark, Step::Last, Step::BackToMark, Step::Prior, Step::Prior},
        {Step::MoveTo2, Step::Mark, Step::First, Step::BackToMark, Step::Next, Step::Next},
        {Step::Last, Step::Prior, Step::Prior, Step::Prior, Step::Next},
    };
    // The ids end at 3, so the second query yields an empty result.
    const char *const queries[] = {
        "SELECT id, name FROM people ORDER BY id",
        "SELECT id, name FROM people WHERE id > 5",
    };
    for (const char *query : queries) {
        for (const std::vector<Step> &walk : walks) {
            SCOPED_TRACE(query);
            SqlDataSet buffered;
            buffered.setConnectionName(kConnection);
            buffered.setQuery(query);
            buffered.open();
            SqlDataSet forward;
            forward.setConnectionName(kConnection);
            forward.setQuery(query);
            // Has to come before open(), as an open dataset refuses the change.
            forward.setForwardOnly(true);
            forward.open();
            // For the empty result, walks that begin with Next are skipped and the others are
            // replaced by Next and First, which need no record.
            const bool empty = buffered.isEmpty();
            if (empty && walk.front() == Step::Next)
                continue; // moveTo and bookmarks need records; one walk of an empty result is
                          // enough
            EXPECT_EQ(Walk(forward, empty ? std::vector<Step> {Step::Next, Step::First} : walk),
                      Walk(buffered, empty ? std::vector<Step> {Step::Next, Step::First} : walk));
        }
    }
}

TEST_F(SqlDataSetTest, ForwardOnlyKeepsTheFilterAndCannotBeEdited)
{
    SqlDataSet dataSet;
    dataSet.setConnectionName(kConnection);
    dataSet.setQuery("SELECT id, name FROM people ORDER BY id");
    dataSet.setForwardOnly(true);
    dataSet.open();
    // Moves on to Bob, the record the filter will reject, so the filter is switched on with the
    // cursor past the start and the walk has to begin again.
    dataSet.next();
    dataSet.setFilterHandler(
        [](DataSet &data) { return data.fieldByName("id").value().ToInt64() != 2; });
    dataSet.setFiltered(true);
    EXPECT_EQ(names(dataSet), (std::vector<std::string> {"Ann", "O'Neil"}));
    EXPECT_FALSE(dataSet.canModify());
    EXPECT_THAT([&] { dataSet.edit(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Cannot modify a read-only dataset")));
    EXPECT_THAT([&] { dataSet.setForwardOnly(false); },
                testing::ThrowsMessage<Exception>(HasSubstr("open dataset")));
}

// Read-only SQLite: a query that writes fails, and a mistyped file is not created.
TEST(SqlDataSetReadOnlyTest, ReadOnlyConnectionsNeitherWriteNorCreate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    {
        // The writer lives in a block of its own, so its connection is closed before the file is
        // opened for reading only.
        SqlDataSet writer;
        SqlConnectionSettings settings;
        settings.databaseName = path;
        writer.setConnection(settings);
        QSqlQuery create(writer.database());
        ASSERT_TRUE(create.exec("CREATE TABLE t (v TEXT)"));
        ASSERT_TRUE(create.exec("INSERT INTO t VALUES ('kept')"));
    }
    SqlConnectionSettings readOnly;
    readOnly.databaseName = path;
    readOnly.readOnly = true;
    SqlDataSet reader;
    reader.setName("Reader");
    reader.setConnection(readOnly);
    reader.setQuery("DELETE FROM t");
    EXPECT_THAT(
        [&] { reader.open(); },
        testing::ThrowsMessage<Exception>(HasSubstr("Reader: A read-only query may only read")));
    // The dataset stays usable after the failure. Reading "kept" also shows that the DELETE took
    // nothing away.
    reader.setQuery("SELECT v FROM t");
    reader.open();
    EXPECT_EQ(reader.fieldByName("v").asString(), "kept");

    SqlDataSet typo;
    readOnly.databaseName = dir.filePath("typo.db");
    typo.setConnection(readOnly);
    typo.setQuery("SELECT 1");
    // Setting the connection succeeds, and the missing file is noticed on opening. SQLite normally
    // creates a missing database file, which would turn a mistyped path into an empty database.
    EXPECT_THROW(typo.open(), Exception);
    EXPECT_FALSE(QFileInfo::exists(readOnly.databaseName));
}

// A second statement could end a read-only transaction and write after it, so a read-only
// connection runs one statement; a ";" is allowed only at the end.
TEST(SqlDataSetReadOnlyTest, ReadOnlyQueriesAreOneStatement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.db");
    {
        SqlDataSet writer;
        SqlConnectionSettings settings;
        settings.databaseName = path;
        writer.setConnection(settings);
        QSqlQuery create(writer.database());
        // Gives the DELETE in the cases a real table, so that they cannot fail merely because t
        // does not exist.
        ASSERT_TRUE(create.exec("CREATE TABLE t (v TEXT)"));
    }

    struct StatementCase
    {
        const char *query;
        bool runs;
    };

    // Only blanks may follow a closing ";". In the last case the ";" inside the comment is passed
    // over, but the one before it is followed by a DELETE, so the text counts as two statements.
    const StatementCase cases[] = {
        {"SELECT 1 AS v", true},
        {"SELECT 1 AS v;", true},
        {"SELECT 1 AS v ; \n", true},
        {"SELECT 1 AS v; DELETE FROM t", false},
        // Quoted or commented, a ";" ends nothing.
        {"SELECT ';' AS v", true},
        {"SELECT 1 AS v -- ; DELETE FROM t", true},
        {"SELECT 1 AS v; /* ; */ DELETE FROM t", false},
    };
    for (const StatementCase &c : cases) {
        SCOPED_TRACE(c.query);
        SqlConnectionSettings readOnly;
        readOnly.databaseName = path;
        readOnly.readOnly = true;
        // Each case gets a new dataset and connection, so a refused query cannot affect the next
        // one.
        SqlDataSet dataSet;
        dataSet.setName("R");
        dataSet.setConnection(readOnly);
        dataSet.setQuery(c.query);
        if (c.runs) {
            EXPECT_NO_THROW(dataSet.open());
            continue;
        }
        // The message is not the one for a writing query, which shows that the refusal is due to
        // the number of statements.
        EXPECT_THAT(
            [&] { dataSet.open(); },
            testing::ThrowsMessage<Exception>(HasSubstr("R: A read-only query is one statement")));
    }
}
