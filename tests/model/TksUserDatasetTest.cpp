/*
 * Walks a dataset that counts records by RecNo and ends at a fixed count, on the application's
 * word or not at all. It also covers BindBandDatasetText, which turns a band's text into a
 * dataset. Text such as "12" makes a new counted dataset that the binding owns, while text such as
 * "03" goes to the caller's lookup function and the binding only points at what was found.
 */
#include "model/data/TksUserDataset.h"

#include "platform/Exception.h"
#include "platform/Variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexlin;

namespace {

// Makes one complete pass from Init to Exit. The limit of 1000 lets a dataset that does not end
// return 1000 instead of hanging the run.
int countRecords(TksDataset &dataset)
{
    int records = 0;
    dataset.Init();
    for (dataset.First(); !dataset.Eof() && records < 1000; dataset.Next())
        ++records;
    dataset.Exit();
    return records;
}

// A form or data module holding report datasets by name.
class Holder : public Component
{
public:
    Holder()
    {
        named = new TksUserDataset(this);
        named->setName("03");
        named->SetRangeEnd(reCount);
        named->SetRangeEndCount(5);
        plain = new Component(this);
        plain->setName("NotADataset");
    }

    Component *find(const std::string &name) const { return findComponent(name); }

    TksUserDataset *named;
    Component *plain;
};

} // namespace

TEST(TksUserDatasetTest, WithoutEventsAndWithoutACountItNeverEnds)
{
    TksUserDataset dataset;
    EXPECT_EQ(dataset.RangeBegin(), rbFirst);
    EXPECT_EQ(dataset.RangeEnd(), reLast);
    dataset.First();
    for (int i = 0; i < 100; ++i)
        dataset.Next();
    EXPECT_FALSE(dataset.Eof());
    EXPECT_EQ(dataset.RecNo, 100);
}

TEST(TksUserDatasetTest, TheApplicationsEventsDecide)
{
    TksUserDataset dataset;
    std::vector<std::string> log;
    dataset.OnFirst = [&](Component *) { log.push_back("first"); };
    dataset.OnNext = [&](Component *) { log.push_back("next"); };
    // The end is asked for before each record: RecNo 0 and 1 pass and 2 stops, hence two records
    // and two Next calls.
    dataset.OnCheckEOF = [&](Component *, bool &eof) { eof = dataset.RecNo >= 2; };
    EXPECT_EQ(countRecords(dataset), 2);
    EXPECT_EQ(log, (std::vector<std::string> {"first", "next", "next"}));
}

TEST(TksUserDatasetTest, CheckEofCanLetACountedRangeContinue)
{
    TksUserDataset dataset;
    dataset.SetRangeEnd(reCount);
    dataset.SetRangeEndCount(2);
    // The count alone would end the range at RecNo 2. The handler overwrites that answer with
    // false until RecNo reaches 4.
    dataset.OnCheckEOF = [&](Component *, bool &eof) { eof = dataset.RecNo >= 4; };
    EXPECT_EQ(countRecords(dataset), 4);
}

TEST(TksUserDatasetTest, CountedTextYieldsThatManyRecords)
{
    struct Case
    {
        const char *text;
        int records;
    };

    const Case cases[] = {{"3", 3}, {"1", 1}, {"12", 12}, {"9", 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Holder holder;
        TksBandDatasetBinding binding =
            BindBandDatasetText(c.text, [&](const std::string &name) { return holder.find(name); });
        ASSERT_NE(binding.Owned, nullptr);
        ASSERT_EQ(binding.DataSet, binding.Owned.get());
        EXPECT_EQ(countRecords(*binding.DataSet), c.records);
    }
}

TEST(TksUserDatasetTest, TextStartingWithZeroIsLookedUpAsAName)
{
    Holder holder;
    std::vector<std::string> asked;
    TksBandDatasetBinding binding = BindBandDatasetText("03", [&](const std::string &name) {
        asked.push_back(name);
        return holder.find(name);
    });
    EXPECT_EQ(binding.Owned, nullptr);
    EXPECT_EQ(binding.DataSet, holder.named);
    EXPECT_EQ(asked, std::vector<std::string> {"03"});
    // Five records prove that the holder's own dataset was bound; reading the text as the number 3
    // would give three.
    EXPECT_EQ(countRecords(*binding.DataSet), 5);
    EXPECT_FALSE(IsCountedDatasetText("03"));
    EXPECT_FALSE(IsCountedDatasetText(""));
    // The leading digit is enough here. The conversion of "3a" fails only later, when the text is
    // bound.
    EXPECT_TRUE(IsCountedDatasetText("3a"));
}

TEST(TksUserDatasetTest, EmptyOrUnknownNamesGiveNoDataset)
{
    Holder holder;
    auto find = [&](const std::string &name) { return holder.find(name); };
    EXPECT_EQ(BindBandDatasetText("", find).DataSet, nullptr);
    EXPECT_EQ(BindBandDatasetText("Nobody", find).DataSet, nullptr);
}

TEST(TksUserDatasetTest, BadTextsRaiseThePlatformsErrors)
{
    Holder holder;
    auto find = [&](const std::string &name) { return holder.find(name); };
    EXPECT_THAT([&] { BindBandDatasetText("3a", find); },
                testing::ThrowsMessage<VariantConversionError>(
                    testing::StrEq("'3a' is not a valid integer value")));
    // Eleven digits do not fit a 32-bit integer, so overflow ends in the same error as a stray
    // letter.
    EXPECT_THAT([&] { BindBandDatasetText("99999999999", find); },
                testing::ThrowsMessage<VariantConversionError>(
                    testing::HasSubstr("is not a valid integer value")));
    // The name is found but the component is no dataset, so this raises an error where an unknown
    // name gives null.
    EXPECT_THAT([&] { BindBandDatasetText("NotADataset", find); },
                testing::ThrowsMessage<Exception>(testing::StrEq("Invalid class typecast")));
}

TEST(TksUserDatasetTest, CountedDatasetWithZeroRecords)
{
    // With a count of 0, Eof is already true after First and the loop body does not run.
    std::unique_ptr<TksUserDataset> none = CreateCountedDataset(0);
    EXPECT_EQ(countRecords(*none), 0);
}
