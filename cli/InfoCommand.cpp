// vexlin info TEMPLATE: what a template holds: its pages, their objects with kind, name and
// geometry, the report values, the variable list and the detail reports.

#include "cli/CliCommand.h"
#include "engine/TksReport.h"
#include "files/TksCodecs.h"
#include "files/TksTemplateFile.h"
#include "model/TksBandView.h"
#include "model/TksPage.h"
#include "model/TksPages.h"
#include "model/TksValues.h"
#include "model/TksView.h"
#include "model/TvxDetailReports.h"

#include <cstdio>
#include <string>

namespace vexlin::cli {
namespace {

void printLine(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
}

std::string objectLine(int number, TksObject &object)
{
    std::string line = "  " + std::to_string(number) + " ";
    auto *view = dynamic_cast<TksView *>(&object);
    line += view ? ObjectTypeName(view->Typ) : std::string("object");
    line += " " + object.Name() + " (" + object.ClassName() + ")";
    if (auto *band = dynamic_cast<TksBandView *>(&object)) {
        line += " " + BandTypeName(band->BandType);
        if (!band->DataSet.empty())
            line += " dataset=" + band->DataSet;
    }
    line += " x=" + std::to_string(object.GetPixelLeft());
    line += " y=" + std::to_string(object.GetPixelTop());
    line += " dx=" + std::to_string(object.GetPixelWidth());
    line += " dy=" + std::to_string(object.GetPixelHeight());
    if (!object.Visible())
        line += " hidden";
    return line;
}

std::string valueLine(const std::string &name, const TksValue &value)
{
    std::string line = "  " + name + " = ";
    switch (value.Typ) {
    case vkNotAssigned:
        return line + "(not assigned)";
    case vkDataSetField:
        return line + "field " + value.DataSet + "." + value.Field;
    case vkOther:
        if (value.OtherKind == svExpression)
            return line + "expression " + value.Field;
        return line + "special " + SpecialValueName(value.OtherKind);
    case vkExpression:
        return line + "expression " + value.Field;
    default:
        return line + "kind " + std::to_string(value.Typ);
    }
}

int runInfo(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        printError(QStringLiteral("usage: vexlin info TEMPLATE"));
        return ExitUsage;
    }
    TksReport report(nullptr);
    LoadTemplateFile(report, arguments.at(0).toStdString());

    printLine("title: " + report.Title());
    TksPages &pages = report.Pages();
    printLine("pages: " + std::to_string(pages.Count()));
    for (int i = 0; i < pages.Count(); ++i) {
        TksPage &page = pages.Pages(i);
        printLine("page " + std::to_string(i + 1) + ": " + page.Name() + " (" + page.ClassName()
                  + ") width=" + std::to_string(page.Width())
                  + " height=" + std::to_string(page.Height())
                  + " objects=" + std::to_string(page.ObjectCount()));
        for (int j = 0; j < page.ObjectCount(); ++j)
            printLine(objectLine(j + 1, page.Object(j)));
    }
    const TksValues &values = report.Values();
    printLine("values: " + std::to_string(values.Count()));
    for (int i = 0; i < values.Count(); ++i)
        printLine(valueLine(values.Names(i), values.Objects(i)));
    printLine("variables: " + std::to_string(report.VariableList().size()));
    for (const std::string &name : report.VariableList())
        printLine("  " + name);
    TvxDetailReports &details = report.DetailReports();
    printLine("detail reports: " + std::to_string(details.Count()));
    for (int i = 0; i < details.Count(); ++i)
        printLine("  " + details.Items(i).ReportName);
    return ExitOk;
}

const CommandRegistrar registrar("info", "info TEMPLATE", runInfo);

} // namespace
} // namespace vexlin::cli
