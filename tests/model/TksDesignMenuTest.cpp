// The design-time context menus of the view kinds: their entries and what choosing one does.
#include "model/views/TksDesignMenu.h"

#include "model/TksDesigner.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "tests/model/ModelFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps the entries; each reads "Text" with "[x]" when checked, "[ ]" when only checkable, and
// " (disabled)"; a separator reads "-".
class RecordingMenu : public TksDesignMenu
{
public:
    void AddSeparator() override { Entries.push_back("-"); }

    void AddItem(TksDesignMenuItem item) override
    {
        std::string text = item.Text;
        if (item.Checkable)
            text += item.Checked ? " [x]" : " [ ]";
        if (!item.Enabled)
            text += " (disabled)";
        Entries.push_back(text);
        Items.push_back(std::move(item));
    }

    void Choose(const std::string &text)
    {
        for (TksDesignMenuItem &item : Items)
            if (item.Text == text) {
                item.Action();
                return;
            }
        FAIL() << "no entry " << text;
    }

    std::vector<std::string> Entries;
    std::vector<TksDesignMenuItem> Items;
};

// Answers the font dialog with a font of size 14 and counts the format editor's runs.
class DialogDesigner : public TksDesigner
{
public:
    std::unique_ptr<TksDesigner> CreateSameKind() const override
    {
        return std::make_unique<DialogDesigner>();
    }

    bool ShowModalEditor() override { return false; }

    std::optional<TksFont> ChooseFont(const TksFont &initial) override
    {
        TksFont chosen = initial;
        chosen.Size = 14;
        return chosen;
    }

    bool EditDisplayFormats(const std::vector<TksView *> &views) override
    {
        FormatViews = views.size();
        return true;
    }

    std::size_t FormatViews = 0;
};

class TksDesignMenuTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        FPage = Report().Pages().Add("TksPageReport");
    }

    void TearDown() override
    {
        ksDesigner = FSavedDesigner;
        ModelFixture::TearDown();
    }

    std::vector<std::string> MenuOf(TksView &view)
    {
        RecordingMenu menu;
        view.FillDesignMenu(menu);
        return menu.Entries;
    }

    TksBandView &Band(TksBandType type)
    {
        auto &band = FPage->AddNew<TksBandView>();
        band.BandType = type;
        return band;
    }

    TksPage *FPage = nullptr;
    TksDesigner *FSavedDesigner = ksDesigner;
};

using Entries = std::vector<std::string>;

TEST_F(TksDesignMenuTest, EachViewKindOffersItsEntries)
{
    struct Case
    {
        const char *name;
        std::function<TksView &()> make;
        Entries entries;
    };

    const Case cases[] = {
        // A new memo stretches and wraps, so word break is offered.
        {"Memo",
         [&]() -> TksView & { return FPage->AddNew<TksMemoView>(); },
         {"Variable format ...", "Font ...", "-", "Stretched [x]", "Word wrap [x]",
          "Word break [ ]", "Auto size [ ]", "Hide zero values [ ]"}},
        {"MemoWithoutWordWrap",
         [&]() -> TksView & {
             auto &memo = FPage->AddNew<TksMemoView>();
             memo.SetFlag(ksFlagWordWrap, false);
             return memo;
         },
         {"Variable format ...", "Font ...", "-", "Stretched [x]", "Word wrap [ ]",
          "Word break [ ] (disabled)", "Auto size [ ]", "Hide zero values [ ]"}},
        // A new picture is stretched with its aspect kept.
        {"Picture",
         [&]() -> TksView & { return FPage->AddNew<TksPictureView>(); },
         {"-", "Stretched [x]", "Center picture [ ]", "Keep aspect ratio [x]"}},
        {"PictureNotStretched",
         [&]() -> TksView & {
             auto &picture = FPage->AddNew<TksPictureView>();
             picture.SetStretched(false);
             return picture;
         },
         {"-", "Stretched [ ]", "Center picture [ ]", "Keep aspect ratio [ ] (disabled)"}},
        {"Line",
         [&]() -> TksView & { return FPage->AddNew<TksLineView>(); },
         {"-", "Stretched [ ]"}},
        {"SubReport",
         [&]() -> TksView & { return FPage->AddNew<TksSubReportView>(); },
         {"-", "Stretched [x]"}},
        // A new band prints on the first and the last page and does not stretch.
        {"MasterData",
         [&]() -> TksView & { return Band(btMasterData); },
         {"-", "Stretched [ ]", "Force new page [ ]", "Print if detail empty [ ]", "Breaked [ ]",
          "Print child if not visible [ ]", "Keep with child bands [ ]"}},
        {"PageFooter",
         [&]() -> TksView & { return Band(btPageFooter); },
         {"On first page [x]", "On last page [x]"}},
        {"PageHeader",
         [&]() -> TksView & { return Band(btPageHeader); },
         {"-", "Stretched [ ]", "On first page [x]", "Print child if not visible [ ]"}},
        {"GroupHeader",
         [&]() -> TksView & { return Band(btGroupHeader); },
         {"-", "Stretched [ ]", "Force new page [ ]", "Breaked [ ]", "Show on all pages [ ]",
          "Print child if not visible [ ]", "Keep group together [ ]", "Keep with next [ ]",
          "Keep with child bands [ ]"}},
        {"Overlay",
         [&]() -> TksView & { return Band(btOverlay); },
         {"Print child if not visible [ ]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuOf(c.make()), c.entries);
    }
}

TEST_F(TksDesignMenuTest, AFlagEntryGivesEverySelectedMemoTheStateThisOneLacks)
{
    auto &clicked = FPage->AddNew<TksMemoView>(); // word wrap on
    auto &selected = FPage->AddNew<TksMemoView>();
    selected.SetFlag(ksFlagWordWrap, false);
    selected.FSelected = true;
    auto &unselected = FPage->AddNew<TksMemoView>();

    RecordingMenu menu;
    clicked.FillDesignMenu(menu);
    menu.Choose("Word wrap");

    EXPECT_FALSE(clicked.HasFlag(ksFlagWordWrap));
    EXPECT_FALSE(selected.HasFlag(ksFlagWordWrap));
    EXPECT_TRUE(unselected.HasFlag(ksFlagWordWrap));
}

TEST_F(TksDesignMenuTest, BandPlacementOptionsStayWithTheClickedBand)
{
    TksBandView &clicked = Band(btGroupHeader);
    TksBandView &other = Band(btGroupHeader);
    other.FSelected = true;

    RecordingMenu menu;
    clicked.FillDesignMenu(menu);
    menu.Choose("Force new page");
    menu.Choose("Show on all pages");

    EXPECT_NE(clicked.Flags & ksBandForceNewPage, 0);
    EXPECT_NE(other.Flags & ksBandForceNewPage, 0);
    EXPECT_NE(clicked.Flags & ksBandShowOnAllPages, 0);
    EXPECT_EQ(other.Flags & ksBandShowOnAllPages, 0);
}

TEST_F(TksDesignMenuTest, TheDialogEntriesNeedADesignerAndReachEverySelectedMemo)
{
    auto &clicked = FPage->AddNew<TksMemoView>();
    auto &selected = FPage->AddNew<TksMemoView>();
    selected.FSelected = true;
    selected.Font.Name = "Courier New";

    RecordingMenu menu;
    clicked.FillDesignMenu(menu);
    menu.Choose("Font ...");
    EXPECT_EQ(clicked.Font.Size, 10) << "nothing opens without a designer";

    DialogDesigner designer;
    ksDesigner = &designer;
    menu.Choose("Font ...");
    menu.Choose("Variable format ...");

    // Only what the dialog changed reaches the other memo: its own font name stays.
    EXPECT_EQ(clicked.Font.Size, 14);
    EXPECT_EQ(selected.Font.Size, 14);
    EXPECT_EQ(selected.Font.Name, "Courier New");
    EXPECT_EQ(designer.FormatViews, 2u);
}

} // namespace
