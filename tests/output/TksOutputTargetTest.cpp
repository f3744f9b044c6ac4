// Where staged files land: through symbolic links to their targets, into devices in place, never
// over a write-protected file unless forced; and every failure says why, in the system's words.

#include "output/TksOutputTarget.h"

#include "output/TksStagedFiles.h"
#include "platform/Exception.h"
#include "tests/RunStateCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing::HasSubstr;
using TksOutputFiles::TksReplaceReadOnly;
using TksOutputFiles::TksStagedFiles;

class TksOutputTargetTest : public TksRunStateFixture
{
protected:
    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    void WriteFile(const char *name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Read(const char *name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    static void Write(const QString &name, const QByteArray &bytes,
                      TksReplaceReadOnly replace = TksReplaceReadOnly::Refuse)
    {
        TksStagedFiles files(replace);
        files.Stage(name).write(bytes);
        files.Commit();
    }

    QTemporaryDir FDir;
};

TEST_F(TksOutputTargetTest, ALinkIsWrittenThroughAndStaysALink)
{
    ASSERT_TRUE(QDir(FDir.path()).mkdir("real"));
    WriteFile("real/report.pdf", "old");
    // Relative and absolute links, and a link to a link.
    ASSERT_TRUE(QFile::link("real/report.pdf", Path("relative.pdf")));
    ASSERT_TRUE(QFile::link(Path("real/report.pdf"), Path("absolute.pdf")));
    ASSERT_TRUE(QFile::link(Path("relative.pdf"), Path("chained.pdf")));
    for (const char *link : {"relative.pdf", "absolute.pdf", "chained.pdf"}) {
        SCOPED_TRACE(link);
        Write(Path(link), QByteArray("new through ") + link);
        EXPECT_TRUE(QFileInfo(Path(link)).isSymLink());
        EXPECT_EQ(Read("real/report.pdf"), QByteArray("new through ") + link);
    }
    // A link to no file yet makes the file it names.
    ASSERT_TRUE(QFile::link(Path("real/later.pdf"), Path("dangling.pdf")));
    Write(Path("dangling.pdf"), "made");
    EXPECT_TRUE(QFileInfo(Path("dangling.pdf")).isSymLink());
    EXPECT_EQ(Read("real/later.pdf"), "made");
    // Nothing staged is left behind, beside the links or beside the targets.
    EXPECT_EQ(QDir(Path("real")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"later.pdf", "report.pdf"}));
}

TEST_F(TksOutputTargetTest, AWriteProtectedFileIsReplacedOnlyWhenForced)
{
    WriteFile("kept.csv", "kept");
    ASSERT_TRUE(QFile::setPermissions(Path("kept.csv"), QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_THAT([&] { Write(Path("kept.csv"), "lost"); },
                testing::ThrowsMessage<vexlin::Exception>(HasSubstr("the file is read-only")));
    EXPECT_EQ(Read("kept.csv"), "kept");
    Write(Path("kept.csv"), "forced", TksReplaceReadOnly::Force);
    EXPECT_EQ(Read("kept.csv"), "forced");
    // The replacement keeps the file's own permissions.
    EXPECT_EQ(QFile::permissions(Path("kept.csv")) & (QFile::WriteOwner | QFile::WriteGroup),
              QFile::Permissions());
}

// A device has no half-written state to avoid and cannot be replaced: it is written into, and
// stays the device it was.
TEST_F(TksOutputTargetTest, ADeviceIsWrittenInPlace)
{
    ASSERT_TRUE(QFile::link("/dev/full", Path("full.pdf")));
    EXPECT_THAT(
        [&] { Write(Path("full.pdf"), QByteArray(100000, 'x')); },
        testing::ThrowsMessage<vexlin::Exception>(HasSubstr(
            "Cannot write \"" + Path("full.pdf").toStdString() + "\": No space left on device")));
    Write(QStringLiteral("/dev/null"), "gone");
    for (const char *device : {"/dev/full", "/dev/null"}) {
        struct stat status
        {
        };

        ASSERT_EQ(::stat(device, &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device;
    }
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"full.pdf"}));
}

TEST_F(TksOutputTargetTest, NamesThatCannotBeWrittenSaySo)
{
    ASSERT_TRUE(QFile::link(Path("loop-b"), Path("loop-a")));
    ASSERT_TRUE(QFile::link(Path("loop-a"), Path("loop-b")));

    struct BadName
    {
        QString name;
        const char *reason;
    };

    const BadName names[] = {
        {Path("loop-a"), "Too many levels of symbolic links"},
        {FDir.path(), "it is a folder"},
        {Path("missing/out.pdf"), "No such file or directory"},
    };
    for (const BadName &row : names) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_THAT([&] { Write(row.name, "x"); },
                    testing::ThrowsMessage<vexlin::Exception>(HasSubstr(row.reason)));
    }
}

} // namespace
