/*
 * Prepares the state a template is loaded into, seeding it from the report that will take it.
 */
#include "model/TksTemplateState.h"

#include "model/TksReportDocument.h"
#include "model/pages/TksPage.h"

// Values and DetailReports are left out of this list and so start empty. A template setting added
// to the class needs a line here, or it starts from its in-class default instead of the report's
// value.
TksTemplateState::TksTemplateState(TksReportDocument &report)
    : Pages(&report)
    , Script(report.Script())
    , VariableList(report.VariableList())
    , Title(report.Title())
    , DoublePass(report.DoublePass)
    , PrintToDefault(report.PrintToDefault)
    , Comments(report.FComments)
    , KeyWords(report.FKeyWords)
    , Subject(report.FSubject)
    , ReportCreateDate(report.FReportCreateDate)
    , ReportLastChange(report.FReportLastChange)
    , ReportVersionBuild(report.FReportVersionBuild)
    , ReportVersionMajor(report.FReportVersionMajor)
    , ReportVersionMinor(report.FReportVersionMinor)
    , ReportVersionRelease(report.FReportVersionRelease)
    , ReportAutor(report.FReportAutor)
{
}
