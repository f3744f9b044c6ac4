// A report over an application's own item model: fed without copying, live between runs.

#include "model/data/TksModelDataSet.h"

#include "tests/engine/EngineFixture.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// Every test starts from the same two-row model and a data band bound by name to "Orders". The
// constructor creates no dataset of that name, so each test adds one over the model or a proxy
// before it calls Rows().
class TksModelDataSetTest : public EngineFixture
{
protected:
    TksModelDataSetTest()
    {
        FModel.setHorizontalHeaderLabels({"Customer", "Quantity"});
        Add("Bob", 2);
        Add("Ann", 1);
        AddBand(btMasterData, "Data", 60, 20, "Orders");
        AddMemo("Row", 0, 60, "[Orders.Customer] x[Orders.Quantity]=[Orders.Quantity * 10]");
    }

    void Add(const QString &customer, int quantity)
    {
        // The number goes in as an int under the edit role, because QStandardItem's text
        // constructor would store a string.
        auto *quantityItem = new QStandardItem;
        quantityItem->setData(quantity, Qt::EditRole);
        FModel.appendRow({new QStandardItem(customer), quantityItem});
    }

    // Prepares the report afresh on each call and returns the first page's texts only. With no
    // pages it returns an empty list, as front() needs at least one.
    std::vector<std::string> Rows()
    {
        EXPECT_TRUE(Prepare());
        const TksPageLines pages = PageTexts();
        return pages.empty() ? std::vector<std::string>() : pages.front();
    }

    QStandardItemModel FModel;
};

TEST_F(TksModelDataSetTest, PrintsARecordPerRowWithTheModelsValues)
{
    new TksModelDataSet(&FOwner, "Orders", &FModel);
    // A title reads the dataset outside any band that walks it: its current record, the first.
    AddBand(btReportTitle, "Title", 20, 20);
    AddMemo("First", 0, 20, "first [Orders.Customer]");
    // The quantity is a number the report computes with.
    EXPECT_THAT(Rows(), ElementsAre("first Bob", "Bob x2=20", "Ann x1=10"));
}

TEST_F(TksModelDataSetTest, EveryRunSeesTheModelAsItIsThen)
{
    new TksModelDataSet(&FOwner, "Orders", &FModel);
    EXPECT_THAT(Rows(), ElementsAre("Bob x2=20", "Ann x1=10"));
    // One dataset serves both runs. Bob becomes Bea, Cid is appended as row 2, and removing row 1
    // drops Ann, which leaves Bea and Cid.
    FModel.item(0, 0)->setText("Bea");
    Add("Cid", 3);
    FModel.removeRow(1);
    EXPECT_THAT(Rows(), ElementsAre("Bea x2=20", "Cid x3=30"));
}

TEST_F(TksModelDataSetTest, WalksAProxyInItsOrder)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&FModel);
    // Column 1 is the quantity, so ascending order puts Ann (1) before Bob (2), the reverse of the
    // source model.
    proxy.sort(1, Qt::AscendingOrder);
    new TksModelDataSet(&FOwner, "Orders", &proxy);
    EXPECT_THAT(Rows(), ElementsAre("Ann x1=10", "Bob x2=20"));
    proxy.sort(1, Qt::DescendingOrder);
    EXPECT_THAT(Rows(), ElementsAre("Bob x2=20", "Ann x1=10"));
}

TEST_F(TksModelDataSetTest, TheNameIsTheOwnersOnce)
{
    new TksModelDataSet(&FOwner, "Orders", &FModel);
    // The second name differs only in case and still clashes.
    EXPECT_THROW(TksModelDataSet(&FOwner, "orders", &FModel), vexlin::Exception);
}

} // namespace
