/*
 * Builds a report bound to its data sources, loads a file into it and turns a template into pages.
 * The calls go in order: construct, load, prepare, and then pages gives the result. load sets
 * m_prepared from the file name, and both forms of prepare return at once when it is set.
 */
#include "cli/ReportInput.h"

#include "cli/CliCommand.h"
#include "cli/DataSourceOptions.h"
#include "cli/DialogParameters.h"
#include "cli/InterruptGuard.h"
#include "cli/MissingDatasets.h"
#include "cli/MissingGlyphs.h"
#include "cli/PreparationError.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"

namespace vexlin::cli {

bool isPreparedReportFile(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".ksp"), Qt::CaseInsensitive);
}

// m_owner is declared before m_report, so it already exists when createReport is given it.
ReportInput::ReportInput(const DataSourceOptions &sources)
    : m_report(&sources.createReport(m_owner))
{
    sources.openDataSets(m_owner);
    for (const DataSourceBinding &binding : sources.bindings())
        m_sourceNames.push_back(binding.name);
}

ReportInput::~ReportInput() = default;

void ReportInput::load(const QString &fileName)
{
    m_fileName = fileName;
    m_prepared = isPreparedReportFile(fileName);
    if (m_prepared)
        m_report->ReadPreparedFile(fileName.toStdString());
    else
        m_report->LoadTemplateFile(fileName.toStdString());
}

void ReportInput::prepare()
{
    if (m_prepared)
        return;
    // These warnings come before Prepare, so they are printed even when the preparation then
    // fails.
    for (const std::string &message : missingBandDatasets(*m_report))
        printError(QStringLiteral("warning: ") + QString::fromStdString(message));
    for (const std::string &message : unusedSources(*m_report, m_sourceNames))
        printError(QStringLiteral("warning: ") + QString::fromStdString(message));
    const bool completed = m_report->Prepare();
    // Checked ahead of the error flag and the result, so an interrupt is raised as one and not as
    // a failed or stopped preparation.
    InterruptGuard::check();
    if (ksErrorOccurred)
        throw PreparationError(ksErrorText);
    if (!completed)
        throw PreparationError(PreparationError::kStopped);
    for (const std::string &message : m_report->LayoutWarnings())
        if (m_layoutWarnings.insert(message).second)
            printError(QStringLiteral("warning: ") + QString::fromStdString(message));
    for (const std::string &message : missingGlyphWarnings(pages()))
        printError(QStringLiteral("warning: ") + QString::fromStdString(message));
}

void ReportInput::prepare(const DialogParameterOptions &parameters, DialogPagesNotNamed notNamed)
{
    if (m_prepared)
        return;
    // answers stays alive until prepare() returns, and check can reject the parameters before that
    // call starts.
    DialogParameterHost answers(parameters.parameters(), notNamed);
    answers.check(*m_report);
    prepare();
}

TksEMFPages &ReportInput::pages()
{
    return m_report->EMFPages();
}

} // namespace vexlin::cli
