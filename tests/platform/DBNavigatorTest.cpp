/*
 * Checks a navigator bar by clicking its buttons and looking at the dataset behind them. The
 * fixture links MemoryTable, DataSource and DBNavigator in that order, so a click reaches the
 * table through the source, and a change of the table's state comes back as enabled or disabled
 * buttons. Questions to the user go to HeadlessUiServices, which records the calls and gives
 * scripted answers, so no dialog blocks the run. The last tests cover an unbound navigator and the
 * button layout.
 */
#include "platform/DBNavigator.h"

#include "platform/DataSource.h"
#include "platform/HeadlessUiServices.h"
#include "platform/MemoryTable.h"

#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexlin::DataSetState;
using Button = vexlin::DBNavigator::Button;

// A navigator over a table of the records "A", "B", "C", on the second record.
class DBNavigatorTest : public testing::Test
{
protected:
    // Posting in a loop stores A, B and C as rows 0 to 2, so moveTo(1) lands on B. That leaves a
    // neighbour on both sides, and Prior and Next have somewhere to go.
    void SetUp() override
    {
        FTable.addFieldDef("Name", vexlin::ftString, 10);
        FTable.open();
        for (const char *name : {"A", "B", "C"}) {
            FTable.insert();
            FTable.fieldByName("Name").setAsString(name);
            FTable.post();
        }
        FTable.moveTo(1);
        FSource.setDataSet(&FTable);
        FNavigator.setDataSource(&FSource);
        FNavigator.resize(241, 25);
        FNavigator.show(); // a hidden widget is told of its size only when shown
    }

    std::string CurrentName() const { return FTable.fieldByName("Name").asString(); }

    // The order of these members matters: FUi exists before the guard that refers to it, and
    // destruction runs backwards, so the navigator goes before the source and the table it is
    // bound to.
    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
    vexlin::MemoryTable FTable;
    vexlin::DataSource FSource;
    vexlin::DBNavigator FNavigator;
};

struct ActionCase
{
    const char *name;
    Button button;
    const char *expectedName; // current record's name afterwards
    DataSetState expectedState;
    int expectedCount; // stored records afterwards
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ActionCase &c, std::ostream *os)
{
    *os << c.name;
}

const ActionCase kActionCases[] = {
    {"First", Button::First, "A", DataSetState::Browse, 3},
    {"Prior", Button::Prior, "A", DataSetState::Browse, 3},
    {"Next", Button::Next, "C", DataSetState::Browse, 3},
    {"Last", Button::Last, "C", DataSetState::Browse, 3},
    // A new record is empty until posted.
    {"Insert", Button::Insert, "", DataSetState::Insert, 3},
    {"Edit", Button::Edit, "B", DataSetState::Edit, 3},
    {"Refresh", Button::Refresh, "B", DataSetState::Browse, 3},
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class DBNavigatorActionTest : public DBNavigatorTest, public testing::WithParamInterface<ActionCase>
{
};

TEST_P(DBNavigatorActionTest, ButtonActsOnTheDataset)
{
    const ActionCase &c = GetParam();
    FNavigator.button(c.button)->click();
    EXPECT_EQ(CurrentName(), c.expectedName);
    EXPECT_EQ(FTable.state(), c.expectedState);
    EXPECT_EQ(FTable.recordCount(), c.expectedCount);
    EXPECT_TRUE(FUi.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, DBNavigatorActionTest, testing::ValuesIn(kActionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DBNavigatorTest, PostStoresAndCancelDropsAnEdit)
{
    FNavigator.button(Button::Edit)->click();
    FTable.fieldByName("Name").setAsString("Bee");
    FNavigator.button(Button::Post)->click();
    EXPECT_EQ(FTable.state(), DataSetState::Browse);
    EXPECT_EQ(CurrentName(), "Bee");

    // Starts a second edit from the stored Bee, so Cancel has to restore that and not the original
    // B.
    FNavigator.button(Button::Edit)->click();
    FTable.fieldByName("Name").setAsString("Wasp");
    FNavigator.button(Button::Cancel)->click();
    EXPECT_EQ(FTable.state(), DataSetState::Browse);
    EXPECT_EQ(CurrentName(), "Bee");
}

TEST_F(DBNavigatorTest, PostedInsertGoesToTheEnd)
{
    FNavigator.button(Button::Insert)->click();
    FTable.fieldByName("Name").setAsString("D");
    FNavigator.button(Button::Post)->click();
    ASSERT_EQ(FTable.recordCount(), 4);
    FNavigator.button(Button::Last)->click();
    EXPECT_EQ(CurrentName(), "D");
}

// The table starts with three records, so an expectedCount of 2 means deleted and 3 means kept.
struct DeleteCase
{
    const char *name;
    bool confirm;
    bool scriptOk; // the answer given to the question, when one is asked
    int expectedQuestions;
    int expectedCount;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

const DeleteCase kDeleteCases[] = {
    {"WithoutConfirmation", false, false, 0, 2},
    {"ConfirmedWithOk", true, true, 1, 2},
    // Closing the question without a choice answers its default, Cancel.
    {"ConfirmationDeclined", true, false, 1, 3},
};

class DBNavigatorDeleteTest : public DBNavigatorTest, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DBNavigatorDeleteTest, DeletesTheCurrentRecord)
{
    const DeleteCase &c = GetParam();
    FNavigator.setConfirmDelete(c.confirm);
    // The answer has to be queued before the click, because click() runs the whole deletion,
    // question included, before it returns.
    if (c.scriptOk)
        FUi.pushButton(vexlin::MessageButton::Ok);
    FNavigator.button(Button::Delete)->click();
    EXPECT_EQ(static_cast<int>(FUi.calls().size()), c.expectedQuestions);
    EXPECT_EQ(FTable.recordCount(), c.expectedCount);
}

INSTANTIATE_TEST_SUITE_P(Confirmation, DBNavigatorDeleteTest, testing::ValuesIn(kDeleteCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DBNavigatorTest, ButtonsFollowTheState)
{
    struct Expectation
    {
        Button button;
        bool enabled;
    };

    // The two traces add the situation and the button's object name to a failure, which would
    // otherwise point at this shared line.
    const auto check = [this](const char *where, std::initializer_list<Expectation> expected) {
        SCOPED_TRACE(where);
        for (const Expectation &e : expected) {
            SCOPED_TRACE(FNavigator.button(e.button)->objectName().toStdString());
            EXPECT_EQ(FNavigator.button(e.button)->isEnabled(), e.enabled);
        }
    };

    FTable.first();
    check("on the first record",
          {{Button::First, false},
           {Button::Prior, false},
           {Button::Next, true},
           {Button::Post, false},
           {Button::Edit, true}});
    FTable.last();
    FTable.next(); // past the end
    check("at the end", {{Button::First, true}, {Button::Next, false}, {Button::Last, false}});
    FTable.edit();
    check("while editing",
          {{Button::Post, true},
           {Button::Cancel, true},
           {Button::Edit, false},
           {Button::First, true}});
    FTable.cancel();
    FTable.close();
    check("closed",
          {{Button::First, false},
           {Button::Insert, false},
           {Button::Delete, false},
           {Button::Refresh, false}});
}

TEST_F(DBNavigatorTest, WithoutDataSourceEverythingIsOff)
{
    vexlin::DBNavigator unbound;
    // The cast relies on the enumerators running from 0 to kButtonCount - 1 without gaps.
    for (int i = 0; i < vexlin::DBNavigator::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(unbound.button(static_cast<Button>(i))->isEnabled());
    }
}

TEST_F(DBNavigatorTest, ButtonsShareTheWidthWithoutGaps)
{
    // Widths that do not divide evenly leave spare pixels, which must be spread over the buttons
    // instead of ending in a gap at the right edge.
    for (int width : {241, 100, 7}) {
        SCOPED_TRACE(width);
        FNavigator.resize(width, 25);
        int expectedLeft = 0;
        for (int i = 0; i < vexlin::DBNavigator::kButtonCount; ++i) {
            const QRect geometry = FNavigator.button(static_cast<Button>(i))->geometry();
            EXPECT_EQ(geometry.left(), expectedLeft);
            EXPECT_EQ(geometry.height(), 25);
            // No button is more than one pixel wider than another.
            EXPECT_LE(std::abs(geometry.width() - width / vexlin::DBNavigator::kButtonCount), 1);
            // Not right(): QRect defines that as left + width - 1, one pixel short of where the
            // next button starts.
            expectedLeft = geometry.left() + geometry.width();
        }
        // After the last button the running edge must equal the full width.
        EXPECT_EQ(expectedLeft, width);
    }
}

} // namespace
