#include "model/data/TksDBDataSet.h"

#include "model/data/EDSError.h"
#include "platform/DataSource.h"
#include "platform/MemoryTable.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vexlin;
using testing::StrEq;
using testing::ThrowsMessage;
using vexlin::test::PrintTo;

namespace {

using vexlin::test::PrintTo;

// Five records A..E in one string field.
void fillLetters(MemoryTable &table)
{
    table.addFieldDef("L", ftString, 1);
    table.open();
    // Each letter is posted before the next insert, so A sits at position 0 and E at 4. The range
    // cases count on these positions.
    for (const char *letter : {"A", "B", "C", "D", "E"}) {
        table.insert();
        table.fieldByName("L").setAsString(letter);
        table.post();
    }
}

// The engine's walk over a report dataset: Init, First, while not Eof: take the record, Next;
// Exit. The safety limit turns a range that never ends into a failure instead of a hang.
std::string walk(TksDataset &dataset, DataSet &table)
{
    std::string seen;
    dataset.Init();
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        // The letter is read from the table and not through the adaptor, which proves that the
        // adaptor moves the table's own cursor.
        seen += table.fieldByName("L").asString();
        // Tested after the append, so a runaway walk stops with 21 letters, which no expected text
        // of at most five can equal.
        if (seen.size() > 20)
            break;
    }
    dataset.Exit();
    return seen;
}

// One walk over the five letters: the range settings, the cursor before it, and the letters and
// cursor expected after it. Positions count from zero, and count has a meaning only in rows that
// end with reCount.
struct RangeCase
{
    const char *name;
    TRangeBegin begin;
    TRangeEnd end;
    int count;
    int startPosition; // the table's current record when Init runs
    const char *records;
    int positionAfter; // the table's record after Exit
};

// Two rows traced: CurrentCountTwo starts on B (1), takes B and C, steps on to D (3), and Exit
// returns to 1. FirstCountThree takes A, B and C, steps on to D and stays there, at 3. A count of
// 10 runs into the end of the table first, and a count of 0 is at its end right after First.
const RangeCase kRangeCases[] = {
    // No range position is restored: the table stays where the walk ended.
    {"FirstToLast", rbFirst, reLast, 0, 2, "ABCDE", 4},
    {"CurrentToLast", rbCurrent, reLast, 0, 2, "CDE", 2},
    {"CurrentToLastFromTheLast", rbCurrent, reLast, 0, 4, "E", 4},
    {"FirstToCurrent", rbFirst, reCurrent, 0, 2, "ABC", 2},
    {"FirstToCurrentOnTheFirst", rbFirst, reCurrent, 0, 0, "A", 0},
    {"FirstToCurrentOnTheLast", rbFirst, reCurrent, 0, 4, "ABCDE", 4},
    {"CurrentOnly", rbCurrent, reCurrent, 0, 3, "D", 3},
    // The counted walk steps once more after its last record; only rbCurrent goes back.
    {"FirstCountThree", rbFirst, reCount, 3, 4, "ABC", 3},
    {"CurrentCountTwo", rbCurrent, reCount, 2, 1, "BC", 1},
    {"CountBeyondTheData", rbFirst, reCount, 10, 0, "ABCDE", 4},
    {"CurrentCountBeyondTheData", rbCurrent, reCount, 10, 3, "DE", 3},
    {"CountZero", rbFirst, reCount, 0, 2, "", 0},
};

class TksDBDataSetRangeTest : public TksRunStateFixtureWithParam<RangeCase>
{
};

} // namespace

TEST_P(TksDBDataSetRangeTest, WalksExactlyTheRange)
{
    const RangeCase &c = GetParam();
    MemoryTable table;
    fillLetters(table);
    // The cursor is placed before Init, because a range that begins or ends at the current record
    // takes the one current at that moment.
    table.moveTo(c.startPosition);
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);
    adaptor.SetRangeBegin(c.begin);
    adaptor.SetRangeEnd(c.end);
    adaptor.SetRangeEndCount(c.count);
    EXPECT_EQ(walk(adaptor, table), c.records);
    EXPECT_EQ(table.position(), c.positionAfter);
    // A second pass walks the same range again.
    table.moveTo(c.startPosition);
    // The same adaptor is used again, so a record number or an end mark left over from the first
    // pass would change the letters.
    EXPECT_EQ(walk(adaptor, table), c.records);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique,
// so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Ranges, TksDBDataSetRangeTest, testing::ValuesIn(kRangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksDBDataSetTest, RecNoCountsFromZeroWithinTheRange)
{
    MemoryTable table;
    fillLetters(table);
    table.moveTo(1);
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);
    adaptor.SetRangeBegin(rbCurrent);
    std::vector<int> numbers;
    adaptor.Init();
    for (adaptor.First(); !adaptor.Eof(); adaptor.Next())
        numbers.push_back(adaptor.RecNo);
    adaptor.Exit();
    // The walk starts on B, at table position 1, and covers B to E. The numbers count the records
    // of the walk, not positions in the table, which would be 1 to 4.
    EXPECT_EQ(numbers, (std::vector<int> {0, 1, 2, 3}));
}

TEST(TksDBDataSetTest, StoresThePendingRecordOfTheTestTableOnFirst)
{
    MemoryTable table;
    table.addFieldDef("T1", ftString, 20);
    table.addFieldDef("T2", ftString, 20);
    table.open();
    for (int i = 0; i <= 30; ++i) {
        table.insert();
        table.fieldByName("T1").setAsString("Test1 " + std::to_string(i));
        table.fieldByName("T2").setAsString("Test2 " + std::to_string(i));
        // Nothing here posts. Calling edit on a record being inserted leaves it in the Insert
        // state, and the next insert stores it, so after the loop the 31st record is still
        // pending.
        table.edit();
    }
    ASSERT_EQ(table.state(), DataSetState::Insert);
    DataSource source;
    source.setDataSet(&table);
    TksDBDataSet adaptor;
    adaptor.SetDataSource(&source);

    std::vector<std::string> rows;
    adaptor.Init();
    // First has to store the pending record before it moves. Otherwise the row numbered 30 would
    // be missing and 30 rows would come back instead of 31.
    for (adaptor.First(); !adaptor.Eof(); adaptor.Next())
        rows.push_back(table.fieldByName("T1").asString() + "|"
                       + table.fieldByName("T2").asString());
    adaptor.Exit();
    ASSERT_EQ(rows.size(), 31u);
    for (int i = 0; i <= 30; ++i)
        EXPECT_EQ(rows[i], "Test1 " + std::to_string(i) + "|Test2 " + std::to_string(i));
    EXPECT_EQ(table.state(), DataSetState::Browse);
}

TEST(TksDBDataSetTest, CheckEofEventEndsAnyRangeEarly)
{
    MemoryTable table;
    fillLetters(table);
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);
    // The handler raises eof but does not lower it, so the table's own end would still count. A is
    // record 0 and B is record 1, and the check at record 2 ends the walk before C is taken.
    adaptor.OnCheckEOF = [&adaptor](Component *sender, bool &eof) {
        EXPECT_EQ(sender, &adaptor);
        if (adaptor.RecNo >= 2)
            eof = true;
    };
    EXPECT_EQ(walk(adaptor, table), "AB");
}

TEST(TksDBDataSetTest, EventsAreRaisedWithTheAdaptorAsSender)
{
    MemoryTable table;
    fillLetters(table);
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);
    std::vector<std::string> log;
    adaptor.OnOpen = [&](Component *s) { log.push_back(s == &adaptor ? "open" : "?"); };
    adaptor.OnFirst = [&](Component *s) { log.push_back(s == &adaptor ? "first" : "?"); };
    adaptor.OnNext = [&](Component *s) { log.push_back(s == &adaptor ? "next" : "?"); };
    adaptor.OnClose = [&](Component *s) { log.push_back(s == &adaptor ? "close" : "?"); };
    adaptor.SetRangeEnd(reCount);
    adaptor.SetRangeEndCount(2);
    walk(adaptor, table);
    // Two records give two next events: the step after the last record is raised too, and only
    // then does Eof end the loop. A wrong sender would show up as a question mark in the log.
    EXPECT_EQ(log, (std::vector<std::string> {"open", "first", "next", "next", "close"}));
}

TEST(TksDBDataSetTest, OpensTheDatasetAndClosesItOnlyWhenAsked)
{
    MemoryTable table;
    fillLetters(table);
    // Starting from a closed table shows that the walk itself opens it. It is still open
    // afterwards because CloseDataSource is off unless set.
    table.close();
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);
    EXPECT_EQ(walk(adaptor, table), "ABCDE");
    EXPECT_TRUE(table.isActive());

    adaptor.CloseDataSource = true;
    walk(adaptor, table);
    EXPECT_FALSE(table.isActive());

    // Left closed, the dataset refuses the first step.
    adaptor.OpenDataSource = false;
    adaptor.Init();
    // Init accepts the closed table without complaint when it may not open it, so the error
    // appears only at First.
    EXPECT_FALSE(table.isActive());
    EXPECT_THAT([&] { adaptor.First(); },
                ThrowsMessage<Exception>(testing::HasSubstr("closed dataset")));
}

TEST(TksDBDataSetTest, DataSetAndDataSourceExcludeEachOther)
{
    MemoryTable direct;
    MemoryTable viaSource;
    DataSource source;
    source.setDataSet(&viaSource);
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&direct);
    EXPECT_EQ(adaptor.DataSet(), &direct);
    adaptor.SetDataSource(&source);
    EXPECT_EQ(adaptor.DataSet(), &viaSource);
    // Emptying the source tells a dataset that was cleared from one that was merely hidden behind
    // the source: a pointer still kept would show again here.
    source.setDataSet(nullptr);
    // The directly given dataset was cleared: nothing is left.
    EXPECT_EQ(adaptor.DataSet(), nullptr);
    source.setDataSet(&viaSource);
    adaptor.SetDataSet(&direct);
    // The rule works in the other direction too: setting a dataset drops the source.
    EXPECT_EQ(adaptor.DataSource(), nullptr);
    EXPECT_EQ(adaptor.DataSet(), &direct);
}

TEST(TksDBDataSetTest, ForgetsADatasetOrSourceThatIsDestroyed)
{
    // The adaptor is declared outside the inner blocks so that it outlives the table and the
    // source. It must drop its pointer when either is destroyed, or it would be left dangling.
    TksDBDataSet adaptor;
    {
        MemoryTable table;
        adaptor.SetDataSet(&table);
    }
    EXPECT_EQ(adaptor.DataSet(), nullptr);
    {
        DataSource source;
        adaptor.SetDataSource(&source);
    }
    EXPECT_EQ(adaptor.DataSource(), nullptr);
}

// One operation that cannot do without a dataset, run on an adaptor that has none.
struct FailCase
{
    const char *name;
    std::function<void(TksDBDataSet &)> call;
};

const FailCase kFailCases[] = {
    {"Init", [](TksDBDataSet &a) { a.Init(); }},
    {"First", [](TksDBDataSet &a) { a.First(); }},
    {"Next", [](TksDBDataSet &a) { a.Next(); }},
    {"Eof", [](TksDBDataSet &a) { a.Eof(); }},
    {"Refresh", [](TksDBDataSet &a) { a.Refresh(); }},
    {"ExitWithCloseDataSource",
     [](TksDBDataSet &a) {
         // Exit needs a dataset only when it has to close it. With the flag off it does nothing on
         // an empty adaptor, which another test here checks.
         a.CloseDataSource = true;
         a.Exit();
     }},
};

class TksDBDataSetFailTest : public TksRunStateFixtureWithParam<FailCase>
{
};

TEST_P(TksDBDataSetFailTest, WithoutADatasetRaisesUnableToOpen)
{
    TksDBDataSet adaptor;
    // The name is set first because the error message ends with it.
    adaptor.setName("ksDBDataSet1");
    EXPECT_THAT([&] { GetParam().call(adaptor); },
                ThrowsMessage<EDSError>(StrEq("Unable to open dataset ksDBDataSet1")));
}

INSTANTIATE_TEST_SUITE_P(Operations, TksDBDataSetFailTest, testing::ValuesIn(kFailCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksDBDataSetTest, WithoutADatasetBookmarksAndControlsDoNothing)
{
    TksDBDataSet adaptor;
    // With no dataset the bookmark comes back null, and that same null value must then be accepted
    // by the calls that go to it and free it.
    TksBookmark bookmark = adaptor.GetBookMark();
    EXPECT_TRUE(bookmark.isNull());
    EXPECT_NO_THROW(adaptor.GotoBookMark(bookmark));
    EXPECT_NO_THROW(adaptor.FreeBookMark(bookmark));
    EXPECT_NO_THROW(adaptor.DisableControls());
    EXPECT_NO_THROW(adaptor.EnableControls());
    EXPECT_NO_THROW(adaptor.Exit());
}

TEST(TksDBDataSetTest, BookmarksAndControlsReachTheDataset)
{
    MemoryTable table;
    fillLetters(table);
    DataSource source;
    source.setDataSet(&table);
    int changes = 0;
    FunctionDataLink link([&](DataEvent) { ++changes; });
    link.setDataSource(&source);
    TksDBDataSet adaptor;
    adaptor.SetDataSet(&table);

    table.moveTo(3);
    TksBookmark mark = adaptor.GetBookMark();
    // Attaching the link and moving the cursor may already have raised events, so the count starts
    // again from zero here.
    changes = 0;
    // Disabling nests: two calls need two EnableControls. After the first one the count is still 0
    // although the cursor has moved, and the second lets a single event through for all the moves
    // made in between.
    adaptor.DisableControls();
    adaptor.DisableControls();
    table.first();
    adaptor.EnableControls();
    EXPECT_EQ(changes, 0);
    adaptor.GotoBookMark(mark);
    adaptor.EnableControls();
    EXPECT_EQ(changes, 1);
    // The mark was taken at position 3, so the cursor is back on D after having been on A.
    EXPECT_EQ(table.fieldByName("L").asString(), "D");
    adaptor.FreeBookMark(mark);
    EXPECT_TRUE(mark.isNull());
}

TEST(TksDBDataSetRoutinesTest, BookmarkRoutinesCompareRecords)
{
    MemoryTable table;
    fillLetters(table);
    table.moveTo(1);
    TksBookmark b = GetDataSetBookmark(table);
    TksBookmark again = GetDataSetBookmark(table);
    table.moveTo(2);
    TksBookmark c = GetDataSetBookmark(table);
    // b and again are separate bookmarks of the same record and count as equal, while c was taken
    // one record further on. The comparison is thus about the record and not about the bookmark
    // object.
    EXPECT_TRUE(SameDataSetBookmarks(table, b, again));
    EXPECT_FALSE(SameDataSetBookmarks(table, b, c));
    GotoDataSetBookmark(table, b);
    EXPECT_EQ(table.position(), 1);
    FreeDataSetBookmark(table, b);
    // Freeing also clears the caller's variable, so it cannot be used again by mistake.
    EXPECT_TRUE(b.isNull());
}

// What is expected of one field type: whether it counts as a blob, and which kind of value stands
// in when the field is null.
struct FieldCase
{
    const char *name;
    FieldType type;
    bool blob;
    VariantType nullDefault;
};

// Some rows are easy to guess wrong. WideMemo defaults to text like the other memos but does not
// count as a blob. Float, Currency and the date types give an Int32 zero when null, and Bytes and
// Guid give an empty value without being blobs.
const FieldCase kFieldCases[] = {
    {"String", ftString, false, VariantType::Text},
    {"WideString", ftWideString, false, VariantType::Text},
    {"FixedChar", ftFixedChar, false, VariantType::Text},
    {"Memo", ftMemo, true, VariantType::Text},
    {"FmtMemo", ftFmtMemo, true, VariantType::Text},
    {"WideMemo", ftWideMemo, false, VariantType::Text},
    {"Integer", ftInteger, false, VariantType::Int32},
    {"Smallint", ftSmallint, false, VariantType::Int32},
    {"Largeint", ftLargeint, false, VariantType::Int32},
    {"Float", ftFloat, false, VariantType::Int32},
    {"Currency", ftCurrency, false, VariantType::Int32},
    {"DateTime", ftDateTime, false, VariantType::Int32},
    {"TimeStamp", ftTimeStamp, false, VariantType::Int32},
    {"Boolean", ftBoolean, false, VariantType::Boolean},
    {"Blob", ftBlob, true, VariantType::Empty},
    {"Graphic", ftGraphic, true, VariantType::Empty},
    {"TypedBinary", ftTypedBinary, true, VariantType::Empty},
    {"Bytes", ftBytes, false, VariantType::Empty},
    {"Guid", ftGuid, false, VariantType::Empty},
};

class TksDBDataSetFieldTest : public TksRunStateFixtureWithParam<FieldCase>
{
};

TEST_P(TksDBDataSetFieldTest, BlobKindsAndNullDefaults)
{
    const FieldCase &c = GetParam();
    MemoryTable table;
    table.addFieldDef("F", c.type);
    table.open();
    // Posting a record without setting the field leaves F null, which is the case under test.
    table.insert();
    table.post();
    DataField *field = table.findField("F");
    EXPECT_EQ(IsBlobField(field), c.blob);
    const Variant value = FieldValueAsVariant(field);
    EXPECT_EQ(value.Type(), c.nullDefault);
    // The value is compared only in the form its type allows. An Empty default has no value to
    // compare, so the type check above is all it gets.
    if (c.nullDefault == VariantType::Text)
        EXPECT_EQ(value.ToString(), "");
    if (c.nullDefault == VariantType::Int32)
        EXPECT_EQ(value.ToInt64(), 0);
    if (c.nullDefault == VariantType::Boolean)
        EXPECT_FALSE(value.ToBool());
}

INSTANTIATE_TEST_SUITE_P(Types, TksDBDataSetFieldTest, testing::ValuesIn(kFieldCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksDBDataSetRoutinesTest, FieldValueOfAValueAndOfNoField)
{
    MemoryTable table;
    table.addFieldDef("N", ftInteger);
    table.open();
    table.insert();
    table.fieldByName("N").setValue(Variant(12));
    table.post();
    EXPECT_TRUE(FieldValueAsVariant(table.findField("N")).SameAs(Variant(12)));
    // A missing field is allowed and gives an empty value, unlike a null string field, which gives
    // an empty text.
    EXPECT_TRUE(FieldValueAsVariant(nullptr).IsEmpty());
    EXPECT_FALSE(IsBlobField(nullptr));
}

TEST(TksDBDataSetPropertiesTest, PublishedPropertiesReadAndWriteByName)
{
    // The module owns the table, the source and the adaptor, so the test does not delete them.
    Component module;
    auto *table = new MemoryTable(&module);
    table->setName("MemDatasetTest");
    auto *source = new DataSource(&module);
    source->setName("DataSourceTest");
    auto *adaptor = new TksDBDataSet(&module);
    adaptor->setName("ksDBDataSet1");

    EXPECT_EQ(propertyText(*adaptor, "RangeBegin"), "rbFirst");
    EXPECT_EQ(propertyText(*adaptor, "RangeEnd"), "reLast");
    EXPECT_EQ(propertyText(*adaptor, "OpenDataSource"), "True");
    EXPECT_EQ(propertyText(*adaptor, "CloseDataSource"), "False");
    EXPECT_EQ(propertyText(*adaptor, "DataSet"), "");

    // Property and component names are matched without regard to case: rangeend reaches RangeEnd,
    // and memdatasettest finds the table. Reading back gives the component's own spelling.
    setPropertyText(*adaptor, "rangeend", "reCount");
    setPropertyText(*adaptor, "RangeEndCount", "4");
    setPropertyText(*adaptor, "DataSet", "memdatasettest");
    EXPECT_EQ(adaptor->RangeEnd(), reCount);
    EXPECT_EQ(adaptor->RangeEndCount(), 4);
    EXPECT_EQ(adaptor->DataSet(), table);
    EXPECT_EQ(propertyText(*adaptor, "DataSet"), "MemDatasetTest");

    setPropertyText(*adaptor, "DataSource", "DataSourceTest");
    EXPECT_EQ(adaptor->DataSource(), source);
    // Setting the source by name clears the dataset just as the setter does, so the text is empty
    // again.
    EXPECT_EQ(propertyText(*adaptor, "DataSet"), "");
    // Three kinds of bad input are refused: a component of the wrong class, a name that is not in
    // the enum, and an ordinal outside it.
    EXPECT_THROW(setPropertyText(*adaptor, "DataSource", "MemDatasetTest"), PropertyError);
    EXPECT_THROW(setPropertyText(*adaptor, "RangeBegin", "rbLast"), PropertyError);
    EXPECT_THROW(setOrdinalProperty(*adaptor, "RangeEnd", 3), PropertyError);
    EXPECT_TRUE(adaptor->publishedClass().inheritsFrom("TksDataset"));
}
