/*
 * Reads rows through a dataset laid over a QSqlQuery that the test owns, against an in-memory
 * SQLite table of three orders. A test readies a query on the fixture's named connection, hands
 * its address to the dataset, opens it and walks the records, so the query is declared first and
 * outlives the dataset. The cases cover scrollable and forward-only queries, a refresh with a
 * changed bound value, and the errors open() raises.
 */
#include "platform/SqlQueryDataSet.h"

#include "platform/Exception.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexlin;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The application's own connection: an in-memory SQLite database kept open by the fixture.
class SqlQueryDataSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Qt keeps the connection under its name, which is how Db() and TearDown() find it again;
        // the in-memory tables last only while it stays open.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        Exec("CREATE TABLE orders (id INTEGER, customer TEXT, amount REAL, counter INTEGER)");
        Exec("INSERT INTO orders VALUES (1, 'Ann', 2.5, 0), (2, 'Bob', NULL, 0), "
             "(3, 'Cid', 7.25, 0)");
    }

    void TearDown() override
    {
        {
            // This handle must be gone before removeDatabase(), which would otherwise find the
            // connection still in use; hence the inner block. The false looks it up without
            // opening it.
            QSqlDatabase db = QSqlDatabase::database(kConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }

    static QSqlDatabase Db() { return QSqlDatabase::database(kConnection); }

    // A failed ASSERT leaves only Exec(), not the test that called it.
    static void Exec(const char *sql) { ASSERT_TRUE(QSqlQuery(Db()).exec(sql)) << sql; }

    static std::vector<std::string> Customers(DataSet &dataSet)
    {
        std::vector<std::string> names;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            names.push_back(dataSet.fieldByName("customer").asString());
        return names;
    }

    static constexpr const char *kConnection = "sqlquerydataset-test";
};

} // namespace

TEST_F(SqlQueryDataSetTest, ReadsAScrollableQueryInPlace)
{
    QSqlQuery query(Db());
    ASSERT_TRUE(query.exec("SELECT id, customer, amount FROM orders ORDER BY id"));
    SqlQueryDataSet dataSet;
    dataSet.setQuery(&query);
    dataSet.open();
    EXPECT_FALSE(dataSet.isForwardOnly());
    EXPECT_EQ(dataSet.recordCount(), 3);
    EXPECT_EQ(dataSet.fieldByName("amount").dataType(), ftFloat);
    EXPECT_THAT(Customers(dataSet), ElementsAre("Ann", "Bob", "Cid"));
    // Records count from 0: record 1 is Bob, whose amount is NULL, and record 2 is Cid with 7.25.
    dataSet.moveTo(1);
    EXPECT_TRUE(dataSet.fieldByName("amount").isNull());
    dataSet.moveTo(2);
    EXPECT_DOUBLE_EQ(dataSet.fieldByName("amount").value().ToDouble(), 7.25);
    // Back and forth, the values come from the query's own rows.
    dataSet.first();
    EXPECT_EQ(dataSet.fieldByName("customer").asString(), "Ann");
}

TEST_F(SqlQueryDataSetTest, ReadsAForwardOnlyQueryOneRecordAtATime)
{
    QSqlQuery query(Db());
    // Qt wants this set before the query is prepared or executed.
    query.setForwardOnly(true);
    ASSERT_TRUE(query.exec("SELECT customer FROM orders ORDER BY id"));
    SqlQueryDataSet dataSet;
    dataSet.setQuery(&query);
    dataSet.open();
    EXPECT_TRUE(dataSet.isForwardOnly());
    EXPECT_THAT(Customers(dataSet), ElementsAre("Ann", "Bob", "Cid"));
    // A second walk runs the query again.
    EXPECT_THAT(Customers(dataSet), ElementsAre("Ann", "Bob", "Cid"));
}

TEST_F(SqlQueryDataSetTest, RefreshRunsTheQueryAgainWithItsBoundValuesAndKeepsItsFields)
{
    for (const bool forwardOnly : {false, true}) {
        SCOPED_TRACE(forwardOnly ? "forward-only" : "scrollable");
        QSqlQuery query(Db());
        query.setForwardOnly(forwardOnly);
        ASSERT_TRUE(query.prepare("SELECT customer FROM orders WHERE id >= ? ORDER BY id"));
        query.addBindValue(2);
        SqlQueryDataSet dataSet;
        dataSet.setQuery(&query);
        dataSet.open();
        EXPECT_THAT(Customers(dataSet), ElementsAre("Bob", "Cid"));

        Exec("INSERT INTO orders VALUES (4, 'Dee', 1, 0)");
        // The bound value goes from 2 to 3. Bob missing from the second walk shows that the new
        // value was used, and Dee's presence that the query ran again.
        query.bindValue(0, 3);
        const DataField *customer = &dataSet.fieldByName("customer");
        dataSet.refresh();
        EXPECT_THAT(Customers(dataSet), ElementsAre("Cid", "Dee"));
        // The same columns again: the field taken before is still the dataset's.
        EXPECT_EQ(&dataSet.fieldByName("customer"), customer);
        // Puts the table back to three orders for the second round of the loop.
        Exec("DELETE FROM orders WHERE id = 4");
    }
}

TEST_F(SqlQueryDataSetTest, AStatementThatGaveNoRowsIsRefusedAndNotRunAgain)
{
    QSqlQuery update(Db());
    // This run sets every counter to 1. Had open() executed the statement again, MAX(counter)
    // below would be 2.
    ASSERT_TRUE(update.exec("UPDATE orders SET counter = counter + 1"));
    SqlQueryDataSet dataSet;
    dataSet.setName("Orders");
    dataSet.setQuery(&update);
    EXPECT_THAT([&] { dataSet.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Orders: The query gives no rows")));
    QSqlQuery check(Db());
    ASSERT_TRUE(check.exec("SELECT MAX(counter) FROM orders") && check.next());
    EXPECT_EQ(check.value(0).toInt(), 1);
}

TEST_F(SqlQueryDataSetTest, AFailingQueryRaisesTheDatabasesText)
{
    QSqlQuery query(Db());
    // The table has no such column. The result of prepare() is ignored because the error is
    // expected from open().
    query.prepare("SELECT nothing FROM orders");
    SqlQueryDataSet dataSet;
    dataSet.setName("Orders");
    dataSet.setQuery(&query);
    EXPECT_THAT([&] { dataSet.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Orders: The query failed")));
    EXPECT_FALSE(dataSet.isActive());

    SqlQueryDataSet none;
    none.setName("None");
    EXPECT_THAT([&] { none.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("None: No query to run")));
}
