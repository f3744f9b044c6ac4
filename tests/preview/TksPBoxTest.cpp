/*
 * Drives the preview's page surface with clicks, hovering and wheel turns and checks how the form
 * answers. Tests turn report pixels into surface points through the form's scale and scroll
 * offsets, then mostly call the surface's methods directly; one test sends real wheel events
 * instead. Page rectangles depend on the zoom, so points are worked out after the zoom is set.
 * OnObjectClick is set on the report before the form opens.
 */
#include "preview/TksPBox.h"

#include "model/TksDesigner.h"
#include "model/views/TksMemoView.h"
#include "preview/TksPreviewForm.h"
#include "script/TksVariables.h"
#include "tests/CaseName.h"
#include "tests/preview/PreviewFixture.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <gmock/gmock.h>

namespace {

using vexlin::test::PrintTo;

class TksPBoxTest : public PreviewFixture
{
protected:
    // The surface point over (x, y) report pixels of page n (1-based).
    static QPoint PointOn(const TksPreviewForm &form, int n, int x, int y)
    {
        // ScreenRect does not include the scroll offsets, so they are added here. At 50 percent, x
        // = 30 lies 15 surface pixels right of the page's left edge; int() drops any fraction.
        const TRect &rect = form.PreparedPages()->Entries(n - 1).ScreenRect;
        return QPoint(rect.Left + int(x * form.Scale()) + form.ScrollOffsetX(),
                      rect.Top + int(y * form.Scale()) + form.ScrollOffsetY());
    }

    // Seven pages; page 1 holds a memo at (20, 20) whose link is `link`.
    std::unique_ptr<TksPreviewForm> SevenPagesWithLink(const std::string &link)
    {
        // The linked page plus the six added next make seven, so "@7" names the last page and "@8"
        // none.
        AddPage({{"Link", 20, 20, 200, 40, {"Go"}, link}});
        AddPages(6);
        auto form = Open();
        form->N3Click(50);
        return form;
    }

    // Names of the views passed to OnObjectClick, in the order of the clicks.
    std::vector<std::string> FClicked;
};

// A link on page 1, whether the report has a click handler, and the page expected to be current
// after the click.
struct LinkCase
{
    const char *name;
    const char *link;
    bool handler;
    int page; // current afterwards
};

const LinkCase kLinkCases[] = {
    {"LinkToTheLastPage", "@7", true, 7},
    {"TextBeforeTheAtSign", "chapter@3", true, 3},
    {"PageThatIsNotThere", "@8", true, 1},
    {"NotANumber", "@x", true, 1},
    {"NoLink", "https://example.org", true, 1},
    // Without an OnObjectClick handler a link does nothing: the click makes the page current.
    {"WithoutHandler", "@7", false, 1},
};

class TksPBoxLinkTest : public TksPBoxTest, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(TksPBoxLinkTest, APageLinkMovesToItsPage)
{
    const LinkCase &c = GetParam();
    if (c.handler)
        FReport.OnObjectClick = [this](TksView *view) { FClicked.push_back(view->Name()); };
    auto form = SevenPagesWithLink(c.link);
    // The memo covers 20 to 220 across and 20 to 60 down, so (30, 30) hits it.
    form->PaintBox()->LeftClickAt(PointOn(*form, 1, 30, 30));
    EXPECT_EQ(form->CurrentPage(), c.page);
    EXPECT_EQ(form->LbPanel->text().toStdString(), "Page " + std::to_string(c.page) + "/7");
    // The handler is called once even for links that lead nowhere, such as "@8" or "@x"; only the
    // move depends on the link.
    EXPECT_EQ(FClicked.size(), c.handler ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Links, TksPBoxLinkTest, testing::ValuesIn(kLinkCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksPBoxTest, AClickOnAPageWithoutAViewMakesItCurrent)
{
    FReport.OnObjectClick = [this](TksView *view) { FClicked.push_back(view->Name()); };
    auto form = SevenPagesWithLink("@7");
    // The memo on page 4 ends at (320, 40), so this point is on the page but on no view.
    form->PaintBox()->LeftClickAt(PointOn(*form, 4, 600, 900));
    EXPECT_EQ(form->CurrentPage(), 4);
    EXPECT_TRUE(FClicked.empty());
    // Outside every page nothing changes.
    form->PaintBox()->LeftClickAt(QPoint(2, 2));
    EXPECT_EQ(form->CurrentPage(), 4);
    EXPECT_FALSE(form->PaintBox()->PageAt(QPoint(2, 2)).has_value());
}

TEST_F(TksPBoxTest, PointsMapToReportPixelsOfTheirPage)
{
    AddPages(2);
    auto form = Open();
    form->N3Click(50);
    const TRect &second = form->PreparedPages()->Entries(1).ScreenRect;
    // The scroll offsets are added because PageAt takes surface points. The distances 51 and 25
    // are in screen pixels and double at half size.
    const QPoint surface(second.Left + form->ScrollOffsetX() + 51,
                         second.Top + form->ScrollOffsetY() + 25);
    const std::optional<TksPageHit> hit = form->PaintBox()->PageAt(surface);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Index, 1);
    // 51 / 0.5 and 25 / 0.5.
    EXPECT_EQ(hit->PagePoint, QPoint(102, 50));
    // The right and bottom edges belong to no page.
    const QPoint corner(second.Right + form->ScrollOffsetX(), second.Top + form->ScrollOffsetY());
    EXPECT_FALSE(form->PaintBox()->PageAt(corner).has_value());
}

TEST_F(TksPBoxTest, HoveringSetsTheCursorAndRunsEnterAndLeaveScriptsOnce)
{
    ksCurrentReport = &FReport;
    // The values follow the fields of TksMemoSpec: geometry, lines, an empty link, the cursor,
    // then the enter and leave scripts. The cursor value -21 is expected to show as a pointing
    // hand.
    AddPage({{"Hot",
              20,
              20,
              200,
              40,
              {"Hot"},
              "",
              -21,
              {"begin", "PreviewEntered := 1;", "end"},
              {"begin", "PreviewLeft := PreviewLeft + 1;", "end"}}});
    auto form = Open();
    TksPBox &surface = *form->PaintBox();
    // This point and (40, 35) further on are both inside the memo, so the second move must not
    // count as entering again.
    surface.MoveTo(PointOn(*form, 1, 30, 30));
    EXPECT_EQ(surface.cursor().shape(), Qt::PointingHandCursor);
    ASSERT_NE(surface.HoverView(), nullptr);
    EXPECT_EQ(surface.HoverView()->Name(), "Hot");
    EXPECT_EQ(ksScriptVariables->Value("PreviewEntered").ToInt64(), 1);
    surface.MoveTo(PointOn(*form, 1, 40, 35)); // still on the memo: nothing new runs
    surface.MoveTo(PointOn(*form, 1, 400, 500));
    EXPECT_EQ(surface.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(surface.HoverView(), nullptr);
    surface.MoveTo(PointOn(*form, 1, 420, 520));
    surface.MoveTo(QPoint(1, 1)); // the gray: cursor and hover view stay
    // The leave script counts its runs, so 1 shows that the later moves outside the memo did not
    // run it again.
    EXPECT_EQ(ksScriptVariables->Value("PreviewLeft").ToInt64(), 1);
    // Script variables outlive the form, so they are deleted to keep them from reaching other
    // tests.
    for (const char *name : {"PreviewEntered", "PreviewLeft"})
        ksScriptVariables->Delete(ksScriptVariables->IndexOf(name));
}

TEST_F(TksPBoxTest, TheWheelScrollsAndWithCtrlZooms)
{
    AddPages(3);
    auto form = Open();
    TksPBox &surface = *form->PaintBox();
    // A notch scrolls 200 pixels, or 10 with Shift, and a negative count goes down: 0, 200, 210,
    // then back up to 10.
    surface.Wheel(-1, Qt::NoModifier);
    EXPECT_EQ(form->VScrollBar->value(), 200);
    surface.Wheel(-1, Qt::ShiftModifier);
    EXPECT_EQ(form->VScrollBar->value(), 210);
    surface.Wheel(1, Qt::NoModifier);
    EXPECT_EQ(form->VScrollBar->value(), 10);
    // With Ctrl a notch changes the zoom by 10 percent. The fixture starts at 100, so one up and
    // two down give 110, 100 and 90.
    surface.Wheel(1, Qt::ControlModifier);
    EXPECT_EQ(form->ZoomBtn->text().toStdString(), "110%");
    surface.Wheel(-1, Qt::ControlModifier);
    surface.Wheel(-1, Qt::ControlModifier);
    EXPECT_EQ(form->ZoomBtn->text().toStdString(), "90%");
}

// A fine-grained wheel or a touchpad sends parts of a notch; a fast turn several notches in one.
TEST_F(TksPBoxTest, WheelTurnsAddUpToNotches)
{
    AddPages(3);
    auto form = Open();
    TksPBox &surface = *form->PaintBox();
    // Qt gives wheel turns in eighths of a degree, 120 for a usual notch. The result is the scroll
    // position after the event.
    const auto turn = [&](int eighths) {
        const QPointF at(50, 50);
        QWheelEvent event(at, surface.mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&surface, &event);
        return form->VScrollBar->value();
    };
    // Parts are kept between events: three turns of -40 make one notch, so only the third scrolls.
    EXPECT_EQ(turn(-40), 0);
    EXPECT_EQ(turn(-40), 0);
    EXPECT_EQ(turn(-40), 200);
    // Two notches in one event scroll 400 pixels, from 200 to 600, and one notch back gives 400.
    EXPECT_EQ(turn(-240), 600);
    EXPECT_EQ(turn(120), 400);
}

// The least a designer needs to be registered; its editor opens nothing and reports false.
class FakeDesigner : public TksDesigner
{
public:
    std::unique_ptr<TksDesigner> CreateSameKind() const override
    {
        return std::make_unique<FakeDesigner>();
    }

    bool ShowModalEditor() override { return false; }
};

TEST_F(TksPBoxTest, TheRightButtonOffersPageEditingOnlyWithADesigner)
{
    AddPages(2);
    auto form = Open();
    form->PaintBox()->RightClickAt(QPoint(50, 50), form->PaintBox()->mapToGlobal(QPoint(50, 50)));
    EXPECT_TRUE(form->ProcMenu->isVisible());
    EXPECT_FALSE(form->N5->isVisible());
    form->ProcMenu->hide();
    FakeDesigner designer;
    // This pointer is process-wide, and the fixture's destructor puts the former one back. The
    // same open form must offer the page entries on the next right click, so the designer is
    // looked up per click.
    ksDesigner = &designer;
    form->PaintBox()->RightClickAt(QPoint(50, 50), form->PaintBox()->mapToGlobal(QPoint(50, 50)));
    EXPECT_TRUE(form->N5->isVisible());
    EXPECT_TRUE(form->N7->isVisible());
    form->ProcMenu->hide();
    // A panel's own menu takes the place of the zoom menu.
    QMenu own;
    form->PaintBox()->FPopupMenuOwner = &own;
    // The menu is hidden before each new click, so a visible one can only come from the click just
    // made.
    form->PaintBox()->RightClickAt(QPoint(50, 50), form->PaintBox()->mapToGlobal(QPoint(50, 50)));
    EXPECT_TRUE(own.isVisible());
    own.hide();
}

} // namespace
