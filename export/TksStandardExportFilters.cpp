/*
 * Offers the program's six export filters to a registry, each with its description and file mask;
 * both public functions run through the same list.
 */
#include "export/TksStandardExportFilters.h"

#include "export/TksCsvExportFilter.h"
#include "export/TksHtmlExportFilter.h"
#include "export/TksPdfExportFilter.h"
#include "export/TksPngExportFilter.h"
#include "export/TksTextExportFilter.h"
#include "export/TksXlsxExportFilter.h"
#include "output/TExportFilters.h"
#include "resources/vx_const_export.h"

namespace {

// A second call adds nothing: each class is offered once.
template <class Filter>
void RegisterOnce(TExportFilters &registry, const char *description, const char *fileMask)
{
    const TksExportFilterClass &filterClass = ExportFilterClassOf<Filter>();
    // The lookup goes by class name alone, so an entry already under that name keeps its own
    // description and mask, even where these differ.
    if (!registry.FindClass(filterClass.ClassName))
        registry.Register(filterClass, description, fileMask);
}

} // namespace

void RegisterStandardExportFilters(TExportFilters &registry)
{
    // The order of these calls is the order of registration, which the save dialog's list follows,
    // so moving a line moves its format there.
    RegisterOnce<TksPdfExportFilter>(registry, vx_const::sExportPdfDescription, "*.pdf");
    RegisterOnce<TksPngExportFilter>(registry, vx_const::sExportPngDescription, "*.png");
    RegisterOnce<TksXlsxExportFilter>(registry, vx_const::sExportXlsxDescription, "*.xlsx");
    RegisterOnce<TksCsvExportFilter>(registry, vx_const::sExportCsvDescription, "*.csv");
    RegisterOnce<TksTextExportFilter>(registry, vx_const::sExportTextDescription, "*.txt");
    RegisterOnce<TksHtmlExportFilter>(registry, vx_const::sExportHtmlDescription, "*.html");
}

void RegisterStandardExportFilters()
{
    RegisterStandardExportFilters(ksExportFilterRegistry());
}
