// The designer end to end, as a user drives it: the real program on a virtual display of the
// test's own, keys and clicks sent with xdotool. It opens examples/grouped.vxf, adds a memo
// showing a field to the detail band, saves, and the saved template rendered by `vexlin render`
// shows the field on every row. Screenshots of the steps go to $VEXLIN_E2E_SHOTS when set.
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Every wait ends as soon as what it waits for is there; the bound is only for a designer that
// never shows. A machine busy with a parallel build took more than ten seconds to show it.
constexpr int kStartTimeoutMs = 60000;

// A virtual display started for the test and stopped by its process id.
class PrivateDisplay
{
public:
    ~PrivateDisplay()
    {
        if (FServer.state() != QProcess::NotRunning) {
            FServer.terminate();
            if (!FServer.waitForFinished(3000))
                FServer.kill();
            FServer.waitForFinished(3000);
        }
    }

    // The first display number from 90 on that no server uses; false when none starts.
    bool Start(const QString &xvfb)
    {
        for (int number = 90; number < 140; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFileInfo::exists(socket)
                || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            FName = QStringLiteral(":%1").arg(number);
            FServer.start(xvfb, {FName, "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
            if (!FServer.waitForStarted(kStartTimeoutMs))
                return false;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < kStartTimeoutMs && FServer.state() == QProcess::Running) {
                if (QFileInfo::exists(socket))
                    return true;
                QThread::msleep(50);
            }
            FServer.kill();
            FServer.waitForFinished(3000);
        }
        return false;
    }

    const QString &Name() const { return FName; }

private:
    QProcess FServer;
    QString FName;
};

class TksDesignerEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FXvfb = QStandardPaths::findExecutable("Xvfb");
        FXdotool = QStandardPaths::findExecutable("xdotool");
        FImport = QStandardPaths::findExecutable("import");
        if (FXvfb.isEmpty() || FXdotool.isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup.sh installs both)";
        ASSERT_TRUE(FDisplay.Start(FXvfb)) << "no virtual display could be started";
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert("DISPLAY", FDisplay.Name());
        FEnvironment.remove("QT_QPA_PLATFORM");
        FEnvironment.remove("WAYLAND_DISPLAY");
        // The designer's settings and recovery copies stay in the test's folder.
        FEnvironment.insert("HOME", FDir.path());
        FEnvironment.insert("XDG_CONFIG_HOME", FDir.filePath("config"));
        FEnvironment.insert("XDG_DATA_HOME", FDir.filePath("data"));
        FEnvironment.insert("XDG_RUNTIME_DIR", FDir.filePath("runtime"));
        QDir().mkpath(FDir.filePath("runtime"));
        QFile::setPermissions(FDir.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);
    }

    // Runs xdotool with the arguments; its standard output.
    std::string Xdotool(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(FEnvironment);
        process.start(FXdotool, arguments);
        process.waitForFinished(kStartTimeoutMs);
        return process.readAllStandardOutput().trimmed().toStdString();
    }

    void Keys(const QStringList &keys)
    {
        for (const QString &key : keys) {
            Xdotool({"key", "--clearmodifiers", key});
            QThread::msleep(250);
        }
    }

    void Type(const QString &text)
    {
        Xdotool({"type", "--delay", "30", text});
        QThread::msleep(300);
    }

    // The window whose name holds the text, waited for; empty when it never appears.
    std::string WaitForWindow(const QString &name)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kStartTimeoutMs) {
            const std::string found = Xdotool({"search", "--onlyvisible", "--name", name});
            if (!found.empty())
                return found.substr(0, found.find('\n'));
            QThread::msleep(100);
        }
        return {};
    }

    void Screenshot(const char *step)
    {
        const QString folder = qEnvironmentVariable("VEXLIN_E2E_SHOTS");
        if (folder.isEmpty() || FImport.isEmpty())
            return;
        QProcess shot;
        shot.setProcessEnvironment(FEnvironment);
        shot.start(FImport,
                   {"-window", "root", QDir(folder).filePath(QString("%1.png").arg(step))});
        shot.waitForFinished(kStartTimeoutMs);
    }

    QString FXvfb;
    QString FXdotool;
    QString FImport;
    QTemporaryDir FDir;
    PrivateDisplay FDisplay;
    QProcessEnvironment FEnvironment;
};

// The printed lines of every view of that name, in page order, from `vexlin render`'s dump.
std::vector<std::string> PrintedTexts(const std::string &dump, const QString &name)
{
    std::vector<std::string> texts;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(dump)).object();
    for (const QJsonValue &page : root["pages"].toArray())
        for (const QJsonValue &view : page.toObject()["views"].toArray())
            if (view.toObject()["name"].toString() == name)
                texts.push_back(view.toObject()["text"].toArray().first().toString().toStdString());
    return texts;
}

TEST_F(TksDesignerEndToEndTest, AMemoAddedToTheDetailBandShowsItsFieldOnEveryRow)
{
    const QString work = FDir.filePath("work.vxf");
    ASSERT_TRUE(QFile::copy(SourcePath("examples/grouped.vxf"), work));
    const QString sales = SourcePath("examples/sales.csv");
    QProcess designer;
    designer.setProcessEnvironment(FEnvironment);
    designer.start(QCoreApplication::applicationDirPath() + "/vexlin-designer",
                   {work, "-d", "Sales=" + sales});
    ASSERT_TRUE(designer.waitForStarted(kStartTimeoutMs));
    const std::string window = WaitForWindow("work.vxf");
    ASSERT_FALSE(window.empty()) << designer.readAllStandardError().toStdString();
    // No window manager runs: the window gets the keyboard from xdotool itself.
    Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
    QThread::msleep(500);
    Screenshot("1-opened");

    // The detail band by its name, the memo tool from the Insert menu, Enter places it there.
    Keys({"ctrl+f"});
    ASSERT_FALSE(WaitForWindow("Find Object").empty());
    Type("MasterData1");
    Keys({"Return"});
    // A closed dialog gives the keyboard back to no one without a window manager.
    Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
    Keys({"alt+i", "m"});
    Keys({"Return"});
    Screenshot("2-memo-inserted");
    // Its text: the expression editor, taken with Ctrl+Enter.
    Keys({"F2"});
    ASSERT_FALSE(WaitForWindow("Memo1.Memo").empty());
    Type("[Sales.Region]");
    Screenshot("3-text");
    Keys({"ctrl+Return"});
    Xdotool({"windowfocus", "--sync", QString::fromStdString(window)});
    Screenshot("4-edited");
    Keys({"ctrl+s"});
    QThread::msleep(500);
    Keys({"ctrl+q"});
    EXPECT_TRUE(designer.waitForFinished(kStartTimeoutMs)) << "the designer did not quit";
    if (designer.state() != QProcess::NotRunning)
        designer.kill();

    const ToolRun render = RunTool({"render", work, "-d", "Sales=" + sales, "-o", "-"});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    // One memo per record of sales.csv, in its order, each showing the record's region.
    const std::vector<std::string> regions = {"East",  "East",  "East",  "North", "North",
                                              "South", "South", "South", "West",  "West"};
    EXPECT_EQ(PrintedTexts(render.out, "Memo1"), regions);
    // The customers still print beside them.
    EXPECT_EQ(PrintedTexts(render.out, "MemoCustomer").size(), regions.size());
}

} // namespace
