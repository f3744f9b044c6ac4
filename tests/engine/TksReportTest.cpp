/*
 * Exercises a report object through its public members: its defaults, the error text it composes,
 * its event dispatchers, preparing and printing, binary fields, printer choice, template files and
 * detail reports. Much of the state under test is global, such as the current and root report, the
 * current view and the error flag and text, so tests set these before the call and read them after
 * it. The common fixture clears the error state and replaces the user interface by a recording
 * one, which lets message boxes be counted. Table-driven tests pair an array of cases with one
 * parameterized body; a new case normally needs only a new row.
 */
#include "engine/TksReport.h"

#include "device/TksPrinter.h"
#include "engine/TksBand.h"
#include "files/TksTemplateFile.h"
#include "files/TksXMLTemplate.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksUserDataset.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksView.h"
#include "output/TksEMFPages.h"
#include "platform/HeadlessUiServices.h"
#include "platform/MemoryTable.h"
#include "platform/ScopeGuard.h"
#include "platform/Variant.h"
#include "resources/vx_const.h"
#include "script/TksExpressionParser.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/output/FakePrinterDevice.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Table cases print as their names in test output.
template <class Case> auto PrintTo(const Case &c, std::ostream *os) -> decltype(void(c.name))
{
    *os << c.name;
}

// The message boxes among the recorded calls: preparing also runs the progress window's loop.
std::vector<vexlin::HeadlessUiServices::Call> MessageBoxes(const vexlin::HeadlessUiServices &ui)
{
    std::vector<vexlin::HeadlessUiServices::Call> boxes;
    // Matching calls are copied in the order they were recorded, so the first element is the first
    // box shown.
    for (const auto &call : ui.calls())
        if (call.kind == vexlin::HeadlessUiServices::CallKind::MessageBox)
            boxes.push_back(call);
    return boxes;
}

// A view that draws nothing and records what the report hands it.
class RecordingView : public TksView
{
public:
    RecordingView()
        : TksView(nullptr)
    {
    }

    void Draw(TksCanvas &canvas) override { }

    // Takes the place of the base class's loading, so a test sees exactly what was handed over,
    // including an optional without a value.
    void LoadFromBlob(const std::optional<QByteArray> &blob) override
    {
        ++blobLoads;
        lastBlob = blob;
    }

    // The counter is needed beside lastBlob: an empty lastBlob could mean either that nothing was
    // loaded or that a load passed no value.
    int blobLoads = 0;
    std::optional<QByteArray> lastBlob;
};

// Each test starts without an error of an earlier run; the run state is given back after it.
class TksReportTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        // Both globals are written by ReportCalculationError. A flag left over from an earlier
        // test would let a check for an error succeed without one.
        ksErrorOccurred = false;
        ksErrorText.clear();
    }

    // Must be declared before the guard, which takes a reference to it. Members are destroyed in
    // reverse order, so the guard goes while the object it refers to still exists.
    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
};

// One property of a new report, read as a number so that flags, enums, sets, pointers and strings
// fit in one table.
struct DefaultCase
{
    const char *name;
    std::function<long long(const TksReport &)> read;
    // What the reader's result becomes as an integer: true is 1, a null pointer tested against
    // nullptr is 0, a set is its bit mask, a string its length.
    long long expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. As a non-template it is preferred to the template above.
void PrintTo(const DefaultCase &c, std::ostream *os)
{
    *os << c.name;
}

const DefaultCase kDefaultCases[] = {
    {"Dataset", [](const TksReport &r) { return r.Dataset() != nullptr; }, 0},
    {"DefaultCopies", [](const TksReport &r) { return r.DefaultCopies(); }, 1},
    {"GrayedButtons", [](const TksReport &r) { return r.GrayedButtons(); }, 0},
    {"InitialZoom", [](const TksReport &r) { return r.InitialZoom(); }, pzDefault},
    {"ModalPreview", [](const TksReport &r) { return r.ModalPreview(); }, 1},
    {"ModifyPrepared", [](const TksReport &r) { return r.ModifyPrepared(); }, 1},
    {"Options", [](const TksReport &r) { return r.Options().Bits(); }, 0},
    {"Preview", [](const TksReport &r) { return r.Preview() != nullptr; }, 0},
    // All seven buttons: bits 0 to 6.
    {"PreviewButtons", [](const TksReport &r) { return r.PreviewButtons().Bits(); }, 0x7F},
    {"RebuildPrinter", [](const TksReport &r) { return r.RebuildPrinter(); }, 0},
    {"ReportType", [](const TksReport &r) { return r.ReportType(); }, rtSimple},
    {"ShowProgress", [](const TksReport &r) { return r.ShowProgress(); }, 1},
    {"StoreInForm", [](const TksReport &r) { return r.StoreInForm(); }, 0},
    {"DataType", [](const TksReport &r) { return r.DataType(); }, dtDataSet},
    {"Title", [](const TksReport &r) { return static_cast<long long>(r.Title().size()); }, 0},
    {"DoublePass", [](const TksReport &r) { return r.DoublePass; }, 0},
    {"PrintToDefault", [](const TksReport &r) { return r.PrintToDefault; }, 0},
    {"FTerminated", [](const TksReport &r) { return r.FTerminated; }, 0},
    {"FFinalPass", [](const TksReport &r) { return r.FFinalPass; }, 0},
    {"FPagesBuilt", [](const TksReport &r) { return r.FPagesBuilt; }, 0},
    {"FCollate", [](const TksReport &r) { return r.FCollate; }, 0},
    {"FCurrentFilter", [](const TksReport &r) { return r.FCurrentFilter != nullptr; }, 0},
};

class TksReportDefaultTest : public TksReportTest, public testing::WithParamInterface<DefaultCase>
{
};

TEST_P(TksReportDefaultTest, NewReportHasDefault)
{
    const TksReport report;
    EXPECT_EQ(GetParam().read(report), GetParam().expected);
}

// The generator's result becomes part of the test's name, so here and in the tables below each
// case name must be unique in its table and made of characters GoogleTest accepts, such as letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Properties, TksReportDefaultTest, testing::ValuesIn(kDefaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportTest, NewReportIsUntitledAndEmpty)
{
    TksReport report;
    EXPECT_EQ(report.FFileName, "Untitled");
    EXPECT_EQ(report.EMFPages().Count(), 0);
    EXPECT_EQ(report.Values().Count(), 0);
    // An event with no handler assigned tests as false.
    EXPECT_FALSE(report.OnBeginDoc);
    EXPECT_FALSE(report.OnUserFunction);
    EXPECT_FALSE(report.OnObjectClick);
}

TEST_F(TksReportTest, SetsAreStoredAsOrdinalBits)
{
    TksReport report;
    report.SetOptions({roIgnoreSymbolNotFound, roPageHeaderBeforeReportTitle});
    // A member with ordinal n occupies bit n, so the ordinals 1 and 5 give 2 + 32 = 34. Reordering
    // the enum would change these bits.
    EXPECT_EQ(report.Options().Bits(), (1u << 1) | (1u << 5));
    EXPECT_TRUE(report.Options().Contains(roIgnoreSymbolNotFound));
    EXPECT_FALSE(report.Options().Contains(roIgnoreFieldNotFound));
}

TEST_F(TksReportTest, DestroyingTheCurrentReportClearsTheGlobals)
{
    auto report = std::make_unique<TksReport>();
    ksCurrentReport = report.get();
    ksRootReport = report.get();
    // The globals are plain pointers that own nothing; unless the destructor resets them, they
    // would keep pointing at the freed report.
    report.reset();
    EXPECT_EQ(ksCurrentReport, nullptr);
    EXPECT_EQ(ksRootReport, nullptr);
}

TEST_F(TksReportTest, DestroyingAnotherReportLeavesTheGlobals)
{
    TksReport current;
    ksCurrentReport = &current;
    ksRootReport = &current;
    // A second report is created and destroyed within this statement. Its destructor may clear the
    // globals only if they point to itself, here they point to the report that lives on.
    std::make_unique<TksReport>().reset();
    EXPECT_EQ(ksCurrentReport, &current);
    EXPECT_EQ(ksRootReport, &current);
}

TEST_F(TksReportTest, RemovedDatasetIsCleared)
{
    TksReport report;
    auto dataset = std::make_unique<TksUserDataset>();
    report.SetDataset(dataset.get());
    ASSERT_EQ(report.Dataset(), dataset.get());
    // The report does not own the dataset, so the dataset can go first; the report has to drop its
    // pointer at that moment.
    dataset.reset();
    EXPECT_EQ(report.Dataset(), nullptr);
}

// --- The calculation error text -------------------------------------------------------------

struct CalculationErrorCase
{
    const char *name;
    // The lines of the memo being calculated. They are quoted in the text and, when the message is
    // empty, searched for the mistake.
    std::vector<std::string> memo;
    // Whether the view has a parent band. Without one the text has no "Band:" line.
    bool inBand;
    const char *bandViewName; // nullptr: the band has no band view
    // The message passed in. An empty one makes the report work out a description from the memo.
    const char *message;
    const char *expected;
    // Stands last and has a default, so rows without a page can leave it out; they then expect no
    // "Page:" line.
    const char *pageName = nullptr; // the page being formed, if any
};

void PrintTo(const CalculationErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

// The parts keep a fixed order: heading, memo lines, report, memo name, then band and page if
// there are any, and the message last, all joined by CR LF. Positions count from 1: in "Total:
// [SUM(]" seven characters come before the bracket, which is the eighth, "SUM" takes 9 to 11, and
// the parenthesis is character 12.
const CalculationErrorCase kCalculationErrorCases[] = {
    {"TwoLinesNoBand",
     {"[Price]", "x"},
     false,
     nullptr,
     "Division by zero",
     "An error occurred during calculation\r\n[Price]\r\nx\r\nReport: Sales\r\nMemo: Memo7\r\n"
     "Division by zero"},
    // An empty memo adds no line of its own; the break before "Report:" stays.
    {"EmptyMemo",
     {},
     false,
     nullptr,
     "boom",
     "An error occurred during calculation\r\nReport: Sales\r\nMemo: Memo7\r\nboom"},
    {"WithBand",
     {"[A]"},
     true,
     "MasterData1",
     "bad",
     "An error occurred during calculation\r\n[A]\r\nReport: Sales\r\nMemo: Memo7\r\n"
     "Band: MasterData1\r\nbad"},
    // A band built from no band view still gets its line, with an empty name.
    {"BandWithoutView",
     {"[A]"},
     true,
     nullptr,
     "bad",
     "An error occurred during calculation\r\n[A]\r\nReport: Sales\r\nMemo: Memo7\r\nBand: \r\n"
     "bad"},
    // The parser's empty message: the text says what is wrong, never nothing.
    {"NoMessage",
     {"[A]"},
     false,
     nullptr,
     "",
     "An error occurred during calculation\r\n[A]\r\nReport: Sales\r\nMemo: Memo7\r\nthe "
     "expression cannot be read (a name, an operator or a value is missing or misplaced)"},
    {"UnclosedParenthesis",
     {"Total: [SUM(]"},
     true,
     "MasterData1",
     "",
     "An error occurred during calculation\r\nTotal: [SUM(]\r\nReport: Sales\r\nMemo: "
     "Memo7\r\nBand: MasterData1\r\nPage: Page1\r\n\"(\" at character 12 is never closed",
     "Page1"},
    {"ParenthesisOpenedFirst",
     {"[(1]"},
     false,
     nullptr,
     "",
     "An error occurred during calculation\r\n[(1]\r\nReport: Sales\r\nMemo: Memo7\r\n\"(\" at "
     "character 2 is never closed"},
    // Positions count characters, not bytes: "é" is one.
    {"ClosesNothing",
     {"\xC3\xA9 [1)]"},
     false,
     nullptr,
     "",
     "An error occurred during calculation\r\n\xC3\xA9 [1)]\r\nReport: Sales\r\nMemo: "
     "Memo7\r\n\")\" at character 5 closes nothing"},
    // A bracket inside quotes is text; the quote itself is never closed.
    {"UnclosedQuote",
     {"['a]"},
     false,
     nullptr,
     "",
     "An error occurred during calculation\r\n['a]\r\nReport: Sales\r\nMemo: Memo7\r\nthe "
     "quote at character 2 is never closed"},
};

class TksReportCalculationErrorTest : public TksReportTest,
                                      public testing::WithParamInterface<CalculationErrorCase>
{
};

TEST_P(TksReportCalculationErrorTest, ComposesTheText)
{
    const CalculationErrorCase &c = GetParam();
    TksReport report;
    report.setName("Sales");
    RecordingView view;
    view.SetName("Memo7");
    view.Memo = c.memo;
    TksBandView bandView(nullptr);
    bandView.SetName(c.bandViewName ? c.bandViewName : "");
    TksBand band(btMasterData, nullptr);
    // With no band view the pointer stays null although the band exists, which is the case that
    // expects "Band: " followed by nothing.
    band.BandView = c.bandViewName ? &bandView : nullptr;
    // This link decides whether the band is named. The call below passes the band in every case,
    // yet rows with inBand false expect no band line.
    view.FParentBand = c.inBand ? &band : nullptr;
    // The call receives only a band and a message; the report and memo named in the text are taken
    // from these globals.
    ksCurrentReport = &report;
    ksRootReport = &report;
    ksCurrentView = &view;
    TksPageReport page;
    page.SetName(c.pageName ? c.pageName : "");
    // The guard is declared after the page, so it puts the old pointer back before the page is
    // destroyed and the global never outlives its target.
    vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage, c.pageName ? &page : nullptr);

    report.ReportCalculationError(&band, c.message);

    EXPECT_TRUE(ksErrorOccurred);
    EXPECT_EQ(ksErrorText, c.expected);
    // Current and root report are the same object here; the next test separates them to show which
    // one is stopped.
    EXPECT_TRUE(report.FTerminated);
}

INSTANTIATE_TEST_SUITE_P(Texts, TksReportCalculationErrorTest,
                         testing::ValuesIn(kCalculationErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportTest, CalculationErrorStopsTheTopLevelReport)
{
    TksReport root;
    TksReport detail;
    detail.setName("Detail");
    RecordingView view;
    view.SetName("Memo1");
    ksRootReport = &root;
    ksCurrentReport = &detail;
    ksCurrentView = &view;

    // Called on the detail report while another report is the root, so the two effects can be told
    // apart: the root gets the stop flag, the current report gives its name to the text.
    detail.ReportCalculationError(nullptr, "x");

    EXPECT_TRUE(root.FTerminated);
    EXPECT_FALSE(detail.FTerminated);
    // The text names the report being processed, not the top-level one.
    EXPECT_THAT(ksErrorText, testing::HasSubstr("\r\nReport: Detail\r\n"));
}

// --- Dispatchers --------------------------------------------------------------------------

TEST_F(TksReportTest, DispatchersDoNothingWithoutHandlers)
{
    TksReport report;
    // The arguments start with recognizable contents rather than defaults, so a dispatcher that
    // cleared or overwrote them without a handler would be noticed.
    vexlin::StringList memo {"a"};
    vexlin::Variant value(5);
    int width = 40;
    report.DoBeginDoc();
    report.DoEndDoc();
    report.DoBeginPage(1);
    report.DoEndPage(1);
    report.DoBeginBand(nullptr);
    report.DoEndBand(nullptr);
    report.DoBeginColumn(nullptr);
    report.DoEnterRect(memo, nullptr);
    report.DoGetValue("X", value);
    report.DoPrintColumn(2, width);
    report.DoUserFunction("F", 1, 2, 3, value);
    EXPECT_EQ(memo, vexlin::StringList {"a"});
    EXPECT_EQ(value.ToInt64(), 5);
    EXPECT_EQ(width, 40);
}

struct DispatchCase
{
    const char *name;
    // Assigns the event so that it appends what it received to the log.
    std::function<void(TksReport &, std::vector<std::string> &)> assign;
    // Calls the dispatcher that belongs to the event assigned above, with arguments the handler
    // can recognize.
    std::function<void(TksReport &)> dispatch;
    std::vector<std::string> expected;
};

void PrintTo(const DispatchCase &c, std::ostream *os)
{
    *os << c.name;
}

// A made-up address that serves only for comparison. No band exists there, so handlers and
// dispatchers must pass it on without dereferencing it.
TksBand *const kBandA = reinterpret_cast<TksBand *>(0x10);

const DispatchCase kDispatchCases[] = {
    {"BeginDoc",
     [](TksReport &r, auto &log) { r.OnBeginDoc = [&log] { log.push_back("doc"); }; },
     [](TksReport &r) { r.DoBeginDoc(); },
     {"doc"}},
    {"EndDoc",
     [](TksReport &r, auto &log) { r.OnEndDoc = [&log] { log.push_back("end"); }; },
     [](TksReport &r) { r.DoEndDoc(); },
     {"end"}},
    {"BeginPage",
     [](TksReport &r, auto &log) {
         r.OnBeginPage = [&log](int n) { log.push_back("page " + std::to_string(n)); };
     },
     [](TksReport &r) { r.DoBeginPage(7); },
     {"page 7"}},
    {"EndPage",
     [](TksReport &r, auto &log) {
         r.OnEndPage = [&log](int n) { log.push_back("end " + std::to_string(n)); };
     },
     [](TksReport &r) { r.DoEndPage(3); },
     {"end 3"}},
    {"BeginBand",
     [](TksReport &r, auto &log) {
         // Logs "?" if any pointer other than the one dispatched arrives, which then fails the
         // comparison with "A".
         r.OnBeginBand = [&log](TksBand *b) { log.push_back(b == kBandA ? "A" : "?"); };
     },
     [](TksReport &r) { r.DoBeginBand(kBandA); },
     {"A"}},
    {"EndBand",
     [](TksReport &r, auto &log) {
         r.OnEndBand = [&log](TksBand *b) { log.push_back(b == kBandA ? "A" : "?"); };
     },
     [](TksReport &r) { r.DoEndBand(kBandA); },
     {"A"}},
    {"BeginColumn",
     [](TksReport &r, auto &log) {
         r.OnBeginColumn = [&log](TksBand *b) { log.push_back(b == kBandA ? "A" : "?"); };
     },
     [](TksReport &r) { r.DoBeginColumn(kBandA); },
     {"A"}},
};

class TksReportDispatchTest : public TksReportTest, public testing::WithParamInterface<DispatchCase>
{
};

TEST_P(TksReportDispatchTest, CallsTheHandlerOnceWithItsArguments)
{
    TksReport report;
    std::vector<std::string> log;
    GetParam().assign(report, log);
    GetParam().dispatch(report);
    // Comparing the whole log catches a handler that was not called, one called twice and one
    // given the wrong argument.
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Events, TksReportDispatchTest, testing::ValuesIn(kDispatchCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportTest, VarParametersComeBackFromTheHandler)
{
    TksReport report;
    // Mixes both inputs into the result: column 3 and width 5 give 3 * 100 + 5 = 305. That value
    // can only come back if the column and the old width went in and the new width came out.
    report.OnPrintColumn = [](int column, int &width) { width = column * 100 + width; };
    report.OnGetValue = [](const std::string &name, vexlin::Variant &value) {
        value = vexlin::Variant(name + "!");
    };
    report.OnEnterRect = [](vexlin::StringList &memo, TksView *view) { memo.push_back("added"); };

    int width = 5;
    report.DoPrintColumn(3, width);
    vexlin::Variant value;
    report.DoGetValue("Total", value);
    vexlin::StringList memo {"first"};
    report.DoEnterRect(memo, nullptr);

    EXPECT_EQ(width, 305);
    EXPECT_EQ(value.ToString(), "Total!");
    EXPECT_EQ(memo, (vexlin::StringList {"first", "added"}));
}

TEST_F(TksReportTest, UserFunctionGetsCopiesAndSetsTheResult)
{
    TksReport report;
    const vexlin::Variant a(1), b("two"), c(3.5);
    // Holds addresses for comparison only. The copies may no longer exist once the dispatcher has
    // returned, so these pointers must not be dereferenced.
    std::vector<const vexlin::Variant *> seen;
    report.OnUserFunction = [&](const std::string &name, const vexlin::Variant &p1,
                                const vexlin::Variant &p2, const vexlin::Variant &p3,
                                vexlin::Variant &result) {
        seen = {&p1, &p2, &p3};
        result =
            vexlin::Variant(name + ":" + p1.ToString() + "," + p2.ToString() + "," + p3.ToString());
    };
    vexlin::Variant result;
    report.DoUserFunction("MYFUNC", a, b, c, result);

    EXPECT_EQ(result.ToString(), "MYFUNC:1,two,3.5");
    ASSERT_EQ(seen.size(), 3u);
    // A different address shows that the handler was given a copy and not the caller's own
    // variant.
    EXPECT_NE(seen[0], &a);
    EXPECT_NE(seen[1], &b);
    EXPECT_NE(seen[2], &c);
}

// A subclass can take part through the virtual dispatchers.
class CountingReport : public TksReport
{
public:
    void DoBeginDoc() override { log.push_back("begin"); }

    void DoEndDoc() override { log.push_back("end"); }

    void BuildReportPass() override
    {
        // The real pass runs first, so "pass" is logged only once it has returned.
        TksReport::BuildReportPass();
        log.push_back("pass");
        // Reports an error in the middle of a run. The text takes its memo from ksCurrentView, so
        // a test that sets this flag sets that view beforehand.
        if (failInPass)
            ReportCalculationError(nullptr, "bad value");
    }

    std::vector<std::string> log;
    bool failInPass = false;
};

TEST_F(TksReportTest, PrepareRunsOnePassBetweenBeginAndEnd)
{
    CountingReport report;
    // Cleared first, so that the 1 expected below must have been set by Prepare.
    ksDocumentMode = 0;
    EXPECT_TRUE(report.Prepare());
    // A new report has DoublePass off, so there is a single "pass" entry, enclosed by the document
    // events.
    EXPECT_EQ(report.log, (std::vector<std::string> {"begin", "pass", "end"}));
    EXPECT_EQ(ksCurrentReport, &report);
    EXPECT_EQ(ksRootReport, &report);
    EXPECT_EQ(ksDocumentMode, 1);
    EXPECT_TRUE(report.FPagesBuilt);
    EXPECT_FALSE(report.FFinalPass);
    EXPECT_FALSE(report.FTerminated);
}

// While it prepares, the report answers the names of the shared parser; afterwards it no longer
// does, so a name evaluated outside a run is not taken for this report's.
TEST_F(TksReportTest, PrepareMakesTheReportTheSourceOfNamesForItsRunOnly)
{
    struct EvaluatingReport : TksReport
    {
        void BuildReportPass() override
        {
            // The expression is evaluated inside the pass, while Prepare is still running and the
            // report is still the source of names.
            TksReport::BuildReportPass();
            seen = ksExpressionParser->Evaluate("GREETING + '!'").ToString();
        }

        std::string seen;
    } report;

    report.OnGetValue = [](const std::string &name, vexlin::Variant &value) {
        if (name == "GREETING")
            value = vexlin::Variant(std::string("hello"));
    };
    // The parser is shared and must already exist: both the pass and the last check dereference
    // it.
    ASSERT_NE(ksExpressionParser, nullptr);

    EXPECT_TRUE(report.Prepare());

    EXPECT_EQ(report.seen, "hello!");
    // The report is a local object, so a resolver left in place would point to a destroyed report
    // after the test.
    EXPECT_EQ(ksNameResolver, nullptr);
    // The same expression now finds no value for the name; it counts as empty text, and only the
    // "!" remains of "hello!".
    EXPECT_EQ(ksExpressionParser->Evaluate("GREETING + '!'").ToString(), "!");
}

TEST_F(TksReportTest, PrepareAndShowReportsAnErrorInOneBox)
{
    CountingReport report;
    report.setName("R");
    RecordingView view;
    view.SetName("Memo1");
    view.Memo = {"[X]"};
    ksCurrentView = &view;
    report.failInPass = true;

    // The error does not leave as an exception. The pass records it, and it is shown once
    // preparing has stopped.
    report.PrepareAndShow();

    const auto boxes = MessageBoxes(FUi);
    // Has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(boxes.size(), 1u);
    const auto &call = boxes.front();
    EXPECT_EQ(call.kind, vexlin::HeadlessUiServices::CallKind::MessageBox);
    EXPECT_EQ(call.icon, vexlin::MessageIcon::Critical);
    EXPECT_EQ(call.buttons, vexlin::MessageButtons(vexlin::MessageButton::Ok));
    EXPECT_EQ(call.text,
              "An error occurred during calculation\r\n[X]\r\nReport: R\r\nMemo: Memo1\r\n"
              "bad value");
    EXPECT_EQ(report.EMFPages().Count(), 0);
}

TEST_F(TksReportTest, PrepareAndShowWithoutErrorShowsNoBox)
{
    CountingReport report;
    // The report has no pages at all, which is not an error in itself.
    report.PrepareAndShow();
    EXPECT_TRUE(MessageBoxes(FUi).empty());
}

TEST_F(TksReportTest, PrintPreparedKeepsTheRequest)
{
    TksReport report;
    // Set by hand, as if an earlier run had been stopped, to show that printing clears the flag
    // instead of ending at once.
    report.FTerminated = true;
    report.PrintPrepared("1-3", 2);
    EXPECT_EQ(report.FPageNumbers, "1-3");
    EXPECT_EQ(report.FCopies, 2);
    EXPECT_FALSE(report.FTerminated);
    // Printing also makes the report current and root, as preparing does.
    EXPECT_EQ(ksCurrentReport, &report);
    EXPECT_EQ(ksRootReport, &report);
}

// --- Views ----------------------------------------------------------------------------------

struct EnterRectCase
{
    const char *name;
    vexlin::FieldType type;
    // The name the view is bound to; the table's only field is always called "Data".
    const char *boundField;
    int expectedBlobLoads;
};

void PrintTo(const EnterRectCase &c, std::ostream *os)
{
    *os << c.name;
}

// Blob, memo and typed binary fields are loaded into the view, a string field is not. The memo row
// binds to "data" and still finds "Data", so field names are matched without regard to case.
const EnterRectCase kEnterRectCases[] = {
    {"BlobField", vexlin::ftBlob, "Data", 1},
    {"MemoField", vexlin::ftMemo, "data", 1},
    {"TypedBinaryField", vexlin::ftTypedBinary, "Data", 1},
    {"StringField", vexlin::ftString, "Data", 0},
    // The binding names a field the dataset does not have.
    {"MissingField", vexlin::ftBlob, "Other", 0},
};

class TksReportEnterRectTest : public TksReportTest,
                               public testing::WithParamInterface<EnterRectCase>
{
};

TEST_P(TksReportEnterRectTest, LoadsBinaryFieldsBeforeTheEvent)
{
    const EnterRectCase &c = GetParam();
    // Declared before the view, which keeps a plain pointer to it, so the table is destroyed after
    // the view.
    vexlin::MemoryTable table;
    table.addFieldDef("Data", c.type);
    table.open();
    table.insert();
    table.fieldByName("Data").setAsString("payload");
    table.post();

    TksReport report;
    RecordingView view;
    view.FDataSet = &table;
    view.FDataField = c.boundField;
    // No load count can be -1, so a handler that never runs fails even the rows that expect 0
    // loads.
    int loadsSeenByEvent = -1;
    report.OnEnterRect = [&](vexlin::StringList &, TksView *v) {
        // The cast is valid because the only view passed to EnterRect here is a RecordingView.
        loadsSeenByEvent = static_cast<RecordingView *>(v)->blobLoads;
    };
    vexlin::StringList memo;
    // Unlike DoEnterRect, which is tested above as a dispatcher, this call first loads the bound
    // field and then raises the event, so a handler already sees the loaded data.
    report.EnterRect(memo, &view);

    EXPECT_EQ(view.blobLoads, c.expectedBlobLoads);
    EXPECT_EQ(loadsSeenByEvent, c.expectedBlobLoads);
    if (c.expectedBlobLoads > 0) {
        // Stops the test before the optional is dereferenced without a value.
        ASSERT_TRUE(view.lastBlob.has_value());
        EXPECT_EQ(*view.lastBlob, QByteArray("payload"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, TksReportEnterRectTest, testing::ValuesIn(kEnterRectCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportTest, ObjectClickTellsWhetherAHandlerTookIt)
{
    TksReport report;
    RecordingView view;
    // With no handler the click is reported as not taken.
    EXPECT_FALSE(report.ObjectClick(&view));
    TksView *clicked = nullptr;
    report.OnObjectClick = [&](TksView *v) { clicked = v; };
    EXPECT_TRUE(report.ObjectClick(&view));
    EXPECT_EQ(clicked, &view);
}

// --- Printer selection ----------------------------------------------------------------------

struct PrinterCase
{
    const char *name;
    // A 16-bit flag, in which the table uses -1 for true and 0 for false.
    std::int16_t printToDefault;
    const char *printerName;
    // The position in the printer list: "Office" is 0, "Lab" is 1 and the appended "Default
    // printer" is 2.
    int expectedIndex;
};

void PrintTo(const PrinterCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fake lists "Office" and "Lab" with "Lab" current; "Default printer" is appended.
const PrinterCase kPrinterCases[] = {
    {"Found", 0, "Office", 0},
    {"VirtualEntry", 0, "Default printer", 2},
    // An unknown name falls back to the first entry.
    {"NotFoundTakesFirst", 0, "Plotter", 0},
    // Names compare exactly.
    {"CaseMatters", 0, "office", 0},
    {"PrintToDefaultKeepsCurrent", -1, "Office", 1},
};

class TksReportPrinterTest : public TksReportTest, public testing::WithParamInterface<PrinterCase>
{
protected:
    void SetUp() override
    {
        TksReportTest::SetUp();
        FSavedPrinter = ksPrinter;
        // Ownership of the fake device passes to the printer object, which must be equipped before
        // the global points to it.
        FPrinter.AttachPrinter(std::make_unique<FakePrinterDevice>());
        ksPrinter = &FPrinter;
    }

    void TearDown() override
    {
        // The global is put back before the fixture, and FPrinter with it, is destroyed.
        ksPrinter = FSavedPrinter;
        TksReportTest::TearDown();
    }

    TksPrinter FPrinter;

private:
    TksPrinter *FSavedPrinter = nullptr;
};

TEST_P(TksReportPrinterTest, SelectsByName)
{
    const PrinterCase &c = GetParam();
    // The start at 1 gives the table its meaning: a fallback to the first entry shows as 0 and an
    // untouched selection as 1. If both were 0, the two could not be told apart.
    ASSERT_EQ(FPrinter.SelectedIndex(), 1);
    TksReport report;
    report.PrintToDefault = c.printToDefault;
    report.SelectPrinterByName(c.printerName);
    EXPECT_EQ(FPrinter.SelectedIndex(), c.expectedIndex);
}

INSTANTIATE_TEST_SUITE_P(Names, TksReportPrinterTest, testing::ValuesIn(kPrinterCases),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Files and export -----------------------------------------------------------------------

struct MissingTemplateCase
{
    const char *name;
    const char *fileName;
};

void PrintTo(const MissingTemplateCase &c, std::ostream *os)
{
    *os << c.name;
}

// Both readers report a missing file the same way; the extension chooses the reader.
const MissingTemplateCase kMissingTemplateCases[] = {
    {"Xml", "absent.vxf"},
    {"XmlUpperCase", "ABSENT.VXF"},
    {"Binary", "absent.ksf"},
    {"NoExtension", "absent"},
};

class TksReportMissingTemplateTest : public TksReportTest,
                                     public testing::WithParamInterface<MissingTemplateCase>
{
};

TEST_P(TksReportMissingTemplateTest, RaisesFileNotFoundAndKeepsTheName)
{
    // A new, empty directory guarantees that none of the names exists in it; it is deleted when
    // the test ends.
    QTemporaryDir dir;
    const std::string path = dir.filePath(QString::fromLatin1(GetParam().fileName)).toStdString();
    TksReport report;
    // Checks the exception type and the complete text, including the full path in parentheses,
    // whichever reader was chosen.
    EXPECT_THAT([&] { report.LoadTemplateFile(path); },
                testing::ThrowsMessage<EVexlinException>(
                    testing::StrEq("Error while loading report: File not found (" + path + ")")));
    // A load that fails must not leave the name of the missing file behind.
    EXPECT_EQ(report.FFileName, "Untitled");
}

INSTANTIATE_TEST_SUITE_P(Names, TksReportMissingTemplateTest,
                         testing::ValuesIn(kMissingTemplateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksReportTest, LoadsTheExampleTemplate)
{
    const std::string path = SourcePath("examples/macreport.vxf").toStdString();
    TksReport report;
    report.LoadTemplateFile(path);
    EXPECT_EQ(report.FFileName, path);
    // Asks only for at least one page, so the example may be extended without breaking the test.
    EXPECT_GT(report.Pages().Count(), 0);
}

TEST_F(TksReportTest, LoadedReadsTheTemplateKeptWithTheFormOnce)
{
    TksReport source;
    source.LoadTemplateFile(SourcePath("examples/macreport.vxf").toStdString());
    TksReport report;
    // Places the template's XML where a form would have kept it, without going through a file.
    report.StoredReport().ReportXML = SaveXMLTemplateBytes(source).toStdString();

    report.Loaded();

    EXPECT_EQ(report.Pages().Count(), source.Pages().Count());
    // A template read from memory has no path, so this fixed name takes its place.
    EXPECT_EQ(report.FFileName, "-stream-");
    // The text is removed after reading, so calling Loaded again would find nothing to read.
    EXPECT_FALSE(report.StoredReport().ReportXML.has_value());
}

TEST_F(TksReportTest, LoadedWithNothingStoredKeepsTheReport)
{
    TksReport report;
    report.Loaded();
    EXPECT_EQ(report.Pages().Count(), 0);
    EXPECT_EQ(report.FFileName, "Untitled");
}

TEST_F(TksReportTest, PreparedFileReadBackIsNotBuilt)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("empty.ksp")).toStdString();
    TksReport report;
    // Set by hand, because a new report already has false here and the check below would otherwise
    // prove nothing.
    report.FPagesBuilt = true;
    // No pages have been prepared, so this also shows that an empty file can be written and read
    // back.
    report.WritePreparedFile(path);
    report.ReadPreparedFile(path);
    EXPECT_FALSE(report.FPagesBuilt);
    EXPECT_EQ(report.EMFPages().Count(), 0);
}

} // namespace

namespace {

// Every click on a memo naming a detail report opens it anew; the reports the earlier clicks
// opened are freed, so a long preview session does not collect them in the owner.
TEST_F(TksReportTest, EachDetailReportClickFreesThePreviousDetailReport)
{
    vexlin::Component owner;
    // Created with new and never deleted here, because the owner frees its components when it goes
    // out of scope.
    auto *report = new TksReport(&owner);
    TvxDetailReport &detail = report->DetailReports().Add("Details");
    // A small template body, just enough for the opened report to have a title that identifies it.
    detail.ReportBody = "<CONFIG><Vexlin><Version Value=\"31\"/><Title Value=\"Detail\"/>"
                        "</Vexlin></CONFIG>";
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        report->OpenDetailReport(detail);
        // The count is the report plus one detail report. If earlier ones were kept, it would be 3
        // on the second click and 4 on the third.
        ASSERT_EQ(owner.componentCount(), 2);
        // The report was added first and has index 0, so the detail report is at index 1.
        auto *opened = dynamic_cast<TksReport *>(owner.component(1));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->Title(), "Detail");
    }
    // The owner may free the detail report first: the report forgets it.
    vexlin::Component *first = owner.component(1);
    // Detached first, so that the owner no longer lists the component when the next line deletes
    // it.
    first->setOwner(nullptr);
    std::unique_ptr<vexlin::Component>(first).reset();
    // The previous detail report is already gone. Had the report kept its pointer, this call would
    // free the same object a second time.
    report->OpenDetailReport(detail);
    EXPECT_EQ(owner.componentCount(), 2);
}

} // namespace
