#include "cli/MissingDatasets.h"

#include "engine/TksReport.h"
#include "model/TksUtils.h"
#include "model/data/TksUserDataset.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"

namespace vexlin::cli {
namespace {

bool isSingleName(const std::string &text)
{
    return !text.empty() && !IsCountedDatasetText(text)
        && text.find_first_of(";=.") == std::string::npos;
}

} // namespace

std::vector<std::string> missingBandDatasets(TksReport &report)
{
    std::vector<std::string> messages;
    TksPages &pages = report.Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        TksPage &page = pages.Pages(i);
        for (int j = 0; j < page.ObjectCount(); ++j) {
            const auto *band = dynamic_cast<const TksBandView *>(&page.Object(j));
            if (!band || !isSingleName(band->DataSet)
                || FindComponentByName(report.owner(), band->DataSet))
                continue;
            // A simple report's master band falls back on the report's own dataset.
            if (band->BandType == btMasterData && report.ReportType() == rtSimple
                && report.Dataset())
                continue;
            messages.push_back("The band \"" + band->Name() + "\" names the dataset \""
                               + band->DataSet + "\", which is not there, so it prints no rows "
                               + "(give it with -d " + band->DataSet + "=SOURCE)");
        }
    }
    return messages;
}

} // namespace vexlin::cli
