#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace vexlin::cli {

// Exit codes of the tool: 0 success, 1 the report or its input failed, 2 the command line is wrong.
enum ExitCode : int { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// A subcommand gets its arguments after the subcommand's name and returns an exit code. It writes
// results to standard output and the system's error texts to standard error.
using CommandFunction = std::function<int(const QStringList &arguments)>;

// The sections of shared options a command's --help adds after its own text.
enum HelpSection : unsigned {
    HelpDataSources = 1, // -d NAME=SOURCE
    HelpParameters = 2, // --param
    HelpPages = 4, // --pages LIST
    HelpLimits = 8, // --time-limit, --max-pages
};

struct CommandInfo
{
    CommandFunction run;
    const char *summary; // what it does in a few words, for the command list of `vexlin --help`
    const char *usage; // one line, shown after a wrong command line and by COMMAND --help
    const char *help; // what the command does and its own options, for `vexlin COMMAND --help`
    unsigned sections; // HelpSection flags
};

std::map<std::string, CommandInfo> &commandTable();

// Each command's file registers itself with a static CommandRegistrar, so adding a command means
// adding a file.
struct CommandRegistrar
{
    CommandRegistrar(const char *name, const char *summary, const char *usage, const char *help,
                     unsigned sections, CommandFunction run)
    {
        commandTable()[name] = CommandInfo {std::move(run), summary, usage, help, sections};
    }
};

// A wrong command line: the tool prints the message and the command's usage and exits with
// ExitUsage.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// Writes text to standard error followed by a newline.
void printError(const QString &text);

// What the tool prints of a command that failed with error: what stopped the run when a stop was
// requested, else the error's text (or a hint where to look when it has none).
void printFailure(const std::exception &error);

// Writes text to standard output as it stands.
void printOutput(const QString &text);

} // namespace vexlin::cli
