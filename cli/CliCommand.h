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

struct CommandInfo
{
    CommandFunction run;
    const char *usage; // one line, shown by `vexlin` without arguments
};

std::map<std::string, CommandInfo> &commandTable();

// Each command's file registers itself with a static CommandRegistrar, so adding a command means
// adding a file.
struct CommandRegistrar
{
    CommandRegistrar(const char *name, const char *usage, CommandFunction run)
    {
        commandTable()[name] = CommandInfo {std::move(run), usage};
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

} // namespace vexlin::cli
