/*
 * Assembles the help and version texts of the vexlin command line and returns them as strings;
 * printing is left to the caller. The shared sections are fixed texts, and two functions put them
 * together. The help for the whole tool walks commandTable(), while the help for one command
 * starts from its CommandInfo and adds the sections that its flags ask for. Both end with the exit
 * codes. No state is kept between calls.
 */
#include "cli/HelpText.h"

#include <algorithm>

namespace vexlin::cli {
namespace {

constexpr char kDataSourcesHelp[] =
    "Report data (-d NAME=SOURCE, any number of them):\n"
    "  NAME is the report dataset a band's dataset names and that expressions use\n"
    "  ([NAME.FIELD], COUNT(NAME)). Without any -d the report reads the test application's\n"
    "  31 records (ksDBDataSet1). SOURCE is one of:\n"
    "    FILE.csv                              a CSV file; its header row names the fields\n"
    "    sqlite:FILE?query=SELECT ...          an SQLite file, opened read-only\n"
    "    postgresql://[USER@]HOST[:PORT]/DB?query=SELECT ...\n"
    "                                          a PostgreSQL server (also postgres://)\n"
    "    qtsql:DRIVER?[database=D&host=H&port=P&user=U&options=O&]query=SELECT ...\n"
    "                                          another Qt SQL driver: QODBC, QMYSQL, QMARIADB\n"
    "  query= comes last and runs as written, read-only; cursor=forward (before query=)\n"
    "  holds only the current record. Passwords never go on the command line: the client\n"
    "  library's own settings (PGPASSWORD, ~/.pgpass, an option file) supply them.\n";

constexpr char kParametersHelp[] =
    "Dialog answers (--param [PAGE.]CONTROL.PROPERTY=VALUE, any number of them):\n"
    "  The answer a dialog page of the template would ask for; a page any --param names is\n"
    "  taken as answered with OK without being shown. PROPERTY: Text (edits; a combo box's\n"
    "  item by its text), Checked (True, False, 1, 0), ItemIndex (a combo box's item from 0),\n"
    "  Date (YYYY-MM-DD), Caption. Only the first = separates, so VALUE may hold more.\n";

constexpr char kPagesHelp[] =
    "Page lists (--pages LIST):\n"
    "  Page numbers from 1 and ranges FROM-TO, separated by commas: 1,3-5,8 (blanks are\n"
    "  ignored; order and repeats do not matter). Without --pages every page is taken. A list\n"
    "  that selects no page of the report is an error (exit 1) and nothing is done.\n";

// RunLimits::take must accept what is promised here: it reads seconds as a decimal number and
// pages as a whole one, so 1.5 passes for --time-limit and is refused for --max-pages.
constexpr char kLimitsHelp[] =
    "Limits, for unattended runs:\n"
    "  --time-limit SECONDS  stop a run that takes longer (decimals allowed)\n"
    "  --max-pages N         stop a report that grows more pages\n"
    "  A run stopped by a limit, Ctrl-C or SIGTERM exits 1 with the reason and writes nothing.\n";

// The numbers are written out by hand, so they do not follow a change to the Exit constants the
// commands return.
constexpr char kExitCodesHelp[] = "Exit status: 0 done, 1 the report or its input failed (the "
                                  "reason on standard error),\n"
                                  "2 a wrong command line.\n";

// The newline in front gives an empty line between sections, which works because each shared text
// ends with a newline of its own.
QString section(const char *text)
{
    return QStringLiteral("\n") + QString::fromUtf8(text);
}

} // namespace

QString toolHelp()
{
    QString text = QStringLiteral("usage: vexlin COMMAND [ARGUMENTS]\n"
                                  "       vexlin COMMAND --help   (every option of a command)\n"
                                  "       vexlin --version\n\n"
                                  "Commands:\n");
    // A first pass finds the longest name so that the summaries line up in the second. If the
    // longest has 6 letters, every name is padded to 8, and "info" is followed by four blanks.
    qsizetype width = 0;
    for (const auto &entry : commandTable())
        width = std::max(width, qsizetype(entry.first.size()));
    for (const auto &[name, info] : commandTable())
        text += QStringLiteral("  ") + QString::fromStdString(name).leftJustified(width + 2)
            + QString::fromUtf8(info.summary) + QLatin1Char('\n');
    return text + section(kExitCodesHelp);
}

QString commandHelp(const std::string &name, const CommandInfo &command)
{
    QString text = QStringLiteral("usage: vexlin ") + QString::fromUtf8(command.usage)
        + QStringLiteral("\n\n") + QString::fromUtf8(command.help);
    // The flags are bits and can be combined; the order of the sections comes from these tests. A
    // command registered with 0, such as info, gets the exit codes alone.
    if (command.sections & HelpDataSources)
        text += section(kDataSourcesHelp);
    if (command.sections & HelpParameters)
        text += section(kParametersHelp);
    if (command.sections & HelpPages)
        text += section(kPagesHelp);
    if (command.sections & HelpLimits)
        text += section(kLimitsHelp);
    return text + section(kExitCodesHelp);
}

QString versionText()
{
    // VEXLIN_VERSION has to expand to a quoted string, since QStringLiteral takes only a literal.
    return QStringLiteral("vexlin ") + QStringLiteral(VEXLIN_VERSION);
}

bool asksForHelp(const QStringList &arguments)
{
    // Whole arguments are compared, with case, so "--helpful" does not count.
    return arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"));
}

} // namespace vexlin::cli
