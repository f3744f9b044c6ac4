#include "model/views/TksBandView.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksPreviewSearchForm.h"
#include "tests/CaseName.h"
#include "tests/preview/PreviewFixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gmock/gmock.h>

namespace {

using vexlin::test::PrintTo;

// One step of a search sequence and where its hit must be: page (1-based) and view index on it,
// or page 0 for "Search text not found.".
struct SearchStep
{
    enum Kind { Find, FindFromCurrent, Again, GoToPage } kind;

    const char *text = "";
    bool caseSensitive = false;
    bool wholeWords = false;
    int page = 0;
    int view = -1;
};

struct SearchCase
{
    const char *name;
    std::vector<SearchStep> steps;
};

using S = SearchStep;

const SearchCase kSearchCases[] = {
    // A hit in the first view goes on with the second view of the same page; the search does not
    // wrap around after the last hit.
    {"IgnoringCaseFindsEverySpelling",
     {{S::Find, "alpha", false, false, 1, 0},
      {S::Again, "", false, false, 2, 1},
      {S::Again, "", false, false, 2, 2},
      {S::Again, "", false, false, 3, 0},
      {S::Again, "", false, false, 0},
      {S::Again, "", false, false, 0}}},
    {"CaseSensitiveFindsOnlyTheExactSpelling",
     {{S::Find, "alpha", true, false, 2, 2}, {S::Again, "", true, false, 0}}},
    {"WholeWordsSkipsLongerWords",
     {{S::Find, "alpha", false, true, 1, 0},
      {S::Again, "", false, true, 2, 2},
      {S::Again, "", false, true, 3, 0},
      {S::Again, "", false, true, 0}}},
    // The band view carries "beta" too, but only memo views are searched.
    {"BandsAreNeverSearched",
     {{S::Find, "beta", false, false, 1, 0}, {S::Again, "", false, false, 0}}},
    {"FromTheCurrentPage",
     {{S::GoToPage, "", false, false, 3}, {S::FindFromCurrent, "ALPHA", false, false, 3, 0}}},
    // Moving to another page before F3 restarts at the first view of that page.
    {"MovingBeforeF3RestartsOnTheNewPage",
     {{S::Find, "alpha", false, false, 1, 0},
      {S::GoToPage, "", false, false, 3},
      {S::Again, "", false, false, 3, 0},
      {S::GoToPage, "", false, false, 2},
      {S::Again, "", false, false, 2, 1}}},
    // A search from the first page looks at the very first view again.
    {"FromTheFirstPageStartsOver",
     {{S::Find, "alpha", false, false, 1, 0},
      {S::Again, "", false, false, 2, 1},
      {S::Find, "alpha", false, false, 1, 0}}},
    // An underscore joins the words around it, as in names.
    {"WholeWordsDoNotBreakAtAnUnderscore",
     {{S::Find, "total", false, true, 0},
      {S::Find, "sub_total", false, true, 3, 1},
      {S::Find, "total", false, false, 3, 1}}},
    {"NoMatch", {{S::Find, "zebra", false, false, 0}}},
    {"NonAsciiCaseFolds", {{S::Find, "über", false, false, 3, 1}}},
};

class TksPreviewSearchTest : public PreviewFixture, public testing::WithParamInterface<SearchCase>
{
protected:
    void SetUp() override
    {
        AddPage({{"A1", 20, 20, 200, 20, {"Alpha Beta"}}, {"A2", 20, 60, 200, 20, {"nothing"}}});
        AddPage({{"B0", 20, 20, 200, 20, {"x"}},
                 {"B1", 20, 60, 200, 20, {"ALPHABET", "soup"}},
                 {"B2", 20, 100, 200, 20, {"some", "alpha"}}});
        AddPage(
            {{"C0", 20, 20, 200, 20, {"Alpha"}}, {"C1", 20, 60, 200, 20, {"Über", "sub_total"}}});
        // Page 2's first view becomes a band that carries the word "beta".
        TksEMFPages &pages = FReport.EMFPages();
        pages.LoadPageObjects(1);
        TksPage &second = *pages.Entries(1).Page;
        second.TakeObject(second.Object(0));
        std::unique_ptr<TksObject> b1 = second.TakeObject(second.Object(0));
        std::unique_ptr<TksObject> b2 = second.TakeObject(second.Object(0));
        auto &band = second.AddNew<TksBandView>();
        band.Memo = {"beta"};
        band.Memo1 = band.Memo;
        second.AddObject(std::move(b1));
        second.AddObject(std::move(b2));
        pages.StorePageObjects(1);
        pages.Entries(1).Page.reset();
    }

    // (page, view) of every marked view of every live page.
    static std::vector<std::pair<int, int>> Marks(TksPreviewForm &form)
    {
        std::vector<std::pair<int, int>> marks;
        TksEMFPages &pages = *form.PreparedPages();
        for (int i = 0; i < pages.Count(); ++i) {
            const TksPage *page = pages.Entries(i).Page.get();
            for (int j = 0; page && j < page->ObjectCount(); ++j) {
                if (const auto *view = dynamic_cast<const TksView *>(&page->Object(j));
                    view && (view->FSearchHit || !view->FSearchMatch.empty()))
                    marks.emplace_back(i + 1, j);
            }
        }
        return marks;
    }
};

TEST_P(TksPreviewSearchTest, FindsAndMarksTheHits)
{
    auto form = Open(QSize(700, 500));
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const SearchStep &step = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        FServices.clear();
        // Past the last match the search offers to go round from the first page: these
        // sequences decline, so a step without a page finds nothing.
        if (step.page == 0)
            FServices.pushButton(vexlin::MessageButton::No);
        switch (step.kind) {
        case S::Find:
        case S::FindFromCurrent:
            form->StartSearch(step.text, step.caseSensitive, step.wholeWords,
                              step.kind == S::Find ? 0 : 1);
            break;
        case S::Again:
            EXPECT_TRUE(form->FormKeyDown(Qt::Key_F3, Qt::NoModifier));
            break;
        case S::GoToPage:
            form->MakePageCurrent(step.page);
            continue;
        }
        if (step.page == 0) {
            ASSERT_EQ(FServices.calls().size(), 1u);
            EXPECT_THAT(FServices.calls()[0].text,
                        testing::AnyOf(testing::StrEq("Search text not found."),
                                       testing::StrEq("Search text not found after this point. "
                                                      "Continue from the first page?")));
            EXPECT_TRUE(Marks(*form).empty());
            continue;
        }
        EXPECT_TRUE(FServices.calls().empty());
        EXPECT_EQ(form->CurrentPage(), step.page);
        EXPECT_EQ(form->LbPanel->text().toStdString(), "Page " + std::to_string(step.page) + "/3");
        EXPECT_EQ(Marks(*form), (std::vector<std::pair<int, int>> {{step.page, step.view}}));
        // The page of the hit is scrolled to (as far as the bar goes).
        const int top = form->PreparedPages()->Entries(step.page - 1).ScreenRect.Top - 10;
        EXPECT_EQ(form->VScrollBar->value(), std::min(top, form->VScrollBar->maximum()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, TksPreviewSearchTest, testing::ValuesIn(kSearchCases),
                         [](const auto &info) { return std::string(info.param.name); });

// After the last match, F3 offers to go on from the first page; yes finds the first match again.
TEST_F(TksPreviewSearchTest, AfterTheLastMatchTheSearchMayGoRoundFromTheFirstPage)
{
    auto form = Open(QSize(700, 500));
    form->StartSearch("alpha", false, false, 0);
    const int firstPage = form->CurrentPage();
    ASSERT_GT(firstPage, 0);
    // Every further match, then one F3 too many, answered with yes.
    for (int i = 0; i < 10; ++i) {
        FServices.clear();
        FServices.pushButton(vexlin::MessageButton::Yes);
        form->FormKeyDown(Qt::Key_F3, Qt::NoModifier);
        if (!FServices.calls().empty())
            break;
    }
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_EQ(FServices.calls()[0].text,
              "Search text not found after this point. Continue from the first page?");
    EXPECT_EQ(FServices.calls()[0].icon, vexlin::MessageIcon::Question);
    EXPECT_EQ(form->CurrentPage(), firstPage);
    EXPECT_FALSE(Marks(*form).empty());
}

using TksPreviewFindDialogTest = PreviewFixture;

TEST_F(TksPreviewFindDialogTest, TheDialogStartsTheSearchItAsksFor)
{
    AddPage({{"M0", 20, 20, 200, 20, {"first"}}});
    AddPage({{"M1", 20, 20, 200, 20, {"Needle"}}});
    auto form = Open();
    form->StartSearch("old", true, false, 1);
    FServices.clear(); // "Search text not found."
    QString shownText;
    bool caseShown = false;
    bool currentShown = false;
    FServices.onDialog = [&](QDialog &shown) {
        auto *dialog = qobject_cast<TksPreviewSearchForm *>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        shownText = dialog->Edit1->text();
        caseShown = dialog->CaseSensitiveItem->isChecked();
        currentShown = dialog->CurrentPageItem->isChecked();
        dialog->Edit1->setText("needle");
        dialog->CaseSensitiveItem->setChecked(false);
        dialog->FirstPageItem->setChecked(true);
        return int(QDialog::Accepted);
    };
    form->FindBtnClick();
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_EQ(FServices.calls()[0].title, "Find text");
    EXPECT_EQ(shownText, "old");
    EXPECT_TRUE(caseShown);
    EXPECT_TRUE(currentShown);
    EXPECT_EQ(form->CurrentPage(), 2);
    // Ignoring case, the text is kept upper-cased.
    EXPECT_EQ(form->FFindText, "NEEDLE");
    EXPECT_EQ(form->FFindOrigin, 0);
}

TEST_F(TksPreviewFindDialogTest, CancellingTheDialogSearchesNothing)
{
    AddPage({{"M0", 20, 20, 200, 20, {"first"}}});
    auto form = Open();
    form->FindBtnClick(); // the headless dialog answers Cancel
    EXPECT_TRUE(form->FFindText.empty());
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_EQ(FServices.calls()[0].title, "Find text");
}

TEST_F(TksPreviewFindDialogTest, SearchingFreesThePagesItReadForNothing)
{
    // A search through a long report must not keep every page's views in memory.
    for (int i = 0; i < 5; ++i)
        AddPage({{"M", 20, 20, 200, 20, {"page"}}});
    AddPage({{"M", 20, 20, 200, 20, {"needle"}}});
    auto form = Open();
    form->StartSearch("needle", false, false, 0);
    EXPECT_EQ(form->CurrentPage(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form->PreparedPages()->Entries(i).Page, nullptr) << "page " << i + 1;
    EXPECT_NE(form->PreparedPages()->Entries(5).Page, nullptr);
}

} // namespace

namespace {

using vexlin::test::PrintTo;

TEST_F(TksPreviewFindDialogTest, AMatchFarDownThePageIsScrolledIntoView)
{
    AddPage({{"Top", 20, 20, 200, 20, {"top"}}});
    AddPage({{"Top", 20, 20, 200, 20, {"top"}}, {"Deep", 500, 1000, 200, 20, {"deep down"}}});
    auto form = Open(QSize(500, 400));
    form->N3Click(200);
    form->StartSearch("deep", false, false, 0);
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_EQ(form->LbPanel->text().toStdString(), "Page 2/2");
    // The view lies at (1000, 2000) on the sheet at 200 %: both bars moved to show it.
    const TRect &sheet = form->PreparedPages()->Entries(1).ScreenRect;
    const int viewTop = sheet.Top + 2000;
    const int viewLeft = sheet.Left + 1000;
    const int shownHeight = form->ScrollBox1->height();
    EXPECT_LE(form->VScrollBar->value(), viewTop);
    EXPECT_GE(form->VScrollBar->value() + shownHeight, viewTop + 40);
    EXPECT_LE(form->HScrollBar->value(), viewLeft);
    EXPECT_GE(form->HScrollBar->value() + form->ScrollBox1->width(), viewLeft + 200);
}

} // namespace
