#include "cli/RuntimeFolder.h"

#include "tests/RunStateCheck.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unistd.h>

namespace {

using vexlin::cli::makePrivateRuntimeFolder;

// Clears XDG_RUNTIME_DIR for a test and puts the old value back afterwards.
class RuntimeFolderTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            FSaved = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    void TearDown() override
    {
        if (FSaved)
            qputenv("XDG_RUNTIME_DIR", *FSaved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<QByteArray> FSaved;
};

TEST_F(RuntimeFolderTest, MakesAFolderOfItsOwnThatNoOneElseCouldHaveMadeFirst)
{
    // A folder that another user could have made under the name the tool once used.
    const QString predictable =
        QDir::tempPath() + QStringLiteral("/vexlin-runtime-") + QString::number(::getuid());
    const bool madePredictable = QDir().mkpath(predictable);

    auto first = makePrivateRuntimeFolder();
    ASSERT_NE(first, nullptr);
    const QString path = first->path();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), path);
    EXPECT_NE(QDir(path).canonicalPath(), QDir(predictable).canonicalPath());
    const QFileInfo info(path);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.ownerId(), ::getuid());
    EXPECT_EQ(info.permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                  | QFile::WriteUser | QFile::ExeUser);

    // Each run gets a folder of its own, and the folder goes with the run.
    qunsetenv("XDG_RUNTIME_DIR");
    auto second = makePrivateRuntimeFolder();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->path(), path);
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path));

    if (madePredictable)
        QDir().rmdir(predictable);
}

TEST_F(RuntimeFolderTest, AFolderTheSessionHasIsKept)
{
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(makePrivateRuntimeFolder(), nullptr);
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/4242"));
}

} // namespace
