/*
 * Writes each message box to standard error, as "title: text" or the text alone when the title is
 * empty, and lets the headless base class choose the answer.
 */
#include "cli/ConsoleUiServices.h"

#include "cli/CliCommand.h"

namespace vexlin::cli {

MessageButton ConsoleUiServices::messageBox(const std::string &title, const std::string &text,
                                            MessageIcon icon, MessageButtons buttons,
                                            MessageButton defaultButton)
{
    printError(QString::fromStdString(title.empty() ? text : title + ": " + text));
    return HeadlessUiServices::messageBox(title, text, icon, buttons, defaultButton);
}

} // namespace vexlin::cli
