#include "cli/CliCommand.h"

#include "cli/InterruptGuard.h"

#include <cstdio>

namespace vexlin::cli {
namespace {

// An error that carries no text of its own (the report language keeps the parser's empty
// message for scripts to test) still tells the user something went wrong and where to look.
QString errorText(const std::exception &error)
{
    const QString text = QString::fromUtf8(error.what()).trimmed();
    if (!text.isEmpty())
        return text;
    return QStringLiteral("The report failed with an error that gave no text: an expression or "
                          "script of the template could not be read (check its brackets, "
                          "parentheses and quotes)");
}

} // namespace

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

void printFailure(const std::exception &error)
{
    // Whatever failed after a stop was requested failed because of it.
    const StopReason stopped = StopRequest::reason();
    if (stopped != StopReason::None)
        printError(InterruptGuard::stopMessage(stopped));
    else
        printError(errorText(error));
}

} // namespace vexlin::cli
