// vexlin info TEMPLATE: what a template holds: its pages, their objects with kind, name and
// geometry, the report values, the variable list and the detail reports.
// vexlin info FILE.ksp: what a prepared-report file holds: its pages with their paper and the
// number of views printed on each.

#include "cli/CliCommand.h"
#include "cli/ReportInput.h"
#include "engine/TksReport.h"
#include "files/TksCodecs.h"
#include "files/TksTemplateFile.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksView.h"
#include "model/views/TksViewProperties.h"
#include "output/TksEMFPages.h"

#include <cstdio>
#include <string>

namespace vexlin::cli {
namespace {

// Uses fputs rather than a printf format, so a percent sign in a title or an object name is
// printed as it is.
void printLine(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
}

// Builds one line by appending, with optional parts left out when they do not apply. A hidden
// object that is no TksView could read "  2 object Name (Class) x=10 y=20 dx=100 dy=15 hidden".
std::string objectLine(int number, TksObject &object)
{
    std::string line = "  ";
    line += std::to_string(number);
    line += ' ';
    // Typ belongs to TksView, so an object of another class fails the cast and is listed with the
    // plain word "object".
    auto *view = dynamic_cast<TksView *>(&object);
    line += view ? ObjectTypeName(view->Typ) : std::string("object");
    line += " " + object.Name() + " (" + object.ClassName() + ")";
    // Bands carry two more facts, their band type and their dataset; the dataset is left out when
    // the band names none.
    if (auto *band = dynamic_cast<TksBandView *>(&object)) {
        line.append(" ").append(BandTypeName(band->BandType));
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

// Typ decides which members of the value are read. A vkDataSetField value named Total with DataSet
// Sales and Field Amount gives "  Total = field Sales.Amount".
std::string valueLine(const std::string &name, const TksValue &value)
{
    std::string line = "  " + name + " = ";
    switch (value.Typ) {
    case vkNotAssigned:
        return line + "(not assigned)";
    case vkDataSetField:
        return line + "field " + value.DataSet + "." + value.Field;
    case vkOther:
        // An expression can be stored in two ways, as vkOther with the kind svExpression or as
        // vkExpression. Both keep their text in Field and print alike.
        if (value.OtherKind == svExpression)
            return line + "expression " + value.Field;
        return line + "special " + SpecialValueName(value.OtherKind);
    case vkExpression:
        return line + "expression " + value.Field;
    default:
        // A kind without a case here still gets a line, with its number in place of a word.
        return line + "kind " + std::to_string(value.Typ);
    }
}

// Reads the prepared file into a report of its own, which lives only for this call, and describes
// the finished pages without loading a template.
void printPreparedPages(const QString &fileName)
{
    TksReport report(nullptr);
    report.ReadPreparedFile(fileName.toStdString());
    TksEMFPages &pages = report.EMFPages();
    printLine("prepared pages: " + std::to_string(pages.Count()));
    for (int i = 0; i < pages.Count(); ++i) {
        const TksPreparedPage &page = pages.Entries(i);
        int views = 0;
        // The views are counted by exporting the page to a callback that ignores the view and adds
        // one. The counter is declared inside the loop, so each page starts from 0.
        pages.ExportPage(i, [&views](TksView &) { ++views; });
        printLine("page " + std::to_string(i + 1) + ": paper=" + std::to_string(page.PaperSize)
                  + " width=" + std::to_string(page.PageWidth)
                  + " height=" + std::to_string(page.PageHeight)
                  + " orientation=" + PrinterOrientationEnum().nameOf(page.Orientation)
                  + " views=" + std::to_string(views));
    }
}

// Nothing is caught here, so an exception from reading the file passes to the caller, after
// whatever lines were already printed.
int runInfo(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        printError(QStringLiteral("usage: vexlin info TEMPLATE|FILE.ksp"));
        return ExitUsage;
    }
    // This test has to come before LoadTemplateFile, because a prepared report goes through a
    // different reader and has no template objects to list.
    if (isPreparedReportFile(arguments.at(0))) {
        printPreparedPages(arguments.at(0));
        return ExitOk;
    }
    TksReport report(nullptr);
    LoadTemplateFile(report, arguments.at(0).toStdString());

    printLine("title: " + report.Title());
    TksPages &pages = report.Pages();
    printLine("pages: " + std::to_string(pages.Count()));
    // Indexes run from 0 in the model and from 1 in the output, for pages here and for objects
    // below.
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
    // Names and Objects are parallel: the same index gives a value and its name.
    for (int i = 0; i < values.Count(); ++i)
        printLine(valueLine(values.Names(i), values.Objects(i)));
    printLine("variables: " + std::to_string(report.VariableList().size()));
    for (const std::string &name : report.VariableList())
        printLine("  " + name);
    TvxDetailReports &details = report.DetailReports();
    printLine("detail reports: " + std::to_string(details.Count()));
    // Only the name of a detail report is printed; its own pages are not walked.
    for (int i = 0; i < details.Count(); ++i)
        printLine("  " + details.Items(i).ReportName);
    return ExitOk;
}

// commandHelp puts this text after the usage line and adds the shared sections behind it, so it
// must end with a newline.
constexpr char kHelp[] =
    "Prints what a file holds. A template: its pages, their objects with kind, name and\n"
    "place, the report's values, its variables and detail reports. A prepared-report file\n"
    "(.ksp): its pages with their paper and the number of views printed on each.\n";

// A namespace-scope object, so its constructor hands runInfo over during program start-up and no
// direct call is needed. The 0 means that no optional help section is added.
const CommandRegistrar registrar("info", "tell what a template or a prepared-report file holds",
                                 "info TEMPLATE|FILE.ksp", kHelp, 0, runInfo);

} // namespace
} // namespace vexlin::cli
