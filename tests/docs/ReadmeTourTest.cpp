// The README's tour is the first thing a new user types: every command of it runs from the top
// folder of the sources as written, and writes what it names. The commands that need a display
// or the machine's printers (preview, design, print) are left to their own tests.

#include "ReferenceText.h"
#include "tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::string ReadReadme()
{
    QFile file(QStringLiteral(VEXLIN_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The indented lines of the tour that start the tool, without their comments.
std::vector<std::string> TourCommands(const std::string &readme)
{
    std::vector<std::string> commands;
    bool inTour = false;
    for (const std::string &line : Lines(readme)) {
        if (line.rfind("## ", 0) == 0)
            inTour = line.find("tour") != std::string::npos;
        else if (inTour && line.rfind("    vexlin ", 0) == 0)
            commands.push_back(Trimmed(line.substr(0, line.find("  #"))));
    }
    return commands;
}

// The words of a command line as the shell splits them (quotes, no expansions).
std::vector<std::string> ShellWords(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : line) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// Where an output the command names lands: PNG pages are numbered, a burst's `{}` is a value.
bool OutputWritten(const QDir &folder, const std::string &output)
{
    const QString name = QString::fromStdString(output);
    if (name.contains(QStringLiteral("{}"))) {
        const QFileInfo pattern(folder.filePath(name));
        return !QDir(pattern.path()).entryList(QDir::Files).isEmpty();
    }
    if (name.endsWith(QStringLiteral(".png"))) {
        QString first = name;
        first.insert(name.size() - 4, QStringLiteral("-1"));
        return QFileInfo::exists(folder.filePath(first));
    }
    return QFileInfo::exists(folder.filePath(name));
}

TEST(ReadmeTourTest, EveryCommandOfTheTourRunsAsWrittenAndWritesWhatItNames)
{
    if (!QFileInfo(ToolPath()).isExecutable())
        GTEST_SKIP() << "the vexlin tool is not built";
    const std::vector<std::string> commands = TourCommands(ReadReadme());
    ASSERT_GE(commands.size(), 5u) << "the README has no tour of vexlin commands";

    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    ASSERT_TRUE(QFile::link(QStringLiteral(VEXLIN_SOURCE_DIR "/examples"),
                            top.filePath(QStringLiteral("examples"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));

    const std::set<std::string> needMoreThanTheTool = {"preview", "design", "print"};
    int run = 0;
    for (const std::string &command : commands) {
        SCOPED_TRACE(command);
        const std::vector<std::string> words = ShellWords(command);
        ASSERT_GE(words.size(), 2u);
        if (needMoreThanTheTool.count(words[1]))
            continue;
        QStringList arguments;
        std::vector<std::string> outputs;
        for (std::size_t i = 1; i < words.size(); ++i) {
            arguments << QString::fromStdString(words[i]);
            if (words[i] == "-o" && i + 1 < words.size())
                outputs.push_back(words[i + 1]);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(top.path());
        process.start(ToolPath(), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError().toStdString(), "");
        for (const std::string &output : outputs)
            EXPECT_TRUE(OutputWritten(QDir(top.path()), output)) << output << " is not written";
        ++run;
    }
    EXPECT_GE(run, 5);
}

} // namespace
