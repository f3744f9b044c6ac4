#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/TksGlobals.h"
#include "model/TvxDetailReports.h"
#include "platform/ScopeGuard.h"

#include <QByteArray>

#include <memory>
#include <utility>

void TksReport::OpenDetailReport(const TvxDetailReport &detail)
{
    if (detail.ReportBody.empty())
        return;

    // The detail report runs inside this report's preview: what it makes current is this
    // report's again afterwards.
    const vexlin::ScopedValue<TksReportDocument *> currentReport(ksCurrentReport);
    const vexlin::ScopedValue<TksPage *> currentPage(ksCurrentPage, nullptr);
    const vexlin::ScopedValue<TksView *> currentView(ksCurrentView, nullptr);

    // The detail report belongs to this report's owner, as every report component does; the
    // one the previous click opened goes first. A report without an owner keeps it only while
    // it is shown.
    if (FDetailReport) {
        TksReport *previous = std::exchange(FDetailReport, nullptr);
        removeFreeNotification(previous);
        previous->setOwner(nullptr);
        const std::unique_ptr<TksReport> freed(previous);
    }
    std::unique_ptr<TksReport> unowned;
    TksReport *report = nullptr;
    if (vexlin::Component *owner = this->owner()) {
        report = new TksReport(owner);
        FDetailReport = report;
        freeNotification(report);
    } else {
        unowned = std::make_unique<TksReport>();
        report = unowned.get();
    }
    report->OnBeginDoc = OnBeginDoc;
    report->OnEndDoc = OnEndDoc;
    report->OnBeginPage = OnBeginPage;
    report->OnEndPage = OnEndPage;
    report->OnBeginBand = OnBeginBand;
    report->OnEndBand = OnEndBand;
    report->OnGetValue = OnGetValue;
    report->OnEnterRect = OnEnterRect;
    report->OnUserFunction = OnUserFunction;
    report->OnProgress = OnProgress;
    report->OnBeginColumn = OnBeginColumn;
    report->OnPrintColumn = OnPrintColumn;
    report->OnManualBuild = OnManualBuild;
    report->OnExportFilterSetup = OnExportFilterSetup;
    report->OnBeforePrint = OnBeforePrint;
    report->OnAfterPrint = OnAfterPrint;
    report->OnDBImageRead = OnDBImageRead;
    report->OnObjectClick = OnObjectClick;
    report->OnMouseOverObject = OnMouseOverObject;
    report->OnFormPageBookmarks = OnFormPageBookmarks;
    LoadXMLTemplateBytes(*report, QByteArray::fromStdString(detail.ReportBody));
    report->PrepareAndShow();
}
