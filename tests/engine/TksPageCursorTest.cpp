#include "engine/TksPageCursor.h"

#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using vexlin::test::PrintTo;

struct FitCase
{
    const char *name;
    int curY;
    int bottom;
    int height;
    bool fits;
};

const FitCase kFitCases[] = {
    {"Inside", 100, 1051, 20, true},
    // Ending exactly on the bottom limit still fits: the test is "not below it".
    {"EndsOnTheLimit", 1031, 1051, 20, true},
    {"OnePixelOver", 1032, 1051, 20, false},
    // Near the 32-bit limits the sum saturates: a band this tall never fits, where a wrapped
    // sum would have come out negative and "fitted".
    {"TallBandNeverFits", 20, 1051, INT_MAX - 10, false},
    {"PositionNearTheLimit", INT_MAX - 5, INT_MAX - 1, 20, false},
    {"NegativePositionAndTallBand", INT_MIN + 5, 1051, INT_MAX, true},
};

class TksPageCursorFitTest : public testing::TestWithParam<FitCase>
{
};

TEST_P(TksPageCursorFitTest, FitsWhenTheBandEndsOnOrAboveTheLimit)
{
    const FitCase &c = GetParam();
    TksPageCursor cursor;
    cursor.MoveTo(c.curY);
    cursor.SetBottomLimit(c.bottom);
    EXPECT_EQ(cursor.Fits(c.height), c.fits);
    // The same question with the band placed at the position and nothing kept free.
    EXPECT_EQ(cursor.FitsAt(c.curY, c.height, 0), c.fits);
}

INSTANTIATE_TEST_SUITE_P(Bands, TksPageCursorFitTest, testing::ValuesIn(kFitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksPageCursorTest, TheColumnFooterIsKeptFree)
{
    TksPageCursor cursor;
    cursor.SetBottomLimit(1051);
    // 900 + 100 + 50 = 1050 ends above the limit; a 52-pixel footer leaves 2 pixels too few.
    EXPECT_TRUE(cursor.FitsAt(900, 100, 50));
    EXPECT_FALSE(cursor.FitsAt(900, 100, 52));
    EXPECT_FALSE(cursor.FitsAt(INT_MAX, INT_MAX, INT_MAX));
}

TEST(TksPageCursorTest, MovesSaturateAtTheLimits)
{
    TksPageCursor cursor;
    cursor.MoveTo(INT_MAX - 10);
    cursor.Advance(100);
    EXPECT_EQ(cursor.CurY(), INT_MAX);
    cursor.MoveTo(INT_MIN + 10);
    cursor.Advance(-100);
    EXPECT_EQ(cursor.CurY(), INT_MIN);

    cursor.ToColumnAt(INT_MAX - 1);
    cursor.ToNextRowColumn(INT_MAX);
    EXPECT_EQ(cursor.CurX(), INT_MAX);
    EXPECT_EQ(cursor.CurColumn(), 1);
    EXPECT_EQ(cursor.ColumnNo(), 2);
    EXPECT_EQ(TksPixels::Sub(INT_MIN, 1), INT_MIN);
}

TEST(TksPageCursorTest, ANewColumnStartsAtTheColumnTopAndIsFresh)
{
    TksPageCursor cursor;
    cursor.MoveTo(40);
    cursor.MarkColumnTop();
    cursor.ResetColumns(20);
    cursor.MoveTo(900);
    EXPECT_TRUE(cursor.TakeColumnFooter());
    cursor.NoteBandPrinted(btMasterData);

    cursor.ToNextColumn(362);
    cursor.OpenColumn();
    EXPECT_EQ(cursor.CurY(), 40);
    EXPECT_EQ(cursor.CurX(), 382);
    EXPECT_TRUE(cursor.FreshColumn());
    EXPECT_TRUE(cursor.TakeColumnFooter());
    EXPECT_FALSE(cursor.TakeColumnFooter());
}

// Page-start bands and the bands that frame a page leave a column fresh; any other band fills
// it, except while page-start bands print.
TEST(TksPageCursorTest, OnlyBandsThatFillTheColumnEndItsFreshness)
{
    TksPageCursor cursor;
    cursor.OpenColumn();
    cursor.NoteBandPrinted(btPageHeader);
    cursor.NoteBandPrinted(btOverlay);
    EXPECT_TRUE(cursor.FreshColumn());
    {
        const auto starting = cursor.PageStartBands();
        cursor.NoteBandPrinted(btGroupHeader); // a header repeated on the new column
    }
    EXPECT_TRUE(cursor.FreshColumn());
    cursor.NoteBandPrinted(btMasterData);
    EXPECT_FALSE(cursor.FreshColumn());
}

TEST(TksPageCursorTest, AKeptPositionComesBackWithOrWithoutItsLimit)
{
    TksPageCursor cursor;
    cursor.MoveTo(300);
    cursor.SetBottomLimit(1000);
    {
        const TksPageCursor::KeptPosition kept(cursor, TksPageCursor::TksKept::Position);
        cursor.MoveTo(20);
        cursor.SetBottomLimit(500);
    }
    EXPECT_EQ(cursor.CurY(), 300);
    EXPECT_EQ(cursor.CurBottomY(), 500);
    {
        const TksPageCursor::KeptPosition kept(cursor, TksPageCursor::TksKept::PositionAndLimit);
        cursor.MoveTo(20);
        cursor.SetBottomLimit(900);
    }
    EXPECT_EQ(cursor.CurY(), 300);
    EXPECT_EQ(cursor.CurBottomY(), 500);
}

// In row layout a data row that leaves the row unfinished gives its height to the next band.
TEST(TksPageCursorTest, AnUnfinishedRowTakesItsHeightOnce)
{
    TksPageCursor cursor;
    cursor.MoveTo(100);
    cursor.NoteLastBand(btMasterData);
    cursor.SetLastBandHeight(30);
    cursor.SetRowComplete(false);
    cursor.FinishRow();
    EXPECT_EQ(cursor.CurY(), 130);
    cursor.FinishRow();
    EXPECT_EQ(cursor.CurY(), 130);
    cursor.NoteLastBand(btGroupFooter);
    cursor.SetRowComplete(false);
    cursor.FinishRow();
    EXPECT_EQ(cursor.CurY(), 130);
}

} // namespace
