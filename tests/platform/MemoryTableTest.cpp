/*
 * Drives an in-memory table through opening, inserting, editing, moving, bookmarks, filters,
 * record windows and the events sent to bound sources. Many tests start from fillTestData, which
 * leaves 30 records stored and a 31st pending in Insert state. The next move or close stores that
 * record, so the expected count is 30 or 31 depending on what ran before. Fields show the current
 * or pending record, while displayValue reads a row by its index without moving the cursor.
 */
#include "platform/MemoryTable.h"

#include "platform/DataSource.h"
#include "platform/Exception.h"
#include "tests/CaseName.h"

#include <QBuffer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vexlin;
using testing::HasSubstr;
using vexlin::test::PrintTo;

namespace {

using vexlin::test::PrintTo;

// The test application's table: T1 and T2, strings of 20 characters.
void declareTestFields(MemoryTable &table)
{
    // Fields have to be declared before the table is opened; addFieldDef raises on an open one.
    // The order counts too: T1 is column 0 and T2 column 1 for storedColumn.
    table.setName("MemDatasetTest");
    table.addFieldDef("T1", ftString, 20);
    table.addFieldDef("T2", ftString, 20);
}

// Exactly what the test application's start-up does: insert, set T1 and T2, ask for edit mode,
// 31 times, and nothing after the loop.
void fillTestData(MemoryTable &table)
{
    // The caller may have opened the table already, as the end-of-data test does.
    if (!table.isActive())
        table.open();
    for (int i = 0; i <= 30; ++i) {
        // Inserting while a record is pending stores that record first. Each pass therefore stores
        // the one before it, and "Test1 30" is still pending when the loop ends.
        table.insert();
        table.fieldByName("T1").setAsString("Test1 " + std::to_string(i));
        table.fieldByName("T2").setAsString("Test2 " + std::to_string(i));
        table.edit();
    }
}

// Goes up to recordCount, so a pending record is left out, and under a filter only the visible
// rows are collected.
std::vector<std::string> storedColumn(const MemoryTable &table, int fieldIndex)
{
    std::vector<std::string> values;
    for (int row = 0; row < table.recordCount(); ++row)
        values.push_back(table.displayValue(row, fieldIndex).ToString());
    return values;
}

// Numbers run from 0 to count - 1, matching the loop index in fillTestData.
std::vector<std::string> expectedColumn(const std::string &prefix, int count)
{
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i)
        values.push_back(prefix + std::to_string(i));
    return values;
}

class MemoryTableTest : public testing::Test
{
protected:
    // Only declares the fields; each test opens the table itself or through fillTestData.
    void SetUp() override { declareTestFields(table); }

    MemoryTable table;
};

} // namespace

TEST_F(MemoryTableTest, FillTestDataLeavesThirtyStoredRecordsAndTheLastPending)
{
    fillTestData(table);
    EXPECT_EQ(table.state(), DataSetState::Insert);
    EXPECT_EQ(table.recordCount(), 30);
    EXPECT_EQ(storedColumn(table, 0), expectedColumn("Test1 ", 30));
    EXPECT_EQ(storedColumn(table, 1), expectedColumn("Test2 ", 30));
    // The pending record is what the fields show, and the grid's last row.
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 30");
    // The 30 stored rows have indexes 0 to 29, and the pending record is shown as row 30.
    EXPECT_EQ(table.displayRowCount(), 31);
    EXPECT_EQ(table.displayValue(30, 1).ToString(), "Test2 30");
}

// The move runs while the 31st record is still pending; the position expected afterwards counts
// from 0.
struct NavigationCase
{
    const char *name;
    std::function<void(DataSet &)> move;
    int expectedPosition;
};

class MemoryTableNavigationTest : public testing::TestWithParam<NavigationCase>
{
};

// Storing the pending record makes it current at position 30. From there next has nowhere to go
// and stays at 30, while prior reaches 29.
const NavigationCase kNavigationCases[] = {
    {"First", [](DataSet &d) { d.first(); }, 0},
    // The stored record becomes current, so next and prior move from the last one.
    {"Next", [](DataSet &d) { d.next(); }, 30},
    {"Prior", [](DataSet &d) { d.prior(); }, 29},
    {"Last", [](DataSet &d) { d.last(); }, 30},
    {"MoveTo", [](DataSet &d) { d.moveTo(5); }, 5},
    {"CheckBrowseMode", [](DataSet &d) { d.checkBrowseMode(); }, 30},
};

TEST_P(MemoryTableNavigationTest, FirstNavigationStoresThePendingRecordUnchanged)
{
    MemoryTable table;
    // This suite does not derive from the MemoryTableTest fixture, so it declares the fields
    // itself.
    declareTestFields(table);
    fillTestData(table);
    GetParam().move(table);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.recordCount(), 31);
    EXPECT_EQ(storedColumn(table, 0), expectedColumn("Test1 ", 31));
    EXPECT_EQ(storedColumn(table, 1), expectedColumn("Test2 ", 31));
    EXPECT_EQ(table.position(), GetParam().expectedPosition);
}

INSTANTIATE_TEST_SUITE_P(Moves, MemoryTableNavigationTest, testing::ValuesIn(kNavigationCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MemoryTableTest, EditRequestWhileInsertingKeepsTheNewRecord)
{
    table.open();
    table.insert();
    table.fieldByName("T1").setAsString("new");
    table.edit();
    EXPECT_EQ(table.state(), DataSetState::Insert);
    EXPECT_EQ(table.fieldByName("T1").asString(), "new");
    // The edit request must not post: nothing is stored yet.
    EXPECT_EQ(table.recordCount(), 0);
}

TEST_F(MemoryTableTest, PostedInsertGoesToTheEndWhateverTheCursor)
{
    fillTestData(table);
    // The move stores the pending record, so there are 31 before the insert. The new one lands at
    // index 31 although the cursor stood on 3, and rows 3 and 4 keep their places.
    table.moveTo(3);
    table.insert();
    table.fieldByName("T1").setAsString("late");
    table.post();
    ASSERT_EQ(table.recordCount(), 32);
    EXPECT_EQ(table.displayValue(31, 0).ToString(), "late");
    EXPECT_EQ(table.displayValue(3, 0).ToString(), "Test1 3");
    EXPECT_EQ(table.displayValue(4, 0).ToString(), "Test1 4");
    EXPECT_EQ(table.position(), 31);
}

TEST_F(MemoryTableTest, UnknownFieldRaisesFieldNotFound)
{
    table.open();
    table.insert();
    EXPECT_THAT([&] { table.fieldByName("T3"); },
                testing::ThrowsMessage<Exception>(testing::StrEq("Field not found : \"T3\"")));
    // Names match without regard to case. For an unknown name findField returns null where
    // fieldByName raises.
    EXPECT_EQ(table.findField("t1"), table.findField("T1"));
    EXPECT_EQ(table.findField("T3"), nullptr);
}

TEST_F(MemoryTableTest, SettingAFieldInBrowseStateRaises)
{
    fillTestData(table);
    table.first();
    EXPECT_THAT([&] { table.fieldByName("T1").setAsString("x"); },
                testing::ThrowsMessage<Exception>(HasSubstr("Dataset not in edit or insert mode")));
    // The refused assignment leaves the stored value as it was.
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 0");
}

TEST_F(MemoryTableTest, EditPostCancelAndDelete)
{
    fillTestData(table);
    table.moveTo(2);
    table.edit();
    table.fieldByName("T1").setAsString("changed");
    // Cancel drops the edit buffer, so the field shows the stored text again.
    table.cancel();
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 2");

    table.edit();
    table.fieldByName("T1").setAsString("changed");
    table.post();
    EXPECT_EQ(table.displayValue(2, 0).ToString(), "changed");
    EXPECT_EQ(table.recordCount(), 31);

    // Deleting the record at position 2 leaves the cursor there, now on its successor "Test1 3".
    table.deleteRecord();
    EXPECT_EQ(table.recordCount(), 30);
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 3");
}

TEST_F(MemoryTableTest, StringFieldKeepsItsSizeInCharacters)
{
    table.open();
    table.insert();
    // 25 characters of two bytes each: 20 characters remain, none cut in half.
    std::string text;
    for (int i = 0; i < 25; ++i)
        text += "\xC3\xA9";
    table.fieldByName("T1").setAsString(text);
    // Each character takes two bytes in UTF-8, so the 20 that fit the field are the first 40
    // bytes.
    EXPECT_EQ(table.fieldByName("T1").asString(), text.substr(0, 40));
}

TEST_F(MemoryTableTest, EndOfDataAndStartOfData)
{
    table.open();
    // An empty table is at its start and at its end at once.
    EXPECT_TRUE(table.eof());
    EXPECT_TRUE(table.bof());
    fillTestData(table);
    table.first();
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    int visited = 0;
    while (!table.eof()) {
        ++visited;
        table.next();
    }
    EXPECT_EQ(visited, 31);
    // The last next() finds no further record: it sets eof but leaves the cursor on position 30.
    // The loop has still visited each of the 31 records once.
    EXPECT_EQ(table.position(), 30);
}

TEST_F(MemoryTableTest, RecordsSurviveCloseAndThePendingOneIsStored)
{
    fillTestData(table);
    // Closing stores the pending record. A closed table reports no records, yet all 31 are there
    // when it is opened again.
    table.close();
    EXPECT_EQ(table.recordCount(), 0);
    table.open();
    EXPECT_EQ(storedColumn(table, 0), expectedColumn("Test1 ", 31));
    // Unlike close, this discards the records themselves.
    table.emptyTable();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_TRUE(table.eof());
}

TEST_F(MemoryTableTest, OperationsOnAClosedTableRaise)
{
    EXPECT_THAT([&] { table.first(); },
                testing::ThrowsMessage<Exception>(HasSubstr("closed dataset")));
    EXPECT_THAT([&] { table.insert(); },
                testing::ThrowsMessage<Exception>(HasSubstr("closed dataset")));
    table.open();
    EXPECT_THAT([&] { table.addFieldDef("T3", ftString); },
                testing::ThrowsMessage<Exception>(HasSubstr("open dataset")));
}

TEST_F(MemoryTableTest, BookmarksReturnToTheirRecord)
{
    fillTestData(table);
    table.moveTo(7);
    Bookmark seven = table.bookmark();
    table.moveTo(12);
    Bookmark twelve = table.bookmark();
    // The sign follows the order of the records: negative when the first bookmark comes earlier,
    // zero for the same record.
    EXPECT_LT(table.compareBookmarks(seven, twelve), 0);
    EXPECT_GT(table.compareBookmarks(twelve, seven), 0);
    EXPECT_EQ(table.compareBookmarks(seven, seven), 0);
    table.last();
    table.gotoBookmark(seven);
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 7");

    // Deleting an earlier record moves positions; the bookmark follows its record.
    table.moveTo(0);
    // Record 12 now stands at position 11, so a bookmark that kept a bare position would lead to
    // "Test1 13".
    table.deleteRecord();
    table.gotoBookmark(twelve);
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 12");
    // The cursor is on the bookmarked record, so this deletes the very one that twelve refers to.
    table.deleteRecord();
    EXPECT_FALSE(table.bookmarkValid(twelve));
    EXPECT_THAT([&] { table.gotoBookmark(twelve); },
                testing::ThrowsMessage<Exception>(HasSubstr("Record not found")));
    // Takes the caller's variable and leaves it null.
    table.freeBookmark(seven);
    EXPECT_TRUE(seven.isNull());
}

TEST_F(MemoryTableTest, BookmarkOfThePendingRecordWorksOnceStored)
{
    fillTestData(table);
    // Taken before the record is stored. The call to first() stores it, and the bookmark must
    // still lead to it afterwards.
    const Bookmark pending = table.bookmark();
    ASSERT_FALSE(pending.isNull());
    table.first();
    table.gotoBookmark(pending);
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 30");
}

TEST_F(MemoryTableTest, BookmarkOfAnotherTableIsNotFound)
{
    MemoryTable other;
    declareTestFields(other);
    fillTestData(other);
    fillTestData(table);
    table.first();
    // Both tables were filled alike, so a bookmark holding nothing but a position or the field
    // values would wrongly be found here.
    EXPECT_THROW(table.gotoBookmark(other.bookmark()), Exception);
}

TEST_F(MemoryTableTest, FilterHandlerHidesRecords)
{
    fillTestData(table);
    table.first();
    table.setFiltered(true);
    // Filtered on without a handler: every record passes.
    EXPECT_EQ(table.recordCount(), 31);
    table.setFilterHandler([](DataSet &d) {
        const std::string t1 = d.fieldByName("T1").asString();
        // Keeps the texts whose last digit is even, which is enough to tell even numbers: "Test1
        // 12" ends in 2 and stays, "Test1 13" does not.
        return (t1.back() - '0') % 2 == 0;
    });
    std::vector<std::string> seen;
    for (table.first(); !table.eof(); table.next())
        seen.push_back(table.fieldByName("T1").asString());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "Test1 0");
    EXPECT_EQ(seen[1], "Test1 2");
    // With a filter on, recordCount counts the visible records only.
    EXPECT_EQ(static_cast<int>(seen.size()), table.recordCount());
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 31);
}

TEST_F(MemoryTableTest, BoundControlsAreNotifiedAndDisablingNests)
{
    DataSource source;
    source.setDataSet(&table);
    std::vector<DataEvent> events;
    FunctionDataLink link([&](DataEvent event) { events.push_back(event); });
    link.setDataSource(&source);
    // Binding the link may send events of its own, so the list starts empty from here.
    events.clear();

    table.open();
    EXPECT_EQ(events, std::vector<DataEvent> {DataEvent::ActiveChanged});
    events.clear();
    table.insert();
    table.fieldByName("T1").setAsString("a");
    EXPECT_EQ(events, (std::vector<DataEvent> {DataEvent::StateChanged, DataEvent::FieldChanged}));

    events.clear();
    table.disableControls();
    table.disableControls();
    // Stores the pending record and moves the cursor, both without an event, because the controls
    // are disabled.
    table.first();
    // Undoes only one of the two disables, so nothing may be sent yet. The second call brings a
    // single DataSetChanged in place of the events held back.
    table.enableControls();
    EXPECT_TRUE(events.empty());
    table.enableControls();
    EXPECT_EQ(events, std::vector<DataEvent> {DataEvent::DataSetChanged});
    EXPECT_EQ(link.dataSet(), &table);
}

TEST_F(MemoryTableTest, DestroyedDatasetUnbindsItsSource)
{
    DataSource source;
    int activeChanges = 0;
    FunctionDataLink link(
        [&](DataEvent event) { activeChanges += event == DataEvent::ActiveChanged; });
    link.setDataSource(&source);
    {
        // The inner block ends the table's life while the source is still bound to it. The source
        // must let go of the pointer and tell its link once, even though the table was never
        // opened.
        MemoryTable temporary;
        source.setDataSet(&temporary);
        activeChanges = 0;
    }
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_EQ(link.dataSet(), nullptr);
    EXPECT_EQ(activeChanges, 1);
}

TEST_F(MemoryTableTest, RecordWindowShowsOnlyItsRecordsAndTheFilterInsideIt)
{
    fillTestData(table);
    table.first(); // stores the pending record: 31 in all
    // Starts at record 10 and takes 5, so records 10 to 14 are visible.
    table.setRecordWindow(10, 5);
    EXPECT_EQ(table.recordCount(), 5);
    std::vector<std::string> seen;
    for (table.first(); !table.eof(); table.next())
        seen.push_back(table.fieldByName("T1").asString());
    EXPECT_EQ(
        seen,
        (std::vector<std::string> {"Test1 10", "Test1 11", "Test1 12", "Test1 13", "Test1 14"}));
    table.last();
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 14");
    // A record outside the window is not there for a bookmark either.
    table.clearRecordWindow();
    table.first();
    const Bookmark outside = table.bookmark();
    table.setRecordWindow(10, 5);
    // The cursor stood on record 0, outside the new window, and is moved to the window's first
    // record.
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 10");
    EXPECT_THROW(table.gotoBookmark(outside), Exception);
    table.setFilterHandler([](DataSet &d) { return d.fieldByName("T1").asString() != "Test1 11"; });
    table.setFiltered(true);
    // The filter works inside the window: of the five records only "Test1 11" is hidden.
    EXPECT_EQ(table.recordCount(), 4);
    table.setFiltered(false);
    table.clearRecordWindow();
    EXPECT_EQ(table.recordCount(), 31);
    // 30 + 2 goes past the 31 records, so the window is refused and the full count stays.
    EXPECT_THROW(table.setRecordWindow(30, 2), Exception);
    EXPECT_EQ(table.recordCount(), 31);
    // An empty window right behind the last record is allowed, since 31 + 0 does not pass the end.
    // It leaves nothing to visit.
    table.setRecordWindow(31, 0);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_TRUE(table.eof());
}

TEST(MemoryTableFieldsTest, TypedFieldsConvertAndBlobsGoToStreams)
{
    MemoryTable table;
    table.addFieldDef("N", ftInteger);
    table.addFieldDef("B", ftBlob);
    table.addFieldDef("F", ftBoolean);
    table.open();
    table.insert();
    table.fieldByName("N").setValue(Variant("42"));
    // The text was converted to the field's type when it was set, not when it is read.
    EXPECT_EQ(table.fieldByName("N").value().Type(), VariantType::Int32);
    EXPECT_EQ(table.fieldByName("N").value().ToInt64(), 42);
    EXPECT_THROW(table.fieldByName("N").setValue(Variant("forty")), VariantConversionError);
    // A field that was never set is null and displays as empty text, not as a false value.
    EXPECT_TRUE(table.fieldByName("F").isNull());
    EXPECT_EQ(table.fieldByName("F").displayText(), "");

    // The length is given because the bytes contain a NUL; without it the string would stop after
    // four bytes.
    const std::string bytes("\x89PNG\0\x01", 6);
    table.fieldByName("B").setValue(Variant(bytes));
    table.post();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    table.fieldByName("B").saveToStream(buffer);
    EXPECT_EQ(buffer.data(), QByteArray(bytes.data(), 6));
    EXPECT_TRUE(table.fieldByName("B").isBlob());
    EXPECT_FALSE(table.fieldByName("N").isBlob());
}

TEST_F(MemoryTableTest, FilterDecidesForEachPostedRecord)
{
    table.open();
    table.setFiltered(true);
    table.setFilterHandler([](DataSet &d) { return d.fieldByName("T2").asString() != "hide"; });
    const char *rows[][2] = {{"a", "show"}, {"b", "hide"}, {"c", "show"}};
    for (const auto &row : rows) {
        table.insert();
        table.fieldByName("T1").setAsString(row[0]);
        table.fieldByName("T2").setAsString(row[1]);
        table.post();
    }
    EXPECT_EQ(storedColumn(table, 0), (std::vector<std::string> {"a", "c"}));
    // Editing a visible record so that it fails the filter hides it.
    table.first();
    table.edit();
    table.fieldByName("T2").setAsString("hide");
    // Posting checks the filter again. The edited record drops out of view and the cursor goes to
    // the next visible one, "c".
    table.post();
    EXPECT_EQ(storedColumn(table, 0), std::vector<std::string> {"c"});
    EXPECT_EQ(table.fieldByName("T1").asString(), "c");
    table.setFiltered(false);
    // Hidden records were stored all along and reappear in the order they were inserted.
    EXPECT_EQ(storedColumn(table, 0), (std::vector<std::string> {"a", "b", "c"}));
}

TEST_F(MemoryTableTest, FilterThatRaisesStillLeavesTheRecordStored)
{
    table.open();
    table.setFiltered(true);
    bool fail = false;
    // The flag is captured by reference, so the handler accepts while the filter is set up and can
    // be made to fail just for the post.
    table.setFilterHandler([&fail](DataSet &) {
        if (fail)
            throw Exception("filter failed");
        return true;
    });
    table.insert();
    table.fieldByName("T1").setAsString("kept");
    fail = true;
    EXPECT_THROW(table.post(), Exception);
    // The record is stored before the filter is asked, so the exception reaches the caller with
    // the insert already finished and the table back in Browse state.
    EXPECT_EQ(table.state(), DataSetState::Browse);
    fail = false;
    table.setFiltered(false);
    EXPECT_EQ(storedColumn(table, 0), std::vector<std::string> {"kept"});
    EXPECT_EQ(table.fieldByName("T1").asString(), "kept");
}

TEST_F(MemoryTableTest, DisabledSourcePassesNothing)
{
    DataSource source;
    source.setDataSet(&table);
    int events = 0;
    FunctionDataLink link([&](DataEvent) { ++events; });
    link.setDataSource(&source);
    source.setEnabled(false);
    events = 0;
    table.open();
    EXPECT_EQ(events, 0);
    // Behind a disabled source the link sees no dataset and the source reports Inactive, although
    // the table is open. Enabling it shows the table in its present state.
    EXPECT_EQ(link.dataSet(), nullptr);
    EXPECT_EQ(source.state(), DataSetState::Inactive);
    source.setEnabled(true);
    EXPECT_EQ(link.dataSet(), &table);
    EXPECT_EQ(source.state(), DataSetState::Browse);
}

TEST_F(MemoryTableTest, FilterHandlerThatRaisesChangesNothing)
{
    fillTestData(table);
    table.moveTo(4);
    table.setFiltered(true);
    // Filtering is already on, so the handler is tried at once and its exception comes out of the
    // setter. The return type is spelled out because a lambda that only throws would be deduced as
    // void.
    EXPECT_THROW(table.setFilterHandler([](DataSet &) -> bool { throw Exception("bad filter"); }),
                 Exception);
    EXPECT_EQ(table.recordCount(), 31);
    EXPECT_EQ(table.fieldByName("T1").asString(), "Test1 4");
    // The raising handler was not kept: filtering again asks no handler.
    table.setFiltered(false);
    EXPECT_NO_THROW(table.setFiltered(true));
    EXPECT_EQ(table.recordCount(), 31);
}
