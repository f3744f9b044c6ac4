#pragma once

#include "model/views/TksTextExpander.h"
#include "script/TksReportNameIndex.h"
#include "script/TksScriptInterpreter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

class TksBandState;
class TksExpressionParser;
class TksObject;
struct TksCompiledBracket;
struct TksNamesStamp;
class TksPageEngineState;
class TksReportDocument;

namespace vexlin {
class DataField;
class DataSet;
class Variant;
} // namespace vexlin

// The names and functions of one report while it is prepared or printed: every identifier the
// shared parser or the report interpreter reads ends in ResolveValue, every call the parser does
// not know in CallFunction. The report installs its resolver for a run (Install) and calls
// BeginPass at the start of every pass, which indexes the names of its objects once so that no
// lookup scans the report.
//
// ResolveValue asks, in order: the report's OnGetValue, the report variables, script variables
// and object properties (SpecialValue), dataset fields, the special names (PAGE#, DATE, ...), and
// finally evaluates the name as an expression. A name nothing resolves raises EParserError
// "Object : <view>\rBand : <band>\rPage : <page>\rUndefined symbol: <name>" (the parts whose
// current object is not set left out), or yields Empty with roIgnoreSymbolNotFound.
class TksNameResolver : public TksTextExpander
{
public:
    explicit TksNameResolver(TksReportDocument &report);
    ~TksNameResolver() override; // uninstalls when still installed
    TksNameResolver(const TksNameResolver &) = delete;
    TksNameResolver &operator=(const TksNameResolver &) = delete;

    // Wires ksExpressionParser (its two callbacks), ksScriptInterpreter (its property finder),
    // ksTextExpander and ksNameResolver to this resolver; Uninstall puts the previous ones back.
    void Install();
    void Uninstall();

    bool IsInstalled() const { return FInstalled; }

    // Indexes the names of pages and template objects; call at the start of every pass, after
    // the template changed, and whenever objects were added or removed between passes.
    void BeginPass();

    // The page engine's counters for COLUMN#, CURRENT#, CURY, FREESPACE and SHOWBAND; not owned.
    void SetPageEngine(TksPageEngineState *state) { FPageEngine = state; }

    TksPageEngineState *PageEngine() const { return FPageEngine; }

    TksReportDocument &Report() const { return FReport; }

    // The value getter. Value arrives Empty.
    void ResolveValue(const std::string &name, vexlin::Variant &value);
    // One step of ResolveValue: script variables, FREESPACE, object properties, colours, MROK,
    // MRCANCEL, FINALPASS, CURY, PAGEHEIGHT, PAGEWIDTH. Leaves value Empty when none applies.
    void SpecialValue(const std::string &name, vexlin::Variant &value);
    // "Page.Object.Property", "Object.Property" or a property of ksCurrentView.
    TksScriptInterpreter::PropertyTarget FindObjectProperty(const std::string &name);
    // "Object.Member" with the object searched in the whole report; nullptr when none.
    TksObject *FindObjectAndMember(const std::string &name, std::string &member);
    // The dataset of the master, detail, sub-detail or cross band the current band belongs to
    // (the footer band while its text is expanded for a data row), when that band reads a
    // database dataset; nullptr otherwise.
    vexlin::DataSet *DefaultDataset();
    // A data row is accumulated by expanding a footer's text while another band (a master or
    // detail row) is current: the footer's own names must read the footer's default dataset, as
    // when it prints, and only an aggregate's argument the row's (footer nullptr). The previous
    // footer is given back, for the caller to put back.
    TksBandState *SetFooterTextBand(TksBandState *footer);

    // The display text of one bracketed expression: its suffix (" #...") or the view's format,
    // applied to its value.
    std::string BracketValueText(const std::string &expression, TksView &view) override;
    // The same without a view: format 0 and no format string unless the suffix gives one.
    std::string BracketValueText(const std::string &expression);
    bool ConditionHolds(const std::string &condition, TksView &view) override;
    // BracketValueText for each bracket of the line, through what compiled holds of it: the
    // line is split and each name's resolution step chosen once, again only when the line or
    // the names the steps look in changed (see TksNamesStamp). The texts are those of the slow
    // path, which it takes for any name it cannot decide ahead.
    std::string ExpandLine(const std::string &line, TksView &view,
                           std::unique_ptr<TksCompiledText> &compiled,
                           bool dropParagraphMarks) override;

    // Off: every bracket is resolved from its text on every record (the slow path ExpandLine
    // must agree with). On unless the environment setting VEXLIN_SLOW_BRACKETS is 1.
    void SetCompiledBrackets(bool on) { FCompiledBrackets = on; }

    // The report core's function dispatch: libraries, object methods, special procedures, then
    // the report's OnUserFunction while a band is being processed. val starts as the integer 0.
    void CallFunction(const std::string &name, const vexlin::Variant &p1, const vexlin::Variant &p2,
                      const vexlin::Variant &p3, vexlin::Variant &val);
    bool CallObjectMethod(const std::string &name, const vexlin::Variant &p1,
                          const vexlin::Variant &p2, const vexlin::Variant &p3,
                          vexlin::Variant &val);
    // NEWPAGE, NEWCOLUMN, STOPREPORT, SHOWBAND, INC, DEC, SETARRAY, GETARRAY; false for others.
    bool SpecialProcedure(const std::string &name, const vexlin::Variant &p1,
                          const vexlin::Variant &p2, const vexlin::Variant &p3,
                          vexlin::Variant &val);

    // The undefined-symbol error for a name, naming the current view, band and page.
    [[noreturn]] static void RaiseUndefinedSymbol(const std::string &name);

    TksReportNameIndex &Index() { return FIndex; }

    // FindDataSetByName, answered once per name and pass.
    vexlin::DataSet *FindDataSet(const std::string &name);

private:
    TksNamesStamp NamesStamp();
    void Classify(TksCompiledBracket &bracket);
    std::string CompiledValueText(const TksCompiledBracket &bracket, TksView &view);
    // The step the bracket was compiled to, as ResolveValue takes it; false when it does not
    // apply on this record (its field is gone, its value empty, an OnGetValue handler is set),
    // leaving ResolveValue to decide.
    bool ResolveCompiled(const TksCompiledBracket &bracket, vexlin::Variant &value);
    // The field's value, its dataset opened first when it is closed.
    static vexlin::Variant FieldValue(vexlin::DataField *field);
    std::string FormatBracket(const std::string &expression, std::int32_t format,
                              std::string formatStr);
    // SpecialValue; known tells that the name is one of the special values even when it has no
    // value now (no page, no page engine).
    void SpecialValueStep(const std::string &name, vexlin::Variant &value, bool &known);
    // FindDataSetAndField with the hits of this pass remembered.
    vexlin::DataField *FindField(const std::string &name, vexlin::DataSet *defaultDataSet);
    bool ResolveReportVariable(const std::string &name, vexlin::Variant &value);
    bool ResolveFixedSpecialName(const std::string &name, vexlin::Variant &value);
    void ResolveLastResort(const std::string &name, vexlin::Variant &value, bool &asIs);
    void ApplyHideZeroValues(vexlin::Variant &value) const;
    TksScriptInterpreter::PropertyTarget FindObjectPropertyIn(const std::string &name,
                                                              bool &objectFound);
    bool ReadObjectProperty(const TksScriptInterpreter::PropertyTarget &target,
                            vexlin::Variant &value) const;
    vexlin::Variant EvaluateArgument(const vexlin::Variant &argument) const;

    TksReportDocument &FReport;
    TksReportNameIndex FIndex;
    TksPageEngineState *FPageEngine = nullptr; // not owned
    bool FInstalled = false;
    bool FCompiledBrackets = true;
    std::uint64_t FPassNumber = 0; // BeginPass calls
    int FDepth = 0; // nesting of ResolveValue calls
    bool FInBracket = false; // ResolveValue serves BracketValueText's own value at depth 1
    TksView *FBracketView = nullptr; // not owned: the view whose bracket is being evaluated
    TksBandState *FFooterTextBand = nullptr; // not owned: see SetFooterTextBand
    std::unordered_set<std::string> FVariablesInUse; // upper-cased report variables evaluating

    struct CachedField
    {
        vexlin::DataSet *dataSet; // not owned; lives through the pass
        std::string fieldName;
    };

    // Per default dataset (not owned): the dotted names found in this pass.
    std::unordered_map<const vexlin::DataSet *, std::unordered_map<std::string, CachedField>>
        FFieldCache;
    std::unordered_map<std::string, vexlin::DataSet *> FDataSetCache; // not owned; null: none

    // What Install replaced, put back by Uninstall.
    TGetIdentifierValueEvent FSavedIdentifierValue;
    TFunctionEvent FSavedFunctionCall;
    TksScriptInterpreter::ObjectPropertyFinder FSavedPropertyFinder;
    TksTextExpander *FSavedExpander = nullptr;
    TksNameResolver *FSavedResolver = nullptr;
};
