/*
 * Checks how the preview saves, loads and exports pages, along with the helpers that build the
 * save dialog's choices and complete export names. Dialog answers are queued in FServices before
 * the action that asks for them, and the recorded calls are inspected afterwards. Opening a window
 * moves the pages out of the report, and the tests check that saving or a failed load leaves them
 * with the window and none with the report. The helper tests at the end need no window.
 */
#include "model/EVexlinException.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksSaveChoices.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/preview/PreviewFixture.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

class TksPreviewFilesTest : public PreviewFixture
{
protected:
    std::string PathOf(const char *name) const { return FDir.filePath(name).toStdString(); }

    static QByteArray Contents(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        // A file that cannot be opened gives the same empty result as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Write(const std::string &path, const QByteArray &bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when the QFile goes out of scope, so the bytes are written out before
        // the caller reads them.
        file.write(bytes);
    }

    // The first memo line of page n as the window holds it.
    static std::string FirstLine(TksPreviewForm &form, int n)
    {
        TksEMFPages &pages = *form.PreparedPages();
        // The objects must be loaded before Page is used, because a stored page may exist only as
        // its stream.
        pages.LoadPageObjects(n - 1);
        // The cast throws if the page's first object is not a memo, so this suits pages made by
        // AddPages.
        const auto &memo = dynamic_cast<const TksMemoView &>(pages.Entries(n - 1).Page->Object(0));
        return memo.Memo.empty() ? std::string() : memo.Memo[0];
    }
};

TEST_F(TksPreviewFilesTest, SavedPagesLoadBack)
{
    AddPages(3);
    auto form = Open();
    FServices.pushText(PathOf("report.ksp"));
    form->SaveBtnClick();
    // The file dialog is the only call: saving under a new name asks nothing more.
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_EQ(FServices.calls()[0].text, "Report file (*.ksp)");
    // The pages came back to the window after saving.
    ASSERT_NE(form->PreparedPages(), nullptr);
    EXPECT_EQ(form->PreparedPages()->Count(), 3);
    EXPECT_EQ(FReport.EMFPages().Count(), 0);

    // The save left the report's list empty, so the second window opens with just this one page.
    AddPages(1);
    auto other = Open();
    other->PgDown->click();
    FServices.pushText(PathOf("report.ksp"));
    other->LoadBtnClick();
    ASSERT_EQ(other->PreparedPages()->Count(), 3);
    EXPECT_EQ(other->CurrentPage(), 1);
    EXPECT_EQ(other->LbPanel->text().toStdString(), "Page 1/3");
    EXPECT_EQ(FirstLine(*other, 3), "Page 3");
    // Pages read from a file do not count as built by the report.
    EXPECT_FALSE(FReport.FPagesBuilt);
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
}

TEST_F(TksPreviewFilesTest, ADamagedFileLeavesThePagesShown)
{
    AddPages(2);
    auto form = Open();
    const std::string damaged = PathOf("damaged.ksp");
    // The length is given explicitly because the bytes include zeros, which would end a plain C
    // string at once.
    Write(damaged, QByteArray("\x00\x05\x00", 3) + QByteArray(40, '\x7f'));
    EXPECT_FALSE(form->LoadPreparedFile(damaged));
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_EQ(FServices.calls()[0].kind, vexlin::HeadlessUiServices::CallKind::MessageBox);
    EXPECT_THAT(FServices.calls()[0].text, HasSubstr("damaged"));
    ASSERT_NE(form->PreparedPages(), nullptr);
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
    // Reading a page's text shows that the contents survived the failed load, not just the count.
    EXPECT_EQ(FirstLine(*form, 2), "Page 2");
    EXPECT_EQ(FReport.EMFPages().Count(), 0);
    // A file that is not there is reported the same way.
    EXPECT_FALSE(form->LoadPreparedFile(PathOf("missing.ksp")));
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
}

TEST_F(TksPreviewFilesTest, AnEmptyFileShowsAnEmptySurface)
{
    // A list without pages still saves as a valid file, which must load as an empty preview and
    // not as a damaged one.
    TksEMFPages empty;
    const std::string path = PathOf("empty.ksp");
    empty.SaveToFile(path);
    AddPages(2);
    auto form = Open();
    ASSERT_TRUE(form->LoadPreparedFile(path));
    EXPECT_EQ(form->PreparedPages()->Count(), 0);
    EXPECT_EQ(form->LbPanel->text().toStdString(), "Page 0/0");
    // Painting, the last page button and Ctrl+End all have no page to work on here and still have
    // to complete.
    form->PaintBox()->grab();
    form->BtPgLast->click();
    EXPECT_TRUE(form->FormKeyDown(Qt::Key_End, Qt::ControlModifier));
}

TEST_F(TksPreviewFilesTest, AnotherExtensionIsSavedAsKsp)
{
    AddPages(1);
    auto form = Open();
    // The extension given is replaced, "report.txt" becoming "report.ksp", while a name without
    // one gets it added.
    form->SavePreparedFile(PathOf("report.txt"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(PathOf("report.ksp"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("report.txt"))));
    form->SavePreparedFile(PathOf("plain"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(PathOf("plain.ksp"))));
    // Neither resulting file existed, so there was nothing to confirm.
    EXPECT_TRUE(FServices.calls().empty());
}

TEST_F(TksPreviewFilesTest, ReplacingAFileUnderAChangedNameIsConfirmed)
{
    AddPages(1);
    auto form = Open();
    const std::string existing = PathOf("kept.ksp");
    Write(existing, "old contents");
    FServices.pushButton(vexlin::MessageButton::No);
    // The name becomes "kept.ksp", which nobody has agreed to overwrite, so the window asks; No
    // must leave the old bytes alone.
    form->SavePreparedFile(PathOf("kept.txt"));
    ASSERT_EQ(FServices.calls().size(), 1u);
    EXPECT_THAT(FServices.calls()[0].text, HasSubstr("kept.ksp\" already exists"));
    EXPECT_EQ(Contents(existing), "old contents");
    FServices.pushButton(vexlin::MessageButton::Yes);
    form->SavePreparedFile(PathOf("kept.txt"));
    EXPECT_NE(Contents(existing), "old contents");
    // The name the save dialog confirmed itself is not asked about again.
    FServices.clear();
    // The recorded calls were just cleared, so the check that follows sees only what this save
    // asks.
    form->SavePreparedFile(existing);
    EXPECT_TRUE(FServices.calls().empty());
}

TEST_F(TksPreviewFilesTest, ACancelledDialogSavesAndLoadsNothing)
{
    AddPages(2);
    auto form = Open();
    // An empty optional stands for a cancelled dialog.
    FServices.pushText(std::nullopt);
    form->SaveBtnClick();
    FServices.pushText(std::nullopt);
    form->LoadBtnClick();
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
    // An empty folder shows that the cancelled save did not even create a file.
    EXPECT_TRUE(QDir(FDir.path()).isEmpty());
}

TEST_F(TksPreviewFilesTest, AnExportIndexOutsideTheRegistryIsAnError)
{
    AddPages(1);
    auto form = Open();
    // Zero is the number the save choices give the native format, so it is not a valid export
    // index either.
    for (int index : {-1, 0, 3}) {
        EXPECT_THAT([&] { form->ExportToFile(index, PathOf("x.csv")); },
                    testing::ThrowsMessage<EVexlinException>(
                        HasSubstr("Export filter index out of range")));
    }
    // The exception must not cost the window its pages.
    EXPECT_EQ(form->PreparedPages()->Count(), 1);
}

TEST(TksSaveChoicesTest, TheNativeEntryComesFirstUnlessHidden)
{
    // Each entry holds a filter name, a description, a file mask and whether it is offered to the
    // user.
    const std::vector<TksExportChoice> registry = {
        {"TCsvFilter", "CSV file", "*.csv", true},
        {"THiddenFilter", "Hidden", "*.hid", false},
        {"TTextFilter", "Text file", "*.txt", true},
    };
    const TksSaveDialogChoices shown = BuildSaveChoices(false, registry);
    EXPECT_EQ(shown.Filter, "Report file (*.ksp)|*.ksp|CSV file|*.csv|Text file|*.txt");
    ASSERT_EQ(shown.Entries.size(), 3u);
    EXPECT_EQ(shown.Entries[0].FilterNumber, 0);
    EXPECT_EQ(shown.Entries[1].FilterNumber, 1);
    // Filter numbers are registry positions + 1, also after an entry that is not offered.
    EXPECT_EQ(shown.Entries[2].FilterNumber, 3);
    // Hiding the native entry moves the first export filter to the front of the list.
    const TksSaveDialogChoices hidden = BuildSaveChoices(true, registry);
    EXPECT_EQ(hidden.Filter, "CSV file|*.csv|Text file|*.txt");
    EXPECT_EQ(hidden.Entries[0].FileMask, "*.csv");
    EXPECT_TRUE(BuildSaveChoices(true, {}).Entries.empty());
    // Pairs of text and mask become Qt's form with ";;" between filters. The report entry already
    // names its mask in the text, so it is not added twice.
    EXPECT_EQ(DialogFilter(shown.Filter),
              "Report file (*.ksp);;CSV file (*.csv);;Text file (*.txt)");
}

// A typed name and the chosen filter's mask, with the full name expected from them.
struct ExportNameCase
{
    const char *name;
    const char *fileName;
    const char *mask;
    const char *expected;
};

// The mask loses its star to become the extension, so "out" with "*.csv" gives "out.csv", while
// "csv" is appended as it stands. Only a dot in the file name itself counts as an extension, not
// one in the folder.
const ExportNameCase kExportNameCases[] = {
    {"AppendsTheExtension", "out", "*.csv", "out.csv"},
    {"KeepsAnExtension", "out.txt", "*.csv", "out.txt"},
    // A name ending in "." is used as typed.
    {"KeepsATrailingDot", "out.", "*.csv", "out."},
    {"TrimsBlanksAndControls", "  \tout\r\n", "*.csv", "out.csv"},
    {"MaskWithoutDotIsAppendedWhole", "out", "csv", "outcsv"},
    {"EmptyStaysEmpty", "   ", "*.csv", ""},
    {"FolderWithADot", "dir.d/out", "*.csv", "dir.d/out.csv"},
};

class ExportFileNameTest : public TksRunStateFixtureWithParam<ExportNameCase>
{
};

TEST_P(ExportFileNameTest, CompletesTheName)
{
    EXPECT_EQ(ExportFileName(GetParam().fileName, GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ExportFileNameTest, testing::ValuesIn(kExportNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
