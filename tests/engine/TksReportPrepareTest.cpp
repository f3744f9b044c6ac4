/*
 * Forms reports with the engine and checks how a run ends, how many passes it takes, which pages
 * come out and what it leaves behind. The fixture swaps in a report that counts its passes, so the
 * layout helpers and Prepare() work on that one. A test first lays out bands and memos and sets
 * the globals its scripts read, then runs Prepare(), and last reads the formed pages back as text.
 * The progress form, the page total and the script variables are global, so a value a test depends
 * on has to be set before the run.
 */
#include "engine/TksReport.h"
#include "model/data/TksValues.h"
#include "output/TksProgressForm.h"
#include "script/EParserError.h"
#include "script/TksVariables.h"
#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using testing::HasSubstr;

// A report that counts its passes and notes the progress label at the start and end of each.
class PassCountingReport : public TksReport
{
public:
    using TksReport::TksReport;

    // Wraps the base pass without changing it. A pass that returns adds two labels; one that
    // throws adds the start label but not the end one.
    void BuildReportPass() override
    {
        // With no form an empty text is stored, so the labels still come in pairs.
        labels.push_back(ksProgressForm ? ksProgressForm->Label() : std::string());
        // Counted before the base call, so a pass that ends in an exception is included: the
        // Throws cases expect 1, not 0.
        ++passes;
        TksReport::BuildReportPass();
        labels.push_back(ksProgressForm ? ksProgressForm->Label() : std::string());
    }

    // Adds up over all runs of the same report; nothing sets it back between two calls of
    // Prepare().
    int passes = 0;
    // Even positions hold the label at the start of a pass, odd ones the label at its end, as long
    // as no pass throws. It grows from run to run until a test clears it.
    std::vector<std::string> labels;
};

class TksReportPrepareTest : public EngineFixture
{
protected:
    // Runs before the test body, so whatever a test adds afterwards already goes to the counting
    // report.
    TksReportPrepareTest()
    {
        // The fixture's report stays unused; these tests count passes.
        FCounting = new PassCountingReport(&FOwner);
        // The name is part of the error text: the view error test expects the line "Report:
        // Counting".
        FCounting->setName("Counting");
        // Tests start without the progress window; those about the window switch it on themselves.
        FCounting->SetShowProgress(false);
        // From here on Report() and Prepare() reach the counting report. Without this line the
        // pass counts would stay at 0.
        FReport = FCounting;
    }

    // Rows of 100 pixels over `rows` counted records, ten to a page, with a page footer showing
    // the page number, the page total and the final-pass flag.
    void List(const std::string &rows)
    {
        // The row count decides the page count: "15" gives ten rows on page 1 and five on page 2,
        // "3" stays on one page.
        AddBand(btMasterData, "Data", 100, 100, rows);
        AddMemo("Row", 20, 100, "[LINE#]");
        // In a two-page report one page is the first and the other the last, and the tests read a
        // footer from both, so both flags are set.
        AddBand(btPageFooter, "Footer", 300, 20).Flags = ksBandOnFirstPage | ksBandOnLastPage;
        AddMemo("FootMemo", 20, 300, "[PAGE#]/[TOTALPAGES] [FINALPASS]", 300);
    }

    // Picks the footer texts out of the formed pages, in page order. A page without the footer
    // memo adds no entry, so the length of the result matters too.
    std::vector<std::string> Footers() const
    {
        // A view reads like "FootMemo(x,y) 1/2 True". The rfind at position 0 is a prefix test,
        // and the first space ends the position, so "1/2 True" is kept with its inner space.
        std::vector<std::string> texts;
        for (const auto &page : Pages())
            for (const std::string &view : page)
                if (view.rfind("FootMemo(", 0) == 0)
                    texts.push_back(view.substr(view.find(' ') + 1));
        return texts;
    }

    // The same object as FReport, held under its own type to reach the counters.
    PassCountingReport *FCounting = nullptr; // owned by FOwner
};

// The way a run is made to end. The test body turns each value into a script, a handler or a bad
// memo. ViewError and Throws differ in how they surface: an unknown name in a memo makes Prepare()
// return false, one in a band script leaves it as an exception.
enum class Outcome : int { Completes, Stopped, Cancelled, ViewError, Throws };

struct ResultCase
{
    const char *name;
    bool window;
    bool doublePass;
    Outcome outcome;
    // Not compared in the Throws cases, where Prepare() returns nothing.
    bool result;
    // Passes begun, including one that was cut short.
    int passes;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ResultCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrepareResultTest : public TksReportPrepareTest,
                          public testing::WithParamInterface<ResultCase>
{
};

// A run that was stopped is never a success, whatever the mode, and a stopped first pass starts
// no final pass.
const ResultCase kResultCases[] = {
    {"Completes", false, false, Outcome::Completes, true, 1},
    {"CompletesInWindow", true, false, Outcome::Completes, true, 1},
    {"CompletesTwice", false, true, Outcome::Completes, true, 2},
    {"CompletesTwiceInWindow", true, true, Outcome::Completes, true, 2},
    {"Stopped", false, false, Outcome::Stopped, false, 1},
    {"StoppedTwice", false, true, Outcome::Stopped, false, 1},
    {"CancelledInWindow", true, false, Outcome::Cancelled, false, 1},
    {"CancelledTwiceInWindow", true, true, Outcome::Cancelled, false, 1},
    {"ViewError", false, false, Outcome::ViewError, false, 1},
    {"ViewErrorInWindow", true, false, Outcome::ViewError, false, 1},
    // A first pass writes no view, so a view fails only in the final pass.
    {"ViewErrorTwice", false, true, Outcome::ViewError, false, 2},
    {"ViewErrorTwiceInWindow", true, true, Outcome::ViewError, false, 2},
    {"Throws", false, false, Outcome::Throws, false, 1},
    {"ThrowsTwiceInWindow", true, true, Outcome::Throws, false, 1},
};

// Builds one small list, plants the cause that ends the run, and then checks the result, the pass
// count and the state left behind. The checks on the state are the same for all outcomes, the
// exception included.
TEST_P(PrepareResultTest, ReturnsTrueOnlyForARunThatCompleted)
{
    const ResultCase &c = GetParam();
    Report().SetShowProgress(c.window);
    // The setting is a number, with -1 for on. The same value is compared after the run, so a run
    // that changes it on the way has to put it back.
    Report().DoublePass = c.doublePass ? -1 : 0;
    AddBand(btMasterData, "Data", 100, 20, "3");
    TksMemoView &row = AddMemo("Row", 20, 100, "[LINE#]");
    switch (c.outcome) {
    case Outcome::Completes:
        break;
    case Outcome::Stopped:
        // Object 0 is the data band, the first object added. Its script stops the run at the
        // second of three records, so the pass is cut off in the middle.
        Page().Object(0).Script = {"if [LINE#] = 2 then STOPREPORT()"};
        break;
    case Outcome::Cancelled:
        // Presses Cancel from inside the run, when a band ends. This needs the form, so the
        // outcome is paired with the window cases.
        Report().OnEndBand = [](TksBand *) { ksProgressForm->Button1Click(); };
        break;
    case Outcome::ViewError:
        row.Memo = {"[NoSuchName]"};
        break;
    case Outcome::Throws:
        Page().Object(0).Script = {"x := NoSuchName"};
        break;
    }
    int endDocs = 0;
    // Expected once per run, not once per pass: two-pass runs and runs that throw also end at 1.
    Report().OnEndDoc = [&endDocs] { ++endDocs; };
    if (c.outcome == Outcome::Throws) {
        EXPECT_THAT([this] { Prepare(); },
                    testing::ThrowsMessage<EParserError>(HasSubstr("Undefined symbol")));
    } else {
        EXPECT_EQ(Prepare(), c.result);
    }
    EXPECT_EQ(FCounting->passes, c.passes);
    // The run's state is back as it was, whatever ended it.
    EXPECT_EQ(endDocs, 1);
    EXPECT_EQ(Report().DoublePass, c.doublePass ? -1 : 0);
    EXPECT_FALSE(ksFirstPass);
    EXPECT_FALSE(Report().FFinalPass);
    EXPECT_FALSE(Report().FTerminated);
    // The band table and the page engine belong to a run in progress; a pointer left here would
    // reach into the next run.
    EXPECT_EQ(Page().FBands[btMasterData], nullptr);
    EXPECT_EQ(ksPageEngine, nullptr);
    if (ksProgressForm)
        EXPECT_FALSE(ksProgressForm->IsRunning());
}

// No name generator is given, so the cases are numbered in table order and PrintTo supplies the
// readable name.
INSTANTIATE_TEST_SUITE_P(Modes, PrepareResultTest, testing::ValuesIn(kResultCases));

// Fifteen rows fill two pages. The first pass finds the total, and the final pass prints it from
// page 1 on, which a single pass could not do.
TEST_F(TksReportPrepareTest, DoublePassShowsTheFirstPassPageCountInTheFinalPass)
{
    Report().DoublePass = -1;
    List("15");
    // Band scripts run in both passes and see which one it is.
    Page().Object(0).Script = {"if FINALPASS then Final := Final + 1 else First := First + 1"};
    // The script adds to the old value, so both counters need a start value; an unknown name in a
    // script is an error.
    ksScriptVariables->SetValue("First", vexlin::Variant(0));
    ksScriptVariables->SetValue("Final", vexlin::Variant(0));
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(FCounting->passes, 2);
    EXPECT_EQ(Footers(), (std::vector<std::string> {"1/2 True", "2/2 True"}));
    // Each pass goes through all 15 records, so both counters reach 15 and neither pass takes over
    // rows of the other.
    EXPECT_EQ(ksScriptVariables->Value("First").ToInt64(), 15);
    EXPECT_EQ(ksScriptVariables->Value("Final").ToInt64(), 15);
}

TEST_F(TksReportPrepareTest, SinglePassWithoutTheWindowStartsThePageTotalFromZero)
{
    ksTotalPages = 7; // left by an earlier run
    List("3");
    EXPECT_TRUE(Prepare());
    // A lone pass is also the final one, hence True. The total reads 0 and not the 7 left behind,
    // since no earlier pass has counted the pages.
    EXPECT_EQ(Footers(), (std::vector<std::string> {"1/0 True"}));
}

TEST_F(TksReportPrepareTest, SinglePassInANewWindowStartsThePageTotalFromZero)
{
    // Stops the test at once if there is no form, as the window path could not be tried without
    // it.
    ASSERT_NE(ksProgressForm, nullptr);
    Report().SetShowProgress(true);
    ksTotalPages = 7; // left by an earlier run
    List("3");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(Footers(), (std::vector<std::string> {"1/0 True"}));
}

struct ScriptRunCase
{
    const char *name;
    bool window;
    // Expected value of the script variable Runs after one two-pass Prepare().
    int scriptRuns;
};

void PrintTo(const ScriptRunCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReportScriptRunsTest : public TksReportPrepareTest,
                             public testing::WithParamInterface<ScriptRunCase>
{
};

// The final pass started inside the first pass's window skips the report script; without the
// window both passes run it.
const ScriptRunCase kScriptRunCases[] = {
    {"InWindow", true, 1},
    {"WithoutWindow", false, 2},
};

// The report script adds 1 to Runs each time it runs, so the variable tells how many passes ran
// it.
TEST_P(ReportScriptRunsTest, RunsTheReportScriptOncePerPassThatRunsIt)
{
    Report().SetShowProgress(GetParam().window);
    Report().DoublePass = -1;
    Report().Script() = {"Runs := Runs + 1"};
    ksScriptVariables->SetValue("Runs", vexlin::Variant(0));
    List("3");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(ksScriptVariables->Value("Runs").ToInt64(), GetParam().scriptRuns);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReportScriptRunsTest, testing::ValuesIn(kScriptRunCases));

TEST_F(TksReportPrepareTest, ProgressWindowShowsThePassAndPageTexts)
{
    ASSERT_NE(ksProgressForm, nullptr);
    Report().SetShowProgress(true);
    Report().SetTitle("Sales");
    List("15");
    EXPECT_TRUE(Prepare());
    // The texts are compared exactly: the start label has two spaces before the number, the end
    // label one. Fifteen rows make two pages, so the pass ends on page 2.
    EXPECT_EQ(FCounting->labels,
              (std::vector<std::string> {"Processing page:  1", "Processing page: 2"}));
    EXPECT_EQ(ksProgressForm->windowTitle().toStdString(), "Preparing report - Sales");

    // Labels add up over runs; without this the four expected entries would follow the two of the
    // run before.
    FCounting->labels.clear();
    Report().DoublePass = -1;
    EXPECT_TRUE(Prepare());
    // Start and end of the first pass, then of the final pass.
    EXPECT_EQ(FCounting->labels,
              (std::vector<std::string> {"Performing 1st pass:  1", "Performing 1st pass: 2",
                                         "Processing page:  1", "Processing page: 2 from 2"}));

    // Without a title the caption has no dash.
    Report().SetTitle("");
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(ksProgressForm->windowTitle().toStdString(), "Preparing report");
}

TEST_F(TksReportPrepareTest, OnProgressReplacesTheWindow)
{
    Report().SetShowProgress(true);
    std::vector<int> reported;
    Report().OnProgress = [&reported](int n) { reported.push_back(n); };
    List("15");
    EXPECT_TRUE(Prepare());
    // Equal labels before and after the pass show that the form was left alone although
    // ShowProgress is on.
    EXPECT_EQ(FCounting->labels.front(), FCounting->labels.back());
    // front() and back() need at least one entry, so an empty list ends the test here.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), 1);
    EXPECT_EQ(reported.back(), 2);
}

TEST_F(TksReportPrepareTest, CompositeReportRepeatsTheTemplatePerRecord)
{
    // The report's own dataset drives the copies: three records, three copies of the template.
    Report().SetDataset(&AddCounted("Copies", 3));
    Report().SetReportType(rtMultiple);
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "Copy [PAGE#]");
    AddBand(btMasterData, "Data", 100, 20, "2");
    AddMemo("Row", 20, 100, "[LINE#]");
    EXPECT_TRUE(Prepare());
    // PAGE# runs on over the copies while LINE# starts at 1 in each. Rows follow the title
    // directly whatever their design position: the title starts at 20 and is 20 high, so the rows
    // land at 40 and 60, not at 100.
    EXPECT_EQ(Pages(),
              (TksPageLines {{"TitleMemo(20,20) Copy 1", "Row(20,40) 1", "Row(20,60) 2"},
                             {"TitleMemo(20,20) Copy 2", "Row(20,40) 1", "Row(20,60) 2"},
                             {"TitleMemo(20,20) Copy 3", "Row(20,40) 1", "Row(20,60) 2"}}));
}

// Every copy counts its groups from the first again, LINETHROUGH# too.
TEST_F(TksReportPrepareTest, CompositeReportCountsTheGroupsOfEachCopyAfresh)
{
    Report().SetDataset(&AddCounted("Copies", 2));
    Report().SetReportType(rtMultiple);
    // One row per region, so each row opens a group of its own.
    AddTable("Sales", {"Region"}, {{"East"}, {"North"}});
    AddBand(btGroupHeader, "Group", 0, 20, "[Region]");
    AddMemo("GH", 20, 0, "[Region] [LINE#] [LINETHROUGH#]");
    AddBand(btMasterData, "Data", 50, 20, "Sales");
    AddMemo("Row", 40, 50, "r");
    EXPECT_TRUE(Prepare());
    // Header and row alternate in steps of 20: 20, 40, 60, 80. Both copies must equal this list;
    // group counters carried over would give 3 and 4 in the second.
    const std::vector<std::string> copy {"GH(20,20) East 1 1", "Row(40,40) r",
                                         "GH(20,60) North 2 2", "Row(40,80) r"};
    EXPECT_EQ(Pages(), (TksPageLines {copy, copy}));
}

// The copies start at the dataset's first record wherever the application left it, and the
// dataset is back on that record afterwards.
TEST_F(TksReportPrepareTest, CompositeReportStartsAtTheFirstRecordAndPutsThePositionBack)
{
    TksDBDataSet &copies = AddTable("Copies", {"Label"}, {{"a"}, {"b"}, {"c"}});
    // Positions count from 0, so this is the second record, "b", which the check after the run
    // expects again.
    copies.DataSet()->moveTo(1);
    Report().SetDataset(&copies);
    Report().SetReportType(rtMultiple);
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "[CopiesTable.Label]");
    EXPECT_TRUE(Prepare()) << ksErrorText;
    EXPECT_EQ(
        Pages(),
        (TksPageLines {{"TitleMemo(20,20) a"}, {"TitleMemo(20,20) b"}, {"TitleMemo(20,20) c"}}));
    EXPECT_EQ(copies.DataSet()->fieldByName("Label").asString(), "b");
    // A dataset left with its controls disabled would no longer update what the application shows.
    EXPECT_FALSE(copies.DataSet()->controlsDisabled());
}

// A run stopped by a view error forms nothing more: no later page template and no later copy of
// a composite report adds a page.
TEST_F(TksReportPrepareTest, StoppedRunStartsNoFurtherTemplateOrCopy)
{
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("Bad", 20, 0, "[NoSuchName]");
    TksPageReport &second = AddPage();
    AddBand(btReportTitle, "Title2", 0, 20, "", &second);
    AddMemo("Second", 20, 0, "second", 200, 20, &second);
    EXPECT_FALSE(Prepare());
    // The one page is that of the failing template; the second template would have added another.
    EXPECT_EQ(Pages().size(), 1u);

    Report().SetDataset(&AddCounted("Copies", 3));
    Report().SetReportType(rtMultiple);
    EXPECT_FALSE(Prepare());
    // Still 1 after a second failing run, so the pages of the first run were dropped and copies 2
    // and 3 were not begun.
    EXPECT_EQ(Pages().size(), 1u);
}

// The error of one run does not fail the next one.
TEST_F(TksReportPrepareTest, NextRunStartsWithoutTheErrorOfTheLast)
{
    AddBand(btReportTitle, "Title", 0, 20);
    TksMemoView &memo = AddMemo("TitleMemo", 20, 0, "[NoSuchName]");
    EXPECT_FALSE(Prepare());
    // Mends the same memo in place, so the error state is the one thing that could still fail the
    // second run.
    memo.Memo = {"fine"};
    EXPECT_TRUE(Prepare()) << ksErrorText;
    EXPECT_EQ(Pages(), (TksPageLines {{"TitleMemo(20,20) fine"}}));
}

TEST_F(TksReportPrepareTest, ManualBuildReplacesFormingForEveryVisiblePage)
{
    AddBand(btReportTitle, "Title", 0, 20);
    AddMemo("TitleMemo", 20, 0, "T");
    AddBand(btMasterData, "Data", 100, 20, "2");
    AddMemo("Row", 20, 100, "[LINE#]");
    TksPageReport &hidden = AddPage();
    // A hidden page is not handed to the handler, so the list below holds page 0 alone.
    hidden.SetVisible(false);
    std::vector<TksPage *> built;
    Report().OnManualBuild = [&built](TksPage *page) { built.push_back(page); };
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(built, (std::vector<TksPage *> {&Report().Pages().Pages(0)}));
    // The handler adds no pages, so the store stays empty although the template has bands, and the
    // run still counts as a success.
    EXPECT_TRUE(Pages().empty());
}

TEST_F(TksReportPrepareTest, PrepareAndShowShowsTheFirstViewErrorAndKeepsNoPages)
{
    AddBand(btMasterData, "Data", 100, 20, "3");
    AddMemo("Bad", 20, 100, "[NoSuchName]");
    Report().PrepareAndShow();
    std::vector<std::string> boxes;
    for (const auto &call : FUi.calls())
        if (call.kind == vexlin::HeadlessUiServices::CallKind::MessageBox)
            boxes.push_back(call.text);
    // Three records carry the bad memo but one box appears, because the run stops at the first
    // error. The check also guards boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0],
                testing::StartsWith("An error occurred during calculation\r\n"
                                    "[NoSuchName]\r\nReport: Counting\r\nMemo: Bad\r\n"
                                    "Band: Data\r\n"));
    EXPECT_THAT(boxes[0], HasSubstr("Undefined symbol: NoSuchName"));
    // Pages formed before the error are thrown away.
    EXPECT_EQ(Report().EMFPages().Count(), 0);
}

TEST_F(TksReportPrepareTest, VariablesAreListedInNameOrderAfterwards)
{
    TksValues &values = Report().Values();
    values.SetName(values.AppendEntry(), "Zeta");
    values.SetName(values.AppendEntry(), "alpha");
    List("1");
    EXPECT_TRUE(Prepare());
    // The order ignores case: by character code "Zeta" would come first, as Z is 90 and a is 97.
    EXPECT_EQ(values.Names(0), "alpha");
    EXPECT_EQ(values.Names(1), "Zeta");
}

} // namespace
