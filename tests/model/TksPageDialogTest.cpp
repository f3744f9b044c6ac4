/*
 * Drives dialog pages through a preparation pass with no user present and checks the window, the
 * order of the steps and the outcome. A test adds a page with AddDialog, fills it with controls
 * and script lines, sets the user's answer with AnswerWith where it matters, and calls Start. It
 * then reads the window from Form(), the script's variables and the report's FTerminated flag. The
 * answer must be set before Start, because the window is shown and answered inside that call.
 */
#include "model/dialog/TksPageDialog.h"

#include "DialogFixture.h"
#include "model/TksReportDocument.h"
#include "model/dialog/TVXDataSetControl.h"
#include "model/dialog/TksDialogHost.h"
#include "platform/Component.h"
#include "script/EParserError.h"
#include "tests/CaseName.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using vexlin::test::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

class TksPageDialogTest : public DialogFixture
{
};

struct NamingCase
{
    // Used as the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char *name;
    std::vector<std::string> taken; // names of the application's forms already there
    const char *expected;
};

class TksPageDialogNamingTest : public DialogFixture, public testing::WithParamInterface<NamingCase>
{
};

const NamingCase kNamingCases[] = {
    {"Free", {}, "FormMain"},
    {"TakenOnce", {"FormMain"}, "FormMain1"},
    {"TakenTwice", {"FormMain", "FormMain1"}, "FormMain2"},
    // Form names compare without regard to case.
    {"TakenInOtherCase", {"FORMMAIN"}, "FormMain1"},
    // A gap is filled: the first free number wins.
    {"GapAfterTheName", {"FormMain", "FormMain2"}, "FormMain1"},
};

TEST_P(TksPageDialogNamingTest, WindowTakesThePageNameOrTheFirstFreeNumber)
{
    // The forms must live until the checks are done: once destroyed, they would no longer hold
    // their names when the window picks its own.
    std::vector<std::unique_ptr<vexlin::Form>> forms;
    for (const std::string &name : GetParam().taken) {
        forms.push_back(std::make_unique<vexlin::Form>());
        forms.back()->setName(name);
    }
    TksPageDialog &dialog = AddDialog("FormMain");
    Start(dialog);
    ASSERT_NE(dialog.Form(), nullptr);
    EXPECT_EQ(dialog.Form()->name(), GetParam().expected);
    // The lookup by name must lead to the new window itself and not to one of the forms made
    // above.
    EXPECT_EQ(vexlin::findGlobalComponent(GetParam().expected), dialog.Form());
}

INSTANTIATE_TEST_SUITE_P(Names, TksPageDialogNamingTest, testing::ValuesIn(kNamingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksPageDialogTest, WindowTakesThePageSizeLessTheCaptionAndIsCentredOnTheScreen)
{
    TksPageDialog &dialog = AddDialog();
    dialog.SetCaption("Parameters");
    dialog.SetPixelLeft(5);
    dialog.SetPixelTop(7);
    dialog.SetPixelWidth(320);
    dialog.SetPixelHeight(250);
    // A visual control is needed for the window to be shown; a page without one skips that step.
    dialog.AddNew<ProbeControl>();
    Start(dialog);
    const TksDialogForm *form = dialog.Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Parameters");
    EXPECT_EQ(form->width(), 320);
    // The caption takes 20 pixels of the page's height: 250 - 20 = 230. The width is used whole.
    EXPECT_EQ(form->height(), 230);
    // The stored position does not decide where the window shows: the screen's centre does.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of the window's own size is taken off the centre, so the offset is 320 / 2 = 160 and
    // 230 / 2 = 115, not half of the page's 250.
    EXPECT_EQ(form->pos(), screen.center() - QPoint(160, 115));
}

// A page read from a file may hold any geometry; the window stays within what a screen takes.
TEST_F(TksPageDialogTest, WindowGeometryFromAnyPageIsKeptInBounds)
{
    TksPageDialog &dialog = AddDialog();
    dialog.SetPixelWidth(std::numeric_limits<int>::max());
    // The hard case for the lower bound: taking the caption's 20 pixels from this value would
    // overflow an int.
    dialog.SetPixelHeight(std::numeric_limits<int>::min());
    dialog.SetPixelLeft(std::numeric_limits<int>::min());
    Start(dialog);
    ASSERT_NE(dialog.Form(), nullptr);
    // The bound is 16384 pixels for either side. The height is also checked against zero, since
    // its input was negative.
    EXPECT_LE(dialog.Form()->width(), 1 << 14);
    EXPECT_GE(dialog.Form()->height(), 0);
    EXPECT_LE(dialog.Form()->height(), 1 << 14);
}

TEST_F(TksPageDialogTest, ControlsAreAttachedThenPreparedBeforeTheScriptAndTheShow)
{
    TksPageDialog &dialog = AddDialog();
    dialog.SetCaption("Before");
    auto &probe = dialog.AddNew<ProbeControl>();
    probe.SetName("Probe1");
    probe.Value = "from the template";
    // The script sees the prepared control and changes the window before it is shown.
    dialog.Script = {"begin Seen := Probe1.Value; Dialog1.Caption := 'After' end"};
    AnswerWith(QDialog::Accepted);
    Start(dialog);
    EXPECT_THAT(probe.Events, ElementsAre("attach", "prepare"));
    EXPECT_EQ(probe.AttachedForm, dialog.Form());
    EXPECT_EQ(Variable("Seen").ToString(), "from the template");
    // The page was captioned "Before", so the title recorded at the show proves that the script
    // had already run and that its change reached the window.
    EXPECT_THAT(ShownDialogs(), ElementsAre("After"));
    EXPECT_FALSE(Report().FTerminated);
}

TEST_F(TksPageDialogTest, AnyAnswerButOkStopsThePreparation)
{
    const struct
    {
        const char *name;
        int answer;
        bool terminated;
    } cases[] = {{"Ok", QDialog::Accepted, false},
                 {"Cancel", QDialog::Rejected, true},
                 // Any other result (a control closing the window with its own code) is no OK.
                 {"OtherResult", 2, true}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The report is shared by all rounds and a cancelled one leaves this flag set, so it is
        // reset before the next answer is judged.
        Report().FTerminated = false;
        Report().Pages().Clear();
        TksPageDialog &dialog = AddDialog();
        dialog.AddNew<ProbeControl>();
        AnswerWith(c.answer);
        Start(dialog);
        EXPECT_EQ(Report().FTerminated, c.terminated);
        // The window stays for the rest of the pass either way.
        EXPECT_NE(dialog.Form(), nullptr);
    }
}

TEST_F(TksPageDialogTest, WindowNobodyAnswersCountsAsCancelled)
{
    TksPageDialog &dialog = AddDialog();
    dialog.AddNew<ProbeControl>();
    Start(dialog); // the headless services answer Rejected for the user
    EXPECT_TRUE(Report().FTerminated);
}

TEST_F(TksPageDialogTest, PageOfNonVisualControlsRunsItsScriptButIsNeverShown)
{
    TksPageDialog &dialog = AddDialog();
    dialog.AddNew<TVXDataSetControl>().SetName("Customers");
    dialog.Script = {"Ran := 1"};
    Start(dialog);
    EXPECT_EQ(Variable("Ran").ToInt32(), 1);
    EXPECT_THAT(ShownDialogs(), IsEmpty());
    EXPECT_FALSE(dialog.FHasVisibleControls);
    // The default answer is Rejected, so a window that had been shown would have set this flag.
    // False means that nobody was asked.
    EXPECT_FALSE(Report().FTerminated);
    EXPECT_NE(dialog.Form(), nullptr);
}

TEST_F(TksPageDialogTest, InvisiblePageMakesNoWindowAndRunsNoScript)
{
    TksPageDialog &dialog = AddDialog();
    auto &probe = dialog.AddNew<ProbeControl>();
    dialog.Script = {"Ran := 1"};
    // An invisible page stops before the first step: no window, no attached or prepared controls,
    // no script, and no call to the UI services.
    dialog.SetVisible(false);
    Start(dialog);
    EXPECT_EQ(dialog.Form(), nullptr);
    EXPECT_THAT(probe.Events, IsEmpty());
    EXPECT_TRUE(Variable("Ran").IsEmpty());
    EXPECT_THAT(FUi.calls(), IsEmpty());
}

TEST_F(TksPageDialogTest, PageScriptRunsOnlyWhilePreparing)
{
    TksPageDialog &dialog = AddDialog();
    dialog.Script = {"Ran := 1"};
    // Mode 0 stands for a pass that is not preparing. The window is still made, only the script is
    // skipped.
    ksDocumentMode = 0;
    Start(dialog);
    EXPECT_TRUE(Variable("Ran").IsEmpty());
    EXPECT_NE(dialog.Form(), nullptr);
}

TEST_F(TksPageDialogTest, ScriptErrorLeavesWithTheCurrentPageRestored)
{
    TksPageDialog &dialog = AddDialog();
    dialog.AddNew<ProbeControl>();
    dialog.Script = {"x := Nowhere + 1"};
    TksPage *before = ksCurrentPage;
    // The pass is opened outside the checked lambda, so an exception from this call cannot be
    // taken for the script's error.
    FResolver->BeginPass();
    EXPECT_THAT(
        [&] { dialog.StartPreparation(); },
        testing::ThrowsMessage<EParserError>(testing::HasSubstr("Undefined symbol: Nowhere")));
    // The exception leaves StartPreparation in the middle of its work, so the globals are right
    // only if they are put back while it unwinds.
    EXPECT_EQ(ksCurrentPage, before);
    EXPECT_EQ(ksCurrentView, nullptr);
    EXPECT_THAT(ShownDialogs(), IsEmpty());
}

// Each cancelled pass used to leave its window behind, so the next one was named Dialog11,
// Dialog12, ...: a pass frees the window an earlier one left.
TEST_F(TksPageDialogTest, WindowOfACancelledPassIsFreedWhenTheNextPassStarts)
{
    TksPageDialog &dialog = AddDialog();
    dialog.AddNew<ProbeControl>();
    // Counted first, because the checks are about the one window this dialog adds, whatever other
    // forms exist.
    const std::size_t formsBefore = vexlin::Form::forms().size();
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        AnswerWith(QDialog::Rejected);
        Report().FTerminated = false;
        Start(dialog);
        ASSERT_NE(dialog.Form(), nullptr);
        EXPECT_EQ(dialog.Form()->name(), "Dialog1");
        EXPECT_EQ(vexlin::Form::forms().size(), formsBefore + 1);
    }
    // The last cancelled pass has no successor to free its window, so ending the preparation must
    // do it.
    dialog.EndPreparation();
    EXPECT_EQ(dialog.Form(), nullptr);
    EXPECT_EQ(vexlin::Form::forms().size(), formsBefore);
}

TEST_F(TksPageDialogTest, DialogWithoutOkOrCancelGetsBothButtons)
{
    const struct
    {
        const char *name;
        // As the cases show, 1 marks an OK button, 2 a Cancel button and 0 a control that is
        // neither. One of the two is enough to keep both standard buttons away.
        std::vector<int> controls; // modal results of the visual controls on the page
        int addedButtons;
    } cases[] = {
        {"NoButtons", {0, 0}, 2},
        {"HasOk", {0, 1}, 0},
        {"HasCancel", {2}, 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Report().Pages().Clear();
        TksPageDialog &dialog = AddDialog();
        for (int result : c.controls)
            dialog.AddNew<ProbeControl>(result);
        Start(dialog);
        const QList<QPushButton *> buttons = dialog.Form()->findChildren<QPushButton *>();
        // Stops the test on a wrong count, since the lines below index the list.
        ASSERT_EQ(buttons.size(), c.addedButtons);
        if (c.addedButtons == 0)
            continue;
        EXPECT_EQ(buttons[0]->text(), "OK");
        EXPECT_TRUE(buttons[0]->isDefault());
        EXPECT_EQ(buttons[1]->text(), "Cancel");
        // The added buttons answer the window.
        buttons[1]->click();
        EXPECT_EQ(dialog.Form()->result(), QDialog::Rejected);
        // OK is clicked after Cancel so that the result has to change from Rejected to Accepted.
        buttons[0]->click();
        EXPECT_EQ(dialog.Form()->result(), QDialog::Accepted);
    }
}

// Answers for the user: fills the probe before the script, answers with a fixed result.
class FillingHost : public TksDialogHost
{
public:
    // Runs once the controls are prepared and before the page's script, so the script reads the
    // value set here.
    void ControlsPrepared(TksPageDialog &page) override
    {
        Calls.push_back("prepared " + page.Name());
        // The cast gives null both for a missing object and for one of another class, so such
        // pages are left as they are.
        if (auto *probe = dynamic_cast<ProbeControl *>(page.FindObjectByName("Probe1")))
            probe->Value = "from the host";
    }

    // Gives the result directly, without showing the form; a result other than Accepted terminates
    // the report as a user's Cancel would.
    int Answer(TksPageDialog &page, TksDialogForm &form) override
    {
        Calls.push_back("answer " + form.name());
        return Result;
    }

    std::vector<std::string> Calls;
    int Result = QDialog::Accepted;
};

TEST_F(TksPageDialogTest, InstalledHostFillsTheControlsBeforeTheScriptAndAnswersInstead)
{
    FillingHost host;
    // The host is a local object, so the old pointer must be back before the test returns. The
    // checks in between are EXPECT ones, which do not return early, so a failed check still
    // reaches the restoring line.
    TksDialogHost *saved = ksDialogHost;
    ksDialogHost = &host;
    TksPageDialog &dialog = AddDialog();
    dialog.AddNew<ProbeControl>().SetName("Probe1");
    dialog.Script = {"Seen := Probe1.Value"};
    Start(dialog);
    EXPECT_EQ(Variable("Seen").ToString(), "from the host");
    EXPECT_THAT(host.Calls, ElementsAre("prepared Dialog1", "answer Dialog1"));
    EXPECT_THAT(ShownDialogs(), IsEmpty());
    host.Result = QDialog::Rejected;
    // The second pass reuses the same dialog and host; only the answer differs, so the flag can
    // come from nothing else.
    Start(dialog);
    EXPECT_TRUE(Report().FTerminated);
    ksDialogHost = saved;
}

TEST_F(TksPageDialogTest, ControlsReachTheWindowOnlyWhileTheDialogRuns)
{
    TksPageDialog &dialog = AddDialog();
    auto &probe = dialog.AddNew<ProbeControl>();
    EXPECT_EQ(probe.OwnerForm(), nullptr);
    Start(dialog);
    EXPECT_EQ(probe.OwnerForm(), dialog.Form());
    // Ending the preparation frees the window, so a control must stop reporting it and return null
    // again.
    dialog.EndPreparation();
    EXPECT_EQ(probe.OwnerForm(), nullptr);
    // On a report page a control has no window at all.
    TksPage *page = Report().Pages().Add("TksPageReport");
    EXPECT_EQ(page->AddNew<ProbeControl>().OwnerForm(), nullptr);
}

} // namespace
