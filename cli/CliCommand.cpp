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
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace vexlin::cli
