#include "model/data/TksDatasetWalk.h"

#include "model/data/TksDBDataSet.h"
#include "platform/MemoryTable.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;
using testing::ElementsAreArray;

// A report dataset over a table of the letters A..E that logs what a walk asks of it.
class TksLoggedDataSet : public TksDBDataSet
{
public:
    TksLoggedDataSet()
    {
        FTable.addFieldDef("L", vexlin::ftString, 1);
        FTable.open();
        for (const char *letter : {"A", "B", "C", "D", "E"}) {
            FTable.insert();
            FTable.fieldByName("L").setAsString(letter);
            FTable.post();
        }
        FTable.first();
        FTable.next(); // the walk starts at B
        SetDataSet(&FTable);
    }

    TksBookmark GetBookMark() override
    {
        Log.push_back("bookmark");
        return TksDBDataSet::GetBookMark();
    }

    void GotoBookMark(const TksBookmark &position) override
    {
        Log.push_back("goto");
        if (FailGoto)
            throw std::runtime_error("gone");
        TksDBDataSet::GotoBookMark(position);
    }

    void FreeBookMark(TksBookmark &position) override
    {
        Log.push_back("free");
        TksDBDataSet::FreeBookMark(position);
    }

    void DisableControls() override
    {
        Log.push_back("disable");
        TksDBDataSet::DisableControls();
    }

    void EnableControls() override
    {
        Log.push_back("enable");
        TksDBDataSet::EnableControls();
    }

    std::string Letter() { return FTable.fieldByName("L").asString(); }

    bool ControlsDisabled() const { return FTable.controlsDisabled(); }

    std::vector<std::string> Log;
    bool FailGoto = false;

private:
    vexlin::MemoryTable FTable;
};

struct WalkCase
{
    const char *name;
    TksWalkKeeps keeps;
    std::vector<std::string> log; // what the dataset was asked, from start to end
    const char *letterAfter; // the walk moved on two records, to D
    bool controlsDisabledMeanwhile;
};

const WalkCase kWalkCases[] = {
    {"Position", TksWalkKeeps::Position, {"bookmark", "goto", "free"}, "B", false},
    {"Controls", TksWalkKeeps::Controls, {"disable", "enable"}, "D", true},
    {"PositionAndControls",
     TksWalkKeeps::PositionAndControls,
     {"bookmark", "disable", "goto", "free", "enable"},
     "B",
     true},
    // The walk only holds its bookmark; going back is the caller's business.
    {"Bookmark", TksWalkKeeps::Bookmark, {"bookmark", "free"}, "D", false},
};

class TksDatasetWalkTest : public testing::TestWithParam<WalkCase>
{
};

TEST_P(TksDatasetWalkTest, GivesBackWhatItTookWhateverEndsTheWalk)
{
    const WalkCase &c = GetParam();
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "an error ends the walk" : "the walk ends");
        TksLoggedDataSet dataSet;
        try {
            const TksDatasetWalk walk(dataSet, c.keeps);
            EXPECT_EQ(walk.Start().isNull(), c.keeps == TksWalkKeeps::Controls);
            EXPECT_EQ(dataSet.ControlsDisabled(), c.controlsDisabledMeanwhile);
            dataSet.DataSet()->next();
            dataSet.DataSet()->next();
            if (failing)
                throw std::runtime_error("stopped");
        } catch (const std::runtime_error &) {
        }
        EXPECT_THAT(dataSet.Log, ElementsAreArray(c.log));
        EXPECT_EQ(dataSet.Letter(), c.letterAfter);
        EXPECT_FALSE(dataSet.ControlsDisabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Keeps, TksDatasetWalkTest, testing::ValuesIn(kWalkCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksDatasetWalkEndTest, ADatasetThatCannotGoBackRaisesNothingAndGetsItsControlsBack)
{
    TksLoggedDataSet dataSet;
    dataSet.FailGoto = true;
    EXPECT_NO_THROW({ const TksDatasetWalk walk(dataSet, TksWalkKeeps::PositionAndControls); });
    EXPECT_THAT(dataSet.Log, ElementsAre("bookmark", "disable", "goto", "free", "enable"));
    EXPECT_FALSE(dataSet.ControlsDisabled());
}

} // namespace
