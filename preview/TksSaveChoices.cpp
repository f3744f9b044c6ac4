/*
 * Turns the export registry into the rows and filter text of a save dialog, and completes export
 * file names. ExportChoices copies the registry into plain structs; BuildSaveChoices takes such a
 * list as an argument and fills Entries and Filter in step, one row for each description|mask
 * pair. DialogFilter rewrites a text of that form for Qt, and ExportFileName works on its own.
 */
#include "preview/TksSaveChoices.h"

#include "output/TExportFilters.h"
#include "resources/vx_const.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>

std::vector<TksExportChoice> ExportChoices()
{
    std::vector<TksExportChoice> choices;
    const TExportFilters &registry = ksExportFilterRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        // An entry without a filter class is still copied, with an empty class name, so positions
        // in the result match registry positions.
        const TksExportFilterEntry &entry = registry.Items(i);
        choices.push_back({entry.FilterClass ? entry.FilterClass->ClassName : std::string(),
                           entry.FilterDescription, entry.FileMask, entry.OfferInDialog});
    }
    return choices;
}

TksSaveDialogChoices BuildSaveChoices(bool hideDefaultFilter,
                                      const std::vector<TksExportChoice> &registry)
{
    TksSaveDialogChoices choices;
    if (!hideDefaultFilter) {
        choices.Entries.push_back({"*.ksp", 0});
        choices.Filter = std::string(vx_const::sReportFile) + vx_const::sReportFileMask;
    }
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const TksExportChoice &entry = registry[i];
        if (!entry.OfferInDialog)
            continue;
        // The number counts registry places, not dialog rows: if places 0 and 2 are offered and 1
        // is not, the numbers are 1 and 3.
        choices.Entries.push_back({entry.FileMask, int(i) + 1});
        // With the default filter hidden the text starts empty, and a leading bar would shift
        // every description into a mask's place.
        if (!choices.Filter.empty())
            choices.Filter += '|';
        choices.Filter += entry.FilterDescription + '|' + entry.FileMask;
    }
    return choices;
}

std::string DialogFilter(const std::string &filter)
{
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already shows its patterns is kept as it is.
        if (description.contains(QLatin1Char('(')))
            entries.push_back(description);
        else
            entries.push_back(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;")).toStdString();
}

std::string ExportFileName(const std::string &fileName, const std::string &fileMask)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto first = std::find_if_not(fileName.begin(), fileName.end(), isBlank);
    const auto last = std::find_if_not(fileName.rbegin(), fileName.rend(), isBlank).base();
    std::string name = first < last ? std::string(first, last) : std::string();
    if (name.empty() || name.back() == '.')
        return name;
    if (!QFileInfo(QString::fromStdString(name)).suffix().isEmpty())
        return name;
    const std::size_t dot = fileMask.find('.');
    // From "*.csv" the tail ".csv" is added, so " sales " becomes "sales.csv"; a mask without a
    // dot is added whole.
    name += dot == std::string::npos ? fileMask : fileMask.substr(dot);
    return name;
}
