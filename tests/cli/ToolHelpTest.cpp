// vexlin --help, COMMAND --help, --version and an unknown command, run as a user runs them.

#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/ToolRun.h"

#include <QFileInfo>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using vexlin::test::PrintTo;

enum class Stream : unsigned char { Out, Err };

struct HelpCase
{
    const char *name;
    QStringList arguments;
    int exitCode;
    Stream stream; // where the text goes; the other stream stays empty
    std::vector<const char *> texts; // each must be in it
};

const HelpCase kHelpCases[] = {
    {"ToolHelp", {"--help"}, 0, Stream::Out, {"usage: vexlin COMMAND", "  render ", "Exit status"}},
    {"ToolHelpShort", {"-h"}, 0, Stream::Out, {"  print ", "  convert "}},
    {"HelpCommandNamesACommand", {"help", "eval"}, 0, Stream::Out, {"usage: vexlin eval"}},
    {"Version", {"--version"}, 0, Stream::Out, {"vexlin 0."}},
    // Every option of render, with the forms and defaults a user needs.
    {"RenderHelp",
     {"render", "--help"},
     0,
     Stream::Out,
     {"usage: vexlin render", "--pages LIST", "1,3-5,8", "--dpi N", "(default 96)", "-o OUT",
      ".xlsx", "--data-only", "sqlite:FILE?query=", "postgresql://", "--param [PAGE.]CONTROL",
      "Exit status: 0 done, 1", "2 a wrong command line", "--time-limit SECONDS", "--max-pages N"}},
    // --help anywhere on a command line answers it, before anything is checked or loaded.
    {"HelpAfterOtherArguments", {"render", "missing.vxf", "--help"}, 0, Stream::Out, {"--dpi N"}},
    {"PrintHelp",
     {"print", "--help"},
     0,
     Stream::Out,
     {"--printer NAME", "--copies N", "1 to 9999", "--collate", "--list", "Page lists"}},
    {"PreviewHelp", {"preview", "-h"}, 0, Stream::Out, {"needs a display", "Dialog answers"}},
    {"EvalHelp", {"eval", "--help"}, 0, Stream::Out, {"Report data (-d NAME=SOURCE"}},
    {"InfoHelp", {"info", "--help"}, 0, Stream::Out, {"prepared-report file"}},
    {"ConvertHelp", {"convert", "--help"}, 0, Stream::Out, {"XML"}},
    {"UnknownCommand",
     {"rendr", "x.vxf"},
     2,
     Stream::Err,
     {"vexlin: unknown command \"rendr\"", "usage: vexlin COMMAND"}},
    {"NoCommand", {}, 2, Stream::Err, {"usage: vexlin COMMAND"}},
    {"DataOnlyWithoutADataExport",
     {"render", "x.vxf", "--data-only", "-o", "x.pdf"},
     2,
     Stream::Err,
     {"--data-only shapes .xlsx and .csv outputs"}},
    // A wrong option says where the whole story is.
    {"WrongOptionPointsToHelp",
     {"render", "x.vxf", "--dpii", "3"},
     2,
     Stream::Err,
     {"unknown option --dpii", "vexlin render --help"}},
};

class ToolHelpTest : public TksRunStateFixtureWithParam<HelpCase>
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }
};

TEST_P(ToolHelpTest, AnswersOnTheRightStream)
{
    const HelpCase &c = GetParam();
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const std::string &text = c.stream == Stream::Out ? run.out : run.err;
    const std::string &other = c.stream == Stream::Out ? run.err : run.out;
    for (const char *expected : c.texts)
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_EQ(other, "");
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ToolHelpTest, testing::ValuesIn(kHelpCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The list a new user reads first: each command by its name and what it does, on a line a
// terminal shows whole (each command's own --help has its usage).
TEST(ToolHelpListTest, NamesEachCommandWithWhatItDoesOnALineThatFits)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    const ToolRun run = RunTool({"--help"});
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> commands;
    bool listing = false;
    std::size_t from = 0;
    while (from < run.out.size()) {
        const std::size_t end = std::min(run.out.find('\n', from), run.out.size());
        const std::string line = run.out.substr(from, end - from);
        from = end + 1;
        EXPECT_LE(line.size(), 100u) << line;
        if (line == "Commands:") {
            listing = true;
        } else if (listing && line.rfind("  ", 0) == 0) {
            const std::size_t nameEnd = line.find(' ', 2);
            ASSERT_NE(nameEnd, std::string::npos) << line;
            const std::size_t summary = line.find_first_not_of(' ', nameEnd);
            EXPECT_NE(summary, std::string::npos) << "no summary: " << line;
            commands.push_back(line.substr(2, nameEnd - 2));
        } else {
            listing = false;
        }
    }
    EXPECT_THAT(
        commands,
        testing::IsSupersetOf({"convert", "design", "eval", "info", "preview", "print", "render"}));
    for (const std::string &command : commands) {
        const ToolRun help = RunTool({QString::fromStdString(command), "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_THAT(help.out, HasSubstr("usage: vexlin " + command)) << command;
    }
}

} // namespace
