#include "model/views/TksObjectFactory.h"

#include "ModelFixture.h"
#include "model/TksClassRegistry.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class TksObjectFactoryTest : public ModelFixture
{
protected:
    TksPage &AddPage(const std::string &name)
    {
        // The reference is taken before the move and stays valid, because moving a unique_ptr
        // hands over the pointer and leaves the page where it is.
        auto page = std::make_unique<TksPageReport>();
        page->SetName(name);
        TksPage &ref = *page;
        Report().Pages().AddPage(std::move(page));
        return ref;
    }
};

TEST_F(TksObjectFactoryTest, CreatesTheClassOfEachCode)
{
    TksPage &page = AddPage("Page1");

    const struct
    {
        int code;
        const char *className;
        const char *baseName;
    } cases[] = {
        {gtMemo, "TksMemoView", "Memo"}, {gtPicture, "TksPictureView", "Picture"},
        {gtBand, "TksBandView", "Band"}, {gtSubReport, "TksSubReportView", "SubReport"},
        {gtLine, "TksLineView", "Line"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.className);
        // Read before the call because creation advances the counter: with 7 here, the object gets
        // id 7 and the counter ends at 8.
        const int id = ksNextObjectId;
        std::unique_ptr<TksView> view = CreateObjectOfType(c.code, "", &page);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ClassName(), c.className);
        EXPECT_EQ(view->BaseName(), c.baseName);
        EXPECT_EQ(view->Typ, c.code);
        EXPECT_EQ(view->FID, id);
        EXPECT_EQ(ksNextObjectId, id + 1);
        EXPECT_EQ(view->OwnerPage(), &page);
        // The factory leaves adding to the page to its caller.
        EXPECT_EQ(page.ObjectCount(), 0);
    }
}

TEST_F(TksObjectFactoryTest, CodesWithoutAClassCreateNothing)
{
    for (int code : {5, 7, 9, 11, 255}) {
        SCOPED_TRACE(code);
        // A code that yields no object must not use up an id either, so the counter is compared as
        // well as the result.
        const int id = ksNextObjectId;
        EXPECT_EQ(CreateObjectOfType(code, "", nullptr), nullptr);
        EXPECT_EQ(ksNextObjectId, id);
    }
}

TEST_F(TksObjectFactoryTest, UnknownAddInClassFails)
{
    EXPECT_THAT([] { CreateObjectOfType(gtAddIn, "TksChartView", nullptr); },
                ::testing::ThrowsMessage<EClassNotFound>(
                    ::testing::StrEq("Class Object \"TksChartView\" not found")));
}

// A type of its own lets the cast in the next test prove that the registered creator ran, since a
// plain line view would fail it.
class ChartView : public TksLineView
{
public:
    using TksLineView::TksLineView;
};

TEST_F(TksObjectFactoryTest, AddInIsFoundByClassNameIgnoringCase)
{
    TksClassRegistry registry;
    TksClassRegistry *saved = ksClassRegistry;
    ksClassRegistry = &registry;
    registry.RegisterAddIn(
        {"TksChartView", [](TksPage *owner) { return std::make_unique<ChartView>(owner); }});
    std::unique_ptr<TksView> view = CreateObjectOfType(gtAddIn, "TKSCHARTVIEW", nullptr);
    // Put back before the ASSERT below, which returns from the test on failure and would leave the
    // global pointing at a destroyed local registry.
    ksClassRegistry = saved;
    ASSERT_NE(dynamic_cast<ChartView *>(view.get()), nullptr);
    // The code is that of an add-in even though the class derives from the line view.
    EXPECT_EQ(view->Typ, gtAddIn);
}

TEST_F(TksObjectFactoryTest, AddInTableHoldsThirtyTwoEntries)
{
    TksClassRegistry registry;
    for (int i = 0; i < TksClassRegistry::ksMaxAddInObjects; ++i)
        EXPECT_TRUE(registry.RegisterAddIn({std::string("C").append(std::to_string(i)), nullptr}));
    EXPECT_FALSE(registry.RegisterAddIn({"OneTooMany", nullptr}));
    EXPECT_EQ(registry.AddInCount(), 32);
}

TEST_F(TksObjectFactoryTest, UniqueNameTakesTheFirstFreeNumber)
{
    TksPage &page = AddPage("Page1");
    page.AddNew<TksMemoView>().SetName("Memo1");
    page.AddNew<TksMemoView>().SetName("memo3");
    TksMemoView &memo = page.AddNew<TksMemoView>();
    // Numbers count up from 1: Memo1 is taken and Memo2 is free, so the gap is used before
    // anything past memo3.
    MakeUniqueName(memo);
    EXPECT_EQ(memo.Name(), "Memo2");
    TksMemoView &next = page.AddNew<TksMemoView>();
    MakeUniqueName(next);
    // Memo3 exists in another case: lookups ignore case.
    EXPECT_EQ(next.Name(), "Memo4");
}

TEST_F(TksObjectFactoryTest, UniqueNameLooksAtEveryPage)
{
    AddPage("Page1").AddNew<TksLineView>().SetName("Line1");
    TksPage &second = AddPage("Page2");
    TksLineView &line = second.AddNew<TksLineView>();
    // Line1 sits on the other page, so searching only the object's own page would wrongly give
    // Line1 again.
    MakeUniqueName(line);
    EXPECT_EQ(line.Name(), "Line2");
}

TEST_F(TksObjectFactoryTest, WithoutCurrentReportTheNameIsBaseNameOne)
{
    TksPage &page = AddPage("Page1");
    page.AddNew<TksMemoView>().SetName("Memo1");
    ksCurrentReport = nullptr;
    TksMemoView &memo = page.AddNew<TksMemoView>();
    // With no current report there is nothing to search, so the name is accepted although the same
    // page already holds a Memo1.
    MakeUniqueName(memo);
    EXPECT_EQ(memo.Name(), "Memo1");
}

TEST_F(TksObjectFactoryTest, LookupIgnoresCaseAndFindsThePageFirst)
{
    TksPage &first = AddPage("Page1");
    first.AddNew<TksMemoView>().SetName("Title");
    TksPage &second = AddPage("Page2");
    // An object named like the second page: the page answers before it.
    TksMemoView &clash = first.AddNew<TksMemoView>();
    clash.SetName("PAGE2");
    TksMemoView &late = second.AddNew<TksMemoView>();
    late.SetName("Total");

    // A report-wide search finishes one page, its own name and then its objects, before going to
    // the next. That is why "page2" finds the object on page 1, while asking the second page
    // directly finds the page itself.
    EXPECT_EQ(FindObjectInReport("title"), first.FindObjectByName("TITLE"));
    EXPECT_EQ(first.FindObjectByName("page1"), &first);
    EXPECT_EQ(FindObjectInReport("page2"), &clash); // page 1 is visited first
    EXPECT_EQ(second.FindObjectByName("page2"), &second);
    EXPECT_EQ(FindObjectInReport("TOTAL"), &late);
    EXPECT_EQ(FindObjectInReport("Nothing"), nullptr);
}

TEST_F(TksObjectFactoryTest, SetNameStoresWithoutCheckingUniqueness)
{
    TksPage &page = AddPage("Page1");
    page.AddNew<TksMemoView>().SetName("Same");
    TksMemoView &other = page.AddNew<TksMemoView>();
    // Duplicates are accepted without complaint, so code that needs a distinct name has to call
    // MakeUniqueName.
    other.SetName("Same");
    EXPECT_EQ(other.Name(), "Same");
}

TEST_F(TksObjectFactoryTest, CreateOnPageAppendsInDrawingOrder)
{
    TksPage &page = AddPage("Page1");
    TksView *first = CreateObjectOnPage(gtLine, "", page);
    TksView *second = CreateObjectOnPage(gtMemo, "", page);
    // A failed creation between successful ones must leave no empty slot, so the count below is 2.
    EXPECT_EQ(CreateObjectOnPage(6, "", page), nullptr);
    ASSERT_EQ(page.ObjectCount(), 2);
    EXPECT_EQ(&page.Object(0), first);
    EXPECT_EQ(&page.Object(1), second);
}

TEST_F(TksObjectFactoryTest, ObjectsOwnedElsewhereSurviveTheirPage)
{
    // Declared outside the block so that it outlives the page that refers to it.
    auto shared = std::make_unique<TksLineView>(nullptr);
    {
        TksPageReport page;
        page.AddObjectOwnedElsewhere(*shared);
        // An object the page does own sits in the same list, so Clear has to tell the two kinds
        // apart.
        page.AddNew<TksLineView>();
        EXPECT_EQ(shared->FOptionBits, ksOptionNotOwned);
        page.Clear();
        EXPECT_EQ(page.ObjectCount(), 0);
    }
    // Still alive: the page never owned it.
    EXPECT_EQ(shared->FOptionBits, ksOptionNotOwned);
}

// A line view that counts how often it is destroyed.
class TksCountedLineView : public TksLineView
{
public:
    // The counter is held by reference and must outlive the view, whose destructor writes to it.
    explicit TksCountedLineView(int &destroyed)
        : TksLineView(nullptr)
        , FDestroyed(destroyed)
    {
    }

    ~TksCountedLineView() override { ++FDestroyed; }

private:
    int &FDestroyed;
};

// One row combines who owns the object, whether the bit is flipped later and how the object leaves
// the page.
struct OwnershipCase
{
    const char *name;
    bool ownedByPage;
    bool flagSetAfterwards; // the not-owned bit flipped after the object was added
    bool removeByTake;
};

const OwnershipCase kOwnershipCases[] = {
    {"OwnedCleared", true, false, false},
    {"OwnedFlagSetCleared", true, true, false},
    {"OwnedFlagSetTaken", true, true, true},
    {"ElsewhereCleared", false, false, false},
    {"ElsewhereFlagClearedCleared", false, true, false},
    {"ElsewhereFlagClearedTaken", false, true, true},
};

// Ownership is fixed when an object is added: flipping the not-owned bit later neither frees an
// object owned elsewhere nor leaks one the page owns.
TEST_F(TksObjectFactoryTest, OwnershipDoesNotFollowTheFlag)
{
    for (const OwnershipCase &c : kOwnershipCases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        auto elsewhere = std::make_unique<TksCountedLineView>(destroyed);
        TksObject *object = elsewhere.get();
        // Lives outside the page's block, so a taken object survives the page and is released only
        // by the reset further down.
        std::unique_ptr<TksObject> taken;
        {
            TksPageReport page;
            if (c.ownedByPage)
                page.AddObject(std::move(elsewhere));
            else
                page.AddObjectOwnedElsewhere(*elsewhere);
            // Exclusive or turns the bit the wrong way in both directions: set on an object the
            // page owns, cleared on one it does not.
            if (c.flagSetAfterwards)
                object->FOptionBits ^= ksOptionNotOwned;
            if (c.removeByTake) {
                // Taking transfers ownership only if the page had it. For an object held elsewhere
                // the result is null, since a second owner would delete it twice.
                taken = page.TakeObject(*object);
                EXPECT_EQ(taken.get(), c.ownedByPage ? object : nullptr);
            } else {
                page.Clear();
            }
            // Up to here only clearing an owned object destroys it; a taken one is in the local
            // pointer and a foreign one still with its holder.
            EXPECT_EQ(destroyed, c.ownedByPage && !c.removeByTake ? 1 : 0);
        }
        taken.reset();
        elsewhere.reset();
        // One is right for all rows: 0 would mean a leak and 2 a double release. For an owned
        // object that was cleared, both resets act on null pointers and add nothing.
        EXPECT_EQ(destroyed, 1);
    }
}

} // namespace
