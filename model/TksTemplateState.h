#pragma once

#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPages.h"
#include "platform/StringList.h"

#include <cstdint>
#include <string>

class TksReportDocument;

// Everything a template file sets in a report, held apart from it: what a reader loads into
// before the report takes it (TksReportDocument::SwapTemplate). Made for a report, it holds no
// pages, variables or detail reports and a copy of the report's other template settings, so a
// file that leaves a setting out keeps the report's.
class TksTemplateState
{
public:
    explicit TksTemplateState(TksReportDocument &report);

    TksPages Pages;
    TksValues Values;
    TvxDetailReports DetailReports;
    vexlin::StringList Script;
    vexlin::StringList VariableList;
    std::string Title;
    std::int16_t DoublePass = 0;
    std::int16_t PrintToDefault = 0;
    vexlin::StringList Comments;
    std::string KeyWords;
    std::string Subject;
    double ReportCreateDate = 0;
    double ReportLastChange = 0;
    std::string ReportVersionBuild;
    std::string ReportVersionMajor;
    std::string ReportVersionMinor;
    std::string ReportVersionRelease;
    std::string ReportAutor;
};
