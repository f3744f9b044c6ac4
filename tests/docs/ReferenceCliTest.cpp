// The tool's reference holds every command's own help, as the tool prints it now: a command or
// an option added, renamed or explained anew fails here until docs/cli.md says so too.

#include "ReferenceText.h"
#include "tests/ToolRun.h"

#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The blocks of docs/cli.md by their info string ("help", "help render", ...).
std::map<std::string, std::string> HelpBlocks()
{
    std::map<std::string, std::string> blocks;
    for (const FencedBlock &block : FencedBlocks(ReadReference("cli.md"))) {
        if (block.info != "text help" && block.info.rfind("text help ", 0) != 0)
            continue;
        std::string text;
        for (const std::string &line : block.lines)
            text += line + "\n";
        blocks[block.info.substr(5)] = text;
    }
    return blocks;
}

// The commands `vexlin --help` lists: the first word of each line under "Commands:".
std::vector<std::string> Commands(const std::string &help)
{
    std::vector<std::string> commands;
    bool listing = false;
    for (const std::string &line : Lines(help)) {
        if (line == "Commands:") {
            listing = true;
        } else if (listing && line.rfind("  ", 0) == 0) {
            const std::string command = Trimmed(line);
            commands.push_back(command.substr(0, command.find(' ')));
        } else if (listing) {
            break;
        }
    }
    return commands;
}

TEST(ReferenceCliTest, HoldsTheHelpOfTheToolAndOfEveryCommandAsTheToolPrintsIt)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    const std::map<std::string, std::string> blocks = HelpBlocks();
    const ToolRun help = RunTool({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    ASSERT_TRUE(blocks.count("help")) << "docs/cli.md has no ```text help block";
    EXPECT_EQ(blocks.at("help"), help.out)
        << "scripts/update-reference.py writes what the tool prints now";

    const std::vector<std::string> commands = Commands(help.out);
    EXPECT_GE(commands.size(), 5u);
    for (const std::string &command : commands) {
        SCOPED_TRACE(command);
        const ToolRun commandHelp =
            RunTool({QString::fromStdString(command), QStringLiteral("--help")});
        EXPECT_EQ(commandHelp.exitCode, 0);
        const auto block = blocks.find("help " + command);
        ASSERT_NE(block, blocks.end()) << "docs/cli.md has no ```text help " << command << " block";
        EXPECT_EQ(block->second, commandHelp.out)
            << "scripts/update-reference.py writes what the tool prints now";
    }
}

} // namespace
