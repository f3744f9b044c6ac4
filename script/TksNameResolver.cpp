/*
 * Turns the names found in report texts and expressions into values, and those values into display
 * text. While installed, the resolver receives the shared parser's identifier callback, so
 * resolving and evaluating call each other: ResolveValue may hand a name to the parser, which
 * returns with each identifier it contains. FormatBracket is the entry for printed text; it splits
 * off the format suffix, resolves the rest and formats the result. The nesting depth, the name
 * being evaluated and the set of variables in use keep this recursion finite and tell a printed
 * value from an operand. BeginPass must run before each pass, because the lookup caches hold
 * pointers that are trusted only within one.
 */
#include "script/TksNameResolver.h"

#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksUtils.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksValues.h"
#include "model/pages/TksBandState.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Colors.h"
#include "platform/Cursors.h"
#include "platform/DataSet.h"
#include "platform/NameCompare.h"
#include "platform/ScopeGuard.h"
#include "platform/Variant.h"
#include "resources/vx_const_script.h"
#include "script/EParserError.h"
#include "script/TksDisplayFormat.h"
#include "script/TksExpressionParser.h"
#include "script/TksPageEngineState.h"
#include "script/TksSpecialNames.h"
#include "script/TksVariables.h"
#include "script/internal/LanguageText.h"

#include <QtGlobal>

#include <cctype>
#include <cstdint>
#include <utility>

using vexlin::Variant;
using vexlin::VariantType;

using vexlin::language::SameAscii;
using vexlin::language::UpperAscii;

namespace {

// Integer, floating, currency kinds: what "hide zero values" hides.
bool IsNumberKind(const Variant &value)
{
    // Boolean and DateTime count as non-numbers, so a false or a zero date still prints when zero
    // values are hidden.
    switch (value.Type()) {
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
    case VariantType::UInt64:
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
        return true;
    case VariantType::Empty:
    case VariantType::Null:
    case VariantType::DateTime:
    case VariantType::Boolean:
    case VariantType::Text:
        return false;
    }
    return false;
}

// LINE# and LINETHROUGH# of a band without a dataset of its own come from the first band of its
// chain. The walk is bounded by the chain's length; a cycle would be a page engine bug.
const TksBandState &CounterBand(const TksBandState &band)
{
    const TksBandState *current = &band;
    // A band with its own dataset does its own counting, so the chain is not walked at all.
    if (current->DataSet)
        return *current;
    for (int guard = 0; current->PreviousBand() && guard < 100000; ++guard)
        current = current->PreviousBand();
    return *current;
}

} // namespace

// Opens a closed dataset on first use, so a report can name a field before anything else has
// opened its data. A field without a dataset is read as it is.
Variant TksNameResolver::FieldValue(vexlin::DataField *field)
{
    vexlin::DataSet *dataSet = field->dataSet();
    if (dataSet && !dataSet->isActive())
        dataSet->open();
    return FieldValueAsVariant(field);
}

TksNameResolver::TksNameResolver(TksReportDocument &report)
    : FReport(report)
    , FIndex(report)
    , FCompiledBrackets(qEnvironmentVariable("VEXLIN_SLOW_BRACKETS") != QLatin1String("1"))
{
}

TksNameResolver::~TksNameResolver()
{
    // The installed callbacks capture this object, so they must be gone before it is. Uninstall
    // does nothing when the resolver is not installed.
    Uninstall();
}

void TksNameResolver::Install()
{
    // A second Install would save this resolver's own callbacks as the previous ones, and
    // Uninstall would then put those back instead of the real predecessors.
    if (FInstalled)
        return;
    Q_ASSERT_X(ksExpressionParser, "TksNameResolver::Install", "the report core does not exist");
    FSavedIdentifierValue = ksExpressionParser->OnIdentifierValue;
    FSavedFunctionCall = ksExpressionParser->OnFunctionCall;
    ksExpressionParser->OnIdentifierValue = [this](const std::string &name, Variant &value) {
        ResolveValue(name, value);
    };
    ksExpressionParser->OnFunctionCall =
        [this](const std::string &name, const Variant &p1, const Variant &p2, const Variant &p3,
               Variant &val) { CallFunction(name, p1, p2, p3, val); };
    // The interpreter is optional here, while the parser must exist.
    if (ksScriptInterpreter) {
        FSavedPropertyFinder = ksScriptInterpreter->FindObjectProperty;
        ksScriptInterpreter->FindObjectProperty = [this](const std::string &name) {
            return FindObjectProperty(name);
        };
    }
    // Resolvers can nest: if B is installed over A, B's Uninstall brings A back. They must
    // therefore be uninstalled in the reverse order of installing.
    FSavedExpander = ksTextExpander;
    FSavedResolver = ksNameResolver;
    ksTextExpander = this;
    ksNameResolver = this;
    FInstalled = true;
}

void TksNameResolver::Uninstall()
{
    if (!FInstalled)
        return;
    if (ksExpressionParser) {
        ksExpressionParser->OnIdentifierValue = std::move(FSavedIdentifierValue);
        ksExpressionParser->OnFunctionCall = std::move(FSavedFunctionCall);
    }
    if (ksScriptInterpreter)
        ksScriptInterpreter->FindObjectProperty = std::move(FSavedPropertyFinder);
    ksTextExpander = FSavedExpander;
    ksNameResolver = FSavedResolver;
    FInstalled = false;
}

void TksNameResolver::BeginPass()
{
    // The pass number is part of the stamp that compiled lines are compared with, so raising it
    // makes each line compile again on its next use in the new pass.
    ++FPassNumber;
    FIndex.Invalidate();
    FVariablesInUse.clear();
    // Both caches hold dataset pointers that are not owned, so they must not outlive the pass in
    // which they were found.
    FFieldCache.clear();
    FDataSetCache.clear();
}

void TksNameResolver::ResolveValue(const std::string &name, Variant &value)
{
    // The depth tells a bracket's own value from its operands. For [a + b], the whole text is
    // resolved at depth 1, and a and b, asked for by the parser, at depth 2. The previous depth
    // returns on every way out, exceptions included.
    vexlin::ScopedValue<int> depth(FDepth, FDepth + 1);
    bool asIs = false;
    // Steps 1 to 6: the first that leaves a value ends the search.
    FReport.DoGetValue(name, value);
    if (!value.IsEmpty())
        return ApplyHideZeroValues(value);
    // A report variable ends the search even when its value is Empty, so it hides a field or
    // special name spelled the same.
    if (ResolveReportVariable(name, value))
        return ApplyHideZeroValues(value);
    bool known = false;
    SpecialValueStep(name, value, known);
    // known ends the search for a name such as CURY that has no value without a page; otherwise it
    // would go on to the fields and finally be evaluated as an expression.
    if (!value.IsEmpty() || known)
        return ApplyHideZeroValues(value);
    vexlin::DataSet *defaultDataSet = DefaultDataset();
    if (vexlin::DataField *field = FindField(name, defaultDataSet)) {
        value = FieldValue(field);
        // A field that yields Empty does not end the search; the steps below may still answer the
        // name.
        if (!value.IsEmpty())
            return ApplyHideZeroValues(value);
    }
    // With this option a name that looks like a dataset field yields Empty here, before it can
    // reach the undefined-symbol error.
    if (defaultDataSet && FReport.Options().Contains(roIgnoreFieldNotFound)
        && IsDataSetFieldName(name)) {
        value = Variant();
        return ApplyHideZeroValues(value);
    }
    // A special name ends the search even without a value: outside a page or band the names
    // that need one are empty rather than undefined.
    if (ResolveFixedSpecialName(name, value))
        return ApplyHideZeroValues(value);
    ResolveLastResort(name, value, asIs);
    if (!asIs)
        ApplyHideZeroValues(value);
}

bool TksNameResolver::ResolveReportVariable(const std::string &name, Variant &value)
{
    const TksValue *variable = FReport.Values().FindValue(name);
    if (!variable)
        return false;
    // A variable whose expression reaches its own name would recurse until the stack is gone. The
    // key is the name's lookup key: whichever spelling comes back, it is the same variable.
    const std::string key = vexlin::nameKey(name);
    // With A defined as "B + 1" and B as "A", evaluating A enters A, then B, then meets A again;
    // that second insert fails and raises the error.
    if (!FVariablesInUse.insert(key).second)
        throw EParserError(std::string(vx_const::scircularvariable) + name);

    // Takes the name out again on return and on an exception, so [A + A] may read the same
    // variable twice in turn; only nested use counts as circular.
    struct Release
    {
        std::unordered_set<std::string> &set;
        const std::string &key;

        ~Release() { set.erase(key); }
    } release {FVariablesInUse, key};

    switch (variable->Typ) {
    case vkDataSetField: {
        value = Variant();
        // An unresolved dataset or a missing field gives the empty value, as no value is there.
        if (vexlin::DataSet *dataSet = variable->FDataSetObject) {
            // A copy, because the quotes are removed in place and the variable's own definition
            // must stay as it is.
            std::string fieldName = variable->Field;
            RemoveQuotes(fieldName);
            if (vexlin::DataField *field = dataSet->findField(fieldName))
                value = FieldValue(field);
        }
        return true;
    }
    case vkOther:
        if (variable->OtherKind == svExpression) {
            value = ksExpressionParser->Evaluate(variable->Field);
        } else {
            // The other kinds stand for a special name. It goes through the parser and so comes
            // back to ResolveValue; a kind without such a name gives Empty.
            const std::string special = SpecialValueName(variable->OtherKind);
            value = special.empty() ? Variant() : ksExpressionParser->Evaluate(special);
        }
        return true;
    case vkExpression:
        value = ksExpressionParser->Evaluate(variable->Field);
        return true;
    default:
        // Any other type reads as an empty text, not as Empty.
        value = Variant(std::string());
        return true;
    }
}

vexlin::DataField *TksNameResolver::FindField(const std::string &name,
                                              vexlin::DataSet *defaultDataSet)
{
    vexlin::DataSet *dataSet = defaultDataSet;
    // A name without a point is a field of the default dataset: nothing to search.
    if (name.find('.') == std::string::npos)
        return FindDataSetAndField(name, dataSet);
    // Names with a dataset part are searched among the report's objects and the owner's
    // components; a name found once in a pass is found again at once. Only hits are kept, so a
    // dataset opened later in the pass is still seen, and the field is looked up again in its
    // dataset, whose field list may have been rebuilt since.
    auto &hits = FFieldCache[defaultDataSet];
    const auto cached = hits.find(name);
    if (cached != hits.end()) {
        if (vexlin::DataField *field = cached->second.dataSet->findField(cached->second.fieldName))
            return field;
        // The dataset no longer has this field, so the stale hit is dropped before the full search
        // runs again.
        hits.erase(cached);
    }
    vexlin::DataField *field = FindDataSetAndField(name, dataSet);
    // The dataset kept is the one the field itself reports. A field without one could not be
    // looked up again and is not remembered.
    if (field && field->dataSet())
        hits[name] = {field->dataSet(), field->fieldName()};
    return field;
}

vexlin::DataSet *TksNameResolver::FindDataSet(const std::string &name)
{
    // Aggregates ask once per row with the same names; neither the report's objects nor the
    // owner's components change during a pass, so misses are remembered too.
    const auto cached = FDataSetCache.find(name);
    // The test is on the entry and not on the pointer, so a stored null also counts as an answer.
    if (cached != FDataSetCache.end())
        return cached->second;
    vexlin::DataSet *dataSet = FindDataSetByName(name);
    FDataSetCache.emplace(name, dataSet);
    return dataSet;
}

void TksNameResolver::SpecialValue(const std::string &name, Variant &value)
{
    // Callers of this form cannot tell a special name without a current value from a name that is
    // not special; both leave the value Empty.
    bool known = false;
    SpecialValueStep(name, value, known);
}

void TksNameResolver::SpecialValueStep(const std::string &name, Variant &value, bool &known)
{
    if (ksScriptVariables) {
        const int index = ksScriptVariables->IndexOf(name);
        if (index >= 0) {
            // Script variables come first and hide the special values below. An Empty one leaves
            // known false, so ResolveValue carries on with the fields and meets the variable again
            // in ResolveLastResort.
            value = ksScriptVariables->ValueAt(index);
            return;
        }
    }
    if (name == ksNameFreeSpace) {
        known = true;
        // The space left is the bottom limit less the current position: 1000 and 640 give "360".
        // It is handed over as text, so hiding zero values never blanks it.
        if (FPageEngine && ksCurrentPage) {
            const int freeSpace =
                FPageEngine->CurBottomY(*ksCurrentPage) - FPageEngine->CurY(*ksCurrentPage);
            value = Variant(std::to_string(freeSpace));
        }
        return;
    }
    bool objectFound = false;
    const TksScriptInterpreter::PropertyTarget target = FindObjectPropertyIn(name, objectFound);
    // Once an object matches, colours and the names below are not tried, even if the property
    // gives no value. known stays false then, so ResolveValue still tries the fields.
    if (objectFound) {
        ReadObjectProperty(target, value);
        return;
    }
    if (const auto colour = vexlin::identToColor(name)) {
        value = Variant(int(*colour));
        return;
    }
    // Set before the comparisons and withdrawn in the last branch, so a name that matches but
    // lacks its page or page engine is still reported as known.
    known = true;
    if (SameAscii(name, ksNameModalOk)) {
        value = Variant(1);
    } else if (SameAscii(name, ksNameModalCancel)) {
        value = Variant(2);
    } else if (SameAscii(name, ksNameFinalPass)) {
        value = Variant(FReport.FFinalPass);
    } else if (SameAscii(name, ksNameCurY)) {
        if (FPageEngine && ksCurrentPage)
            value = Variant(FPageEngine->CurY(*ksCurrentPage));
    } else if (SameAscii(name, ksNamePageHeight)) {
        if (ksCurrentPage)
            value = Variant(ksCurrentPage->Height());
    } else if (SameAscii(name, ksNamePageWidth)) {
        if (ksCurrentPage)
            value = Variant(ksCurrentPage->Width());
    } else {
        known = false;
    }
}

TksBandState *TksNameResolver::SetFooterTextBand(TksBandState *footer)
{
    return std::exchange(FFooterTextBand, footer);
}

vexlin::DataSet *TksNameResolver::DefaultDataset()
{
    // The footer band takes precedence while its text is expanded for a data row.
    const TksBandState *current = FFooterTextBand ? FFooterTextBand : ksCurrentBand;
    if (!current)
        return nullptr;
    const TksBandKindTraits *kind = FindBandKind(current->BandKind);
    // The band kind decides which level of band supplies the data; the page is then asked for its
    // band of that level.
    const TksBandType level = kind ? kind->DefaultData : btNone;
    if (level == btNone)
        return nullptr;
    auto *page = dynamic_cast<TksPageReport *>(ksCurrentPage);
    if (!page)
        return nullptr;
    const TksBandState *band = page->FBands[level];
    if (!band)
        return nullptr;
    // Only a band that reads a database dataset gives a default; other kinds of dataset yield
    // nullptr.
    const auto *adaptor = dynamic_cast<const TksDBDataSet *>(band->DataSet);
    return adaptor ? adaptor->DataSet() : nullptr;
}

// Returns true whenever the name is recognised, even if no value can be given. Classify relies on
// this to recognise a name before a band or page is current.
bool TksNameResolver::ResolveFixedSpecialName(const std::string &name, Variant &value)
{
    // Compared letter by letter in any case, without an upper-cased copy: every field name
    // asked for on every row passes here.
    if (SameAscii(name, ksNameValue)) {
        // FormatBracket sets this to 0 before it resolves a bracket and to the result afterwards,
        // so a bracket that names it directly reads 0, while the display format can see the
        // finished value.
        value = ksCurrentValue;
    } else if (SameAscii(name, ksNamePageNumber)) {
        // ksPageNumber counts from zero: with page number 0 and a base of 4 this gives 5.
        value = Variant(ksPageNumber + 1 + (ksRootReport ? ksRootReport->FPageNumberBase : 0));
    } else if (SameAscii(name, ksNameDate)) {
        value = Variant::FromDateTime(ksReportDate);
    } else if (SameAscii(name, ksNameTime)) {
        value = Variant::FromDateTime(ksReportTime);
    } else if (SameAscii(name, ksNameLineNumber) || SameAscii(name, ksNameLineThrough)) {
        if (!ksCurrentBand)
            return true;
        const TksBandState &band = CounterBand(*ksCurrentBand);
        value = Variant(SameAscii(name, ksNameLineNumber) ? band.LineNo : band.LineThrough);
    } else if (SameAscii(name, ksNameColumnNumber) || SameAscii(name, ksNameCurrentLine)) {
        if (!FPageEngine || !ksCurrentPage)
            return true;
        value =
            Variant(SameAscii(name, ksNameColumnNumber) ? FPageEngine->ColumnNo(*ksCurrentPage)
                                                        : FPageEngine->CurrentNo(*ksCurrentPage));
    } else if (SameAscii(name, ksNameTotalPages)) {
        // A total given on the root report wins when it is above zero; otherwise the counted pages
        // are used.
        const int given = ksRootReport ? ksRootReport->FGivenTotalPages : 0;
        value = Variant(given > 0 ? given : ksTotalPages);
    } else {
        return false;
    }
    return true;
}

void TksNameResolver::ResolveLastResort(const std::string &name, Variant &value, bool &asIs)
{
    // Reached for a script variable whose value was Empty in the earlier step. That value is now
    // final, which keeps a declared but unset variable from being reported as undefined.
    if (ksScriptVariables) {
        const int index = ksScriptVariables->IndexOf(name);
        if (index >= 0) {
            value = ksScriptVariables->ValueAt(index);
            asIs = true;
            return;
        }
    }
    if (SameAscii(name, ksNameReportTitle)) {
        value = Variant(FReport.Title());
        asIs = true;
        return;
    }
    if (const auto cursor = vexlin::identToCursor(name)) {
        value = Variant(int(*cursor));
        asIs = true;
        return;
    }
    // For an unknown name Foo, the first call records Foo and evaluates it; the parser asks for
    // Foo again, the names match, and the search ends below instead of recursing without end.
    if (name != ksEvaluatingName) {
        // The name may be an expression ([a + b]); its identifiers come back here one by one.
        // Evaluating it comes back to the same name when nothing resolves it.
        vexlin::ScopedValue<std::string> evaluating(ksEvaluatingName, name);
        value = ksExpressionParser->Evaluate(name);
        return;
    }
    if (FReport.Options().Contains(roIgnoreSymbolNotFound)) {
        value = Variant();
        return;
    }
    RaiseUndefinedSymbol(name);
}

void TksNameResolver::ApplyHideZeroValues(Variant &value) const
{
    // Only the value a memo shows is hidden, never the operands of a calculation.
    const TksView *view = FBracketView ? FBracketView : ksCurrentView;
    // At any other depth a zero is an operand: in [a + 5] with a = 0, a must stay 0 so that the
    // sum is 5.
    if (FDepth != 1 || !FInBracket || !view || (view->Flags & ksFlagHideZeroValues) == 0
        || !IsNumberKind(value))
        return;
    const auto *memo = dynamic_cast<const TksCustomMemoView *>(view);
    if (!memo || !memo->HasFlag(ksFlagHideZeroValues))
        return;
    if (value.ToDouble() == 0)
        value = Variant();
}

void TksNameResolver::RaiseUndefinedSymbol(const std::string &name)
{
    std::string message;
    if (ksCurrentView)
        message += vx_const::serrorobject + ksCurrentView->Name() + "\r";
    if (ksCurrentBand) {
        // A band without a name of its own is reported by its view name.
        const std::string bandName =
            ksCurrentBand->Name().empty() ? ksCurrentBand->ViewName() : ksCurrentBand->Name();
        message += vx_const::serrorband + bandName + "\r";
    }
    if (ksCurrentPage)
        message += vx_const::serrorpage + ksCurrentPage->Name() + "\r";
    message += vx_const::sundefinedsymbol + name;
    throw EParserError(message);
}

std::string TksNameResolver::BracketValueText(const std::string &expression, TksView &view)
{
    // A name left from an evaluation still running would make the same text here look as if it had
    // come back to itself, and it would be reported as undefined.
    ksEvaluatingName.clear();
    vexlin::ScopedValue<TksView *> shownBy(FBracketView, &view);
    return FormatBracket(expression, view.Format, view.FormatStr);
}

std::string TksNameResolver::BracketValueText(const std::string &expression)
{
    ksEvaluatingName.clear();
    // When there is a current view, its format applies here too; format 0 with no format string is
    // only for the case without one.
    if (ksCurrentView)
        return FormatBracket(expression, ksCurrentView->Format, ksCurrentView->FormatStr);
    return FormatBracket(expression, 0, std::string());
}

std::string TksNameResolver::FormatBracket(const std::string &expression, std::int32_t format,
                                           std::string formatStr)
{
    const TksFormatSuffixSplit split = SplitFormatSuffix(expression);
    // The format and its string are passed by value, so a suffix changes them for this bracket
    // only and leaves the view's own settings alone.
    if (split.hasSuffix)
        ApplyFormatSuffix(split.suffix, format, formatStr);
    ksCurrentValueName = split.expression;
    ksCurrentValue = Variant(0);
    Variant value;
    {
        // A bracket may be expanded while another name is being resolved. Starting again from 0
        // puts this bracket's own value at depth 1, where zero hiding applies, and the outer depth
        // returns afterwards.
        vexlin::ScopedValue<int> depth(FDepth, 0);
        vexlin::ScopedValue<bool> inBracket(FInBracket, true);
        ResolveValue(split.expression, value);
    }
    // Stored after zero hiding, so a hidden zero is Empty here as well, and set before formatting.
    ksCurrentValue = value;
    return FormatValueText(value, format, formatStr);
}

bool TksNameResolver::ConditionHolds(const std::string &condition, TksView &view)
{
    ksEvaluatingName.clear();
    // Goes straight to the parser without marking a bracket, so a condition tested outside any
    // bracket sees real zeros whatever the view hides.
    const Variant value = ksExpressionParser->Evaluate(condition);
    // A condition without a value, such as one on a Null field, does not hold. Otherwise 0 fails
    // and a number such as 5 holds.
    if (value.IsEmpty() || value.IsNull())
        return false;
    return value != Variant(0);
}
