#include "script/TksRunStateSaver.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/TksRecordingCanvas.h"
#include "script/TksVariables.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Sets every field of the run state to a value other than the one a fresh process starts with,
// and one script variable.
void ChangeEverything(TksReport &report, TksPage &page, TksView &view)
{
    ksCurrentPage = &page;
    ksCurrentBand = reinterpret_cast<TksBandState *>(&view);
    ksCurrentView = &view;
    ksAggregateBand = reinterpret_cast<TksBandState *>(&page);
    ksCrossDrawing = !ksCrossDrawing;
    ksAppendPage = !ksAppendPage;
    ksSavedCurY += 11;
    ksSavedBottomY += 12;
    ksLastPageFooterPrinted = !ksLastPageFooterPrinted;
    ksHookViews.push_back(&view);
    ksFirstPass = !ksFirstPass;
    ksCurrentValue = vexlin::Variant(std::string("value"));
    ksCurrentValueName += "name";
    ksEvaluatingName += "evaluating";
    ksNameResolver = reinterpret_cast<TksNameResolver *>(&report);
    ksTextExpander = reinterpret_cast<TksTextExpander *>(&report);
    ksPageEngine = reinterpret_cast<TksPageEngine *>(&report);
    ksExportTarget = &report;
    ksCurrentReport = &report;
    ksRootReport = &report;
    ksPageNumber += 3;
    ksTotalPages += 4;
    ksReportDate += 5;
    ksReportTime += 0.5;
    ksErrorOccurred = !ksErrorOccurred;
    ksErrorText += "error";
    ksDocumentMode += 1;
    ksVersion += 1;
    ksSavedDecimalSeparator += 1;
    ksNextObjectId += 7;
    ksLastScale += 1;
    ksLastZoomMode = ksLastZoomMode == pzTwoPages ? pzOnePage : pzTwoPages;
    ksScriptVariables->SetValue("SaverTest", vexlin::Variant(1));
}

// The fields of the working state that differ now from `before`.
std::vector<std::string> WorkingChangedSince(const TksWorkingState &before)
{
    TksRunState then;
    then.Working = before;
    TksRunState now;
    now.Working = ksRunState.Working;
    return TksRunStateDifferences(then, now);
}

class TksRunStateSaverTest : public TksRunStateFixture
{
protected:
    TksReport FReport;
    TksPageReport FPage;
    TksMemoView FView {&FPage};
};

TEST_F(TksRunStateSaverTest, EverythingComesBackAndEveryFieldIsNamedWhileChanged)
{
    const TksRunStateSnapshot before = TksRunStateSnapshot::Take();
    {
        const TksRunStateSaver saver;
        ChangeEverything(FReport, FPage, FView);
        const std::vector<std::string> changed = before.DifferencesTo(TksRunStateSnapshot::Take());
        // Every field of the run state, and the script variables.
        EXPECT_EQ(changed.size(), 33u);
        for (const std::string &name : changed)
            EXPECT_EQ(name.find("does not name"), std::string::npos) << name;
    }
    EXPECT_THAT(before.DifferencesTo(TksRunStateSnapshot::Take()), IsEmpty());
}

TEST_F(TksRunStateSaverTest, WorkingStateComesBackAndTheOutcomeStays)
{
    const TksRunStateSnapshot before = TksRunStateSnapshot::Take();
    {
        const TksRunStateSaver saver(TksSavedState::Working);
        ChangeEverything(FReport, FPage, FView);
    }
    EXPECT_THAT(WorkingChangedSince(before.State.Working), IsEmpty());
    EXPECT_EQ(ksCurrentReport, &FReport);
    EXPECT_EQ(ksErrorText, before.State.Outcome.FErrorText + "error");
    // Script variables persist from run to run: an operation leaves them as it set them.
    EXPECT_EQ(ksScriptVariables->Value("SaverTest").ToInt64(), 1);
}

TEST_F(TksRunStateSaverTest, StateComesBackWhenAnErrorLeavesTheScope)
{
    const TksRunStateSnapshot before = TksRunStateSnapshot::Take();
    try {
        const TksRunStateSaver saver;
        ChangeEverything(FReport, FPage, FView);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_THAT(before.DifferencesTo(TksRunStateSnapshot::Take()), IsEmpty());
}

TEST_F(TksRunStateSaverTest, DifferencesNameTheFieldAndBothValues)
{
    TksRunState left;
    TksRunState right;
    right.Outcome.FPageNumber = 2;
    EXPECT_THAT(TksRunStateDifferences(left, right), ElementsAre("ksPageNumber (0 / 2)"));
}

// A preparation, a print of its pages and a draw each leave nothing current that pointed into
// what they built and freed: the run-time copies of a pass, the views re-created for a page.
TEST_F(TksRunStateSaverTest, ReportOperationsGiveTheWorkingStateBack)
{
    FReport.SetShowProgress(false);
    auto *page = dynamic_cast<TksPageReport *>(FReport.Pages().Add("TksPageReport"));
    TksMemoView &memo = page->AddNew<TksMemoView>();
    memo.SetName("Memo1");
    memo.FPixelWidth = 100;
    memo.FPixelHeight = 20;
    memo.Memo = {"text"};
    const TksWorkingState before = ksRunState.Working;
    ASSERT_TRUE(FReport.Prepare());
    ASSERT_EQ(FReport.EMFPages().Count(), 1);
    EXPECT_THAT(WorkingChangedSince(before), IsEmpty());
    EXPECT_EQ(ksCurrentReport, &FReport);

    TksPreparedPage &prepared = FReport.EMFPages().Entries(0);
    prepared.Visible = true;
    TksRecordingCanvas canvas;
    FReport.EMFPages().Draw(0, canvas, TRect {0, 0, 800, 1100});
    ASSERT_THAT(canvas.Calls(), testing::Not(IsEmpty()));
    EXPECT_THAT(WorkingChangedSince(before), IsEmpty());
}

// The check every test program installs fails a test that leaves the run state changed, names
// what changed, and puts the state back for the next test.
TksRunStateCheck gCheck; // namespace scope: EXPECT_NONFATAL_FAILURE cannot see locals

TEST(TksRunStateCheckTest, FailsATestThatLeavesTheStateChangedAndPutsItBack)
{
    const testing::TestInfo &info = *testing::UnitTest::GetInstance()->current_test_info();
    const int pageNumber = ksPageNumber;
    gCheck.OnTestStart(info);
    ksPageNumber += 5;
    ksScriptVariables->SetValue("CheckTest", vexlin::Variant(2));
    EXPECT_NONFATAL_FAILURE(gCheck.OnTestEnd(info), "ksPageNumber");
    EXPECT_EQ(ksPageNumber, pageNumber);
    EXPECT_EQ(ksScriptVariables->IndexOf("CheckTest"), -1);

    gCheck.OnTestStart(info);
    gCheck.OnTestEnd(info); // nothing changed: no failure
}

} // namespace
