/*
 * Drives a real preview window through its buttons, keys, menu entries and scroll bars, and checks
 * the state that comes out: current page, page counter, zoom, scroll position and the pages marked
 * visible. Pages are put into the report first; opening a window on that report moves them into
 * the window, so later checks read them from the window. Layout coordinates stay fixed while
 * scrolling, which lets the tests derive expected scroll positions from page rectangles. The zoom
 * used last outlives a window and sets the start of the next one. Tables of cases cover the button
 * settings and the keys.
 */
#include "preview/TksPreviewForm.h"

#include "preview/TksPBox.h"
#include "preview/TksPreviewLayout.h"
#include "resources/vx_const.h"
#include "tests/CaseName.h"
#include "tests/preview/PreviewFixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <gmock/gmock.h>

#include <set>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;

class TksPreviewFormTest : public PreviewFixture
{
protected:
    // The 1-based numbers of the pages the last paint found visible.
    static std::set<int> VisiblePages(TksPreviewForm &form)
    {
        // Grabbing renders the surface at once, without waiting for the event loop, so the flags
        // read below belong to the present zoom and scroll position. Without it they would be
        // those of an earlier paint.
        form.PaintBox()->grab();
        std::set<int> visible;
        for (int i = 0; i < form.PreparedPages()->Count(); ++i) {
            if (form.PreparedPages()->Entries(i).Visible)
                visible.insert(i + 1);
        }
        return visible;
    }

    // The text of the page box, for example "Page 2/5", or "Page 0/0" when there are no pages.
    static std::string Counter(const TksPreviewForm &form)
    {
        return form.LbPanel->text().toStdString();
    }
};

TEST_F(TksPreviewFormTest, TakesThePagesOverAndFreesThemWhenItGoes)
{
    AddPages(3);
    auto form = Open();
    // Opening moves the pages instead of copying them: the report's store is empty while the
    // window holds them.
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
    ASSERT_NE(form->PreparedPages(), nullptr);
    EXPECT_EQ(form->PreparedPages()->Count(), 3);
    // Printing, saving and exporting lend the pages back for their time.
    form->Disconnect();
    // Disconnect gives the pages back and leaves the window with a null store, so PreparedPages
    // must not be dereferenced until Connect has run again.
    EXPECT_EQ(FReport.EMFPages().Count(), 3);
    EXPECT_EQ(form->PreparedPages(), nullptr);
    form->Connect(FReport);
    EXPECT_EQ(form->PreparedPages()->Count(), 3);
    // Destroyed while connected, the window frees its pages rather than returning them, so the
    // report stays empty.
    form.reset();
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
}

TEST_F(TksPreviewFormTest, AReportThatGoesFirstLeavesThePagesOnScreen)
{
    // A report of the test's own, because it has to be destroyed before the window that shows it.
    auto report = std::make_unique<TksReport>();
    // A modal preview would hold ShowWithReport until the window closes, and the steps below would
    // not be reached.
    report->SetModalPreview(false);
    report->EMFPages().Add(FTemplate);
    TksPreviewForm form;
    form.ShowWithReport(*report);
    report.reset();
    // The window's pointer to the report must become null when the report goes, while the page
    // store it took over lives on and can still be painted.
    EXPECT_EQ(form.Report(), nullptr);
    ASSERT_NE(form.PreparedPages(), nullptr);
    EXPECT_EQ(form.PreparedPages()->Count(), 1);
    form.PaintBox()->grab();
    form.ExitBtnClick(); // nothing without a report
    EXPECT_TRUE(form.isVisible());
}

struct ButtonsCase
{
    const char *name;
    TksPreviewButtons buttons;
    bool hideDefaultFilter;
    // Expected visibility of each control. The table fills these by position and all are bool, so
    // a swapped pair compiles without complaint.
    bool find, zoom, save, load, print, exit, separator1;
};

// A button normally shows when its flag is in the set. Two results depend on more: separator1
// follows the zoom button, and save is false in the hidden-filter case although pbSave is in the
// set.
const ButtonsCase kButtonsCases[] = {
    {"All", kAllPreviewButtons, false, true, true, true, true, true, true, true},
    {"None", TksPreviewButtons(), false, false, false, false, false, false, false, false},
    {"WithoutZoomTheFirstSeparatorGoes",
     {pbLoad, pbSave, pbPrint, pbFind, pbExit},
     false,
     true,
     false,
     true,
     true,
     true,
     true,
     false},
    // Without the native entry and with no export filter there is nothing to save to.
    {"HiddenDefaultFilterAndNoExportFilters", kAllPreviewButtons, true, true, true, false, true,
     true, true, true},
    {"OnlySaveAndExit", {pbSave, pbExit}, false, false, false, true, false, false, true, false},
};

// Joins the preview fixture with the case parameter, so that one test body can use both.
class TksPreviewButtonsTest : public PreviewFixture, public testing::WithParamInterface<ButtonsCase>
{
};

TEST_P(TksPreviewButtonsTest, ShowsTheButtonsTheReportAsksFor)
{
    const ButtonsCase &c = GetParam();
    FReport.SetPreviewButtons(c.buttons);
    TksReportOptions options;
    if (c.hideDefaultFilter)
        options.Include(roHideDefaultFilter);
    FReport.SetOptions(options);
    AddPages(1);
    auto form = Open();
    // isHidden tells whether the control itself was hidden, regardless of its parents, so the
    // check does not depend on the window being on screen.
    EXPECT_EQ(!form->FindBtn->isHidden(), c.find);
    EXPECT_EQ(!form->ZoomBtn->isHidden(), c.zoom);
    EXPECT_EQ(!form->SaveBtn->isHidden(), c.save);
    EXPECT_EQ(!form->LoadBtn->isHidden(), c.load);
    EXPECT_EQ(!form->PrintBtn->isHidden(), c.print);
    EXPECT_EQ(!form->ExitBtn->isHidden(), c.exit);
    EXPECT_EQ(!form->ksTBSeparator1->isHidden(), c.separator1);
    // No preview tool is registered, so the tool menu's arrow is hidden.
    EXPECT_TRUE(form->SpeedButton1->isHidden());
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Settings, TksPreviewButtonsTest, testing::ValuesIn(kButtonsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksPreviewFormTest, WithoutPrintersPrintingIsOffAndCtrlPIsSwallowed)
{
    AddPages(1);
    auto form = Open();
    EXPECT_FALSE(form->PrintBtn->isEnabled());
    // True means the key was consumed. Ctrl+P is taken even with the button disabled, so it does
    // not travel on to the focused control.
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_P, Qt::ControlModifier));
    FReport.SetPreviewButtons({pbZoom, pbExit});
    auto second = Open();
    EXPECT_TRUE(second->PrintBtn->isHidden());
    EXPECT_TRUE(second->FormKeyDown(Qt::Key_P, Qt::ControlModifier));
    // Neither key press, with the button disabled or hidden, may have asked the services for
    // anything.
    EXPECT_TRUE(FServices.calls().empty());
}

TEST_F(TksPreviewFormTest, WithoutADesignerPageEditingIsNotOffered)
{
    AddPages(2);
    auto form = Open();
    for (QAction *entry : {form->N4, form->N5, form->N6, form->N7})
        EXPECT_FALSE(entry->isVisible());
    // Insert and Delete then reach the focused control.
    EXPECT_FALSE(form->FormKeyDown(Qt::Key_Delete, Qt::NoModifier));
    EXPECT_FALSE(form->FormKeyDown(Qt::Key_Insert, Qt::NoModifier));
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
}

TEST_F(TksPreviewFormTest, NavigationMovesThePageAndTheCounter)
{
    AddPages(5);
    auto form = Open();
    EXPECT_EQ(Counter(*form), "Page 1/5");

    struct Step
    {
        const char *button;
        int page;
    };

    // Both ends are tried: PgUp on page 1 stays on 1, and PgDown on page 5 stays on 5. BtPgLast
    // jumps from 3 to 5 without passing 4.
    const Step steps[] = {{"PgUp", 1},   {"PgDown", 2},    {"PgDown", 3}, {"BtPgLast", 5},
                          {"PgDown", 5}, {"BtPgFirst", 1}, {"PgDown", 2}, {"PgUp", 1}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.button);
        const std::string button = step.button;
        // A name that matches none of the three compared here clicks BtPgFirst, so a step for
        // another button needs its own branch.
        if (button == "PgUp")
            form->PgUp->click();
        else if (button == "PgDown")
            form->PgDown->click();
        else if (button == "BtPgLast")
            form->BtPgLast->click();
        else
            form->BtPgFirst->click();
        EXPECT_EQ(form->CurrentPage(), step.page);
        EXPECT_EQ(Counter(*form), "Page " + std::to_string(step.page) + "/5");
    }
}

TEST_F(TksPreviewFormTest, TheCurrentPageIsScrolledTenPixelsBelowTheTop)
{
    AddPages(6);
    auto form = Open();
    form->N3Click(50);
    form->PgDown->click();
    form->PgDown->click();
    // The rectangle is in layout coordinates and does not move with the bar. If page 3 started at
    // 580, the bar would stand at 570 and the drawing offset would be -570, leaving 10 pixels
    // above the page.
    const TRect &third = form->PreparedPages()->Entries(2).ScreenRect;
    EXPECT_EQ(form->VScrollBar->value(), third.Top - 10);
    EXPECT_EQ(form->ScrollOffsetY(), -(third.Top - 10));
    EXPECT_EQ(form->CurrentPage(), 3);
}

TEST_F(TksPreviewFormTest, ScrollingMakesThePageAtTheTopCurrent)
{
    AddPages(4);
    auto form = Open();
    const TRect first = form->PreparedPages()->Entries(0).ScreenRect;
    const TRect second = form->PreparedPages()->Entries(1).ScreenRect;
    std::vector<std::string> counters;
    // The handler reads the counter while it is being notified, so the list also proves that the
    // box is updated before the event fires.
    form->FOnScrollPage = [&](vexlin::Component *) { counters.push_back(Counter(*form)); };
    // The page crossing the line 11 pixels below the top of the surface is current.
    form->VScrollBar->setValue(first.Bottom - 12);
    // The line lies at Bottom - 12 + 11 = Bottom - 1, the last pixel row inside page 1.
    EXPECT_EQ(form->CurrentPage(), 1);
    // The line on the top edge of page 2 is not inside it yet.
    form->VScrollBar->setValue(second.Top - 11);
    EXPECT_EQ(form->CurrentPage(), 1);
    form->VScrollBar->setValue(second.Top - 10);
    // One pixel further the line is at Top + 1, inside page 2, and the page changes.
    EXPECT_EQ(form->CurrentPage(), 2);
    // In the gap between two pages nothing changes.
    form->VScrollBar->setValue(second.Bottom - 7);
    // The line is now at Bottom - 7 + 11 = Bottom + 4, within the gap of 10 pixels below page 2.
    EXPECT_EQ(form->CurrentPage(), 2);
    // Four scrolls give two events: those that put the line inside a page. The first fires
    // although page 1 was current already, so a handler cannot take the event as proof of a
    // change.
    EXPECT_THAT(counters, ElementsAre("Page 1/4", "Page 2/4"));
}

TEST_F(TksPreviewFormTest, OnlyThePagesInViewAreDrawn)
{
    AddPages(6);
    auto form = Open(QSize(900, 700));
    form->N3Click(50);
    // Pages are half size, two per row, three rows; the second row starts inside the view.
    EXPECT_EQ(VisiblePages(*form), (std::set<int> {1, 2, 3, 4}));
    form->BtPgLast->click();
    // Scrolled as far down as the bar goes.
    EXPECT_EQ(form->VScrollBar->value(), form->VScrollBar->maximum());
    // Pages 3 and 4 are in view at both ends of the bar. Pages 1 and 2 must lose their flag in
    // this paint; setting flags without clearing old ones would fail here.
    EXPECT_EQ(VisiblePages(*form), (std::set<int> {3, 4, 5, 6}));
    form->VScrollBar->setValue(0);
    form->HScrollBar->setValue(0);
    EXPECT_EQ(VisiblePages(*form), (std::set<int> {1, 2, 3, 4}));
}

TEST_F(TksPreviewFormTest, PagesFarDownATallSurfaceAreDrawn)
{
    // A tall or high-density screen shows more than 2000 pixels: every page it shows is drawn.
    AddPages(4);
    auto form = Open(QSize(500, 4000));
    form->N3Click(100);
    // These two preconditions keep the test meaningful: the surface must really be tall and page 4
    // must really start below 2000, or the last check would pass without trying the case.
    ASSERT_GT(form->PaintBox()->height(), 3300);
    ASSERT_GT(form->PreparedPages()->Entries(3).ScreenRect.Top, 2000);
    EXPECT_EQ(VisiblePages(*form), (std::set<int> {1, 2, 3, 4}));
}

TEST_F(TksPreviewFormTest, AnEmptyStoreShowsAnEmptySurface)
{
    // A report that printed nothing, or an empty file: no page to lay out, count or scroll to.
    auto form = std::make_unique<TksPreviewForm>();
    form->resize(700, 500);
    // Connect comes first so that ShowPages has a store to lay out, even an empty one.
    form->Connect(FReport);
    form->ShowPages();
    form->show();
    Settle(*form);
    EXPECT_EQ(Counter(*form), "Page 0/0");
    for (int key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_F3, Qt::Key_Home})
        form->FormKeyDown(key, Qt::ControlModifier);
    form->BtPgLast->click();
    form->PgDown->click();
    form->BtZoomIn->click();
    form->N3Click(1);
    form->VScrollBar->setValue(50);
    form->PaintBox()->grab();
    // The current page stays 1 with no pages, while the counter says 0. Code that uses
    // CurrentPage() - 1 as an index must therefore check the count first.
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_EQ(Counter(*form), "Page 0/0");
    EXPECT_FALSE(form->FindInPages());
}

TEST_F(TksPreviewFormTest, APageOfNoSizeDoesNotBreakTheLayout)
{
    AddPages(2);
    // The page is changed while the report still owns it, since opening the window takes the store
    // away.
    TksPreparedPage &broken = FReport.EMFPages().Entries(0);
    broken.PrinterInfo.ScrPageWidth = 0;
    broken.PrinterInfo.ScrPageHeight = 0;
    // The window starts from these two globals. Page width would divide by the first page's width
    // of 0, so the scale stays at the 0.75 given here.
    ksLastZoomMode = pzPageWidth;
    ksLastScale = 0.75;
    auto form = Open();
    EXPECT_DOUBLE_EQ(form->Scale(), 0.75);
    EXPECT_TRUE(form->PreparedPages()->Entries(0).ScreenRect.IsEmpty());
    form->N3Click(2);
    form->PaintBox()->grab();
    form->PgDown->click();
    // The second page is sound: page width follows it.
    EXPECT_GT(form->Scale(), 0.0);
    // The scale depends on the surface size, so the label is compared with the percentage worked
    // out from it, not with a fixed number.
    EXPECT_EQ(form->ZoomBtn->text().toStdString(),
              std::to_string(ZoomPercent(form->Scale())) + "%");
}

TEST_F(TksPreviewFormTest, ZoomModesFollowTheSurface)
{
    AddPages(3);
    auto form = Open(QSize(900, 700));
    const QSize surface = form->PaintBox()->size();
    const TksPrinterInfo &info = form->PreparedPages()->Entries(0).PrinterInfo;
    // The arguments 1, 2 and 3 choose a fitting mode; the larger numbers used here, such as 200,
    // are percentages and switch back to pzDefault.
    form->N3Click(1);
    EXPECT_EQ(form->ZoomMode(), pzPageWidth);
    // The 20 is a gap of 10 pixels on either side. A surface 792 wide and a page 752 wide would
    // give 772 / 752, about 103%.
    EXPECT_DOUBLE_EQ(form->Scale(), double(surface.width() - 20) / info.ScrPageWidth);
    EXPECT_TRUE(form->N1->isChecked());
    form->N3Click(2);
    EXPECT_DOUBLE_EQ(form->Scale(), double(surface.height() - 20) / info.ScrPageHeight);
    form->N3Click(3);
    // Two pages side by side have three gaps, hence 30, and share the remaining width.
    EXPECT_DOUBLE_EQ(form->Scale(), double(surface.width() - 30) / (2.0 * info.ScrPageWidth));
    form->N3Click(200);
    EXPECT_EQ(form->ZoomMode(), pzDefault);
    EXPECT_DOUBLE_EQ(form->Scale(), 2.0);
    EXPECT_EQ(form->ZoomBtn->text().toStdString(), "200%");
    EXPECT_TRUE(form->N2001->isChecked());
    // Resizing the window keeps a mode's fit.
    form->N3Click(1);
    form->resize(600, 700);
    Settle(*form);
    // The width is read again because the surface size noted at the start is out of date after the
    // resize.
    EXPECT_DOUBLE_EQ(form->Scale(), double(form->PaintBox()->width() - 20) / info.ScrPageWidth);
}

TEST_F(TksPreviewFormTest, ZoomStepsStopAtTenPercent)
{
    AddPages(1);
    auto form = Open();
    // From 100% nine steps reach 10%; the clicks after that must change nothing.
    for (int i = 0; i < 15; ++i)
        form->BtZoomOut->click();
    EXPECT_EQ(form->ZoomBtn->text().toStdString(), "10%");
    EXPECT_DOUBLE_EQ(form->Scale(), 0.1);
    form->BtZoomIn->click();
    EXPECT_EQ(form->ZoomBtn->text().toStdString(), "20%");
}

TEST_F(TksPreviewFormTest, TheNextPreviewStartsAtTheLastZoom)
{
    AddPages(2);
    auto first = Open();
    first->N3Click(150);
    first.reset();
    // The first window freed its pages when it was destroyed, so the report needs new ones.
    AddPages(2);
    auto second = Open();
    EXPECT_DOUBLE_EQ(second->Scale(), 1.5);
    EXPECT_TRUE(second->N1501->isChecked());
    second.reset();
    // A fixed initial zoom wins over the last one.
    FReport.SetInitialZoom(pzOnePage);
    AddPages(2);
    auto third = Open();
    EXPECT_EQ(third->ZoomMode(), pzOnePage);
    EXPECT_TRUE(third->N2->isChecked());
}

struct KeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool consumed;
    // Zero has two meanings: the bar stays put when the page stays 2, and otherwise the key jumps
    // to a page whose position the test works out itself.
    int scrollChange; // of the vertical bar
    int page; // current page afterwards
};

// Each case starts on page 2 at 100%, so a page of 2 means the key did not change it.
const KeyCase kKeyCases[] = {
    {"Down", Qt::Key_Down, Qt::NoModifier, true, 10, 2},
    {"UpWithShift", Qt::Key_Up, Qt::ShiftModifier, true, -10, 2},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, true, 200, 2},
    // Scrolling up by the large change brings page 1 under the top line.
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, true, -200, 1},
    {"CtrlPageDownIsTheNextPage", Qt::Key_PageDown, Qt::ControlModifier, true, 0, 3},
    {"CtrlPageUpIsThePreviousPage", Qt::Key_PageUp, Qt::ControlModifier, true, 0, 1},
    {"CtrlEndIsTheLastPage", Qt::Key_End, Qt::ControlModifier, true, 0, 4},
    // Home and End without Ctrl reach the focused control unchanged.
    {"HomeIsNotTheWindows", Qt::Key_Home, Qt::NoModifier, false, 0, 2},
    {"EndIsNotTheWindows", Qt::Key_End, Qt::NoModifier, false, 0, 2},
    {"AnyOtherCtrlKeyIsSwallowed", Qt::Key_Q, Qt::ControlModifier, true, 0, 2},
    {"F3WithoutSearchTextIsSwallowed", Qt::Key_F3, Qt::NoModifier, true, 0, 2},
    {"OtherKeysPass", Qt::Key_A, Qt::NoModifier, false, 0, 2},
};

class TksPreviewKeyTest : public PreviewFixture, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(TksPreviewKeyTest, HandlesItsKeys)
{
    const KeyCase &c = GetParam();
    AddPages(4);
    auto form = Open(QSize(600, 400));
    form->N3Click(100);
    form->PgDown->click();
    const int before = form->VScrollBar->value();
    // The top of the page expected afterwards, taken before the key; scrolling does not alter it.
    const int pageTop = form->PreparedPages()->Entries(c.page - 1).ScreenRect.Top;
    EXPECT_EQ(form->FormKeyDown(c.key, c.modifiers), c.consumed);
    EXPECT_EQ(form->CurrentPage(), c.page);
    // Relative scrolls and keys that move nothing are measured from the old position. Page jumps
    // are measured from the page's top, limited to the bar's maximum, since a page near the end
    // may not be able to reach the top of the surface.
    if (c.scrollChange != 0 || c.page == 2)
        EXPECT_EQ(form->VScrollBar->value(), before + c.scrollChange);
    else
        EXPECT_EQ(form->VScrollBar->value(), std::min(pageTop - 10, form->VScrollBar->maximum()));
}

INSTANTIATE_TEST_SUITE_P(Keys, TksPreviewKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksPreviewFormTest, KeysReachTheWindowBeforeItsControls)
{
    AddPages(3);
    auto form = Open(QSize(600, 400));
    form->N3Click(100);
    QKeyEvent ctrlHome(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    form->VScrollBar->setValue(300);
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    QCoreApplication::sendEvent(form->VScrollBar, &ctrlHome);
    EXPECT_EQ(form->VScrollBar->value(), 0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(form->PaintBox(), &down);
    EXPECT_EQ(form->VScrollBar->value(), 10);
    // An open menu keeps its keys.
    QKeyEvent menuDown(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Had the window taken this key as well, the bar would stand at 20.
    QCoreApplication::sendEvent(form->ProcMenu, &menuDown);
    EXPECT_EQ(form->VScrollBar->value(), 10);
    // Esc closes the window.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form->PaintBox(), &escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TksPreviewFormTest, AModalPreviewReturnsWhenClosed)
{
    AddPages(2);
    FReport.SetModalPreview(true);
    TksPreviewForm form;
    bool wasModal = false;
    // Queued before the window opens, because ShowWithReport blocks. The timer fires inside the
    // modal event loop, and its click is what lets the call return.
    QTimer::singleShot(0, &form, [&] {
        wasModal = form.isModal() && form.isVisible();
        form.ExitBtn->click();
    });
    form.ShowWithReport(FReport);
    EXPECT_TRUE(wasModal);
    // 1 is the value of QDialog::Accepted.
    EXPECT_EQ(form.result(), 1);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TksPreviewFormTest, EveryButtonHasAPictureAndTheToolBarFits)
{
    AddPages(1);
    auto form = Open(QSize(687, 518));
    for (QToolButton *button : {form->LoadBtn, form->SaveBtn, form->PrintBtn, form->BtZoomOut,
                                form->BtZoomIn, form->BtPgFirst, form->PgUp, form->PgDown,
                                form->BtPgLast, form->FindBtn, form->ExitBtn}) {
        SCOPED_TRACE(button->toolTip().toStdString());
        // 20 by 20 at a pixel ratio of 2 asks for 40 by 40 real pixels; a picture available only
        // in the small size would fail the width check.
        const QImage image = button->icon().pixmap(QSize(20, 20), 2.0).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 40);
        // Counts pixels that are not fully transparent. More than 40 of the 1600 must be drawn,
        // which rules out an icon that loads but is blank.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        EXPECT_GT(drawn, 40);
        // At the window's design width every control lies inside the tool bar.
        EXPECT_LE(button->geometry().right(), form->Panel1->width());
    }
    EXPECT_GT(form->ExitBtn->x(), form->FindBtn->geometry().right());
}

TEST_F(TksPreviewFormTest, HintsAndMenuTextsAreTheSystemsOwn)
{
    // The window is neither connected nor shown, so these are the texts set on construction.
    // Opened without a printer, PrintBtn has the hint "No printer is installed" instead.
    TksPreviewForm form;
    EXPECT_EQ(form.LoadBtn->toolTip(), "Open report");
    EXPECT_EQ(form.SaveBtn->toolTip(), "Save report");
    EXPECT_EQ(form.PrintBtn->toolTip(), "Print report");
    EXPECT_EQ(form.ZoomBtn->toolTip(), "Scale");
    EXPECT_EQ(form.FindBtn->toolTip(), "Find text");
    EXPECT_EQ(form.ExitBtn->toolTip(), "Close preview");
    std::vector<std::string> entries;
    // The list holds hidden entries too, so the page editing ones appear here although they are
    // not offered without a designer.
    for (QAction *action : form.ProcMenu->actions())
        entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_THAT(entries,
                ElementsAre("200%", "150%", "100%", "75%", "50%", "25%", "10%", "&Page width",
                            "&Whole page", "&Two pages", "-", "Edit page", "Add page",
                            "Delete page"));
    EXPECT_TRUE(form.N1001->isChecked());
}

} // namespace
