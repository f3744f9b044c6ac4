#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TksView;

// One line of a view's text with its brackets compiled by an expander: what the expander made of
// it, opaque to the view that keeps it.
class TksCompiledText
{
public:
    virtual ~TksCompiledText() = default;
};

// The compiled lines of a view's text, kept with the view between the records it prints. A copy
// of the view starts without them: they belong to the object they were compiled for.
class TksCompiledLines
{
public:
    TksCompiledLines() = default;
    ~TksCompiledLines();

    TksCompiledLines(const TksCompiledLines &) { }

    TksCompiledLines(TksCompiledLines &&) noexcept = default;
    TksCompiledLines &operator=(const TksCompiledLines &other);
    TksCompiledLines &operator=(TksCompiledLines &&) noexcept = default;

    // The slot of line index, made empty when there is none yet.
    std::unique_ptr<TksCompiledText> &Line(std::size_t index);

    void Clear() { FLines.clear(); }

private:
    std::vector<std::unique_ptr<TksCompiledText>> FLines;
};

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
    // The line with each bracketed expression replaced by BracketValueText's text (less the
    // paragraph marks in it when dropParagraphMarks). An expander may keep what it compiled of
    // the line in compiled, which the view holds for the next record and passes back with the
    // same line or another. This one compiles nothing.
    virtual std::string ExpandLine(const std::string &line, TksView &view,
                                   std::unique_ptr<TksCompiledText> &compiled,
                                   bool dropParagraphMarks);
};
