/*
 * Checks the list of export filter classes: registration order, access by index, lookup by class
 * name and clearing. Two empty filter classes serve as entries, told apart by their kClassName.
 * Apart from the first test, which looks at the engine's shared registry, each test fills a list
 * of its own, so nothing registered here reaches the other tests.
 */
#include "output/TExportFilters.h"

#include "output/TksExportFilter.h"
#include "platform/Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class FirstFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TFirstFilter";
    using TksExportFilter::TksExportFilter;
};

class SecondFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TSecondFilter";
    using TksExportFilter::TksExportFilter;
};

TEST(TExportFiltersTest, TheEngineRegistersNoFilter)
{
    EXPECT_EQ(ksExportFilterRegistry().Count(), 0);
    // Two calls must give the same object, not a fresh list each time.
    EXPECT_EQ(&ksExportFilterRegistry(), &ksExportFilterRegistry());
}

// SecondFilter is registered before FirstFilter, so a list sorted by name would fail here.
TEST(TExportFiltersTest, KeepsRegistrationOrderAndOffersEveryEntry)
{
    TExportFilters filters;
    filters.Register(ExportFilterClassOf<SecondFilter>(), "Second (*.two)", "*.two");
    filters.Register(ExportFilterClassOf<FirstFilter>(), "First (*.one)", "*.one");
    ASSERT_EQ(filters.Count(), 2);
    const TksExportFilterEntry &first = filters.Items(0);
    // Class references are compared by address, which needs ExportFilterClassOf to return the same
    // object on each call for a class.
    EXPECT_EQ(first.FilterClass, &ExportFilterClassOf<SecondFilter>());
    EXPECT_TRUE(first.OfferInDialog);
    EXPECT_EQ(first.FilterDescription, "Second (*.two)");
    EXPECT_EQ(first.FileMask, "*.two");
    EXPECT_EQ(filters.Items(1).FilterClass->ClassName, "TFirstFilter");
    // The class reference makes filters of its class.
    const auto made = filters.Items(1).FilterClass->Create(nullptr);
    EXPECT_NE(dynamic_cast<FirstFilter *>(made.get()), nullptr);
}

// With one entry, only index 0 is valid; -1 and 1 are its nearest neighbours on both sides. StrEq
// compares the whole message, including the index.
TEST(TExportFiltersTest, AnIndexOutsideTheListIsAListIndexError)
{
    TExportFilters filters;
    filters.Register(ExportFilterClassOf<FirstFilter>(), "First", "*.one");
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_THAT([&] { filters.Items(index); },
                    testing::ThrowsMessage<vexlin::Exception>(testing::StrEq(
                        "List index out of bounds (" + std::to_string(index) + ")")));
    }
}

TEST(TExportFiltersTest, FindsTheFirstClassOfAnExactName)
{
    TExportFilters filters;
    filters.Register(ExportFilterClassOf<FirstFilter>(), "First", "*.one");
    filters.Register(ExportFilterClassOf<SecondFilter>(), "Second", "*.two");
    filters.Register(ExportFilterClassOf<FirstFilter>(), "First again", "*.uno");
    EXPECT_EQ(filters.FindClass("TSecondFilter"), &ExportFilterClassOf<SecondFilter>());
    EXPECT_EQ(filters.FindClass("TFirstFilter"), &ExportFilterClassOf<FirstFilter>());
    // Class names are compared case-sensitively.
    EXPECT_EQ(filters.FindClass("tfirstfilter"), nullptr);
    // An empty name finds nothing instead of falling back to the first entry.
    EXPECT_EQ(filters.FindClass(""), nullptr);
}

TEST(TExportFiltersTest, ClearEmptiesTheList)
{
    TExportFilters filters;
    filters.Register(ExportFilterClassOf<FirstFilter>(), "First", "*.one");
    filters.Clear();
    EXPECT_EQ(filters.Count(), 0);
    // Lookup by name must forget the entries as well, not just the count.
    EXPECT_EQ(filters.FindClass("TFirstFilter"), nullptr);
}

} // namespace
