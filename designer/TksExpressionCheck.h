#pragma once

#include <chrono>
#include <string>
#include <vector>

class TksReportDocument;

// What the expression editor edits: a memo's text (plain text with expressions in square
// brackets), one expression (a group condition, a highlight condition), or a script.
enum class TksTextKind : unsigned char { BracketedText, Expression, Script };

// One problem found in a text, at its line and column (both from 1).
struct TksTextProblem
{
    int Line = 1;
    int Column = 1;
    std::string Message; // for scripts the compiler's own line, "Line L/C: ..."
};

// Checks a text with the report language's real parser and script compiler: a bracket that is
// never closed, an expression whose parentheses do not balance, every syntax error of a script.
std::vector<TksTextProblem> CheckText(TksTextKind kind, const std::string &text);

// Evaluates a text as the report would at the first record of every dataset: a bracketed text
// with its expressions replaced, an expression's value, or a script run (its answer "Done").
// Raises the report language's error, or the time limit's when it runs longer than timeLimit (a
// script loop that never ends).
inline constexpr std::chrono::milliseconds kEvaluationTimeLimit {5000};
std::string EvaluateText(TksReportDocument &report, TksTextKind kind, const std::string &text,
                         std::chrono::milliseconds timeLimit = kEvaluationTimeLimit);
