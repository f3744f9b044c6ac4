// vexlin eval [-d NAME=SOURCE]... EXPRESSION: evaluates one expression of the report language as
// a report would (names of the bound datasets' fields at their first record, or of the test
// application's ksDBDataSet1 when none is bound; special names; functions) and prints the value's
// text form.

#include "cli/CliCommand.h"
#include "cli/DataSourceOptions.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/data/TksDBDataSet.h"
#include "platform/Component.h"
#include "resources/vx_const_script.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"

#include <QDateTime>

#include <cstdio>
#include <string>

namespace vexlin::cli {
namespace {

bool parseArguments(const QStringList &arguments, DataSourceOptions &dataSources,
                    QString &expression)
{
    bool haveExpression = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Only "-d" is an option, so an expression may start with a minus sign.
        if (dataSources.take(arguments, i))
            continue;
        if (haveExpression)
            return false;
        expression = arguments[i];
        haveExpression = true;
    }
    return haveExpression;
}

// Sets the report globals for one evaluation and puts the previous ones back.
struct ReportScope
{
    TksReportDocument *savedCurrent = ksCurrentReport;
    TksReportDocument *savedRoot = ksRootReport;
    double savedDate = ksReportDate;
    double savedTime = ksReportTime;

    // DATE and TIME are the moment of the evaluation, as they are the start of a preparation.
    explicit ReportScope(TksReport *report)
    {
        ksCurrentReport = report;
        ksRootReport = report;
        const QDateTime now = QDateTime::currentDateTime();
        ksReportDate = double(QDate(1899, 12, 30).daysTo(now.date()));
        ksReportTime = now.time().msecsSinceStartOfDay() / 86400000.0;
    }

    ~ReportScope()
    {
        ksCurrentReport = savedCurrent;
        ksRootReport = savedRoot;
        ksReportDate = savedDate;
        ksReportTime = savedTime;
    }

    ReportScope(const ReportScope &) = delete;
    ReportScope &operator=(const ReportScope &) = delete;
};

// "Undefined symbol: Sales.Amount" with no dataset Sales open: the -d that was left out.
QString missingDataSetHint(const std::string &message)
{
    const std::string marker = vx_const::sundefinedsymbol;
    const size_t at = message.rfind(marker);
    if (at == std::string::npos)
        return {};
    const std::string name = message.substr(at + marker.size());
    const size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    const std::string dataSet = name.substr(0, dot);
    if (FindDataSetByName(dataSet))
        return {};
    return QStringLiteral(" (no dataset %1 is open: give it with -d %1=SOURCE)")
        .arg(QString::fromStdString(dataSet));
}

int runEval(const QStringList &arguments)
{
    DataSourceOptions dataSources;
    QString expression;
    if (!parseArguments(arguments, dataSources, expression)) {
        printError(QStringLiteral("usage: vexlin eval [-d NAME=SOURCE]... EXPRESSION"));
        return ExitUsage;
    }
    Component owner;
    TksReport &report = dataSources.createReport(owner);
    ReportScope scope(&report);
    try {
        dataSources.openDataSets(owner);
        TksNameResolver resolver(report);
        resolver.Install();
        resolver.BeginPass();
        const std::string text = ksExpressionParser->Evaluate(expression.toStdString()).ToString();
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
        return ExitOk;
    } catch (const std::exception &error) {
        const std::string message = error.what();
        // The parser's error for an argument list that never closes carries no text of its own.
        printError(
            QString::fromUtf8(message.empty() ? vx_const::serrunbalancedarguments : message.c_str())
            + missingDataSetHint(message));
        return ExitFailure;
    }
}

constexpr char kHelp[] =
    "Evaluates one expression of the report language as a report would and prints its\n"
    "value's text and a newline: the fields of the -d datasets at their first record (or of\n"
    "the test application's ksDBDataSet1 without any -d), special names and functions.\n"
    "Quote the expression for the shell: vexlin eval \"COUNT(Sales) * 2\"\n";

const CommandRegistrar kEvalCommand("eval", "evaluate one expression of the report language",
                                    "eval [-d NAME=SOURCE]... EXPRESSION", kHelp, HelpDataSources,
                                    runEval);

} // namespace
} // namespace vexlin::cli
