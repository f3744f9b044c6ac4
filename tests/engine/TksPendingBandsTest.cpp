#include "engine/TksPendingBands.h"

#include "engine/TksBand.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Bands stand for themselves by name; the queue never looks inside them.
class TksPendingBandsTest : public TksRunStateFixture
{
protected:
    TksBand header {btMasterHeader, nullptr};
    TksBand master {btMasterData, nullptr};
    TksBand detail {btDetailData, nullptr};

    std::string Name(const TksBand *band) const
    {
        return band == &header ? "H" : band == &master ? "M" : band == &detail ? "D" : "?";
    }

    std::vector<std::string> Flushed(TksPendingBands &queue)
    {
        std::vector<std::string> shown;
        queue.Flush([&](TksBand *band) {
            shown.push_back(Name(band));
            // The queue is already empty while its bands show.
            EXPECT_TRUE(queue.IsEmpty());
        });
        return shown;
    }
};

TEST_F(TksPendingBandsTest, FlushShowsInQueueOrderAndEmpties)
{
    TksPendingBands queue;
    queue.Add(&header);
    queue.Add(nullptr);
    queue.Add(&master);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(Flushed(queue), (std::vector<std::string> {"H", "M"}));
    EXPECT_TRUE(queue.IsEmpty());
}

// A level takes back only what it queued: its row, or everything after its mark.
TEST_F(TksPendingBandsTest, EachLevelTakesBackOnlyItsOwnEntries)
{
    TksPendingBands queue;
    queue.Add(&header);
    queue.Add(&master);
    const int detailMark = queue.Count();
    queue.Add(&detail);
    // Dropping a band that is not the last one changes nothing.
    queue.DropLast(&master);
    EXPECT_EQ(queue.Count(), 3);
    queue.DropLast(&detail);
    EXPECT_EQ(queue.Count(), 2);
    queue.TruncateTo(detailMark);
    EXPECT_EQ(queue.Count(), 2);
    queue.TruncateTo(0);
    EXPECT_TRUE(queue.IsEmpty());
}

} // namespace
