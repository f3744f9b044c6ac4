#pragma once

#include "platform/StringList.h"

#include <functional>
#include <string>

class QIODevice;
class TksBand;
class TksExportFilter;
class TksPage;
class TksReport;
class TksView;

namespace vexlin {
class Variant;
} // namespace vexlin

// The application events of the report component. An unassigned event is an empty function; the
// engine raises them only through the report's virtual Do... dispatchers.
using TBeginDocEvent = std::function<void()>;
using TEndDocEvent = std::function<void()>;
using TBeginPageEvent = std::function<void(int pgNo)>;
using TEndPageEvent = std::function<void(int pgNo)>;
using TBeginBandEvent = std::function<void(TksBand *Band)>;
using TEndBandEvent = std::function<void(TksBand *Band)>;
// Answers a name the engine cannot resolve; the handler writes the value into ParValue.
using TDetailEvent = std::function<void(const std::string &ParName, vexlin::Variant &ParValue)>;
// Called before a view's text is evaluated; the handler may change the lines.
using TEnterRectEvent = std::function<void(vexlin::StringList &Memo, TksView *View)>;
// A function no library knows: the arguments arrive as copies, the result goes into Val.
using TFunctionEvent =
    std::function<void(const std::string &AName, const vexlin::Variant &p1,
                       const vexlin::Variant &p2, const vexlin::Variant &p3, vexlin::Variant &Val)>;
using TksProgressEvent = std::function<void(int n)>;
using TBeginColumnEvent = std::function<void(TksBand *Band)>;
// Called for every cross column; the handler may change the column's width (report pixels).
using TPrintColumnEvent = std::function<void(int ColNo, int &Width)>;
using TManualBuildEvent = std::function<void(TksPage *Page)>;
using TExportFilterSetup = std::function<void(TksExportFilter *Sender)>;
using TPrintReportEvent = std::function<void(TksReport *Sender)>;
// Loading a picture from a binary field: the handler names the picture's file extension.
using TOnDBImageRead = std::function<void(TksView *Sender, QIODevice &S, std::string &GraphExt)>;
using TObjectClickEvent = std::function<void(TksView *View)>;
// The mouse is over a prepared view; the handler may change the cursor index.
using TMouseOverObjectEvent = std::function<void(TksView *View, int &ACursor)>;
using TFormPageBookmarksEvent = std::function<void(TksReport *Sender, bool Backup)>;
