/*
 * Runs whole exports of prepared pages through small filters that record each hook call, then
 * checks the call log, the files on disk and the state left in the report. The filters share one
 * log and a live-instance count through globals, because the report creates and frees the filter
 * objects itself. A test fills the report with AddPages, optionally names a hook and page that
 * should raise, and calls ExportPrepared with a class reference or a registered name. The failure
 * cases check that a cancelled, failed or refused export leaves earlier files untouched and no
 * filter alive.
 */
#include "engine/TksReport.h"
#include "model/EVexlinException.h"
#include "model/TksExportTarget.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "output/TExportFilters.h"
#include "output/TksEMFPages.h"
#include "output/TksExportFilter.h"
#include "output/TksProgressForm.h"
#include "output/TksStagedFiles.h"
#include "tests/output/PreparedPagesFixture.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// What the recording filters were told, one line per call; shared because the report makes its
// filters through their class references.
std::vector<std::string> gLog;
// Raised by the recording filter's constructor and lowered by its destructor, so zero after an
// export means the report freed the filter it made.
int gLiveFilters = 0;
// The hook named here raises, on the page of this index.
std::string gFailIn;
// Compared with FPageIndex, which counts from zero: 1 means the second page.
int gFailOnPage = 0;

// The leading blank lets a caller append the result directly: 40 and 60 give " 40,60".
std::string Where(int x, int y)
{
    return " " + std::to_string(x) + "," + std::to_string(y);
}

// Writes one line per call, to the log and, once the export runs, to its target.
class RecordingFilter : public TksExportFilter
{
public:
    // The name the report remembers and the registry looks up is this string, not the C++ class
    // name, so derived filters declare their own.
    static constexpr char kClassName[] = "TRecordingFilter";

    explicit RecordingFilter(QIODevice *stream)
        : TksExportFilter(stream)
    {
        ++gLiveFilters;
    }

    ~RecordingFilter() override { --gLiveFilters; }

    // Logs whether a target exists at this point. The tests expect "none", since setup may still
    // cancel and nothing should have been opened by then.
    bool RunSetup() override
    {
        Note("RunSetup target=" + std::string(FTarget ? "set" : "none"));
        return TksExportFilter::RunSetup();
    }

    void StartExport() override { Note("StartExport"); }

    void FinishExport() override { Note("FinishExport"); }

    void StartExportPage() override { Note("StartExportPage " + std::to_string(FPageIndex)); }

    void FinishExportPage() override
    {
        // The line is noted before the throw, so a failed export's log ends with the hook that
        // raised.
        Note("FinishExportPage");
        if (gFailIn == "FinishExportPage" && FPageIndex == gFailOnPage)
            throw std::runtime_error("disk full");
    }

    void ViewStarted(int X, int Y, TksView &View) override
    {
        Note("ViewStarted " + View.Name() + Where(X, Y));
    }

    void ViewTextLine(int X, int Y, const std::string &Text, TksView &View) override
    {
        Note("ViewTextLine " + Text + Where(X, Y));
    }

    void ViewFinished(int X, int Y, TksView &View) override
    {
        Note("ViewFinished " + View.Name() + Where(X, Y));
    }

    void ExportClosed() override
    {
        // By now the target is detached, so this line reaches the log but not the file.
        Note("ExportClosed target=" + std::string(FTarget ? "set" : "none"));
    }

private:
    // The log receives each line, the target only those noted while FTarget is set. The exported
    // file therefore equals the log without its RunSetup and ExportClosed lines.
    void Note(const std::string &line)
    {
        gLog.push_back(line);
        if (FTarget)
            FTarget->write((line + "\n").c_str());
    }
};

// A filter whose setup says no.
class CancellingFilter : public RecordingFilter
{
public:
    static constexpr char kClassName[] = "TCancellingFilter";
    using RecordingFilter::RecordingFilter;

    bool RunSetup() override
    {
        // The base call is made for its log entry; its answer is dropped and false cancels the
        // export.
        RecordingFilter::RunSetup();
        return false;
    }
};

// Takes views whole: memos need not lay out their lines for it.
class WholeViewsFilter : public RecordingFilter
{
public:
    static constexpr char kClassName[] = "TWholeViewsFilter";

    explicit WholeViewsFilter(QIODevice *stream)
        : RecordingFilter(stream)
    {
        // Set in the constructor so that it already holds when the export begins; the ViewTextLine
        // calls then stay away while ViewStarted and ViewFinished still come.
        FWantsTextLines = false;
    }
};

// A filter with no overrides at all.
class PlainFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TPlainFilter";
    using TksExportFilter::TksExportFilter;
};

// Writes one file per page beside the target name instead of the target.
class PerPageFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TPerPageFilter";

    explicit PerPageFilter(QIODevice *stream)
        : TksExportFilter(stream)
    {
        // Tells the report not to create a file under the target name; the pages are written
        // through FFiles instead.
        FWritesOwnFiles = true;
    }

    void FinishExportPage() override
    {
        const QString name = QString::fromStdString(FFileName) + "." + QString::number(FPageIndex);
        // The file is staged before the possible throw, so a failure on page index 2 happens with
        // three files already staged, and all of them have to vanish.
        FFiles->Stage(name).write("page");
        if (gFailIn == "PerPage" && FPageIndex == gFailOnPage)
            throw std::runtime_error("disk full");
    }
};

// Asks for the progress window and notes whether every page was exported inside it.
class WantsProgress : public RecordingFilter
{
public:
    static constexpr char kClassName[] = "TWantsProgress";

    explicit WantsProgress(QIODevice *stream)
        : RecordingFilter(stream)
    {
        FWantsProgress = true;
    }

    void StartExportPage() override
    {
        // Once a page starts outside the running window the flag stays false, because later pages
        // can only be combined with it by "and".
        running = running && ksProgressForm->IsRunning();
        RecordingFilter::StartExportPage();
    }

    // Static because the report owns the filter and has freed it by the time the test looks.
    inline static bool running = true;
};

// Adds a report and a page template to the prepared-pages fixture. Tests that need a populated
// report call AddPages themselves.
class TksReportExportTest : public PreparedPagesFixture
{
protected:
    // The log and the failure switches are globals that outlive a test, so each test clears them
    // before it begins.
    TksReportExportTest()
    {
        FReport.SetShowProgress(false);
        FTemplate.CreateWithPaper(9, 0, 0, poPortrait);
        gLog.clear();
        gFailIn.clear();
        gFailOnPage = 0;
    }

    // The registry is global too: a filter registered by one test would otherwise be found by name
    // in the next.
    ~TksReportExportTest() override { ksExportFilterRegistry().Clear(); }

    // Page i holds the memo "Row" with the lines "Row i" and "more", and a line view.
    void AddPages(int count)
    {
        for (int i = 1; i <= count; ++i) {
            auto page = std::make_unique<TksPageReport>();
            page->CreateWithPaper(9, 0, 0, poPortrait);
            TksMemoView &memo = page->AddNew<TksMemoView>();
            memo.SetName("Row");
            memo.FPixelLeft = 40;
            memo.FPixelTop = 60;
            memo.FPixelWidth = 300;
            memo.FPixelHeight = 40;
            memo.Font.Name = "Liberation Sans";
            memo.Memo = {"Row " + std::to_string(i), "more"};
            TksLineView &line = page->AddNew<TksLineView>();
            line.SetName("Rule");
            line.FPixelLeft = 40;
            line.FPixelTop = 110;
            line.FPixelWidth = 300;
            line.Frames = ksbTop;
            TksEMFPages &pages = FReport.EMFPages();
            TksPreparedPage &entry = pages.Add(FTemplate);
            entry.Page = std::move(page);
            // The page is stored and then its live object is dropped, so an export has to work
            // from the stored form, as it would for a finished report.
            pages.StorePageObjects(pages.Count() - 1);
            entry.Page.reset();
        }
    }

    QString Path(const char *name) const { return FDir.filePath(QString::fromLatin1(name)); }

    static std::string Contents(const QString &path)
    {
        QFile file(path);
        // A marker instead of an empty string keeps a missing file distinct from an empty one.
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    void WriteFile(const QString &path, const char *contents) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QStringList FolderEntries() const
    {
        // Hidden files are listed as well, so a leftover temporary file would show up in the
        // comparisons.
        return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Declared before the report so that it is destroyed after it; the prepared pages are added
    // from this template.
    TksPageReport FTemplate;
    TksReport FReport;
};

TEST_F(TksReportExportTest, HandsTheFilterDocumentPagesViewsAndLinesInOrder)
{
    AddPages(2);
    const QString file = Path("out.txt");
    ASSERT_TRUE(
        FReport.ExportPrepared(&ExportFilterClassOf<RecordingFilter>(), file.toStdString()));
    // A memo's lines stand at its left edge, one line step (round(2 + 10 pt at 96 dpi)) apart,
    // below its inner gap of one pixel.
    const std::vector<std::string> page1 = {
        "StartExportPage 0",        "ViewStarted Row 40,60",  "ViewTextLine Row 1 40,61",
        "ViewTextLine more 40,76",  "ViewFinished Row 40,60", "ViewStarted Rule 40,110",
        "ViewFinished Rule 40,110", "FinishExportPage",
    };
    // The second memo line's 76 comes from 60 + 1 = 61 for the first line, plus a step of round(2
    // + 13.33) = 15.
    std::vector<std::string> expected = {"RunSetup target=none", "StartExport"};
    expected.insert(expected.end(), page1.begin(), page1.end());
    expected.push_back("StartExportPage 1");
    expected.push_back("ViewStarted Row 40,60");
    expected.push_back("ViewTextLine Row 2 40,61");
    // Page two differs only in its first three lines, which carry the page index and row text, so
    // the rest is copied from the fourth line on.
    expected.insert(expected.end(), page1.begin() + 3, page1.end());
    expected.push_back("FinishExport");
    expected.push_back("ExportClosed target=none");
    EXPECT_THAT(gLog, ElementsAreArray(expected));
    // Everything from StartExport to FinishExport went into the file, which is in place.
    std::string written;
    // Index 0 is RunSetup and the last entry is ExportClosed; both were noted without a target and
    // are left out.
    for (size_t i = 1; i + 1 < expected.size(); ++i)
        written += expected[i] + "\n";
    EXPECT_EQ(Contents(file), written);
    // Counts the pages exported. The handler test below picks two pages out of three and also
    // expects 2.
    EXPECT_EQ(ksTotalPages, 2);
    EXPECT_EQ(gLiveFilters, 0);
    EXPECT_EQ(FReport.FCurrentFilter, nullptr);
    EXPECT_EQ(FReport.FLastFilterClassName, "TRecordingFilter");
    EXPECT_EQ(FReport.FLastExportFileName, file.toStdString());
}

TEST_F(TksReportExportTest, AFilterTakingViewsWholeGetsNoTextLines)
{
    AddPages(1);
    ASSERT_TRUE(FReport.ExportPrepared(&ExportFilterClassOf<WholeViewsFilter>(),
                                       Path("out.txt").toStdString()));
    EXPECT_THAT(gLog,
                ElementsAre("RunSetup target=none", "StartExport", "StartExportPage 0",
                            "ViewStarted Row 40,60", "ViewFinished Row 40,60",
                            "ViewStarted Rule 40,110", "ViewFinished Rule 40,110",
                            "FinishExportPage", "FinishExport", "ExportClosed target=none"));
}

TEST_F(TksReportExportTest, TheSetupHandlerIsTheReportsAndMayChooseThePages)
{
    AddPages(3);
    TksExportFilter *sender = nullptr;
    FReport.OnExportFilterSetup = [&](TksExportFilter *filter) {
        sender = filter;
        // The report fills in the pages and file name before it calls the handler, so a handler
        // can rely on both.
        EXPECT_EQ(filter->FPages, &FReport.EMFPages());
        EXPECT_EQ(filter->FFileName, Path("out.txt").toStdString());
        // Indices count from zero and their order is kept: {2, 0} exports "Row 3" first and then
        // "Row 1".
        filter->FPageIndices = {2, 0};
    };
    ASSERT_TRUE(FReport.ExportPrepared(&ExportFilterClassOf<RecordingFilter>(),
                                       Path("out.txt").toStdString()));
    EXPECT_NE(sender, nullptr);
    std::vector<std::string> pages;
    for (const std::string &line : gLog) {
        // rfind with position 0 is a prefix test. Asking for "ViewTextLine Row" leaves out each
        // memo's second line, "more".
        if (line.rfind("StartExportPage", 0) == 0 || line.rfind("ViewTextLine Row", 0) == 0)
            pages.push_back(line);
    }
    EXPECT_THAT(pages,
                ElementsAre("StartExportPage 2", "ViewTextLine Row 3 40,61", "StartExportPage 0",
                            "ViewTextLine Row 1 40,61"));
    EXPECT_EQ(ksTotalPages, 2);
}

TEST_F(TksReportExportTest, CancellingTheSetupLeavesAnExistingFileAsItWas)
{
    AddPages(1);
    const QString file = Path("kept.txt");
    WriteFile(file, "the old report");
    EXPECT_FALSE(
        FReport.ExportPrepared(&ExportFilterClassOf<CancellingFilter>(), file.toStdString()));
    // The single log line shows that no export hook, not even ExportClosed, follows a refused
    // setup.
    EXPECT_THAT(gLog, ElementsAre("RunSetup target=none"));
    EXPECT_EQ(Contents(file), "the old report");
    EXPECT_THAT(FolderEntries(), ElementsAre("kept.txt"));
    EXPECT_EQ(gLiveFilters, 0);
    EXPECT_EQ(FReport.FCurrentFilter, nullptr);
    // A cancelled export is no export to repeat.
    EXPECT_EQ(FReport.FLastFilterClassName, "");
}

TEST_F(TksReportExportTest, AFailureHalfWayLeavesNoFileAndNoFilterBehind)
{
    AddPages(3);
    const QString file = Path("out.txt");
    WriteFile(file, "the old report");
    // Page index 1 raises, so one page is already written and a third never starts when the
    // exception leaves ExportPrepared.
    gFailIn = "FinishExportPage";
    gFailOnPage = 1;
    EXPECT_THAT(
        [&] {
            FReport.ExportPrepared(&ExportFilterClassOf<RecordingFilter>(), file.toStdString());
        },
        testing::Throws<std::runtime_error>());
    // The old contents survive because the new output only takes the target's name after success;
    // the folder listing also rules out a partial file beside it.
    EXPECT_EQ(Contents(file), "the old report");
    EXPECT_THAT(FolderEntries(), ElementsAre("out.txt"));
    EXPECT_EQ(gLiveFilters, 0);
    EXPECT_EQ(FReport.FCurrentFilter, nullptr);
    EXPECT_EQ(gLog.back(), "FinishExportPage");

    // No later call reaches the freed filter: a view exported now goes nowhere.
    gLog.clear();
    // This view belongs to no page. Both ways of reaching a filter are tried, through the view
    // itself and through the report.
    TksLineView line(nullptr);
    line.ExportView();
    FReport.PassViewStart(line);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(ksExportTarget, nullptr);
}

TEST_F(TksReportExportTest, APlainFilterWritesAnEmptyFile)
{
    AddPages(2);
    const QString file = Path("plain.out");
    ASSERT_TRUE(FReport.ExportPrepared(&ExportFilterClassOf<PlainFilter>(), file.toStdString()));
    ASSERT_TRUE(QFile::exists(file));
    // The target is created even though no hook writes to it, so an export without output still
    // yields a file of size 0.
    EXPECT_EQ(QFile(file).size(), 0);
}

TEST_F(TksReportExportTest, AFilterWithFilesOfItsOwnGetsNoTargetFile)
{
    AddPages(2);
    const QString file = Path("pages.out");
    ASSERT_TRUE(FReport.ExportPrepared(&ExportFilterClassOf<PerPageFilter>(), file.toStdString()));
    // The names are the target name plus the zero-based page index, and "pages.out" itself must
    // not be there.
    EXPECT_THAT(FolderEntries(), ElementsAre("pages.out.0", "pages.out.1"));
    EXPECT_EQ(Contents(file + ".1"), "page");
}

TEST_F(TksReportExportTest, FilesOfItsOwnAppearOnlyWhenTheWholeExportSucceeds)
{
    AddPages(3);
    gFailIn = "PerPage";
    // Failing on the last of three pages is the hardest case, since each page's file has been
    // staged by then.
    gFailOnPage = 2;
    EXPECT_THROW(FReport.ExportPrepared(&ExportFilterClassOf<PerPageFilter>(),
                                        Path("pages.out").toStdString()),
                 std::runtime_error);
    EXPECT_TRUE(FolderEntries().isEmpty()) << FolderEntries().join(", ").toStdString();
}

TEST_F(TksReportExportTest, WithoutArgumentsTheLastRegisteredClassAndFileAreUsed)
{
    AddPages(1);
    ksExportFilterRegistry().Register(ExportFilterClassOf<PlainFilter>(), "Plain", "*.out");
    ksExportFilterRegistry().Register(ExportFilterClassOf<RecordingFilter>(), "Recording", "*.txt");
    const QString file = Path("again.txt");
    ASSERT_TRUE(FReport.ExportPrepared("TRecordingFilter", file.toStdString()));
    // The file is removed so that its return proves the second call used the remembered name.
    QFile::remove(file);
    gLog.clear();
    // Empty strings ask for the previous class and file. The plain filter logs nothing, so a
    // RunSetup line in the log means the recording filter was chosen.
    ASSERT_TRUE(FReport.ExportPrepared(std::string(), std::string()));
    EXPECT_EQ(gLog.front(), "RunSetup target=none");
    EXPECT_TRUE(QFile::exists(file));

    // A name no filter is registered under does not fall back to the last one.
    gLog.clear();
    // Only an empty name selects the previous filter. An unknown one raises before a filter is set
    // up or a file made, even though a usable earlier class exists.
    EXPECT_THAT([&] { FReport.ExportPrepared("TNoSuchFilter", Path("other.txt").toStdString()); },
                testing::ThrowsMessage<EVexlinException>(
                    testing::StrEq("No valid filterclass was supplied")));
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(QFile::exists(Path("other.txt")));
}

TEST_F(TksReportExportTest, WithTheProgressWindowTheExportRunsInsideIt)
{
    ASSERT_NE(ksProgressForm, nullptr);
    AddPages(2);
    // The fixture switches progress off, so this test turns it on; the filter also asks for the
    // window in its constructor.
    FReport.SetShowProgress(true);
    FReport.SetTitle("Sales");

    ASSERT_TRUE(FReport.ExportPrepared(&ExportFilterClassOf<WantsProgress>(),
                                       Path("out.txt").toStdString()));
    EXPECT_TRUE(WantsProgress::running);
    EXPECT_EQ(ksProgressForm->windowTitle().toStdString(), "Preparing report - Sales");
    // A completed export closes the window with mrOk, and its title combines the fixed caption
    // with the report's title.
    EXPECT_EQ(ksProgressForm->ModalResult(), TksProgressForm::mrOk);
    EXPECT_FALSE(ksProgressForm->IsRunning());
}

// One refused call. withClass picks the overload taking a class reference, and className is used
// only when it is false.
struct ExportErrorCase
{
    const char *name;
    bool withClass;
    const char *className;
    const char *fileName;
    const char *expectedMessage;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ExportErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

const ExportErrorCase kExportErrorCases[] = {
    {"NoClass", false, "", "out.txt", "No valid filterclass was supplied"},
    // Only registered classes are found by name, and the engine registers none.
    {"UnregisteredName", false, "TRecordingFilter", "out.txt", "No valid filterclass was supplied"},
    {"NoFileName", true, "", "", "No valid export filename was supplied"},
    // Blanks and control characters do not make a file name.
    {"BlankFileName", true, "", " \t\r\n ", "No valid export filename was supplied"},
};

// The base fixture already brings in testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class TksReportExportErrorTest : public TksReportExportTest,
                                 public testing::WithParamInterface<ExportErrorCase>
{
};

TEST_P(TksReportExportErrorTest, RaisesBeforeCreatingAnything)
{
    const ExportErrorCase &c = GetParam();
    // Wrapped in a lambda because the ThrowsMessage matcher needs something it can call, and the
    // two overloads need different first arguments.
    const auto run = [&] {
        if (c.withClass)
            FReport.ExportPrepared(&ExportFilterClassOf<RecordingFilter>(), c.fileName);
        else
            FReport.ExportPrepared(std::string(c.className), c.fileName);
    };
    EXPECT_THAT(run, testing::ThrowsMessage<EVexlinException>(testing::StrEq(c.expectedMessage)));
    // An empty log means that not even RunSetup was reached: class and file name are checked
    // before the setup step.
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(gLiveFilters, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, TksReportExportErrorTest, testing::ValuesIn(kExportErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
