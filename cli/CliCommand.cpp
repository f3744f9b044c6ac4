#include "cli/CliCommand.h"

#include <cstdio>

namespace vexlin::cli {

std::map<std::string, CommandInfo> &commandTable()
{
    static std::map<std::string, CommandInfo> table;
    return table;
}

void printError(const QString &text)
{
    // The engine's texts break their lines as message boxes do ("\r\n", or a lone "\r"); on a
    // terminal a carriage return would write each line over the one before.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs(lines.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

void printOutput(const QString &text)
{
    // Flushed once, when the command ends: a write that fails is reported there with its reason.
    std::fputs(text.toUtf8().constData(), stdout);
}

} // namespace vexlin::cli
