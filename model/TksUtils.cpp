/*
 * Resolves the dotted names templates use into components, datasets and fields, and adds small
 * helpers for bracketed text, quotes and the decimal separator. Dataset and field lookups try the
 * controls of the current report (ksCurrentReport) first and then the components of its owner or
 * the global forms. Names are taken apart from the left, one dot at a time, whereas
 * IsDataSetFieldName judges only the spelling, from the right, and looks nothing up. The separator
 * helpers change process-wide settings, so each change has to be undone.
 */
#include "model/TksUtils.h"

#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/data/TksDataSetHolder.h"
#include "model/data/TksDataset.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBracketText.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksTextExpander.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/FormatSettings.h"

#include <QString>

namespace {

using vexlin::Component;
using vexlin::DataField;
using vexlin::DataSet;
using vexlin::DataSource;

// Splits at the first ".": the text before it and the text after it.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view text)
{
    // "A.B.C" gives "A" and "B.C". Without a dot the second part is empty, just as for "A.". Both
    // parts are views into the caller's text and must not outlive it.
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return {text, std::string_view()};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

const TksDataSetHolder *AsHolder(const TksObject *object)
{
    // A null object gives nullptr too, so callers pass a lookup's result straight in.
    return dynamic_cast<const TksDataSetHolder *>(object);
}

// The first dialog page of the current report named exactly so.
TksPageDialog *FindDialogPage(std::string_view name)
{
    if (!ksCurrentReport)
        return nullptr;
    TksPages &pages = ksCurrentReport->Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        // A page of another kind with the same name is passed over and the search goes on.
        auto *dialog = dynamic_cast<TksPageDialog *>(&pages.Pages(i));
        if (dialog && dialog->Name() == name)
            return dialog;
    }
    return nullptr;
}

// A dataset control on a dialog page: the page must be a dialog page, the object one of its own.
const TksDataSetHolder *FindHolderOnDialog(std::string_view pageName, std::string_view objectName)
{
    if (!ksCurrentReport)
        return nullptr;
    TksPage *page = ksCurrentReport->Pages().FindPageByName(pageName);
    // The cast fails for a null page as well, so page can be used below.
    if (!dynamic_cast<TksPageDialog *>(page))
        return nullptr;
    TksObject *object = page->FindObjectByName(objectName);
    // The page itself does not count as one of its own objects, should the lookup return it.
    return object == page ? nullptr : AsHolder(object);
}

const TksDataSetHolder *FindHolderInReport(std::string_view name)
{
    return ksCurrentReport ? AsHolder(FindObjectInReport(name)) : nullptr;
}

// A platform dataset, or the dataset of a data source; nullptr for anything else.
DataSet *DataSetOf(Component *component)
{
    // A null component fails both casts and comes out as nullptr, so callers need not test a
    // lookup's result first.
    if (auto *dataSet = dynamic_cast<DataSet *>(component))
        return dataSet;
    if (auto *source = dynamic_cast<DataSource *>(component))
        return source->dataSet();
    return nullptr;
}

Component *ReportOwner()
{
    return ksCurrentReport ? ksCurrentReport->owner() : nullptr;
}

DataField *FieldOf(DataSet *dataSet, std::string_view name)
{
    if (!dataSet)
        return nullptr;
    // Quotes come off before the lookup: "Unit Price" written in double quotes is searched as the
    // bare name. The text is copied because RemoveQuotes edits in place.
    std::string unquoted(name);
    RemoveQuotes(unquoted);
    return dataSet->findField(unquoted);
}

// The first `count` characters (code points) of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character, any other byte starts one. The cut
        // falls just before the start of the first character too many, so no sequence is split:
        // with count 1, the bytes C3 A9 61 are cut after A9.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == count)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    // Counts only the bytes that start a character, so a two-byte letter counts once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool IsIdentifierStart(char c)
{
    // ASCII letters only, whatever the locale: no byte of a longer UTF-8 sequence passes, so names
    // with such letters are not identifiers here.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifier(std::string_view text)
{
    // Digits may stand anywhere but in front: Field1 passes, 1Field and the empty text do not.
    if (text.empty() || !IsIdentifierStart(text.front()))
        return false;
    for (const char c : text)
        if (!IsIdentifierStart(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

bool IsPartBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view TrimPart(std::string_view text)
{
    while (!text.empty() && IsPartBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsPartBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

Component *FindComponentByName(Component *owner, std::string_view name)
{
    // Only a name without a dot is looked up in owner; dotted names below never use it.
    if (name.find('.') == std::string_view::npos)
        return owner ? owner->findComponent(name) : nullptr;

    // "A.B" gives first A, an empty middle and last B; "A.B.C" fills all three. Further dots stay
    // in last, so "A.B.C.D" looks for a component named "C.D".
    const auto [first, rest] = SplitFirst(name);
    std::string_view middle;
    std::string_view last = rest;
    if (rest.find('.') != std::string_view::npos)
        std::tie(middle, last) = SplitFirst(rest);

    if (ksCurrentReport && middle.empty()) {
        if (TksPageDialog *dialog = FindDialogPage(first)) {
            // Only this page's controls: a control of that name elsewhere does not count.
            for (int i = 0; i < dialog->ObjectCount(); ++i) {
                const TksDataSetHolder *holder = AsHolder(&dialog->Object(i));
                if (!holder)
                    continue;
                Component *owned = holder->OwnedComponent(last);
                if (!owned)
                    continue;
                // Of what a control owns, only its platform dataset, report dataset or data source
                // is an answer. A component of another kind sends the search on to the next
                // control.
                if (owned == holder->PlatformDataSet()
                    || owned == static_cast<Component *>(holder->ReportDataset())
                    || owned == holder->DataSource())
                    return owned;
            }
        }
    }

    // Also reached when a dialog page has this name but none of its controls matched, so a form or
    // data module of the same name can still answer.
    Component *top = vexlin::findGlobalComponent(first);
    if (!top)
        return nullptr;
    if (!middle.empty()) {
        top = top->findComponent(middle);
        if (!top)
            return nullptr;
    }
    return top->findComponent(last);
}

DataSet *FindDataSetByName(std::string_view name)
{
    if (name.empty())
        return nullptr;
    if (ksCurrentReport) {
        const TksDataSetHolder *holder = nullptr;
        if (name.find('.') == std::string_view::npos) {
            holder = FindHolderInReport(name);
        } else {
            const auto [pageName, objectName] = SplitFirst(name);
            holder = FindHolderOnDialog(pageName, objectName);
        }
        // A control without a platform dataset does not end the lookup; the name is then tried
        // among the components.
        if (holder && holder->PlatformDataSet())
            return holder->PlatformDataSet();
    }
    // Without a current report the owner is null: a plain name then gives nullptr, while a dotted
    // name is still looked up among the global forms.
    return DataSetOf(FindComponentByName(ReportOwner(), name));
}

DataField *FindDataSetAndField(std::string_view text, DataSet *&dataSet)
{
    // Here dataSet is an input: the caller's current dataset is searched and stays as it is.
    if (text.find('.') == std::string_view::npos)
        return FieldOf(dataSet, text);

    auto [first, rest] = SplitFirst(text);
    // Names longer than this never reach a field: the rest is cut as it always was.
    rest = FirstCharacters(rest, 255);
    // Tested after the cut, so a dot beyond the 255th character counts as absent.
    const bool restHasDot = rest.find('.') != std::string_view::npos;

    if (ksCurrentReport) {
        const TksDataSetHolder *holder = nullptr;
        std::string_view fieldName;
        if (!restHasDot) {
            holder = FindHolderInReport(first);
            fieldName = rest;
        } else {
            const auto [controlName, remainder] = SplitFirst(rest);
            holder = FindHolderOnDialog(first, controlName);
            fieldName = remainder;
        }
        if (holder && holder->PlatformDataSet()) {
            // The control's dataset is handed back only together with a field. If it lacks the
            // field, dataSet stays untouched and the search goes on below.
            if (DataField *field = FieldOf(holder->PlatformDataSet(), fieldName)) {
                dataSet = holder->PlatformDataSet();
                return field;
            }
        }
    }

    if (!restHasDot) {
        // If first names no dataset, dataSet keeps the caller's value and the field is looked for
        // there.
        if (DataSet *found = DataSetOf(FindComponentByName(ReportOwner(), first)))
            dataSet = found;
        return FieldOf(dataSet, rest);
    }

    Component *top = vexlin::findGlobalComponent(first);
    if (!top)
        return nullptr;
    // "Form1.Table1.Price" arrives here as inner Table1 and remainder Price.
    auto [inner, remainder] = SplitFirst(rest);
    Component *holderComponent = top->findComponent(inner);
    // When the component is missing this step is skipped, and DataSetOf turns the null into a
    // plain "not found" below.
    if (remainder.find('.') != std::string_view::npos && holderComponent) {
        // Form.Component.Dataset.Field: one more level down.
        const auto [dataSetName, fieldName] = SplitFirst(remainder);
        holderComponent = holderComponent->findComponent(dataSetName);
        remainder = fieldName;
    }
    DataSet *found = DataSetOf(holderComponent);
    if (!found)
        return nullptr;
    // Set before the field lookup, so the caller gets the dataset even when the field is missing.
    dataSet = found;
    return FieldOf(found, remainder);
}

bool IsDataSetFieldName(std::string_view text)
{
    // Below 33 means the space and the control characters. The cast matters where char is signed:
    // bytes of non-ASCII letters would be negative and be taken for blanks.
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
        text.remove_suffix(1);
    const std::string stripped = StripBrackets(text);
    // The shortest text that can pass has three characters, as in A.B.
    if (CharacterCount(stripped) < 3)
        return false;

    // Parts are taken from the right because only the last may be quoted. For Orders."Unit Price"
    // the first round removes the quoted part and its dot, the second accepts Orders and, with
    // accepted at 2, returns true. The view points into stripped, which must live as long as the
    // loop.
    std::string_view rest = stripped;
    int accepted = 0;
    while (true) {
        std::string_view part;
        const std::string_view trimmed = TrimPart(rest);
        if (accepted == 0 && trimmed.size() >= 3 && trimmed.back() == '"') {
            // A quoted last part may hold anything but a quote, dots and blanks included.
            const std::size_t open = trimmed.rfind('"', trimmed.size() - 2);
            if (open == std::string_view::npos || open + 2 >= trimmed.size())
                return false; // no opening quote, or nothing between the quotes
            part = trimmed.substr(open);
            rest = trimmed.substr(0, open);
            const std::string_view before = TrimPart(rest);
            if (before.empty())
                return false; // a quoted name alone is no Dataset.Field
            if (before.back() != '.')
                return false;
            // The dot goes together with the quoted part; left in place, the next round would see
            // an empty part and refuse the text.
            rest = before.substr(0, before.size() - 1);
            ++accepted;
            continue;
        }
        const std::size_t dot = rest.rfind('.');
        part = TrimPart(dot == std::string_view::npos ? rest : rest.substr(dot + 1));
        if (!IsIdentifier(part))
            return false;
        ++accepted;
        // No dot is left, so this was the leftmost part. A lone identifier stops at 1 and fails;
        // there is no upper limit on the parts.
        if (dot == std::string_view::npos)
            return accepted >= 2;
        rest = rest.substr(0, dot);
    }
}

std::string StripBrackets(std::string_view text)
{
    // Texts of up to two characters come back unchanged, so "[]" keeps its brackets.
    if (CharacterCount(text) <= 2 || text.front() != '[')
        return std::string(text);
    // Taking the last bracket keeps inner pairs whole: "[a[1]]" gives "a[1]". Text after it is
    // dropped: "[A.B] x" gives "A.B".
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close < 1)
        return std::string(text);
    return std::string(text.substr(1, close - 1));
}

void RemoveQuotes(std::string &text)
{
    // The size test spares a lone quote, which is first and last character at once and would make
    // size() - 2 wrap around.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
}

std::string ExpandBracketedText(std::string_view text,
                                const std::function<std::string(const std::string &)> &valueText)
{
    const std::string source(text);
    std::string result;
    std::size_t done = 0; // bytes of source already in the result
    while (true) {
        std::size_t open = source.find('[', done);
        if (open == std::string::npos)
            break;
        std::size_t close = open;
        const std::string inner = ReadBracketedAt(source, open, close);
        // An unmoved close means nothing was read. The loop ends, and the rest of the text, this
        // bracket included, is copied as it stands.
        if (close == open)
            break;
        // In "Sum: [a+b]!" open is 5 and close is 9: "Sum: " is copied, the value follows and done
        // becomes 10, leaving "!". The value itself is not scanned again, so brackets inside it
        // stay.
        result.append(source, done, open - done);
        result += valueText(inner);
        // Limited to the size because append throws when its start position lies past the end.
        done = std::min(source.size(), close + 1); // past the "]"
    }
    result.append(source, done, std::string::npos);
    return result;
}

std::string ExpandBracketedText(std::string_view text, TksView &view)
{
    if (!ksTextExpander)
        return std::string(text);
    return ExpandBracketedText(text, [&view](const std::string &expression) {
        return ksTextExpander->BracketValueText(expression, view);
    });
}

void UseDotDecimalSeparator(bool on)
{
    vexlin::FormatSettings &settings = vexlin::defaultFormatSettings();
    if (on) {
        // A second "on" before the "off" would save the "." itself and lose the original
        // separator, which is why calls must not nest.
        ksSavedDecimalSeparator = settings.decimalSeparator;
        settings.decimalSeparator = '.';
    } else if (ksSavedDecimalSeparator != 0) {
        // Zero stands for "nothing saved", so an "off" without an "on" changes nothing. Clearing
        // the value afterwards makes a repeated "off" do nothing either.
        settings.decimalSeparator = ksSavedDecimalSeparator;
        ksSavedDecimalSeparator = 0;
    }
}

// The old separator is kept in the object, not in ksSavedDecimalSeparator, so scopes may nest: the
// inner one saves and restores ".", the outer one the original.
TksDotDecimalScope::TksDotDecimalScope()
    : FSavedSeparator(vexlin::defaultFormatSettings().decimalSeparator)
{
    vexlin::defaultFormatSettings().decimalSeparator = '.';
}

TksDotDecimalScope::~TksDotDecimalScope()
{
    // Also runs when an exception leaves the block, so the setting does not stay switched.
    vexlin::defaultFormatSettings().decimalSeparator = FSavedSeparator;
}
