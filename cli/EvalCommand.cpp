// vexlin eval [-d NAME=SOURCE]... EXPRESSION: evaluates one expression of the report language as
// a report would (names of the bound datasets' fields at their first record, or of the test
// application's ksDBDataSet1 when none is bound; special names; functions) and prints the value's
// text form.

#include "app/TDataModulePrint.h"
#include "cli/CliCommand.h"
#include "engine/TksReport.h"
#include "model/TksDBDataSet.h"
#include "model/TksGlobals.h"
#include "platform/Component.h"
#include "platform/CsvDataSet.h"
#include "platform/SqlDataSet.h"
#include "resources/vx_const_script.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"

#include <QDateTime>

#include <cstdio>
#include <string>
#include <vector>

namespace vexlin::cli {
namespace {

// A dataset named on the command line: a CSV file, or an SQLite file with a query.
struct DataSetBinding
{
    std::string name;
    QString csvFile; // set for a CSV source
    QString sqliteFile; // set for an SQLite source
    std::string query;
};

constexpr char kSqlitePrefix[] = "sqlite:";
constexpr char kQueryMarker[] = "?query=";

// "NAME=file.csv" or "NAME=sqlite:FILE.db?query=SELECT ..."; false when malformed.
bool parseBinding(const QString &text, DataSetBinding &binding)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0 || equals == text.size() - 1)
        return false;
    binding.name = text.left(equals).trimmed().toStdString();
    const QString source = text.mid(equals + 1);
    if (binding.name.empty())
        return false;
    if (!source.startsWith(QLatin1String(kSqlitePrefix))) {
        binding.csvFile = source;
        return true;
    }
    const qsizetype marker = source.indexOf(QLatin1String(kQueryMarker));
    if (marker < 0)
        return false;
    const qsizetype fileStart = qsizetype(sizeof kSqlitePrefix - 1);
    binding.sqliteFile = source.mid(fileStart, marker - fileStart);
    binding.query = source.mid(marker + qsizetype(sizeof kQueryMarker - 1)).toStdString();
    return !binding.sqliteFile.isEmpty() && !binding.query.empty();
}

bool parseArguments(const QStringList &arguments, std::vector<DataSetBinding> &bindings,
                    QString &expression)
{
    bool haveExpression = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Only "-d" is an option, so an expression may start with a minus sign.
        if (argument == QLatin1String("-d")) {
            DataSetBinding binding;
            if (i + 1 >= arguments.size() || !parseBinding(arguments[++i], binding))
                return false;
            bindings.push_back(std::move(binding));
            continue;
        }
        if (haveExpression)
            return false;
        expression = argument;
        haveExpression = true;
    }
    return haveExpression;
}

// Creates the dataset as a component of owner, where name lookups of the report find it, and
// opens it on its first record.
void openDataSet(Component &owner, const DataSetBinding &binding)
{
    DataSet *dataSet = nullptr;
    if (!binding.csvFile.isEmpty()) {
        auto *csv = new CsvDataSet(&owner);
        csv->setFileName(binding.csvFile);
        dataSet = csv;
    } else {
        auto *sql = new SqlDataSet(&owner);
        SqlConnectionSettings settings;
        settings.databaseName = binding.sqliteFile;
        // A mistyped file name must be an error, not a new empty database left behind.
        settings.connectOptions = QStringLiteral("QSQLITE_OPEN_READONLY");
        sql->setConnection(settings);
        sql->setQuery(binding.query);
        dataSet = sql;
    }
    dataSet->setName(binding.name);
    dataSet->open();
    dataSet->first();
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

int runEval(const QStringList &arguments)
{
    std::vector<DataSetBinding> bindings;
    QString expression;
    if (!parseArguments(arguments, bindings, expression)) {
        printError(QStringLiteral("usage: vexlin eval [-d NAME=SOURCE]... EXPRESSION"));
        return ExitUsage;
    }
    Component owner;
    // With no dataset named, names resolve as in the test application's reports: through its
    // data module's report, whose ksDBDataSet1 walks the 31 test rows.
    TDataModulePrint *testModule = bindings.empty() ? new TDataModulePrint(&owner) : nullptr;
    TksReport *report = testModule ? testModule->ksReportMain : new TksReport(&owner);
    ReportScope scope(report);
    try {
        for (const DataSetBinding &binding : bindings)
            openDataSet(owner, binding);
        if (testModule)
            testModule->ksDBDataSet1->First();
        TksNameResolver resolver(*report);
        resolver.Install();
        resolver.BeginPass();
        const std::string text = ksExpressionParser->Evaluate(expression.toStdString()).ToString();
        std::fputs(text.c_str(), stdout);
        std::fputc('\n', stdout);
        return ExitOk;
    } catch (const std::exception &error) {
        const std::string message = error.what();
        // The parser's error for an argument list that never closes carries no text of its own.
        printError(QString::fromUtf8(message.empty() ? vx_const::serrunbalancedarguments
                                                     : message.c_str()));
        return ExitFailure;
    }
}

const CommandRegistrar kEvalCommand("eval", "eval [-d NAME=SOURCE]... EXPRESSION", runEval);

} // namespace
} // namespace vexlin::cli
