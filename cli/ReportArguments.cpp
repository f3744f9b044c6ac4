/*
 * Reads the arguments that several commands share and turns a --pages text into page indices. take
 * offers each argument to the sources, then to the parameters, and only then treats it as the
 * input name. selectedPages goes through pageListFrom, which rewords the parser's error as a
 * UsageError, and then applies the list to a page count.
 */
#include "cli/ReportArguments.h"

#include "cli/CliCommand.h"
#include "platform/Exception.h"

namespace vexlin::cli {

bool ReportArguments::take(const QStringList &arguments, qsizetype &index)
{
    if (sources.take(arguments, index) || parameters.take(arguments, index))
        return true;
    const QString &argument = arguments.at(index);
    // "-" alone is a name (render's standard output), not an option.
    if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
        return false;
    // An empty input stands for "none given yet", which is also what requireInput tests.
    if (!input.isEmpty())
        throw UsageError(QStringLiteral("one template at a time: %1").arg(argument));
    input = argument;
    return true;
}

void ReportArguments::requireInput() const
{
    if (input.isEmpty())
        throw UsageError(QStringLiteral("a template or a .ksp file is needed"));
}

const QString &optionValue(const QStringList &arguments, qsizetype &index)
{
    if (index + 1 >= arguments.size())
        throw UsageError(QStringLiteral("%1 needs a value").arg(arguments.at(index)));
    // The reference points into arguments, so it is valid only while that list lives unchanged.
    return arguments.at(++index);
}

TksPageList pageListFrom(const QString &text)
{
    try {
        return TksPageList::Parse(text.toStdString());
    } catch (const Exception &error) {
        // The parser's own text names the piece; the form is what a user needs next.
        throw UsageError(QStringLiteral("--pages %1: %2: a page list is page numbers from 1 and "
                                        "ranges FROM-TO, separated by commas (1,3-5,8)")
                             .arg(text, QString::fromUtf8(error.what())));
    }
}

std::vector<int> selectedPages(const QString &text, int pageCount, const char *whatIsDone)
{
    std::vector<int> indices = pageListFrom(text).SelectedIndices(pageCount);
    // For a report of 5 pages "8" raises here, while a report without pages gives an empty list
    // and leaves the decision to the caller.
    if (pageCount > 0 && indices.empty())
        throw Exception(QStringLiteral("--pages %1 selects no page of the report (it has %2): "
                                       "nothing was %3")
                            .arg(text)
                            .arg(pageCount)
                            .arg(QLatin1String(whatIsDone))
                            .toStdString());
    return indices;
}

} // namespace vexlin::cli
