/*
 * Checks how a ModelDataSet presents a Qt item model as records and fields: columns turn into
 * fields, rows into records, and the cursor moves over the rows. The small models here supply the
 * data, and Column walks a dataset from first() to eof() to collect one field as text. Several
 * tests change the model while the dataset is open and then read again, with no reload call
 * between. The dataset gets a plain pointer, so the tests keep the model alive themselves and
 * declare it before the dataset, which is then destroyed first.
 */
#include "platform/ModelDataSet.h"

#include "platform/Exception.h"

#include <QDate>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vexlin;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Three orders: a text, an integer, a double, a date and a Boolean column.
std::unique_ptr<QStandardItemModel> OrdersModel()
{
    // Starts with no rows, because appendRow adds below the existing ones and preset rows would
    // show up as blank records.
    auto model = std::make_unique<QStandardItemModel>(0, 5);
    model->setHorizontalHeaderLabels({"Customer", "Quantity", "Price", "Shipped", "Paid"});
    const auto add = [&](const QString &customer, int quantity, double price, QDate shipped,
                         bool paid) {
        QList<QStandardItem *> row;
        for (const QVariant &value : {QVariant(customer), QVariant(quantity), QVariant(price),
                                      QVariant(shipped), QVariant(paid)}) {
            auto *item = new QStandardItem;
            // Storing the QVariant itself keeps the type of the cell. An item built from text
            // would make each column a string column and spoil the type checks.
            item->setData(value, Qt::EditRole);
            row.push_back(item);
        }
        // The model takes ownership of the items, so the plain new above needs no matching delete.
        model->appendRow(row);
    };
    add("Bob", 2, 9.5, QDate(2024, 1, 31), true);
    add("Ann", 1, 120.25, QDate(2024, 2, 1), false);
    add("Cid", 7, 3.0, QDate(2024, 2, 2), true);
    return model;
}

// Moves the cursor and leaves it at eof, so a caller that wants a certain record afterwards has to
// position the dataset again.
std::vector<std::string> Column(DataSet &dataSet, const char *field)
{
    std::vector<std::string> values;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        values.push_back(dataSet.fieldByName(field).asString());
    return values;
}

// A model that answers only the display role, with a second text under a role of its own.
class DisplayOnlyModel : public QAbstractTableModel
{
public:
    // Qt keeps the roles below Qt::UserRole for itself, so this number cannot clash with a
    // built-in one.
    static constexpr int kCodeRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }

    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStringLiteral("shown %1/%2").arg(index.row()).arg(index.column());
        if (role == kCodeRole)
            return index.row() * 10 + index.column();
        // An invalid QVariant, also for Qt::EditRole, is what makes the dataset fall back to the
        // display text.
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The first column has no header text; the second repeats none.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == 1)
            return QStringLiteral("Label");
        return {};
    }
};

} // namespace

TEST(ModelDataSetTest, ColumnsAreFieldsByHeaderAndTypedByTheirValues)
{
    const auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setModel(model.get());
    dataSet.open();
    ASSERT_EQ(dataSet.fieldCount(), 5);
    EXPECT_EQ(dataSet.field(0)->fieldName(), "Customer");
    // Lower case on purpose: the lookup finds the field "Customer" without regard to case.
    EXPECT_EQ(dataSet.fieldByName("customer").dataType(), ftString);
    EXPECT_EQ(dataSet.fieldByName("Quantity").dataType(), ftInteger);
    EXPECT_EQ(dataSet.fieldByName("Price").dataType(), ftFloat);
    EXPECT_EQ(dataSet.fieldByName("Shipped").dataType(), ftDate);
    EXPECT_EQ(dataSet.fieldByName("Paid").dataType(), ftBoolean);
    EXPECT_EQ(dataSet.recordCount(), 3);
    // Values keep their kinds: numbers for arithmetic, dates as days from 1899-12-30.
    EXPECT_EQ(dataSet.fieldByName("Quantity").value().Type(), VariantType::Int32);
    EXPECT_DOUBLE_EQ(dataSet.fieldByName("Price").value().ToDouble(), 9.5);
    // 1 January 2024 is day 45292 of that count, so 31 January, 30 days later, is 45322.
    EXPECT_DOUBLE_EQ(dataSet.fieldByName("Shipped").value().ToDouble(), 45322.0);
    EXPECT_TRUE(dataSet.fieldByName("Paid").value().ToBool());
    // Comes last because the walk leaves the first record, which the value checks above read.
    EXPECT_THAT(Column(dataSet, "Customer"), ElementsAre("Bob", "Ann", "Cid"));
}

TEST(ModelDataSetTest, CellsWithoutTheValueRoleGiveTheirDisplayText)
{
    DisplayOnlyModel model;
    ModelDataSet dataSet;
    dataSet.setModel(&model);
    dataSet.open();
    ASSERT_EQ(dataSet.fieldCount(), 2);
    EXPECT_EQ(dataSet.field(0)->fieldName(), "Column1");
    EXPECT_EQ(dataSet.field(1)->fieldName(), "Label");
    dataSet.next();
    EXPECT_EQ(dataSet.fieldByName("Label").asString(), "shown 1/1");

    // With the other role the same cell gives a number. Opening again starts at row 0, and next()
    // leads to row 1, so column 1 holds 1 * 10 + 1 = 11.
    dataSet.setValueRole(DisplayOnlyModel::kCodeRole);
    dataSet.open();
    dataSet.next();
    EXPECT_EQ(dataSet.fieldByName("Label").value().ToInt32(), 11);
}

TEST(ModelDataSetTest, AHeaderTakenAlreadyGetsItsColumnNumber)
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({"Amount", "amount", ""});
    ModelDataSet dataSet;
    dataSet.setModel(&model);
    dataSet.open();
    EXPECT_EQ(dataSet.field(0)->fieldName(), "Amount");
    // Field names are compared without case, so "amount" collides with "Amount" and gets the
    // suffix 2, its column number counted from 1.
    EXPECT_EQ(dataSet.field(1)->fieldName(), "amount_2");
    EXPECT_EQ(dataSet.field(2)->fieldName(), "Column3");
}

TEST(ModelDataSetTest, ReadsRowsInTheOrderAProxySortsAndFiltersThem)
{
    const auto model = OrdersModel();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model.get());
    proxy.sort(0, Qt::AscendingOrder);
    ModelDataSet dataSet;
    dataSet.setModel(&proxy);
    dataSet.open();
    EXPECT_THAT(Column(dataSet, "Customer"), ElementsAre("Ann", "Bob", "Cid"));

    // Re-sorting and filtering while open are seen by the next walk.
    proxy.sort(1, Qt::DescendingOrder);
    // Column 1 holds the quantities, so the descending order 7, 2, 1 puts Cid before Bob and Ann.
    EXPECT_THAT(Column(dataSet, "Customer"), ElementsAre("Cid", "Bob", "Ann"));
    proxy.setFilterKeyColumn(0);
    // The proxy matches case-sensitively by default and anywhere in the text: only "Bob" contains
    // a small b.
    proxy.setFilterFixedString("b");
    EXPECT_THAT(Column(dataSet, "Customer"), ElementsAre("Bob"));
}

TEST(ModelDataSetTest, SeesTheModelAsItIsNowWithoutBeingToldToReload)
{
    const auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setModel(model.get());
    dataSet.open();
    EXPECT_EQ(Column(dataSet, "Quantity").size(), 3u);

    model->item(0, 1)->setData(42, Qt::EditRole);
    // The new row fills only two of the five columns, and its quantity is text, not a number.
    // Removing row 1 afterwards takes out Ann, as appending did not shift the rows above.
    model->appendRow({new QStandardItem("Dee"), new QStandardItem("5")});
    model->removeRow(1);
    EXPECT_THAT(Column(dataSet, "Customer"), ElementsAre("Bob", "Cid", "Dee"));
    EXPECT_THAT(Column(dataSet, "Quantity"), ElementsAre("42", "7", "5"));
}

TEST(ModelDataSetTest, TheCursorStaysOnItsPositionWhenRowsGo)
{
    const auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setModel(model.get());
    dataSet.open();
    dataSet.last();
    // Takes away the current record, Cid at position 2, together with Ann. The cursor falls back
    // to the last row left, position 0.
    model->removeRows(1, 2);
    EXPECT_EQ(dataSet.position(), 0);
    EXPECT_EQ(dataSet.fieldByName("Customer").asString(), "Bob");
    model->removeRow(0);
    EXPECT_TRUE(dataSet.eof());
    // With no row left, reading a field gives null instead of raising an error.
    EXPECT_TRUE(dataSet.fieldByName("Customer").isNull());
}

TEST(ModelDataSetTest, NewColumnsAndHeadersGiveTheFieldsAnew)
{
    const auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setModel(model.get());
    dataSet.open();
    model->setHorizontalHeaderItem(0, new QStandardItem("Client"));
    EXPECT_TRUE(dataSet.isActive());
    EXPECT_EQ(dataSet.findField("Customer"), nullptr);
    EXPECT_EQ(dataSet.fieldByName("Client").asString(), "Bob");
    // The new column pushes "Client" from field 0 to field 1, so a field index is no lasting
    // handle on a column.
    model->insertColumn(0);
    EXPECT_EQ(dataSet.fieldCount(), 6);
    // A standard item model numbers a column without header item from 1.
    EXPECT_EQ(dataSet.field(0)->fieldName(), "1");
    EXPECT_EQ(dataSet.field(1)->fieldName(), "Client");
}

TEST(ModelDataSetTest, CannotBeEditedAndNeedsAModel)
{
    const auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setName("Orders");
    // The name set above stands in front of the message. The failed open() does no lasting harm:
    // the same dataset opens once it has a model.
    EXPECT_THAT([&] { dataSet.open(); },
                testing::ThrowsMessage<Exception>(HasSubstr("Orders: No item model to read")));
    dataSet.setModel(model.get());
    dataSet.open();
    EXPECT_FALSE(dataSet.canModify());
    EXPECT_THROW(dataSet.edit(), Exception);
}

TEST(ModelDataSetTest, AModelDestroyedFirstClosesTheDataset)
{
    auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setModel(model.get());
    dataSet.open();
    model.reset();
    EXPECT_FALSE(dataSet.isActive());
    // The dataset must drop its pointer too, or a later open() would read a deleted model.
    EXPECT_EQ(dataSet.model(), nullptr);
}

// A model that hands out its rows a part at a time, as QSqlQueryModel does: rowCount() tells only
// the rows fetched so far. stalls: after the first part, canFetchMore() stays true but no row
// comes (a model that cannot read on), which must not hold the dataset.
class PartsModel : public QAbstractTableModel
{
public:
    PartsModel(int rows, bool stalls)
        : m_rows(rows)
        , m_stalls(stalls)
    {
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_fetched;
    }

    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(index.row() + 1)
                                                               : QVariant();
    }

    QVariant headerData(int, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant("Number") : QVariant();
    }

    // Pays no heed to m_stalls, so a stalled model goes on promising rows. A loop that relied on
    // this answer alone would never end.
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_fetched < m_rows;
    }

    void fetchMore(const QModelIndex &parent) override
    {
        if (parent.isValid() || (m_stalls && m_fetched > 0))
            return;
        // The last part may be shorter: 1000 rows come as 256, 256, 256 and 232.
        const int more = std::min(kPart, m_rows - m_fetched);
        // Qt wants the first and last new row, both inclusive, hence the - 1: the first part is 0
        // to 255. The count may change only between the begin and end calls, which tell listeners
        // about the rows.
        beginInsertRows(QModelIndex(), m_fetched, m_fetched + more - 1);
        m_fetched += more;
        endInsertRows();
    }

private:
    static constexpr int kPart = 256;
    int m_rows;
    int m_fetched = 0;
    bool m_stalls;
};

TEST(ModelDataSetTest, ReadsEveryRowOfAModelThatFetchesItsRowsInParts)
{
    PartsModel model(1000, false);
    ModelDataSet dataSet;
    dataSet.setModel(&model);
    dataSet.open();
    EXPECT_EQ(dataSet.recordCount(), 1000);
    int sum = 0;
    // The cells hold 1 to 1000, so a row skipped or read twice would change the sum from 500500.
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        sum += static_cast<int>(dataSet.fieldByName("Number").value().ToInt64());
    EXPECT_EQ(sum, 1000 * 1001 / 2);

    PartsModel stalled(1000, true);
    ModelDataSet stalledSet;
    stalledSet.setModel(&stalled);
    stalledSet.open();
    // Only the first part arrived. Reaching this line at all shows that the dataset gave up
    // asking.
    EXPECT_EQ(stalledSet.recordCount(), 256);
}

TEST(ModelDataSetTest, BookmarksAreRowNumbers)
{
    const auto model = OrdersModel();
    ModelDataSet dataSet;
    dataSet.setModel(model.get());
    dataSet.open();
    dataSet.next();
    const Bookmark second = dataSet.bookmark();
    dataSet.last();
    dataSet.gotoBookmark(second);
    EXPECT_EQ(dataSet.fieldByName("Customer").asString(), "Ann");
    // Leaves row 0 alone, so the mark on row 1 points past the end and going to it must raise an
    // error.
    model->removeRows(1, 2);
    EXPECT_FALSE(dataSet.bookmarkValid(second));
    EXPECT_THROW(dataSet.gotoBookmark(second), Exception);
}
