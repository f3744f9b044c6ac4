#pragma once

#include "model/TksReportTypes.h"
#include "model/TksRunState.h"
#include "platform/Variant.h"

#include <memory>
#include <string>
#include <vector>

class TksReportDocument;
class TksPage;
class TksBandState;
class TksView;
class TksExpressionParser;
class TksScriptInterpreter;
class TksScriptRunner;
class TksVariables;
class TksValues;
class TksFunctionLibraries;
class TksProgressForm;
class TksCompressor;
class TksHyphenator;
class TksTextExpander;
class TksFontMeasureCache;
class TksExportTarget;
class TksPrinter;
class TksClassRegistry;
class TksNameResolver;
class TksPageEngine;
class TksPreviewWindowOpener;
class TksDesigner;
class TksPreviewTool;
class TksDialogHost;

// The engine's process-wide state, in this one place. The pointers never own: the singletons
// belong to TksReportCore, the rest to whoever set them, and scope guards set and reset them.
// One report operation runs at a time per process.
//
// The run state (what report operations set) is one object, ksRunState, so that one copy saves
// all of it (TksRunStateSaver); its fields go by the names below. The configuration and the
// singletons after them are installed by a program and are not run state.
inline TksRunState ksRunState;

// Run state: the working state of the operation that runs now (TksWorkingState).
inline TksPage *&ksCurrentPage = ksRunState.Working.FCurrentPage;
inline TksBandState *&ksCurrentBand = ksRunState.Working.FCurrentBand;
inline TksView *&ksCurrentView = ksRunState.Working.FCurrentView;
inline TksBandState *&ksAggregateBand = ksRunState.Working.FAggregateBand;
inline bool &ksCrossDrawing = ksRunState.Working.FCrossDrawing;
// The page engine's hand-over from one page template to the next (PrintToPrevPage): whether the
// next template continues on the last prepared page, where the last one ended and its bottom
// limit, and whether it printed its page footer as a last-page footer.
inline bool &ksAppendPage = ksRunState.Working.FAppendPage;
inline int &ksSavedCurY = ksRunState.Working.FSavedCurY;
inline int &ksSavedBottomY = ksRunState.Working.FSavedBottomY;
inline bool &ksLastPageFooterPrinted = ksRunState.Working.FLastPageFooterPrinted;
// Run-time views that want to hear of every memo written into a prepared page; not owned, the
// pages' run-time copies. Emptied at the start of every pass.
inline std::vector<TksView *> &ksHookViews = ksRunState.Working.FHookViews;
// During the first of two passes nothing is written or painted.
inline bool &ksFirstPass = ksRunState.Working.FFirstPass;
// Name resolution: the value BracketValueText fetched last (VALUE) and its expression, and the
// name being evaluated as an expression (its guard against evaluating itself again).
inline vexlin::Variant &ksCurrentValue = ksRunState.Working.FCurrentValue.Value;
inline std::string &ksCurrentValueName = ksRunState.Working.FCurrentValueName;
inline std::string &ksEvaluatingName = ksRunState.Working.FEvaluatingName;
// The names and functions of the report being processed; set while a resolver is installed.
inline TksNameResolver *&ksNameResolver = ksRunState.Working.FNameResolver;
// Evaluates bracketed expressions and highlight conditions of view texts; the installed
// resolver while a report prepares.
inline TksTextExpander *&ksTextExpander = ksRunState.Working.FTextExpander;
// Forms the report pages; installed by the engine for each pass (see TksPageEngine).
inline TksPageEngine *&ksPageEngine = ksRunState.Working.FPageEngine;
inline TksExportTarget *&ksExportTarget = ksRunState.Working.FExportTarget; // while exporting

// Run state: what the last operation left (TksRunOutcome).
inline TksReportDocument *&ksCurrentReport = ksRunState.Outcome.FCurrentReport; // being processed
inline TksReportDocument *&ksRootReport = ksRunState.Outcome.FRootReport; // top of the run
inline int &ksPageNumber = ksRunState.Outcome.FPageNumber; // 0-based prepared page being filled
inline int &ksTotalPages = ksRunState.Outcome.FTotalPages;
// Days since 1899-12-30 and the fraction of a day, taken when preparation starts.
inline double &ksReportDate = ksRunState.Outcome.FReportDate;
inline double &ksReportTime = ksRunState.Outcome.FReportTime;
inline bool &ksErrorOccurred = ksRunState.Outcome.FErrorOccurred;
inline std::string &ksErrorText = ksRunState.Outcome.FErrorText;
inline int &ksDocumentMode = ksRunState.Outcome.FDocumentMode; // 0 = design, 1 = print
inline int &ksVersion = ksRunState.Outcome.FVersion; // format version of the stream being read
// Kept by UseDotDecimalSeparator(true); 0 = none saved.
inline char &ksSavedDecimalSeparator = ksRunState.Outcome.FSavedDecimalSeparator;
inline int &ksNextObjectId = ksRunState.Outcome.FNextObjectId; // creation number of the next view
// The zoom that one preview hands on to the next.
inline double &ksLastScale = ksRunState.Outcome.FLastScale; // preview pixels per report pixel
inline TksPreviewZoom &ksLastZoomMode = ksRunState.Outcome.FLastZoomMode;

// Configuration, set by a program or a designer and kept.
inline bool ksShowBandTitles = true; // band views draw their title as a tab outside the band
// Readers of binary records with the known faults of two old writers (off by default).
inline bool VXE_OLDV25_KSF_READ = false;
inline bool VXE_OLDV28_KSF_READ = false;
// Answers dialog pages instead of the user when set (see TksDialogHost); installed by the program.
inline TksDialogHost *ksDialogHost = nullptr;
// The preview: the window opener a program installs (null: prepared pages are shown nowhere)
// and the registered report designer (always null in this program).
inline TksPreviewWindowOpener *ksPreviewWindows = nullptr;
inline TksDesigner *ksDesigner = nullptr;

// Singletons, created by TksReportCore and live while it does.
inline TksExpressionParser *ksExpressionParser = nullptr;
inline TksScriptInterpreter *ksScriptInterpreter = nullptr;
// The same interpreter as the objects' script runner: views and pages compile and run their own
// scripts through it without the report language's headers.
inline TksScriptRunner *ksScriptRunner = nullptr;
inline TksVariables *ksScriptVariables = nullptr; // script variables, kept between runs
inline TksFunctionLibraries *ksFunctionLibraries = nullptr;
inline TksProgressForm *ksProgressForm = nullptr;
inline TksCompressor *ksCompressor = nullptr;
inline TksPrinter *ksPrinter = nullptr; // opens the platform's printers on first use
inline TksHyphenator *ksHyphenator = nullptr;
inline TksFontMeasureCache *ksFontMeasures = nullptr; // text widths per font, for memo wrapping
inline TksClassRegistry *ksClassRegistry = nullptr; // page classes and add-in views

// The preview tools, registered with the core.
inline std::vector<std::unique_ptr<TksPreviewTool>> *ksPreviewTools = nullptr;
