// The recent files: newest first, at most eight, without files that are gone.
#include "designer/TksRecentFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TksRecentFilesTest : public ::testing::Test
{
protected:
    TksRecentFilesTest()
    {
        // Settings go to a folder of the test's own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        FSavedApplication = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("vexlin-designer-recent-test");
        QSettings().clear();
    }

    ~TksRecentFilesTest() override
    {
        QSettings().clear();
        QCoreApplication::setApplicationName(FSavedApplication);
        QStandardPaths::setTestModeEnabled(false);
    }

    QString Make(int number)
    {
        const QString name = FDir.filePath(QString("t%1.vxf").arg(number));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return name;
    }

    QTemporaryDir FDir;
    QString FSavedApplication;
};

TEST_F(TksRecentFilesTest, KeepsTheNewestEightOfTheFilesThatExist)
{
    TksRecentFiles recent;
    for (int i = 1; i <= 10; ++i)
        recent.Add(Make(i));
    QStringList files = recent.Files();
    ASSERT_EQ(files.size(), TksRecentFiles::kCount);
    EXPECT_TRUE(files.front().endsWith("t10.vxf"));
    EXPECT_TRUE(files.back().endsWith("t3.vxf"));

    // Opened again, a file comes first; a file that is gone is left out.
    recent.Add(FDir.filePath("t5.vxf"));
    QFile::remove(FDir.filePath("t9.vxf"));
    files = recent.Files();
    EXPECT_TRUE(files.front().endsWith("t5.vxf"));
    EXPECT_EQ(files.filter("t5.vxf").size(), 1);
    EXPECT_TRUE(files.filter("t9.vxf").isEmpty());
}

} // namespace
