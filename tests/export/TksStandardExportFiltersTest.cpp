/*
 * Checks which export filters the registration call puts into a registry, in what order and with
 * what dialog texts. One test works on a registry of its own, the other on the process-wide one,
 * which it empties before and after so that it neither depends on other tests nor affects them.
 */
#include "export/TksStandardExportFilters.h"

#include "export/TksCsvExportFilter.h"
#include "export/TksPdfExportFilter.h"
#include "output/TExportFilters.h"

#include <gmock/gmock.h>

namespace {

TEST(TksStandardExportFiltersTest, RegistersEveryFormatOnceInDialogOrder)
{
    TExportFilters registry;
    RegisterStandardExportFilters(registry);
    // The second call must add nothing: the exact list below would fail on a repeated entry.
    RegisterStandardExportFilters(registry);
    std::vector<std::string> rows;
    for (int i = 0; i < registry.Count(); ++i) {
        const TksExportFilterEntry &entry = registry.Items(i);
        EXPECT_TRUE(entry.OfferInDialog);
        rows.push_back(entry.FilterClass->ClassName + " " + entry.FileMask + " "
                       + entry.FilterDescription);
    }
    EXPECT_THAT(rows,
                testing::ElementsAre("TksPdfExportFilter *.pdf PDF document (*.pdf)",
                                     "TksPngExportFilter *.png PNG images, one per page (*.png)",
                                     "TksXlsxExportFilter *.xlsx Excel workbook (*.xlsx)",
                                     "TksCsvExportFilter *.csv CSV table (*.csv)",
                                     "TksTextExportFilter *.txt Plain text (*.txt)",
                                     "TksHtmlExportFilter *.html Web page (*.html)"));
    // Looks the class up by name and creates a filter from it, showing that the entry builds the
    // type it is named after.
    const auto csv = registry.FindClass("TksCsvExportFilter")->Create(nullptr);
    EXPECT_NE(dynamic_cast<TksCsvExportFilter *>(csv.get()), nullptr);
}

TEST(TksStandardExportFiltersTest, TheProcessRegistryIsFilledByTheCall)
{
    // The engine registers nothing; the program's one call fills the process-wide registry.
    ksExportFilterRegistry().Clear();
    RegisterStandardExportFilters();
    EXPECT_EQ(ksExportFilterRegistry().Count(), 6);
    EXPECT_NE(ksExportFilterRegistry().FindClass("TksPdfExportFilter"), nullptr);
    // A failed EXPECT does not leave the test, so this still runs then and later tests find the
    // registry empty.
    ksExportFilterRegistry().Clear();
}

} // namespace
