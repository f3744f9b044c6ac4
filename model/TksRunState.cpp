/*
 * Compares two run states field by field and describes each difference as text for messages. The
 * Text overloads turn a value into words, TksDifferences collects an entry for each unequal pair,
 * and the two Check functions feed it the fields of the working state and the outcome. Equality is
 * decided on the values themselves, never on their text, so an entry can show the same text on
 * both sides.
 */
#include "model/TksRunState.h"

#include <cstdio>

namespace {

// Object pointers of any type arrive here: C++ prefers the conversion to const void * over the one
// to bool, so they print as addresses and not as "true".
std::string Text(const void *pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

std::string Text(bool value)
{
    return value ? "true" : "false";
}

std::string Text(int value)
{
    return std::to_string(value);
}

// Printed as a number, so a comma shows as 44 and the default 0 stays readable.
std::string Text(char value)
{
    return std::to_string(int(value));
}

// std::to_string writes six decimals, so 1.0 and 1.0000001 count as different but both read
// 1.000000.
std::string Text(double value)
{
    return std::to_string(value);
}

std::string Text(TksPreviewZoom value)
{
    return std::to_string(int(value));
}

std::string Text(const std::string &value)
{
    return "\"" + value + "\"";
}

// Gives only the kind of the value, so two different values of one kind show the same name twice.
std::string Text(const TksExactVariant &value)
{
    return std::string(vexlin::Variant::TypeName(value.Value.Type()));
}

// Only the count is shown, although the lists are compared pointer by pointer and in order.
std::string Text(const std::vector<TksView *> &views)
{
    return std::to_string(views.size()) + " views";
}

class TksDifferences
{
public:
    // Page numbers 3 and 5 give the entry "ksPageNumber (3 / 5)". A Text overload for a built-in
    // type must be declared above this template to be found.
    template <class T> void Check(const char *name, const T &left, const T &right)
    {
        if (!(left == right))
            FNames.push_back(std::string(name) + " (" + Text(left) + " / " + Text(right) + ")");
    }

    // Moves the list out, so call it once, after the last Check.
    std::vector<std::string> Take() { return std::move(FNames); }

private:
    std::vector<std::string> FNames;
};

// Pointers are compared by address: two separate objects with equal content count as a difference.
// A new field of TksWorkingState needs a line here to be named.
void CheckWorking(TksDifferences &d, const TksWorkingState &l, const TksWorkingState &r)
{
    d.Check("ksCurrentPage", l.FCurrentPage, r.FCurrentPage);
    d.Check("ksCurrentBand", l.FCurrentBand, r.FCurrentBand);
    d.Check("ksCurrentView", l.FCurrentView, r.FCurrentView);
    d.Check("ksAggregateBand", l.FAggregateBand, r.FAggregateBand);
    d.Check("ksCrossDrawing", l.FCrossDrawing, r.FCrossDrawing);
    d.Check("ksAppendPage", l.FAppendPage, r.FAppendPage);
    d.Check("ksSavedCurY", l.FSavedCurY, r.FSavedCurY);
    d.Check("ksSavedBottomY", l.FSavedBottomY, r.FSavedBottomY);
    d.Check("ksLastPageFooterPrinted", l.FLastPageFooterPrinted, r.FLastPageFooterPrinted);
    d.Check("ksHookViews", l.FHookViews, r.FHookViews);
    d.Check("ksFirstPass", l.FFirstPass, r.FFirstPass);
    d.Check("ksCurrentValue", l.FCurrentValue, r.FCurrentValue);
    d.Check("ksCurrentValueName", l.FCurrentValueName, r.FCurrentValueName);
    d.Check("ksEvaluatingName", l.FEvaluatingName, r.FEvaluatingName);
    d.Check<const void *>("ksNameResolver", l.FNameResolver, r.FNameResolver);
    d.Check<const void *>("ksTextExpander", l.FTextExpander, r.FTextExpander);
    d.Check<const void *>("ksPageEngine", l.FPageEngine, r.FPageEngine);
    d.Check<const void *>("ksExportTarget", l.FExportTarget, r.FExportTarget);
}

void CheckOutcome(TksDifferences &d, const TksRunOutcome &l, const TksRunOutcome &r)
{
    d.Check<const void *>("ksCurrentReport", l.FCurrentReport, r.FCurrentReport);
    d.Check<const void *>("ksRootReport", l.FRootReport, r.FRootReport);
    d.Check("ksPageNumber", l.FPageNumber, r.FPageNumber);
    d.Check("ksTotalPages", l.FTotalPages, r.FTotalPages);
    d.Check("ksReportDate", l.FReportDate, r.FReportDate);
    d.Check("ksReportTime", l.FReportTime, r.FReportTime);
    d.Check("ksErrorOccurred", l.FErrorOccurred, r.FErrorOccurred);
    d.Check("ksErrorText", l.FErrorText, r.FErrorText);
    d.Check("ksDocumentMode", l.FDocumentMode, r.FDocumentMode);
    d.Check("ksVersion", l.FVersion, r.FVersion);
    d.Check("ksSavedDecimalSeparator", l.FSavedDecimalSeparator, r.FSavedDecimalSeparator);
    d.Check("ksNextObjectId", l.FNextObjectId, r.FNextObjectId);
    d.Check("ksLastScale", l.FLastScale, r.FLastScale);
    d.Check("ksLastZoomMode", l.FLastZoomMode, r.FLastZoomMode);
}

} // namespace

std::vector<std::string> TksRunStateDifferences(const TksRunState &left, const TksRunState &right)
{
    TksDifferences differences;
    CheckWorking(differences, left.Working, right.Working);
    CheckOutcome(differences, left.Outcome, right.Outcome);
    // Working fields come before outcome fields, in the order of the checks.
    std::vector<std::string> names = differences.Take();
    // The comparison covers every field; this list may lag behind a field just added.
    if (names.empty() && !(left == right))
        names.push_back("a field of TksRunState that TksRunStateDifferences does not name");
    return names;
}
