#pragma once

#include "model/TksReportTypes.h"
#include "platform/Variant.h"

#include <string>
#include <vector>

class TksBandState;
class TksExportTarget;
class TksNameResolver;
class TksPage;
class TksPageEngine;
class TksReportDocument;
class TksTextExpander;
class TksView;

// A value compared exactly (same kind, same stored value), so that two states compare without
// the report language's conversions, which may raise.
struct TksExactVariant
{
    vexlin::Variant Value;

    bool operator==(const TksExactVariant &other) const { return Value.SameAs(other.Value); }
};

// What one report operation (a preparation, a draw, a print, an export, a script) sets only for
// as long as it runs: the object being processed, the hand-over between page templates, the
// installed engine and resolver. Every operation gives it back as it found it when it ends.
struct TksWorkingState
{
    TksPage *FCurrentPage = nullptr; // ksCurrentPage
    TksBandState *FCurrentBand = nullptr; // ksCurrentBand
    TksView *FCurrentView = nullptr; // ksCurrentView
    TksBandState *FAggregateBand = nullptr; // ksAggregateBand
    bool FCrossDrawing = false; // ksCrossDrawing
    bool FAppendPage = false; // ksAppendPage
    int FSavedCurY = 0; // ksSavedCurY
    int FSavedBottomY = 0; // ksSavedBottomY
    bool FLastPageFooterPrinted = false; // ksLastPageFooterPrinted
    std::vector<TksView *> FHookViews; // ksHookViews
    bool FFirstPass = false; // ksFirstPass
    TksExactVariant FCurrentValue; // ksCurrentValue
    std::string FCurrentValueName; // ksCurrentValueName
    std::string FEvaluatingName; // ksEvaluatingName
    TksNameResolver *FNameResolver = nullptr; // ksNameResolver
    TksTextExpander *FTextExpander = nullptr; // ksTextExpander
    TksPageEngine *FPageEngine = nullptr; // ksPageEngine
    TksExportTarget *FExportTarget = nullptr; // ksExportTarget

    bool operator==(const TksWorkingState &) const = default;
};

// What a report operation leaves for its caller and for the next operation: the report last
// processed, the page counters, the error state, the document mode, the stream version, the
// preview's zoom.
struct TksRunOutcome
{
    TksReportDocument *FCurrentReport = nullptr; // ksCurrentReport
    TksReportDocument *FRootReport = nullptr; // ksRootReport
    int FPageNumber = 0; // ksPageNumber
    int FTotalPages = 0; // ksTotalPages
    double FReportDate = 0; // ksReportDate
    double FReportTime = 0; // ksReportTime
    bool FErrorOccurred = false; // ksErrorOccurred
    std::string FErrorText; // ksErrorText
    int FDocumentMode = 0; // ksDocumentMode
    int FVersion = 0; // ksVersion
    char FSavedDecimalSeparator = 0; // ksSavedDecimalSeparator
    int FNextObjectId = 0; // ksNextObjectId
    double FLastScale = 1.0; // ksLastScale
    TksPreviewZoom FLastZoomMode = pzDefault; // ksLastZoomMode

    bool operator==(const TksRunOutcome &) const = default;
};

// The engine's run state: every process-wide value that report operations set, as opposed to
// the singletons and the configuration a program installs once. The ks... names of
// model/TksGlobals.h are its fields; a copy of it is a snapshot (TksRunStateSaver).
struct TksRunState
{
    TksWorkingState Working;
    TksRunOutcome Outcome;

    bool operator==(const TksRunState &) const = default;
};

// The names of the fields that differ between two states ("ksCurrentView", ...), for messages.
std::vector<std::string> TksRunStateDifferences(const TksRunState &left, const TksRunState &right);
