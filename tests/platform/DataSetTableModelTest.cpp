/*
 * Checks a Qt item model that presents a dataset as rows and columns, fed either through a
 * DataSource or from the dataset directly. The fixture fills a table with 31 records and leaves
 * the last one unposted. The tests then follow changes in both directions: table operations
 * showing up in the model, and a cell edit reaching the table.
 */
#include "platform/DataSetTableModel.h"

#include "platform/MemoryTable.h"

#include <QTableView>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexlin;

namespace {

class DataSetTableModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        table.addFieldDef("T1", ftString, 20);
        table.addFieldDef("T2", ftString, 20);
        table.open();
        // No post() here: the next insert() has to store the record before it, and edit() must not
        // discard the pending one. Counting from 0 to 30 gives 31 rows, the last still pending.
        for (int i = 0; i <= 30; ++i) {
            table.insert();
            table.fieldByName("T1").setAsString("Test1 " + std::to_string(i));
            table.fieldByName("T2").setAsString("Test2 " + std::to_string(i));
            table.edit();
        }
        source.setDataSet(&table);
        model.setDataSource(&source);
    }

    QString cell(int row, int column) const
    {
        return model.data(model.index(row, column)).toString();
    }

    MemoryTable table;
    DataSource source;
    DataSetTableModel model;
};

} // namespace

TEST_F(DataSetTableModelTest, ShowsOneColumnPerFieldAndEveryRowIncludingThePendingOne)
{
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "T1");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "T2");
    ASSERT_EQ(model.rowCount(), 31);
    for (int row : {0, 7, 29, 30}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, 0), QString("Test1 %1").arg(row));
        EXPECT_EQ(cell(row, 1), QString("Test2 %1").arg(row));
    }
    EXPECT_EQ(model.currentRow(), 30);
}

TEST_F(DataSetTableModelTest, FollowsTheDatasetAfterStoringAndDeleting)
{
    // Leaving the pending record stores it, so the count stays 31 and row 30 keeps its text.
    table.first();
    EXPECT_EQ(model.rowCount(), 31);
    EXPECT_EQ(cell(30, 0), "Test1 30");
    EXPECT_EQ(model.currentRow(), 0);
    table.deleteRecord();
    EXPECT_EQ(model.rowCount(), 30);
    EXPECT_EQ(cell(0, 0), "Test1 1");
    table.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(DataSetTableModelTest, EditingACellPostsTheRecord)
{
    table.first();
    ASSERT_TRUE(model.flags(model.index(3, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.setData(model.index(3, 1), "edited"));
    // Browse state shows that setData itself edited and posted the record; no separate submit is
    // called.
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.displayValue(3, 1).ToString(), "edited");
    EXPECT_EQ(cell(3, 1), "edited");
}

TEST_F(DataSetTableModelTest, ReportsCursorMovesAndWorksInAView)
{
    std::vector<int> moves;
    QObject::connect(&model, &DataSetTableModel::currentRowChanged,
                     [&moves](int row) { moves.push_back(row); });
    table.moveTo(4);
    ASSERT_FALSE(moves.empty());
    // The last report counts; a move may emit more than one.
    EXPECT_EQ(moves.back(), 4);

    QTableView view;
    view.setModel(&model);
    EXPECT_EQ(view.model()->rowCount(), 31);

    DataSetTableModel direct;
    direct.setDataSet(&table);
    EXPECT_EQ(direct.rowCount(), 31);
    EXPECT_EQ(direct.data(direct.index(0, 0)).toString(), "Test1 0");
}
