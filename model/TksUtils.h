#pragma once

#include <functional>
#include <string>
#include <string_view>

class TksView;

namespace vexlin {
class Component;
class DataField;
class DataSet;
} // namespace vexlin

// Resolving the names templates use for data, and small text routines shared by the engine.
//
// Lookup order for names: the datasets of the report's own dialog pages, then the components of
// the form or data module that owns the report, then the application's forms and data modules.
// Component names compare without regard to case; dialog-page names inside FindComponentByName
// compare exactly. No lookup raises for a name it cannot resolve: it returns nullptr.

// "Name" is a component of owner; "A.B" and "A.B.C" go through a dialog page's dataset control
// (exact page name A, no middle part) or through the top-level form or data module A.
vexlin::Component *FindComponentByName(vexlin::Component *owner, std::string_view name);

// The platform dataset a name denotes: a dataset control of the current report ("Table1" or
// "Dialog1.Table1"), else a dataset or a data source's dataset found by FindComponentByName from
// the current report's owner. nullptr for an empty name or without a current report.
vexlin::DataSet *FindDataSetByName(std::string_view name);

// The field a text denotes. A text without "." is a field of the given dataset; otherwise the
// dataset is looked up as above and returned through dataSet even when the field is missing.
vexlin::DataField *FindDataSetAndField(std::string_view text, vexlin::DataSet *&dataSet);

// Whether a text (blanks and one pair of brackets around it ignored) reads as Dataset.Field:
// at least two identifiers joined by ".", the last one possibly a double-quoted name.
bool IsDataSetFieldName(std::string_view text);

// The text between a leading "[" and the last "]"; the text itself when it does not start with
// "[" or has no closing bracket after it.
std::string StripBrackets(std::string_view text);
// Removes one pair of double quotes around the text.
void RemoveQuotes(std::string &text);

// Replaces every bracketed expression of the text (nested brackets and quoted sections belong to
// it) by the value text the callback gives for its inner text; the text around stays.
std::string ExpandBracketedText(std::string_view text,
                                const std::function<std::string(const std::string &)> &valueText);

// The same with the engine's evaluation of bracketed expressions (ksTextExpander) for a view
// being printed; while none is installed the text stays as it is.
std::string ExpandBracketedText(std::string_view text, TksView &view);

// While on, the process-wide number settings use "." as the decimal separator; off puts the
// settings saved by the matching "on" back. Calls do not nest: prefer TksDotDecimalScope.
void UseDotDecimalSeparator(bool on);

// Switches the decimal separator to "." for its lifetime.
class TksDotDecimalScope
{
public:
    TksDotDecimalScope();
    ~TksDotDecimalScope();
    TksDotDecimalScope(const TksDotDecimalScope &) = delete;
    TksDotDecimalScope &operator=(const TksDotDecimalScope &) = delete;

private:
    char FSavedSeparator;
};
