// vexlin print TEMPLATE|FILE.ksp [-d NAME=SOURCE]... [--param NAME.PROPERTY=VALUE]...
// [--printer NAME] [--pages LIST] [--copies N] [--collate]: prepares like render (dialog pages
// answered from --param) and sends the pages through the print job to a printer of the system
// (its default printer unless --printer names one).
// vexlin print --list: the system's printers, one a line.

#include "cli/CliCommand.h"
#include "cli/ConsoleUiServices.h"
#include "cli/InterruptGuard.h"
#include "cli/ReportArguments.h"
#include "cli/ReportInput.h"
#include "cli/TerminalProgress.h"
#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/PrinterDevice.h"
#include "platform/UiServices.h"

#include <QPrinterInfo>

#include <cstdio>
#include <string>

namespace vexlin::cli {
namespace {

constexpr char kUsage[] = "print TEMPLATE|FILE.ksp [-d NAME=SOURCE]... "
                          "[--param NAME.PROPERTY=VALUE]... [--printer NAME] [--pages LIST] "
                          "[--copies N] [--collate] [--time-limit SECONDS] [--max-pages N] | "
                          "print --list";
constexpr int kMaxCopies = 9999;

struct PrintOptions
{
    ReportArguments report;
    RunLimits limits;
    QString printer; // empty: the system's default printer
    QString pages; // checked; empty for every page
    int copies = 1;
    bool collate = false;
    bool list = false;
};

int copiesFrom(const QString &text)
{
    bool ok = false;
    const int copies = text.toInt(&ok);
    if (!ok || copies < 1 || copies > kMaxCopies)
        throw UsageError(QStringLiteral("--copies %1: expected a whole number from 1 to %2")
                             .arg(text)
                             .arg(kMaxCopies));
    return copies;
}

// Everything is checked before any work starts, so a wrong command line costs nothing.
PrintOptions parseArguments(const QStringList &arguments)
{
    PrintOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (options.report.take(arguments, i) || options.limits.take(arguments, i))
            continue;
        if (argument == QLatin1String("--list")) {
            options.list = true;
        } else if (argument == QLatin1String("--printer")) {
            options.printer = optionValue(arguments, i);
        } else if (argument == QLatin1String("--pages")) {
            options.pages = optionValue(arguments, i);
            pageListFrom(options.pages);
        } else if (argument == QLatin1String("--copies")) {
            options.copies = copiesFrom(optionValue(arguments, i));
        } else if (argument == QLatin1String("--collate")) {
            options.collate = true;
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    if (options.list && (arguments.size() != 1))
        throw UsageError(QStringLiteral("--list takes no other argument"));
    if (!options.list)
        options.report.requireInput();
    return options;
}

// The system's printers, without the engine's virtual entry that ends the wrapper's list.
QStringList systemPrinters()
{
    QStringList names;
    const std::vector<std::string> &all = ksPrinter->PrinterNames();
    for (int i = 0; i < ksPrinter->VirtualIndex() && i < int(all.size()); ++i)
        names.push_back(QString::fromStdString(all[i]));
    return names;
}

int listPrinters()
{
    const QStringList names = systemPrinters();
    if (names.isEmpty())
        printError(QStringLiteral("No printer is installed"));
    for (const QString &name : names)
        std::printf("%s\n", name.toLocal8Bit().constData());
    return ExitOk;
}

// The printer index to print on: the one named, else the system's default printer, else the
// only one there is. Raises when there is none or the name is unknown.
int printerIndexFor(const QString &requested)
{
    const QStringList names = systemPrinters();
    if (names.isEmpty())
        throw Exception("No printer is installed");
    QString name = requested;
    if (name.isEmpty()) {
        name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty() && names.size() == 1)
            name = names.front();
        if (name.isEmpty())
            throw Exception("The system has no default printer: name one with --printer (vexlin "
                            "print --list shows them)");
    }
    const int index = int(names.indexOf(name));
    if (index < 0)
        throw Exception(QStringLiteral("Unknown printer \"%1\": vexlin print --list shows the "
                                       "printers")
                            .arg(name)
                            .toStdString());
    return index;
}

int runPrint(const QStringList &arguments)
{
    const PrintOptions options = parseArguments(arguments);
    if (options.list)
        return listPrinters();
    ConsoleUiServices console;
    ScopedUiServices quiet(console);
    InterruptGuard interrupts(options.limits);
    TerminalProgress progress(TerminalProgress::standardErrorIsTerminal());
    ReportInput input(options.report.sources);
    input.load(options.report.input);
    TksReport &report = input.report();
    // Chosen after loading, which may select the printer the file names, and before preparing,
    // so that the pages are laid out on the paper of the printer they go to.
    const int printer = printerIndexFor(options.printer);
    if (!report.SwitchPrinter(ksPrinter->SelectedIndex(), printer))
        throw Exception(QStringLiteral("Cannot print on \"%1\"")
                            .arg(systemPrinters().at(printer))
                            .toStdString());
    progress.follow(report);
    interrupts.watch(report);
    input.prepare(options.report.parameters);
    progress.finish();
    // Pages asked for that the report does not have are a wrong request, as for render.
    selectedPages(options.pages, input.pages().Count(), "printed");
    report.FCollate = options.collate;
    // Ctrl-C stops the job after the page being printed.
    report.OnProgress = [&report](int) {
        if (InterruptGuard::interrupted())
            report.FTerminated = true;
    };
    report.PrintPrepared(options.pages.toStdString(), options.copies);
    InterruptGuard::check();
    return ExitOk;
}

constexpr char kHelp[] =
    "Prepares a template (or takes the pages of a .ksp file) as render does and prints the\n"
    "pages on one of the system's printers (CUPS), on that printer's paper.\n"
    "\n"
    "Options:\n"
    "  --list          the system's printers, one a line, and nothing else\n"
    "  --printer NAME  the printer, by its system name (as --list shows it); without it the\n"
    "                  default printer, or the only one there is\n"
    "  --pages LIST    only these pages (see Page lists)\n"
    "  --copies N      each page N times in a row, 1 to 9999 (default 1)\n"
    "  --collate       with --copies, the whole selection N times over (1, 2, 3, 1, 2, 3)\n"
    "\n"
    "No printer, an unknown printer or one that refuses the job is an error (exit 1).\n"
    "Ctrl-C stops the job after the page being printed.\n";

const CommandRegistrar kPrintCommand("print", "print the pages on one of the system's printers",
                                     kUsage, kHelp,
                                     HelpDataSources | HelpParameters | HelpPages | HelpLimits,
                                     runPrint);

} // namespace
} // namespace vexlin::cli
