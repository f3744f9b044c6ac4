// A DISPLAY that names no reachable X server (a closed SSH session's, cron's): the commands that
// draw no window run anyway, and preview and design say they cannot open the display.

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <string>

namespace {

using testing::HasSubstr;
using vexlin::test::PrintTo;

// No X server listens there: the test's own folder holds no socket for it.
constexpr char kUnreachableDisplay[] = ":4711";

struct DisplayCase
{
    const char *name;
    QStringList arguments; // "{dir}" stands for the test's folder, "{src}" for the sources'
    int exitCode;
    const char *error; // a part of standard error; empty: anything but Qt's abort
};

const DisplayCase kDisplayCases[] = {
    {"Info", {"info", "{src}/examples/macreport.vxf"}, 0, ""},
    {"Eval", {"eval", "1 + 1"}, 0, ""},
    {"Render", {"render", "{src}/examples/macreport.vxf", "-o", "{dir}/out.pdf"}, 0, ""},
    {"Convert", {"convert", "{src}/examples/macreport.vxf", "{dir}/copy.vxf"}, 0, ""},
    {"PrintList", {"print", "--list"}, 0, ""},
    {"Preview",
     {"preview", "{src}/examples/macreport.vxf"},
     1,
     "vexlin preview cannot open the display \":4711\""},
    {"Design",
     {"design", "{src}/examples/grouped.vxf"},
     1,
     "vexlin design cannot open the display \":4711\""},
};

class UnreachableDisplayTest : public TksRunStateFixtureWithParam<DisplayCase>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }

    QTemporaryDir FDir;
};

TEST_P(UnreachableDisplayTest, OnlyPreviewAndDesignNeedIt)
{
    const DisplayCase &c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(kUnreachableDisplay));
    // Nothing reaches the machine's own print scheduler.
    environment.insert(QStringLiteral("CUPS_SERVER"), FDir.filePath(QStringLiteral("none.sock")));
    QStringList arguments;
    for (QString argument : c.arguments)
        arguments.push_back(argument.replace(QLatin1String("{dir}"), FDir.path())
                                .replace(QLatin1String("{src}"), SourcePath("")));
    const ToolRun run = RunTool(arguments, environment);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_THAT(run.err, testing::Not(HasSubstr("Reinstalling the application")));
    EXPECT_THAT(run.err, testing::Not(HasSubstr("qt.qpa")));
    EXPECT_THAT(run.err, HasSubstr(c.error));
}

INSTANTIATE_TEST_SUITE_P(Commands, UnreachableDisplayTest, testing::ValuesIn(kDisplayCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
