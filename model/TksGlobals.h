#pragma once

#include "model/TksReportTypes.h"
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
inline TksReportDocument *ksCurrentReport = nullptr; // report being prepared, shown or printed
inline TksReportDocument *ksRootReport = nullptr; // top-level report of the current run
inline TksPage *ksCurrentPage = nullptr;
inline TksBandState *ksCurrentBand = nullptr;
inline TksView *ksCurrentView = nullptr;
inline TksBandState *ksAggregateBand = nullptr;
inline bool ksCrossDrawing = false;
// The page engine's hand-over from one page template to the next (PrintToPrevPage): whether the
// next template continues on the last prepared page, where the last one ended and its bottom
// limit, and whether it printed its page footer as a last-page footer.
inline bool ksAppendPage = false;
inline int ksSavedCurY = 0;
inline int ksSavedBottomY = 0;
inline bool ksLastPageFooterPrinted = false;
// Run-time views that want to hear of every memo written into a prepared page; not owned, the
// pages' run-time copies. Emptied at the start of every pass.
inline std::vector<TksView *> ksHookViews;
inline int ksPageNumber = 0; // 0-based number of the prepared page being filled
inline int ksTotalPages = 0;
inline double ksReportDate = 0; // days since 1899-12-30, taken when preparation starts
inline double ksReportTime = 0; // fraction of a day
inline bool ksFirstPass = false; // during the first of two passes nothing is written or painted
inline bool ksErrorOccurred = false;
inline std::string ksErrorText;
inline int ksDocumentMode = 0; // 0 = design, 1 = print
inline int ksVersion = 0; // format version of the stream being read
inline char ksSavedDecimalSeparator = 0; // kept by UseDotDecimalSeparator(true); 0 = none saved
inline int ksNextObjectId = 0; // creation number of the next view (its FID)
inline bool ksShowBandTitles = true; // band views draw their title as a tab outside the band
// Name resolution: the value BracketValueText fetched last (VALUE) and its expression, and the
// name being evaluated as an expression (its guard against evaluating itself again).
inline vexlin::Variant ksCurrentValue;
inline std::string ksCurrentValueName;
inline std::string ksEvaluatingName;
// The names and functions of the report being processed; set while a resolver is installed.
inline TksNameResolver *ksNameResolver = nullptr;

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
// Evaluates bracketed expressions and highlight conditions of view texts; set by the report side.
inline TksTextExpander *ksTextExpander = nullptr;
// Answers dialog pages instead of the user when set (see TksDialogHost); installed by the program.
inline TksDialogHost *ksDialogHost = nullptr;
inline TksFontMeasureCache *ksFontMeasures = nullptr; // text widths per font, for memo wrapping
inline TksExportTarget *ksExportTarget = nullptr; // receives views while an export runs
// Readers of binary records with the known faults of two old writers (off by default).
inline bool VXE_OLDV25_KSF_READ = false;
inline bool VXE_OLDV28_KSF_READ = false;
inline TksClassRegistry *ksClassRegistry = nullptr; // page classes and add-in views
// Forms the report pages; installed by the engine (see TksPageEngine).
inline TksPageEngine *ksPageEngine = nullptr;

// The preview: the window opener a program installs (null: prepared pages are shown nowhere),
// the registered report designer (always null in this program) and preview tools, and the zoom
// that one preview hands on to the next.
inline TksPreviewWindowOpener *ksPreviewWindows = nullptr;
inline TksDesigner *ksDesigner = nullptr;
inline std::vector<std::unique_ptr<TksPreviewTool>> *ksPreviewTools = nullptr;
inline double ksLastScale = 1.0; // preview pixels per report pixel
inline TksPreviewZoom ksLastZoomMode = pzDefault;
