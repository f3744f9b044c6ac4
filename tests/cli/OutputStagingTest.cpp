/*
 * Checks with real files in a temporary folder how outputs are held back until they are committed.
 * Each test stages final names, and the first two write to the paths they get back. Ending the
 * scope without a commit discards those files, while a commit moves them in, so the writes have to
 * come first.
 */
#include "cli/OutputStaging.h"

#include "platform/Exception.h"
#include "tests/RunStateCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using vexlin::cli::OutputStaging;

class OutputStagingTest : public TksRunStateFixture
{
protected:
    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    static void Write(const QString &fileName, const QByteArray &text)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QStringList Files() const
    {
        return QDir(FDir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir FDir;
};

TEST_F(OutputStagingTest, NothingReachesItsPlaceWithoutCommit)
{
    {
        OutputStaging staging;
        Write(staging.stage(Path("a.pdf")), "pdf");
        Write(staging.stage(Path("b.csv")), "csv");
        // The listing shows hidden entries but does not descend, so two staged files count as the
        // one folder holding them.
        EXPECT_EQ(Files().size(), 1) << "one hidden staging folder";
    }
    EXPECT_EQ(Files(), QStringList {});
}

TEST_F(OutputStagingTest, CommitMovesEveryFileInReplacingOldOnes)
{
    Write(Path("a.pdf"), "old");
    OutputStaging staging;
    const QString pages = staging.stage(Path("p.png"));
    // An output of several files writes them beside its staged name.
    Write(QFileInfo(pages).path() + "/p-1.png", "1");
    Write(QFileInfo(pages).path() + "/p-2.png", "2");
    Write(staging.stage(Path("a.pdf")), "new");
    staging.commit();
    // No file was written at the staged name p.png itself, so just its two pages arrive. The
    // hidden folder is gone too, although the staging object is still alive.
    EXPECT_EQ(Files(), QStringList({"a.pdf", "p-1.png", "p-2.png"}));
    QFile pdf(Path("a.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll(), "new");
}

TEST_F(OutputStagingTest, AMissingFolderIsNamed)
{
    OutputStaging staging;
    EXPECT_THAT([&] { staging.stage(Path("missing/x.xlsx")); },
                testing::ThrowsMessage<vexlin::Exception>(testing::HasSubstr(
                    "the folder " + Path("missing").toStdString() + " does not exist")));
}

} // namespace
