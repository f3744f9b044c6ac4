/*
 * Hands a report's prepared pages to a preview, and lets the user edit one of them in a second
 * designer. Showing prefers the attached FPreview and falls back on ksPreviewWindows. Editing
 * borrows the report's own page list: the template is first kept as XML bytes, the prepared page
 * takes its place, and once the local Restore object exists its destructor undoes the exchange.
 */
#include "engine/TksPreviewPanel.h"
#include "engine/TksPreviewWindows.h"
#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "model/TksDesigner.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "platform/UiServices.h"
#include "resources/vx_const.h"

#include <QCursor>
#include <QGuiApplication>

void TksReport::ShowPrepared()
{
    ksDocumentMode = 1;
    ksCurrentReport = this;
    ksRootReport = this;
    // With no prepared pages nothing opens, yet the globals above have already changed.
    if (FEMFPages->Count() == 0)
        return;
    ShowInPreviewWindow();
}

void TksReport::ShowInPreviewWindow()
{
    // An attached preview wins over a window; this branch builds no caption and leaves the globals
    // as the caller set them.
    if (FPreview) {
        FPreview->Connect(*this);
        return;
    }
    if (!ksPreviewWindows)
        return;
    std::string caption = vx_const::spreview;
    if (!Title().empty())
        caption += " - " + Title();
    ksCurrentReport = this;
    ksRootReport = this;
    ksDocumentMode = 1;
    ksPreviewWindows->ShowPreviewWindow(*this, caption);
}

namespace {

// The hourglass for as long as the guard lives, whatever happens meanwhile.
struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

    // A copy would pop Qt's stack of override cursors twice for one push.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

void TksReport::EditPreparedPage(int index)
{
    if (!ksDesigner)
        return;
    // This reference is held through the whole modal edit, so the entry must stay in place in
    // FEMFPages until then.
    TksPreparedPage &entry = FEMFPages->Entries(index);
    TksDesigner &previous = *ksDesigner;
    const std::string previousName = previous.Name;
    std::unique_ptr<TksDesigner> editor;
    QByteArray savedTemplate;
    {
        WaitCursor hourglass;
        previous.Name += "__";
        previous.Report = nullptr;
        editor = previous.CreateSameKind();
        editor->EditingPreparedPage = true;
        editor->Report = this;
        ksDesigner = editor.get();
        // Must precede the Clear below: during the edit these bytes are what the template is
        // rebuilt from.
        savedTemplate = SaveXMLTemplateBytes(*this);
        Pages().Clear();
        if (!entry.Page)
            FEMFPages->LoadPageObjects(index);
        Pages().AddPage(std::move(entry.Page));
        ksCurrentReport = this;
    }

    // Whatever the designer does, the prepared page goes back to its entry, the template comes
    // back from its copy and the previous designer is registered again.
    struct Restore
    {
        TksReport &report;
        TksPreparedPage &entry;
        TksDesigner &previous;
        const std::string &previousName;
        const QByteArray &savedTemplate;
        // Initialised from report, so it must stay declared after it. The copy is taken before the
        // template is reloaded.
        const std::string fileName = report.FFileName;

        ~Restore()
        {
            // After a Yes the page has already left the list; on the other ways out it is rescued
            // here, before Clear empties the list.
            if (report.Pages().Count() > 0 && !entry.Page)
                entry.Page = report.Pages().TakePage(0);
            report.Pages().Clear();
            try {
                LoadXMLTemplateBytes(report, savedTemplate);
            } catch (const std::exception &) {
                // The copy was written a moment ago by the same writer; a failure to read it
                // back leaves the template empty rather than escaping a destructor.
            }
            report.FFileName = fileName;
            // The editor is declared before this guard and so destroyed after it: the global is
            // switched back while the editor still exists.
            ksDesigner = &previous;
            previous.Name = previousName;
            previous.Report = &report;
            previous.Page = report.Pages().Count() > 0 ? &report.Pages().Pages(0) : nullptr;
        }
    } restore {*this, entry, previous, previousName, savedTemplate};

    editor->Page = &Pages().Pages(0);
    const bool modified = editor->ShowModalEditor();
    if (!modified)
        return;
    const std::string question = std::string(vx_const::sSaveChanges) + vx_const::sQuestionMark;
    const vexlin::MessageButton answer =
        vexlin::uiServices().messageBox(std::string(), question, vexlin::MessageIcon::Question,
                                        vexlin::MessageButton::Yes | vexlin::MessageButton::No);
    if (answer != vexlin::MessageButton::Yes)
        return;
    // StorePageObjects gets just an index, so the page has to be back in its entry first.
    entry.Page = Pages().TakePage(0);
    FEMFPages->StorePageObjects(index);
}
