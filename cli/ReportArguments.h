#pragma once

#include "cli/DataSourceOptions.h"
#include "cli/DialogParameters.h"
#include "output/TksPageList.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vexlin::cli {

// What render, print and preview read alike from their command lines: the one template or
// prepared-report file, its -d sources and its --param answers.
struct ReportArguments
{
    QString input;
    DataSourceOptions sources;
    DialogParameterOptions parameters;

    // Takes a -d or --param with its value, or the input name, leaving index on the last
    // argument taken; false for anything else, which is the command's own option. Raises
    // UsageError for a second input name or a -d or --param without a good value.
    bool take(const QStringList &arguments, qsizetype &index);

    // Raises UsageError when the command line named no input.
    void requireInput() const;
};

// The value after the option at index (index moves onto it); raises UsageError when it is missing.
const QString &optionValue(const QStringList &arguments, qsizetype &index);

// The --pages option's page list; raises UsageError naming the text when it is malformed.
TksPageList pageListFrom(const QString &text);

// The 0-based pages of a report of pageCount pages that the --pages text selects. A selection
// that leaves out every page of a report that has pages is a wrong request, not an empty
// output: raises vexlin::Exception saying what the list selects and that nothing was done
// (whatIsDone: "written", "printed").
std::vector<int> selectedPages(const QString &text, int pageCount, const char *whatIsDone);

} // namespace vexlin::cli
