#pragma once

#include <string>

class TksView;

// The report side's evaluation of the expressions inside view texts: name resolution, display
// formats and the expression parser live there, the model only finds the brackets. The engine
// publishes its expander in ksTextExpander; without one a memo's text stays as written and no
// highlight condition holds.
class TksTextExpander
{
public:
    virtual ~TksTextExpander() = default;
    // The display text of one bracketed expression (the text inside the brackets, possibly
    // ending with " #" and an inline display format) printed by view, whose Format and
    // FormatStr apply otherwise.
    virtual std::string BracketValueText(const std::string &expression, TksView &view) = 0;
    // Whether a highlight condition of view holds: its value is not equal to 0.
    virtual bool ConditionHolds(const std::string &condition, TksView &view) = 0;
};
