/*
 * Runs the same checks on a page store that packs finished pages in memory and on one that moves
 * them to a spill file. A page is written plain while it is the last one and gets sealed when
 * AddPage begins the next, so the tests add at least two pages to reach the sealed form. The
 * helpers Texts and Drawn read a page back through export and through drawing.
 */
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/CaseName.h"
#include "tests/output/PreparedPagesFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using vexlin::test::PrintTo;

struct StoreCase
{
    const char *name;
    // Budget for sealed pages handed to the store; 1 << 30 is one gibibyte, far more than these
    // pages need.
    std::int64_t pageMemoryBytes;
    bool spilled; // sealed pages lie in the spill file rather than in memory
};

const StoreCase kStoreCases[] = {
    {"PackedInMemory", std::int64_t(1) << 30, false},
    // No room at all: every sealed page goes to the file.
    {"Spilled", 0, true},
};

// The store under each of its forms: pages packed once the next one begins, or spilled past the
// budget, read back the same by every reader.
class TksEMFPagesPackedTest : public PreparedPagesFixture,
                              public testing::WithParamInterface<StoreCase>
{
protected:
    TksEMFPagesPackedTest() { FTemplate.CreateWithPaper(9, 0, 0, poPortrait); }

    // Appends a page holding memos with the given texts, written as stored pages are.
    void AddPage(TksEMFPages &pages, const std::vector<std::string> &texts)
    {
        auto page = std::make_unique<TksPageReport>();
        page->CreateWithPaper(9, 0, 0, poPortrait);
        // Steps by 24 for memos 20 high, so they do not overlap, and also makes the names unique:
        // Memo40, Memo64.
        int top = 40;
        for (const std::string &text : texts) {
            TksMemoView &memo = page->AddNew<TksMemoView>();
            memo.SetName("Memo" + std::to_string(top));
            memo.FPixelLeft = 40;
            memo.FPixelTop = top;
            memo.FPixelWidth = 300;
            memo.FPixelHeight = 20;
            memo.Font.Name = "Liberation Sans";
            memo.Memo = {text};
            memo.Memo1 = memo.Memo;
            top += 24;
        }
        // Add seals the page before it; StorePageObjects then writes the live views into the new
        // last entry. Dropping the live page forces later readers to go through the stream.
        TksPreparedPage &entry = pages.Add(FTemplate);
        entry.Page = std::move(page);
        pages.StorePageObjects(pages.Count() - 1);
        entry.Page.reset();
    }

    static std::vector<std::string> Texts(TksEMFPages &pages, int index)
    {
        std::vector<std::string> texts;
        pages.ExportPage(index, [&texts](TksView &view) {
            texts.push_back(view.Memo1.empty() ? std::string() : view.Memo1.front());
        });
        return texts;
    }

    static std::vector<std::string> Drawn(TksEMFPages &pages, int index)
    {
        TksRecordingCanvas canvas;
        // A hidden page draws nothing, so it is shown first.
        pages.Entries(index).Visible = true;
        pages.Draw(index, canvas, {0, 0, 800, 1100});
        std::vector<std::string> texts;
        for (const TksRecordingCanvas::Call &call : canvas.Calls()) {
            if (!call.text.empty())
                texts.push_back(call.text);
        }
        return texts;
    }

    TksPageReport FTemplate;
    // The parameter is already set here, because GoogleTest assigns it before it constructs the
    // fixture.
    TksEMFPages FPages {nullptr, GetParam().pageMemoryBytes};
};

TEST_P(TksEMFPagesPackedTest, APageIsPackedOnceTheNextBegins)
{
    AddPage(FPages, {"first"});
    const QByteArray plain = FPages.Entries(0).Stream.Bytes();
    EXPECT_FALSE(FPages.Entries(0).Stream.IsSealed()) << "the page being filled stays plain";
    AddPage(FPages, {"second"});
    EXPECT_TRUE(FPages.Entries(0).Stream.IsSealed());
    EXPECT_FALSE(FPages.Entries(1).Stream.IsSealed());
    EXPECT_EQ(FPages.Entries(0).Stream.Bytes(), plain);
    if (GetParam().spilled)
        EXPECT_EQ(FPages.Entries(0).Stream.MemoryBytes(), 0);
    else
        EXPECT_GT(FPages.Entries(0).Stream.MemoryBytes(), 0);
}

TEST_P(TksEMFPagesPackedTest, EveryReaderReadsTheSealedPages)
{
    for (int i = 1; i <= 3; ++i)
        AddPage(FPages, {"Row " + std::to_string(i), "Total " + std::to_string(10 * i)});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string row = "Row " + std::to_string(i + 1);
        const std::string total = "Total " + std::to_string(10 * (i + 1));
        EXPECT_THAT(Texts(FPages, i), ElementsAre(row, total));
        EXPECT_THAT(Drawn(FPages, i), ElementsAre(row, total));
        ASSERT_TRUE(FPages.LoadPageObjects(i));
        EXPECT_EQ(FPages.Entries(i).Page->ObjectCount(), 2);
    }

    // Saved and loaded into a store of the other form, the file is the same.
    vexlin::MemoryStream saved;
    FPages.SaveToStream(saved);
    // Back to the start, since the load reads from the current position.
    saved.seek(0);
    // Swaps the budgets: a spilled store is read back into memory and the other way round.
    TksEMFPages loaded(nullptr, GetParam().spilled ? std::int64_t(1) << 30 : 0);
    loaded.LoadFromStream(saved);
    EXPECT_TRUE(loaded.Entries(2).Stream.IsSealed()) << "a loaded page is complete";
    vexlin::MemoryStream savedAgain;
    loaded.SaveToStream(savedAgain);
    EXPECT_EQ(savedAgain.data(), saved.data());
    EXPECT_THAT(Texts(loaded, 1), ElementsAre("Row 2", "Total 20"));
}

TEST_P(TksEMFPagesPackedTest, APageWrittenAgainAfterTheNextBeganKeepsAllItsViews)
{
    AddPage(FPages, {"first"});
    const QByteArray firstPage = FPages.Entries(0).Stream.Bytes();
    AddPage(FPages, {"second"});
    // A band printed onto the page before appends its views there.
    const QByteArray appended = FPages.Entries(1).Stream.Bytes().mid(1);
    // The version byte stands once at the front of a page, so it is cut from the appended bytes
    // with mid(1). Writable() has to unseal the page with its old content intact, and the new
    // bytes go after it.
    FPages.Entries(0).Stream.Writable().writeBytes(appended);
    EXPECT_FALSE(FPages.Entries(0).Stream.IsSealed());
    EXPECT_EQ(FPages.Entries(0).Stream.Bytes(), firstPage + appended);
    EXPECT_THAT(Texts(FPages, 0), ElementsAre("first", "second"));
}

TEST_P(TksEMFPagesPackedTest, SwappedPagesStayReadableAfterTheirFirstStoreIsGone)
{
    TksEMFPages kept;
    {
        // Destroyed at the end of the block, while in the spilled case a page's bytes lie in the
        // file this store made; the swapped pages must keep them readable.
        TksEMFPages made(nullptr, GetParam().pageMemoryBytes);
        AddPage(made, {"one"});
        AddPage(made, {"two"});
        kept.SwapPages(made);
    }
    EXPECT_THAT(Texts(kept, 0), ElementsAre("one"));
    // Adding here makes kept seal "two", which was the last page of the store it came from.
    AddPage(kept, {"three"});
    EXPECT_THAT(Texts(kept, 1), ElementsAre("two"));
}

TEST_P(TksEMFPagesPackedTest, StoringAnEditedPageSealsItAgain)
{
    AddPage(FPages, {"before"});
    AddPage(FPages, {"next"});
    ASSERT_TRUE(FPages.LoadPageObjects(0));
    // Changes Memo alone: storing writes Memo as the printed text, and Texts reads it back from
    // Memo1.
    dynamic_cast<TksView &>(FPages.Entries(0).Page->Object(0)).Memo = {"after"};
    FPages.StorePageObjects(0);
    // Page 0 is not the last one, so it does not stay plain after the rewrite.
    EXPECT_TRUE(FPages.Entries(0).Stream.IsSealed());
    EXPECT_THAT(Texts(FPages, 0), ElementsAre("after"));
}

INSTANTIATE_TEST_SUITE_P(Forms, TksEMFPagesPackedTest, testing::ValuesIn(kStoreCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
