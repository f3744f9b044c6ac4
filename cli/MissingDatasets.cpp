/*
 * Checks dataset names in both directions: which names given on the command line the template
 * never mentions, and which names its bands ask for that cannot be found. The first check searches
 * the template's saved XML, the second walks the views of each page and looks names up from the
 * report's owner. They share no state and need no order between them, but the template must be
 * loaded before either.
 */
#include "cli/MissingDatasets.h"

#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/TksUtils.h"
#include "model/data/TksUserDataset.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"

#include <QRegularExpression>

namespace vexlin::cli {
namespace {

bool isSingleName(const std::string &text)
{
    return !text.empty() && !IsCountedDatasetText(text)
        && text.find_first_of(";=.") == std::string::npos;
}

} // namespace

std::vector<std::string> unusedSources(TksReport &report, const std::vector<std::string> &names)
{
    // Saving the whole template as XML is the costly step, so it is skipped when there is nothing
    // to look for.
    if (names.empty())
        return {};
    // Every text of the template in one piece, as it is saved.
    const QString text = QString::fromUtf8(SaveXMLTemplateBytes(report));
    std::vector<std::string> messages;
    for (const std::string &name : names) {
        // The name must stand alone: "Orders" is found in "[orders.Id]" but not in "Orders2".
        // Escaping keeps a dot or bracket in a name from acting as pattern syntax, and the Unicode
        // option makes accented letters count as word characters.
        const QRegularExpression word(QStringLiteral("(?<![\\w])")
                                          + QRegularExpression::escape(QString::fromStdString(name))
                                          + QStringLiteral("(?![\\w])"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
        if (!text.contains(word))
            messages.push_back("-d " + name
                               + " names a dataset that no band, memo or script of the template "
                                 "uses, so it is read for nothing");
    }
    return messages;
}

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
