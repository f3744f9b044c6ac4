#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksUtils.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/views/TksView.h"
#include "model/views/TksWrappedLine.h"
#include "platform/Colors.h"
#include "platform/Cursors.h"
#include "platform/DataField.h"
#include "platform/DataSet.h"
#include "platform/ScopeGuard.h"
#include "platform/Variant.h"
#include "script/TksCompiledBrackets.h"
#include "script/TksDisplayFormat.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"
#include "script/TksSpecialNames.h"
#include "script/TksVariables.h"
#include "script/internal/LanguageText.h"

#include <algorithm>

using vexlin::Variant;
using vexlin::language::SameAscii;

TksNamesStamp TksNameResolver::NamesStamp()
{
    TksNamesStamp stamp;
    stamp.pass = FPassNumber;
    stamp.scriptVariables = ksScriptVariables;
    stamp.scriptVariableNames = ksScriptVariables ? ksScriptVariables->NamesGeneration() : 0;
    stamp.objectIndex = FIndex.Generation();
    stamp.page = ksCurrentPage;
    stamp.runtimeObjects = ksCurrentPage ? ksCurrentPage->RuntimeObjects().size() : 0;
    stamp.currentView = ksCurrentView;
    return stamp;
}

// The steps of ResolveValue in their order, asked whether they would answer the name without
// evaluating it. Whatever depends on more than the names (a handler, a script variable, a
// property, a colour, the few names that read the page engine) stays on the slow path.
void TksNameResolver::Classify(TksCompiledBracket &bracket)
{
    bracket.kind = TksBracketKind::Slow;
    const std::string &name = bracket.expression;
    if (name.empty() || FReport.OnGetValue)
        return;
    if (FReport.Values().FindValue(name)) {
        bracket.kind = TksBracketKind::Variable;
        return;
    }
    if (ksScriptVariables && ksScriptVariables->IndexOf(name) >= 0)
        return;
    if (name == ksNameFreeSpace)
        return;
    bool objectFound = false;
    FindObjectPropertyIn(name, objectFound);
    if (objectFound || vexlin::identToColor(name))
        return;
    for (const std::string_view engineName : {ksNameModalOk, ksNameModalCancel, ksNameFinalPass,
                                              ksNameCurY, ksNamePageHeight, ksNamePageWidth}) {
        if (SameAscii(name, engineName))
            return;
    }
    bracket.defaultDataSet = DefaultDataset();
    if (vexlin::DataField *field = FindField(name, bracket.defaultDataSet)) {
        if (field->dataSet()) {
            bracket.kind = TksBracketKind::Field;
            bracket.dataSet = field->dataSet();
            bracket.fieldIndex = field->index();
            bracket.fieldName = field->fieldName();
        }
        return;
    }
    if (bracket.defaultDataSet && FReport.Options().Contains(roIgnoreFieldNotFound)
        && IsDataSetFieldName(name))
        return;
    Variant probe;
    if (ResolveFixedSpecialName(name, probe)) {
        bracket.kind = TksBracketKind::Special;
        return;
    }
    if (SameAscii(name, ksNameReportTitle) || vexlin::identToCursor(name))
        return;
    bracket.kind = TksBracketKind::Expression;
}

bool TksNameResolver::ResolveCompiled(const TksCompiledBracket &bracket, Variant &value)
{
    vexlin::ScopedValue<int> depth(FDepth, FDepth + 1);
    if (FReport.OnGetValue)
        return false;
    // A name without a dataset part reads the band's dataset, which is the one it was compiled
    // against only while the same band kind prints.
    if (!bracket.dotted && bracket.kind != TksBracketKind::Variable
        && DefaultDataset() != bracket.defaultDataSet)
        return false;
    switch (bracket.kind) {
    case TksBracketKind::Field: {
        vexlin::DataSet &dataSet = *bracket.dataSet;
        if (bracket.fieldIndex >= dataSet.fieldCount())
            return false;
        vexlin::DataField *field = dataSet.field(bracket.fieldIndex);
        if (field->fieldName() != bracket.fieldName)
            return false; // the dataset's fields were made anew
        value = FieldValue(field);
        if (value.IsEmpty())
            return false; // the slow path goes on to the next steps
        break;
    }
    case TksBracketKind::Special:
        if (!ResolveFixedSpecialName(bracket.expression, value))
            return false;
        break;
    case TksBracketKind::Variable:
        ResolveReportVariable(bracket.expression, value);
        break;
    case TksBracketKind::Expression: {
        vexlin::ScopedValue<std::string> evaluating(ksEvaluatingName, bracket.expression);
        value = ksExpressionParser->Evaluate(bracket.expression);
        break;
    }
    case TksBracketKind::Slow:
        return false;
    }
    ApplyHideZeroValues(value);
    return true;
}

std::string TksNameResolver::CompiledValueText(const TksCompiledBracket &bracket, TksView &view)
{
    ksEvaluatingName.clear();
    vexlin::ScopedValue<TksView *> shownBy(FBracketView, &view);
    if (bracket.kind == TksBracketKind::Slow)
        return FormatBracket(bracket.inner, view.Format, view.FormatStr);
    ksCurrentValueName = bracket.expression;
    ksCurrentValue = Variant(0);
    Variant value;
    {
        vexlin::ScopedValue<int> depth(FDepth, 0);
        vexlin::ScopedValue<bool> inBracket(FInBracket, true);
        if (!ResolveCompiled(bracket, value)) {
            value = Variant();
            ResolveValue(bracket.expression, value);
        }
    }
    ksCurrentValue = value;
    if (!bracket.hasSuffix)
        return FormatValueText(value, view.Format, view.FormatStr);
    std::int32_t format = view.Format;
    std::string formatStr = view.FormatStr;
    ApplyFormatSuffix(bracket.suffix, format, formatStr);
    return FormatValueText(value, format, formatStr);
}

std::string TksNameResolver::ExpandLine(const std::string &line, TksView &view,
                                        std::unique_ptr<TksCompiledText> &compiled,
                                        bool dropParagraphMarks)
{
    if (!FCompiledBrackets)
        return TksTextExpander::ExpandLine(line, view, compiled, dropParagraphMarks);
    auto *compiledLine = dynamic_cast<TksCompiledLine *>(compiled.get());
    TksNamesStamp stamp = NamesStamp();
    if (!compiledLine || compiledLine->Source != line || !(compiledLine->Stamp == stamp)) {
        auto made = std::make_unique<TksCompiledLine>(line);
        for (TksCompiledBracket &bracket : made->Brackets)
            Classify(bracket);
        // Classifying may index the report's names for the first time.
        made->Stamp = NamesStamp();
        compiledLine = made.get();
        compiled = std::move(made);
    }
    std::string result;
    bool current = true; // the names are still those the line was compiled against
    for (const TksCompiledBracket &bracket : compiledLine->Brackets) {
        result += bracket.before;
        std::string value =
            current ? CompiledValueText(bracket, view) : BracketValueText(bracket.inner, view);
        // A bracket that runs code (an expression, a variable's, or one on the slow path) may
        // make a script variable or change what the names mean for those after it: from there
        // on, this record takes the slow path (and the line is compiled again on the next).
        if (current && bracket.kind != TksBracketKind::Field
            && bracket.kind != TksBracketKind::Special)
            current = compiledLine->Stamp == NamesStamp();
        if (dropParagraphMarks)
            std::erase(value, static_cast<char>(ksParagraphMark));
        result += value;
    }
    result += compiledLine->Tail;
    return result;
}
