/*
 * Checks that pages shown in the preview window can be exported through a registered filter, and
 * what name the written file gets. The fixture puts one small line-writing filter at index 0 of
 * the shared registry, so the dialog text and the output are known in advance. A test adds pages
 * to the report, opens the window, queues answers for the dialogs in FServices, triggers the
 * export and reads the result back from FDir. Answers have to be queued before the action that
 * asks for them.
 */
#include "output/TExportFilters.h"
#include "output/TksExportFilter.h"
#include "preview/TksPreviewForm.h"
#include "tests/preview/PreviewFixture.h"

#include <QFile>
#include <QIODevice>
#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Writes the first line of every memo it is given, one per line.
class TLinesTestFilter : public TksExportFilter
{
public:
    static constexpr char kClassName[] = "TLinesTestFilter";

    explicit TLinesTestFilter(QIODevice *stream)
        : TksExportFilter(stream)
    {
    }

    void ViewStarted(int X, int Y, TksView &View) override
    {
        // Memo[0] exists only when the memo has lines, so a memo without any writes nothing at
        // all.
        if (FTarget && !View.Memo.empty())
            FTarget->write(QByteArray::fromStdString(View.Memo[0] + "\n"));
    }
};

class TksPreviewExportTest : public PreviewFixture
{
protected:
    TksPreviewExportTest()
    {
        // Clearing first makes the filter below land at index 0, whatever an earlier test
        // registered.
        ksExportFilterRegistry().Clear();
        ksExportFilterRegistry().Register(ExportFilterClassOf<TLinesTestFilter>(), "Text lines",
                                          "*.lines");
    }

    ~TksPreviewExportTest() override { ksExportFilterRegistry().Clear(); }

    std::string PathOf(const char *name) const { return FDir.filePath(name).toStdString(); }

    static QByteArray Contents(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        // A file that cannot be opened reads as empty, so a missing export shows up as a failed
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(TksPreviewExportTest, TheSaveDialogOffersTheFiltersAndExportsThroughThem)
{
    AddPages(2);
    auto form = Open();
    FServices.pushText(PathOf("report.lines"));
    form->SaveBtnClick();
    ASSERT_FALSE(FServices.calls().empty());
    EXPECT_EQ(FServices.calls()[0].text, "Report file (*.ksp);;Text lines (*.lines)");
    EXPECT_EQ(Contents(PathOf("report.lines")), "Page 1\nPage 2\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("report.ksp"))));
    // The pages came back to the window.
    ASSERT_NE(form->PreparedPages(), nullptr);
    EXPECT_EQ(form->PreparedPages()->Count(), 2);
}

TEST_F(TksPreviewExportTest, ANameWithoutExtensionGetsTheFiltersOne)
{
    AddPages(1);
    auto form = Open();
    form->ExportToFile(0, PathOf("plain"));
    EXPECT_EQ(Contents(PathOf("plain.lines")), "Page 1\n");
    // A name ending in "." is used as typed.
    form->ExportToFile(0, PathOf("dotted."));
    EXPECT_EQ(Contents(PathOf("dotted.")), "Page 1\n");
}

TEST_F(TksPreviewExportTest, WithTheDefaultFilterHiddenTheFirstFilterComesFirst)
{
    TksReportOptions options;
    options.Include(roHideDefaultFilter);
    FReport.SetOptions(options);
    AddPages(1);
    auto form = Open();
    EXPECT_FALSE(form->SaveBtn->isHidden());
    // A name the filter does not match still goes to the first entry, the filter.
    FServices.pushText(PathOf("report.ksp"));
    form->SaveBtnClick();
    EXPECT_EQ(FServices.calls()[0].text, "Text lines (*.lines)");
    EXPECT_EQ(Contents(PathOf("report.ksp")), "Page 1\n");
}

TEST_F(TksPreviewExportTest, ExportingOverAnExistingFileUnderAnotherNameIsConfirmed)
{
    AddPages(1);
    auto form = Open();
    QFile existing(QString::fromStdString(PathOf("kept.lines")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // Completing the name turns "kept" into "kept.lines", a file the caller did not name, so the
    // window has to ask; No must leave "old" in place.
    FServices.pushButton(vexlin::MessageButton::No);
    form->ExportToFile(0, PathOf("kept"));
    EXPECT_THAT(FServices.calls().back().text, HasSubstr("kept.lines\" already exists"));
    EXPECT_EQ(Contents(PathOf("kept.lines")), "old");
}

} // namespace
