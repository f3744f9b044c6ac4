/*
 * Finds the problems in a text of the report language and evaluates such a text. CheckText only
 * parses or compiles, collecting problems with their positions, while EvaluateText really runs the
 * text against a report. Both work through the global expression parser and script runner, which
 * must be set up beforehand. EvaluateText first starts a time limit, then replaces the report
 * globals and installs a name resolver; the globals are put back and the watchdog ended also when
 * an error is thrown.
 */
#include "designer/TksExpressionCheck.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/TksScriptRunner.h"
#include "model/TksUtils.h"
#include "model/views/TksBracketText.h"
#include "platform/ScopeGuard.h"
#include "platform/StopRequest.h"
#include "platform/StringList.h"
#include "script/EParserError.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"

#include <QDateTime>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// "Line 3/7: Expected ;" gives line 3, column 7.
TksTextProblem FromCompilerLine(const std::string &line)
{
    TksTextProblem problem;
    problem.Message = line;
    int l = 0;
    int c = 0;
    const std::size_t space = line.find(' ');
    if (space != std::string::npos && std::sscanf(line.c_str() + space + 1, "%d/%d", &l, &c) == 2) {
        problem.Line = std::max(1, l);
        problem.Column = std::max(1, c);
    }
    return problem;
}

// Parses only and drops the result. The exception brings no position that is used here, so the
// problem is placed at the expression's start, as given by the caller.
void CheckExpression(const std::string &expression, int line, int column,
                     std::vector<TksTextProblem> &problems)
{
    try {
        (void)ksExpressionParser->ToPostfix(expression);
    } catch (const std::exception &error) {
        const std::string what = error.what();
        problems.push_back(
            {line, column, what.empty() ? std::string("Parentheses do not balance") : what});
    }
}

// Works line by line, so a bracket has to close on the line it opens. In "Sum: [a+b]" the bracket
// is at index 5, and the expression is reported from column 7, counted from 1.
void CheckBracketedText(const std::string &text, std::vector<TksTextProblem> &problems)
{
    const vexlin::StringList lines = vexlin::splitLines(text);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string &line = lines[l];
        std::size_t at = 0;
        while ((at = line.find('[', at)) != std::string::npos) {
            std::size_t start = at;
            std::size_t finish = at;
            const std::string inner = ReadBracketedAt(line, start, finish);
            if (finish >= line.size() || line[finish] != ']') {
                problems.push_back({int(l) + 1, int(at) + 1, "\"[\" is never closed"});
                // The unclosed bracket takes in the rest of the line, so only this line is given
                // up; the next ones are still checked.
                break;
            }
            CheckExpression(inner, int(l) + 1, int(at) + 2, problems);
            at = finish + 1;
        }
    }
}

// The globals an evaluation sets, put back afterwards.
struct EvaluationScope
{
    // Dates are days since 30 December 1899, so 1 January 1900 is 2; times are fractions of a day,
    // so noon is 43200000 / 86400000 = 0.5.
    explicit EvaluationScope(TksReportDocument &report)
        : current(ksCurrentReport, &report)
        , root(ksRootReport, &report)
        , date(ksReportDate, double(QDate(1899, 12, 30).daysTo(QDate::currentDate())))
        , time(ksReportTime, QTime::currentTime().msecsSinceStartOfDay() / 86400000.0)
    {
    }

    vexlin::ScopedValue<TksReportDocument *> current;
    vexlin::ScopedValue<TksReportDocument *> root;
    vexlin::ScopedValue<double> date;
    vexlin::ScopedValue<double> time;
};

// Requests the run's stop once the limit has passed, which the script runner heeds at its next
// line (it keeps the window responsive meanwhile, but nothing else could end the loop); a stop
// it requested is cleared when it goes, so the designer's next run starts afresh.
class TksEvaluationWatchdog
{
public:
    explicit TksEvaluationWatchdog(std::chrono::milliseconds limit)
        : FThread([this, limit] {
            std::unique_lock lock(FMutex);
            // False means the limit passed with FFinished still unset. The predicate also covers a
            // run that ended before this thread began to wait.
            if (!FEnded.wait_for(lock, limit, [this] { return FFinished; })) {
                vexlin::StopRequest::request(vexlin::StopReason::TimeLimit);
                FFired = true;
            }
        })
    {
    }

    ~TksEvaluationWatchdog()
    {
        {
            // Set under the mutex, so the change cannot slip between the thread's test of
            // FFinished and its going to sleep, which would delay the join until the limit.
            const std::lock_guard lock(FMutex);
            FFinished = true;
        }
        FEnded.notify_all();
        FThread.join();
        // Read only after the join, and a stop requested elsewhere is left standing.
        if (FFired)
            vexlin::StopRequest::clear();
    }

    TksEvaluationWatchdog(const TksEvaluationWatchdog &) = delete;
    TksEvaluationWatchdog &operator=(const TksEvaluationWatchdog &) = delete;

private:
    std::mutex FMutex;
    std::condition_variable FEnded;
    bool FFinished = false; // guarded by FMutex
    bool FFired = false; // written by the thread, read after it is joined
    std::thread FThread; // last: starts once the fields it uses are made
};

} // namespace

std::vector<TksTextProblem> CheckText(TksTextKind kind, const std::string &text)
{
    std::vector<TksTextProblem> problems;
    switch (kind) {
    case TksTextKind::BracketedText:
        CheckBracketedText(text, problems);
        break;
    case TksTextKind::Expression:
        if (!text.empty())
            CheckExpression(text, 1, 1, problems);
        break;
    case TksTextKind::Script: {
        // Without a script runner a script yields no problems, which does not mean that it
        // compiles.
        if (!ksScriptRunner)
            break;
        vexlin::StringList code;
        vexlin::StringList errors;
        ksScriptRunner->Compile(vexlin::splitLines(text), code, errors);
        for (const std::string &error : errors)
            problems.push_back(FromCompilerLine(error));
        break;
    }
    }
    return problems;
}

std::string EvaluateText(TksReportDocument &report, TksTextKind kind, const std::string &text,
                         std::chrono::milliseconds timeLimit)
{
    // Made first and so destroyed last: the limit covers everything below it.
    const TksEvaluationWatchdog watchdog(timeLimit);
    const EvaluationScope scope(report);
    TksNameResolver resolver(*AsReport(&report));
    resolver.Install();
    resolver.BeginPass();
    switch (kind) {
    case TksTextKind::BracketedText:
        return ExpandBracketedText(text, [](const std::string &expression) {
            return ksExpressionParser->Evaluate(expression).ToString();
        });
    case TksTextKind::Expression:
        return ksExpressionParser->Evaluate(text).ToString();
    case TksTextKind::Script: {
        vexlin::StringList code;
        vexlin::StringList errors;
        ksScriptRunner->Compile(vexlin::splitLines(text), code, errors);
        // A compile error is returned as the answer, not thrown, and the script is not run.
        if (!errors.empty())
            return errors.front();
        ksScriptRunner->Execute(code);
        // A run the watchdog stopped ends quietly at its next jump: say why it ended.
        vexlin::StopRequest::throwIfRequested();
        return "Done";
    }
    }
    return {};
}
