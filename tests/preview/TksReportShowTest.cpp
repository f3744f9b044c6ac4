/*
 * Checks where a report's prepared pages go when they are shown, edited or handed to a tool.
 * Showing moves them out of FReport.EMFPages() into a window or preview panel, so most tests count
 * both sides: the receiver has the pages and the report has 0. Editing puts one prepared page in
 * place of the template pages and must bring the template back afterwards. Designer, window
 * opener, tool list and last scale are globals, which a test sets before the call that reads them.
 */
#include "engine/TksPreviewTool.h"
#include "engine/TksReport.h"
#include "model/TksDesigner.h"
#include "model/pages/TksPages.h"
#include "preview/TksPreview.h"
#include "tests/preview/PreviewFixture.h"

#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using testing::ElementsAre;

class TksReportShowTest : public PreviewFixture
{
protected:
    TksReportShowTest()
    {
        // Captions are copied as strings because a window may be gone by the time a test looks at
        // them. A test that assigns its own hook replaces this one and has to record whatever it
        // needs itself.
        FInstaller.OnWindowCreated = [this](TksPreviewForm &window) {
            FWindows.push_back(&window);
            FCaptions.push_back(window.windowTitle().toStdString());
        };
    }

    // A QPointer turns null when its window is destroyed, so a test can ask whether a window freed
    // itself without touching a dangling pointer.
    std::vector<QPointer<TksPreviewForm>> FWindows;
    std::vector<std::string> FCaptions;
};

TEST_F(TksReportShowTest, WithoutPagesNothingOpens)
{
    FReport.ShowPrepared();
    EXPECT_TRUE(FWindows.empty());
    // The globals are expected to be set even though there was nothing to show.
    EXPECT_EQ(ksCurrentReport, &FReport);
    EXPECT_EQ(ksDocumentMode, 1);
}

TEST_F(TksReportShowTest, ANonModalWindowStaysOpenAndFreesItselfWhenClosed)
{
    AddPages(2);
    FReport.SetTitle("Sales");
    FReport.ShowPrepared();
    ASSERT_EQ(FWindows.size(), 1u);
    EXPECT_THAT(FCaptions, ElementsAre("Preview - Sales"));
    TksPreviewForm *window = FWindows[0];
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window->PreparedPages()->Count(), 2);
    // The two pages were moved, not copied: the window counts 2 and the report 0.
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
    window->ExitBtnClick();
    // A deferred delete takes effect only when its event is delivered, and no event loop runs
    // here, so it is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FWindows[0].isNull());
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
}

// Without a window manager that maximizes it, the window opened at its design size, narrower
// than an A4 page at 100 %: the page's right side was cut off until scrolled.
TEST_F(TksReportShowTest, TheWindowOpensWideEnoughForThePage)
{
    AddPages(2);
    enum class Width : unsigned char { Design, Page, Screen };

    struct OpeningCase
    {
        const char *name;
        double lastScale;
        Width width;
    };

    const OpeningCase cases[] = {{"FullSize", 1.0, Width::Page},
                                 // A page that fits the design width keeps it.
                                 {"Smaller", 0.75, Width::Design},
                                 // Wider than the screen: the window keeps within it.
                                 {"WiderThanTheScreen", 2.0, Width::Screen}};
    for (const OpeningCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before ShowPrepared, because the cases differ only in this scale and expect the new
        // window to open with it.
        ksLastScale = c.lastScale;
        ksLastZoomMode = pzDefault;
        // Drops the previous case's entry, by now a null pointer, so that the count of 1 and
        // FWindows[0] refer to this case's window.
        FWindows.clear();
        FInstaller.OnWindowCreated = [this](TksPreviewForm &window) {
            // A maximized window would have the screen's width in every case, so the state is
            // reset to let the chosen width show.
            window.setWindowState(Qt::WindowNoState);
            FWindows.push_back(&window);
        };
        FReport.ShowPrepared();
        ASSERT_EQ(FWindows.size(), 1u);
        TksPreviewForm &window = *FWindows[0];
        Settle(window);
        const QRect screen = window.screen()->availableGeometry();
        EXPECT_LE(window.width(), screen.width());
        EXPECT_LE(window.height(), screen.height());
        // The design width of 687 is the lower limit in all three cases; only Width::Design
        // expects exactly that.
        EXPECT_GE(window.width(), 687);
        const TRect &page = window.PreparedPages()->Entries(0).ScreenRect;
        switch (c.width) {
        case Width::Design:
            EXPECT_EQ(window.width(), 687);
            break;
        case Width::Page:
            // The whole width with the gaps on either side, and no room to spare.
            EXPECT_LT(window.width(), screen.width());
            EXPECT_EQ(window.PaintBox()->width(), page.Width() + 20);
            // A maximum of 0 leaves the bar nowhere to go, so no part of the page is cut off.
            EXPECT_EQ(window.HScrollBar->maximum(), 0);
            EXPECT_GT(window.height(), 518);
            break;
        case Width::Screen:
            EXPECT_EQ(window.width(), screen.width());
            break;
        }
        window.ExitBtnClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The pages went with the window; the next case needs them again.
        AddPages(2);
    }
}

TEST_F(TksReportShowTest, AModalWindowReturnsWhenClosed)
{
    AddPages(1);
    FReport.SetModalPreview(true);
    FInstaller.OnWindowCreated = [this](TksPreviewForm &window) {
        FCaptions.push_back(window.windowTitle().toStdString());
        // ShowPrepared does not return while the modal window is open, so the close is queued
        // beforehand and runs once the modal loop handles events. With the window as context, the
        // timer is dropped if the window goes first.
        QTimer::singleShot(0, &window, [&window] { window.ExitBtnClick(); });
    };
    FReport.ShowPrepared();
    // Without a report title the caption is the bare word, with no " - " after it.
    EXPECT_THAT(FCaptions, ElementsAre("Preview"));
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
}

TEST_F(TksReportShowTest, APreviewPanelShowsThePagesInstead)
{
    AddPages(3);
    auto panel = std::make_unique<TksPreview>();
    panel->resize(500, 400);
    FReport.SetPreview(panel.get());
    std::vector<std::string> counters;
    panel->SetOnScrollPage([&](vexlin::Component *) {
        counters.push_back(panel->Window().LbPanel->text().toStdString());
    });
    FReport.ShowPrepared();
    EXPECT_TRUE(FWindows.empty());
    EXPECT_EQ(panel->PageCount(), 3);
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
    // The panel shows the form's own PreviewPanel, which has been given the panel as its parent;
    // no separate window is created.
    EXPECT_EQ(panel->Window().PreviewPanel->parentWidget(), panel.get());
    panel->SetPageNumber(3);
    EXPECT_EQ(panel->Window().CurrentPage(), 3);
    panel->SetPageNumber(4); // not there: nothing
    EXPECT_EQ(panel->Window().CurrentPage(), 3);
    EXPECT_FALSE(counters.empty());
    EXPECT_EQ(counters.back(), "Page 3/3");
    panel->SetScrollBars(TksScrollStyle::Vertical);
    EXPECT_TRUE(panel->Window().BPanel->isHidden());
    EXPECT_FALSE(panel->Window().RPanel->isHidden());
    // A panel that goes is forgotten by the report.
    panel.reset();
    EXPECT_EQ(FReport.Preview(), nullptr);
}

TEST_F(TksReportShowTest, WithoutAWindowOpenerThePagesStayWithTheReport)
{
    AddPages(1);
    // Takes the opener away for this one call and keeps it, so that it can be put back for the
    // tests that follow.
    TksPreviewWindowOpener *installed = std::exchange(ksPreviewWindows, nullptr);
    FReport.ShowPrepared();
    ksPreviewWindows = installed;
    EXPECT_TRUE(FWindows.empty());
    EXPECT_EQ(FReport.EMFPages().Count(), 1);
}

// A designer that records what it was shown and changes the page's first memo.
class EditingDesigner : public TksDesigner
{
public:
    explicit EditingDesigner(std::vector<std::string> &log, bool modify = false)
        : FLog(log)
        , FModify(modify)
    {
    }

    std::unique_ptr<TksDesigner> CreateSameKind() const override
    {
        // The new designer writes to the same log, so the test sees the editing whichever instance
        // does it.
        return std::make_unique<EditingDesigner>(FLog, FModify);
    }

    bool ShowModalEditor() override
    {
        FLog.push_back("editing " + std::string(EditingPreparedPage ? "prepared" : "template")
                       + " pages " + std::to_string(Report->Pages().Count()));
        // Whichever instance edits must be the one in ksDesigner at that moment. Otherwise this
        // extra entry breaks the tests that expect exactly one line in the log.
        if (ksDesigner != this)
            FLog.push_back("not registered");
        // The cast to a reference throws if the first object is not a memo, so an unexpected page
        // fails the test instead of going unnoticed.
        if (FModify)
            dynamic_cast<TksMemoView &>(Page->Object(0)).Memo = {"Edited"};
        return FModify;
    }

private:
    // Held by reference: the log has to outlive every designer made with it. The fixture owns it,
    // and the designers are locals of the test bodies.
    std::vector<std::string> &FLog;
    bool FModify;
};

class TksEditPreparedPageTest : public TksReportShowTest
{
protected:
    TksEditPreparedPageTest()
    {
        // Two template pages, so that the swap can be seen: the log says "pages 1" while a
        // prepared page is edited, and the count must be 2 again afterwards.
        FReport.Pages().Add("TksPageReport");
        FReport.Pages().Add("TksPageReport");
        AddPages(2);
    }

    // Reads the first memo line of a prepared page, with index counted from 0. The objects are
    // loaded from the store first, so the result is what was stored. Without a store it looks in
    // the report; once a window has taken the pages, that window's store must be passed.
    std::string PrintedLine(int index, TksEMFPages *store = nullptr)
    {
        TksEMFPages &pages = store ? *store : FReport.EMFPages();
        pages.LoadPageObjects(index);
        return dynamic_cast<const TksMemoView &>(pages.Entries(index).Page->Object(0)).Memo.at(0);
    }

    std::vector<std::string> FLog;
};

TEST_F(TksEditPreparedPageTest, KeptChangesAreStoredAndTheTemplateComesBack)
{
    EditingDesigner registered(FLog, true);
    registered.Name = "Designer1";
    ksDesigner = &registered;
    const std::string fileName = FReport.FFileName;
    // The answer is queued before the call, because the question comes up inside EditPreparedPage.
    FServices.pushButton(vexlin::MessageButton::Yes);
    FReport.EditPreparedPage(1);
    EXPECT_THAT(FLog, ElementsAre("editing prepared pages 1"));
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_EQ(FServices.calls()[0].text, "Save changes ?");
    EXPECT_EQ(PrintedLine(1), "Edited");
    // Only the page at index 1 was edited; its neighbour must keep its text.
    EXPECT_EQ(PrintedLine(0), "Page 1");
    EXPECT_EQ(FReport.Pages().Count(), 2);
    EXPECT_EQ(FReport.FFileName, fileName);
    EXPECT_EQ(ksDesigner, &registered);
    EXPECT_EQ(registered.Name, "Designer1");
    EXPECT_EQ(registered.Report, &FReport);
    // The designer is back on the first template page, not left pointing at the prepared page it
    // was lent.
    EXPECT_EQ(registered.Page, &FReport.Pages().Pages(0));
}

TEST_F(TksEditPreparedPageTest, ChangesTheUserDropsAreNotStored)
{
    EditingDesigner registered(FLog, true);
    ksDesigner = &registered;
    FServices.pushButton(vexlin::MessageButton::No);
    FReport.EditPreparedPage(0);
    // The designer did change the memo and reported it, so the old text shows that the answer No
    // kept the change out of the store.
    EXPECT_EQ(PrintedLine(0), "Page 1");
    EXPECT_EQ(FReport.Pages().Count(), 2);
}

TEST_F(TksEditPreparedPageTest, WithoutADesignerNothingHappens)
{
    FReport.EditPreparedPage(0);
    EXPECT_EQ(FReport.Pages().Count(), 2);
    EXPECT_TRUE(FServices.calls().empty());
}

TEST_F(TksEditPreparedPageTest, ThePreviewEditsTheCurrentPageAndShowsItAgain)
{
    EditingDesigner registered(FLog, true);
    ksDesigner = &registered;
    auto form = Open();
    // Moves to the second page, so the edit below must land on index 1.
    form->PgDown->click();
    FServices.pushButton(vexlin::MessageButton::Yes);
    // With a designer registered the editing entries stay, and Ctrl+E edits the current page.
    EXPECT_TRUE(form->N5->isVisible());
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_E, Qt::ControlModifier));
    EXPECT_THAT(FLog, ElementsAre("editing prepared pages 1"));
    ASSERT_NE(form->PreparedPages(), nullptr);
    EXPECT_EQ(PrintedLine(1, form->PreparedPages()), "Edited");
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
    // The pages are with the window again after the edit; none stayed behind in the report.
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
    // Add and delete pages.
    form->NewPageBtnClick();
    EXPECT_EQ(form->PreparedPages()->Count(), 3);
    // Deleting asks first: Yes takes the count from 3 to 2, and the No that follows leaves it at
    // 2.
    FServices.pushButton(vexlin::MessageButton::Yes);
    form->DelPageBtnClick();
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
    FServices.pushButton(vexlin::MessageButton::No);
    form->DelPageBtnClick();
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
    form->DelPageBtnClick();
    FServices.pushButton(vexlin::MessageButton::Yes);
    form->DelPageBtnClick();
    EXPECT_EQ(form->PreparedPages()->Count(), 1);
    // The only page is never deleted, and nothing is asked.
    FServices.clear();
    form->DelPageBtnClick();
    EXPECT_EQ(form->PreparedPages()->Count(), 1);
    // The calls were cleared just before the click, so an empty list speaks for that click alone.
    EXPECT_TRUE(FServices.calls().empty());
}

class RecordingTool : public TksPreviewTool
{
public:
    explicit RecordingTool(bool canRun, bool fails = false)
        : FCanRun(canRun)
        , FFails(fails)
    {
    }

    std::string Caption() const override { return "Count pages"; }

    std::string ClassName() const override { return "TRecordingTool"; }

    bool CanRun() const override { return FCanRun; }

    void Run() override
    {
        // Counted before the possible throw, through the Report pointer that must be set by the
        // time Run is called.
        SeenPages = Report->EMFPages().Count();
        if (FFails)
            throw std::runtime_error("tool failed");
    }

    // Stays -1 until Run is called, which tells a tool that never ran from one that saw 0 pages.
    int SeenPages = -1;

private:
    bool FCanRun;
    bool FFails;
};

TEST_F(TksReportShowTest, ToolsRunOnTheReportAndForgetIt)
{
    RecordingTool refuses(false);
    RunPreviewTool(refuses, &FReport);
    EXPECT_EQ(refuses.SeenPages, -1);
    EXPECT_EQ(refuses.Report, nullptr);
    RecordingTool fails(true, true);
    EXPECT_THROW(RunPreviewTool(fails, &FReport), std::runtime_error);
    // The report pointer must be cleared even when the exception leaves RunPreviewTool.
    EXPECT_EQ(fails.Report, nullptr);
}

TEST_F(TksReportShowTest, TheToolMenuLendsThePagesToATool)
{
    ksPreviewTools->push_back(std::make_unique<RecordingTool>(true));
    // The global list owns the tool, so this reference is valid only until the list is cleared at
    // the end.
    auto &tool = static_cast<RecordingTool &>(*ksPreviewTools->back());
    AddPages(2);
    auto form = Open();
    EXPECT_FALSE(form->SpeedButton1->isHidden());
    ASSERT_EQ(form->PopupMenu1->actions().size(), 1);
    QAction *entry = form->PopupMenu1->actions()[0];
    EXPECT_EQ(entry->text(), "Count pages");
    // The name is "CT_" followed by the tool's ClassName().
    EXPECT_EQ(entry->objectName(), "CT_TRecordingTool");
    entry->trigger();
    // The form holds the pages, yet the tool counts 2 in the report: they are lent for the run
    // and, as the form's count below shows, given back.
    EXPECT_EQ(tool.SeenPages, 2);
    EXPECT_EQ(tool.Report, nullptr);
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
    // The form goes first, while the tool behind its menu entry still exists; then the list is
    // emptied for the next test.
    form.reset();
    ksPreviewTools->clear();
}

} // namespace
