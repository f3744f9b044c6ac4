#pragma once

#include "cli/DialogParameters.h"
#include "platform/Component.h"

#include <QString>

#include <set>
#include <string>
#include <vector>

class TksEMFPages;
class TksReport;

namespace vexlin::cli {

class DataSourceOptions;

// What every command that outputs a report does first (render, print, preview): make the report
// with the -d sources bound (the test application's records without any), load a template or a
// prepared-report file into it, and prepare the template into pages. Owns the report and its
// datasets.
class ReportInput
{
public:
    // Opens the sources; raises when one cannot be opened.
    explicit ReportInput(const DataSourceOptions &sources);
    ~ReportInput();
    ReportInput(const ReportInput &) = delete;
    ReportInput &operator=(const ReportInput &) = delete;

    // A ".ksp" file is read as prepared pages; any other file is a template (".vxf" XML or the
    // binary form). Raises the system's load error.
    void load(const QString &fileName);

    // True when the pages came from a prepared-report file and need no preparation.
    bool isPrepared() const { return m_prepared; }

    // Prepares a loaded template into the report's pages (nothing for a prepared-report file).
    // Raises PreparationError with the report's error text when the preparation ended with an
    // error, or when it was stopped (Cancel, STOPREPORT, a cancelled dialog).
    void prepare();
    // The same with dialog pages answered from the --param options (DialogParameterHost): a
    // page none of them names fails the preparation or is shown, as notNamed says, and a
    // parameter that names no control of the template is an error before anything is prepared.
    void prepare(const DialogParameterOptions &parameters,
                 DialogPagesNotNamed notNamed = DialogPagesNotNamed::Fail);

    TksReport &report() { return *m_report; }

    TksEMFPages &pages();

    const QString &fileName() const { return m_fileName; }

private:
    Component m_owner; // owns the report (or the test data module) and the datasets
    TksReport *m_report = nullptr; // owned by m_owner
    QString m_fileName;
    std::vector<std::string> m_sourceNames; // the -d names, as given
    bool m_prepared = false;
    // The layout warnings said so far: a burst prepares the report once per document, and each
    // warning is said once a run.
    std::set<std::string> m_layoutWarnings;
};

// True for the name of a prepared-report file.
bool isPreparedReportFile(const QString &fileName);

} // namespace vexlin::cli
