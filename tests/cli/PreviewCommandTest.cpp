// vexlin preview, run as a user runs it. The tests have no display, which is one case the command
// must handle itself.

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"
#include "tests/ToolRun.h"

#include <QFileInfo>
#include <gmock/gmock.h>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

class PreviewCommandTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }
};

// Without a display the windowed commands say so and how to get a virtual one.
TEST_F(PreviewCommandTest, WithoutADisplayItSaysSoAndFails)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    for (const char *command : {"preview", "design"}) {
        SCOPED_TRACE(command);
        const ToolRun run = RunTool({command, SourcePath("examples/macreport.vxf")}, environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err,
                    HasSubstr(std::string("vexlin ") + command
                              + " needs a display: none is available (DISPLAY and "
                                "WAYLAND_DISPLAY are unset; xvfb-run -a vexlin "
                              + command + " ... gives it a virtual one)"));
        EXPECT_TRUE(run.out.empty());
    }
}

// A display is there, but the Qt platform asked for draws offscreen: that is the reason given,
// not a missing display.
TEST_F(PreviewCommandTest, AnOffscreenPlatformIsNamedAsTheReason)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The changes go into a copy of this process's environment that only the tool receives. With
    // DISPLAY set, the message about unset variables would be wrong, and the last check makes sure
    // it is absent.
    environment.insert("DISPLAY", ":99");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const ToolRun run = RunTool({"preview", SourcePath("examples/macreport.vxf")}, environment);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("the Qt platform \"offscreen\" draws where no one looks"));
    EXPECT_THAT(run.err, testing::Not(HasSubstr("DISPLAY and WAYLAND_DISPLAY are unset")));
}

struct UsageCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    QStringList arguments;
    const char *message;
};

class PreviewUsageTest : public PreviewCommandTest, public testing::WithParamInterface<UsageCase>
{
};

TEST_P(PreviewUsageTest, AWrongCommandLineIsAUsageError)
{
    const ToolRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().message));
    EXPECT_THAT(run.err, HasSubstr("usage: vexlin preview"));
}

// The templates named here need not exist, since each row has to fail on the command line alone.
const UsageCase kUsageCases[] = {
    {"NoTemplate", {"preview"}, "a template or a .ksp file is needed"},
    {"TwoTemplates", {"preview", "a.vxf", "b.vxf"}, "one template at a time"},
    {"UnknownOption", {"preview", "a.vxf", "-o", "x.pdf"}, "unknown option -o"},
    {"MissingSource", {"preview", "a.vxf", "-d"}, "-d"},
    {"MalformedParameter",
     {"preview", "a.vxf", "--param", "Edit1"},
     "expected NAME.PROPERTY=VALUE"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, PreviewUsageTest, testing::ValuesIn(kUsageCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
