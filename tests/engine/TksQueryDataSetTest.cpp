// A report over a query the application made: every run runs it again.

#include "model/data/TksQueryDataSet.h"

#include "tests/engine/EngineFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// Each test starts with a private in-memory database holding Ann 2.5 and Bob 10. The band is bound
// only by the name "Orders", so a test must create a dataset of that name before it prepares.
class TksQueryDataSetTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        Exec("CREATE TABLE orders (customer TEXT, amount REAL)");
        Exec("INSERT INTO orders VALUES ('Ann', 2.5), ('Bob', 10)");
        AddBand(btMasterData, "Data", 20, 20, "Orders");
        AddMemo("Row", 0, 20, "[Orders.customer] [Orders.amount * 2]");
    }

    void TearDown() override
    {
        // Components go before the connection closes, so no dataset outlives the database it reads
        // from.
        EngineFixture::TearDown();
        FOwner.destroyComponents();
        {
            // The handle lives in its own block because Qt expects no QSqlDatabase copy to be
            // alive when removeDatabase runs. Passing false keeps the lookup from opening the
            // connection.
            QSqlDatabase db = QSqlDatabase::database(kConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
    }

    static void Exec(const char *sql)
    {
        ASSERT_TRUE(QSqlQuery(QSqlDatabase::database(kConnection)).exec(sql)) << sql;
    }

    std::vector<std::string> Rows()
    {
        EXPECT_TRUE(Prepare());
        const TksPageLines pages = PageTexts();
        return pages.empty() ? std::vector<std::string>() : pages.front();
    }

    static constexpr const char *kConnection = "tksquerydataset-test";
};

TEST_F(TksQueryDataSetTest, EveryRunShowsWhatTheDatabaseHoldsThen)
{
    for (const bool forwardOnly : {false, true}) {
        SCOPED_TRACE(forwardOnly ? "forward-only" : "scrollable");
        QSqlQuery query(QSqlDatabase::database(kConnection));
        query.setForwardOnly(forwardOnly);
        ASSERT_TRUE(query.exec("SELECT customer, amount FROM orders ORDER BY customer"));
        auto *orders = new TksQueryDataSet(&FOwner, "Orders", &query);
        // The memo doubles the amount: 2.5 prints as 5 and 10 as 20.
        EXPECT_THAT(Rows(), ElementsAre("Ann 5", "Bob 20"));
        Exec("INSERT INTO orders VALUES ('Abe', 1)");
        EXPECT_THAT(Rows(), ElementsAre("Abe 2", "Ann 5", "Bob 20"));
        // Removing Abe gives the second cursor mode the same two starting rows.
        Exec("DELETE FROM orders WHERE customer = 'Abe'");
        // The dataset holds a pointer to the local query, so it goes first, which also frees the
        // name "Orders" for the next round.
        delete orders;
    }
}

TEST_F(TksQueryDataSetTest, ASecondBandBindingTheDatasetDoesNotRunTheQueryUnderTheFirst)
{
    QSqlQuery query(QSqlDatabase::database(kConnection));
    query.setForwardOnly(true);
    ASSERT_TRUE(query.exec("SELECT customer, amount FROM orders ORDER BY customer"));
    auto *orders = new TksQueryDataSet(&FOwner, "Orders", &query);
    vexlin::DataField &customer = orders->records().fieldByName("customer");
    orders->Init();
    orders->First();
    orders->Next();
    EXPECT_EQ(customer.asString(), "Bob");
    // Running a forward-only query again would put the first walk back on its first record.
    orders->Init();
    // Two Init calls are open here, so it takes two Exit calls before the next Init starts again
    // at Ann.
    EXPECT_EQ(customer.asString(), "Bob");
    orders->Exit();
    orders->Exit();
    orders->Init();
    EXPECT_EQ(orders->records().fieldByName("customer").asString(), "Ann");
    orders->Exit();
}

} // namespace
