#include "designer/TksDesignPreview.h"

#include "designer/TksDesignDocument.h"
#include "designer/TksDesignerHook.h"
#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "platform/ScopeGuard.h"
#include "script/TksRunStateSaver.h"

#include <QRegularExpression>

#include <memory>

namespace {

// The copy lives beside the edited report in its owner, where the bands find their datasets by
// name, and is taken back and freed at the end.
class TksReportCopy
{
public:
    explicit TksReportCopy(TksReport &original)
        : FReport(new TksReport(original.owner()))
    {
    }

    ~TksReportCopy()
    {
        FReport->setOwner(nullptr);
        std::unique_ptr<TksReport> freed(FReport);
    }

    TksReportCopy(const TksReportCopy &) = delete;
    TksReportCopy &operator=(const TksReportCopy &) = delete;

    TksReport &Report() { return *FReport; }

private:
    TksReport *FReport; // owned: given to the owner for the copy's life, freed at the end
};

// The engine's state that points into a report, put back once the copy is gone: nothing may
// keep pointing at its pages, bands and views afterwards.
struct TksRunStateScope
{
    TksRunStateSaver Working {TksSavedState::Working};
    vexlin::ScopedValue<TksReportDocument *> Current {ksCurrentReport};
    vexlin::ScopedValue<TksReportDocument *> Root {ksRootReport};
    vexlin::ScopedValue<bool> ErrorOccurred {ksErrorOccurred};
    vexlin::ScopedValue<std::string> ErrorText {ksErrorText};
};

} // namespace

TksObject *ObjectNamedIn(const std::string &errorText, TksDesignDocument &document)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    TksObject *fallback = nullptr;
    auto words = word.globalMatch(QString::fromStdString(errorText));
    while (words.hasNext()) {
        const std::string name = words.next().captured().toStdString();
        TksObject *object = document.Report().Pages().FindObjectByName(name);
        if (!object)
            continue;
        if (dynamic_cast<TksPage *>(object)) {
            fallback = fallback ? fallback : object;
            continue;
        }
        return object;
    }
    return fallback;
}

TksPreviewOutcome PreviewTemplate(TksDesignDocument &document)
{
    TksPreviewOutcome outcome;
    const QByteArray bytes = document.TemplateBytes();
    // Declared before the copy, so it is put back after the copy is gone.
    const TksRunStateScope runState;
    TksReportCopy copy(document.Report());
    TksReport &report = copy.Report();
    // The preparation changes its own objects only; the document hears of none of it.
    auto *hook = dynamic_cast<TksDesignerHook *>(ksDesigner);
    TksDesignDocument *listening = hook ? hook->Document() : nullptr;
    if (hook)
        hook->SetDocument(nullptr);
    // The preparation names its run-time copies after the template's objects, and the preview's
    // page editing names the objects of a prepared page: none of that is a name clash.
    const TksNamesUnchecked unchecked;
    try {
        LoadXMLTemplateBytes(report, bytes);
        report.FFileName = document.FileName().toStdString();
        report.SetModalPreview(true);
        report.Prepare();
        if (ksErrorOccurred)
            outcome.Error = ksErrorText;
        else if (report.EMFPages().Count() > 0) {
            report.ShowPrepared();
            outcome.Shown = true;
        }
    } catch (const std::exception &error) {
        outcome.Error = error.what();
    }
    if (hook)
        hook->SetDocument(listening);
    ksDocumentMode = 0;
    if (!outcome.Error.empty())
        outcome.Object = ObjectNamedIn(outcome.Error, document);
    return outcome;
}
