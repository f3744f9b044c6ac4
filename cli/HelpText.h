#pragma once

#include "cli/CliCommand.h"

#include <QString>

namespace vexlin::cli {

// What `vexlin --help` prints: the commands with their one-line usage, and the exit codes.
QString toolHelp();

// What `vexlin COMMAND --help` prints: the command's usage, what it does, every option, the
// shared sections it takes (data sources, dialog answers, page lists) and the exit codes.
QString commandHelp(const std::string &name, const CommandInfo &command);

// "vexlin 0.1", for --version.
QString versionText();

// True when the arguments ask for help (--help or -h anywhere among them).
bool asksForHelp(const QStringList &arguments);

} // namespace vexlin::cli
