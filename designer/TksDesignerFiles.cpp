// The window's files: new, open, save, save as, recent files, asking before work is lost, the
// autosave copy and the recovery of a copy left by a designer that did not end cleanly.
#include "designer/TksAutosave.h"
#include "designer/TksDesignerWindow.h"
#include "designer/TksRecentFiles.h"
#include "platform/MessageText.h"
#include "platform/UiServices.h"
#include "resources/vx_const_designer.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

namespace {

void ShowError(const std::string &text)
{
    vexlin::uiServices().messageBox(std::string(), text, vexlin::MessageIcon::Warning);
}

} // namespace

// Shared by the window title and the save question, so both call the template by the same name,
// without its folder.
QString TksDesignerWindow::DisplayName() const
{
    return FDocument.FileName().isEmpty() ? QString::fromUtf8(vx_const::sdsUntitled)
                                          : QFileInfo(FDocument.FileName()).fileName();
}

void TksDesignerWindow::UpdateTitle()
{
    // Qt shows [*] as an asterisk while the window is marked modified and hides it otherwise, so
    // the marker must stay in the title. Passing both texts to one arg() call keeps a %2 inside a
    // file name from being taken for a placeholder.
    setWindowTitle(QStringLiteral("%1[*] - %2")
                       .arg(DisplayName(), QString::fromUtf8(vx_const::sdsProgramName)));
    setWindowModified(FDocument.IsModified());
}

void TksDesignerWindow::NewTemplate()
{
    if (!MayDiscardChanges())
        return;
    FDocument.NewTemplate();
    // The copy belonged to the template just replaced.
    if (FAutosave)
        FAutosave->Discard();
}

void TksDesignerWindow::OpenDialog()
{
    if (!MayDiscardChanges())
        return;
    const std::optional<std::string> file = vexlin::uiServices().openFileName(
        tr("Open Template").toStdString(), {}, vx_const::sdsTemplateFilter);
    if (file)
        OpenFile(QString::fromStdString(*file));
}

// Does not ask about unsaved work, so callers go through MayDiscardChanges first. If the document
// cannot be opened, the recent files and the autosave copy stay untouched.
bool TksDesignerWindow::OpenFile(const QString &fileName)
{
    try {
        FDocument.Open(fileName);
    } catch (const std::exception &error) {
        ShowError(error.what());
        return false;
    }
    TksRecentFiles().Add(fileName);
    if (FAutosave)
        FAutosave->Discard();
    // No undo index is negative, so -1 makes the next Autosave of a modified document write a
    // copy.
    FAutosavedIndex = -1;
    return true;
}

bool TksDesignerWindow::Save()
{
    // Without a target that can be written the user has to choose one. The result of SaveAs is
    // passed on, so a cancelled dialog counts as not saved.
    if (!FDocument.HasSaveTarget())
        return SaveAs();
    try {
        FDocument.Save(FDocument.FileName());
    } catch (const std::exception &error) {
        ShowError(error.what());
        return false;
    }
    if (FAutosave)
        FAutosave->Discard();
    statusBar()->showMessage(tr("Saved %1").arg(FDocument.FileName()), 5000);
    return true;
}

bool TksDesignerWindow::SaveAs()
{
    // A binary template is offered under its name with the XML extension.
    QString suggested = FDocument.FileName();
    // completeBaseName drops only the last extension, so sales.2.abc is offered as sales.2.vxf in
    // the same folder.
    if (!suggested.isEmpty() && !FDocument.HasSaveTarget())
        suggested = QFileInfo(suggested).path() + QLatin1Char('/')
            + QFileInfo(suggested).completeBaseName() + QStringLiteral(".vxf");
    const std::optional<std::string> chosen = vexlin::uiServices().saveFileName(
        tr("Save Template").toStdString(), suggested.toStdString(), vx_const::sdsSaveFilter);
    if (!chosen)
        return false;
    QString fileName = QString::fromStdString(*chosen);
    // A name typed without an extension gets the XML one: report becomes report.vxf.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".vxf");
    try {
        FDocument.Save(fileName);
    } catch (const std::exception &error) {
        ShowError(error.what());
        return false;
    }
    TksRecentFiles().Add(fileName);
    if (FAutosave)
        FAutosave->Discard();
    return true;
}

// True means the caller may replace the document. Answering No gives true without saving.
bool TksDesignerWindow::MayDiscardChanges()
{
    if (!FDocument.IsModified())
        return true;
    const vexlin::MessageButton answer = vexlin::uiServices().messageBox(
        QString::fromUtf8(vx_const::sdsProgramName).toStdString(),
        vexlin::formatMessage(vx_const::sdsSaveChangesTo, {DisplayName().toStdString()}),
        vexlin::MessageIcon::Question,
        vexlin::MessageButton::Yes | vexlin::MessageButton::No | vexlin::MessageButton::Cancel,
        vexlin::MessageButton::Yes);
    if (answer == vexlin::MessageButton::Cancel)
        return false;
    // A save that fails or is cancelled gives false, so the caller stops and the unsaved work
    // survives.
    if (answer == vexlin::MessageButton::Yes)
        return Save();
    return true;
}

void TksDesignerWindow::UpdateRecentMenu()
{
    FRecentMenu->clear();
    const QStringList files = TksRecentFiles().Files();
    for (const QString &file : files) {
        QAction *action = FRecentMenu->addAction(QFileInfo(file).fileName());
        action->setToolTip(file);
        // The path is captured by value because the loop variable is gone by the time the action
        // is triggered.
        connect(action, &QAction::triggered, this, [this, file] {
            if (MayDiscardChanges())
                OpenFile(file);
        });
    }
    FRecentMenu->setEnabled(!files.isEmpty());
}

void TksDesignerWindow::Autosave()
{
    if (!FAutosave)
        return;
    // An unmodified document has nothing to recover, so a copy left from earlier edits is removed.
    if (!FDocument.IsModified()) {
        FAutosave->Discard();
        return;
    }
    const int index = FDocument.UndoStack().index();
    // The undo index marks the state last written: a copy made at index 7 is not repeated while
    // the index is 7. HasCopy is checked too, because saving discards the copy without resetting
    // the index.
    if (index == FAutosavedIndex && FAutosave->HasCopy())
        return;
    // The index is remembered only after a successful write, so a failed one is tried again on the
    // next call.
    if (FAutosave->Write(FDocument.TemplateBytes(), FDocument.FileName()))
        FAutosavedIndex = index;
}

void TksDesignerWindow::OfferRecovery()
{
    if (FOptions.AutosaveFolder.isEmpty())
        return;
    // Copies are offered one at a time until one is loaded. The window holds a single document, so
    // any left after that stay in the folder.
    for (const TksAutosave::Recovery &recovery :
         TksAutosave::FindRecoveries(FOptions.AutosaveFolder)) {
        const QString name = recovery.OriginalFileName.isEmpty()
            ? QString::fromUtf8(vx_const::sdsUntitled)
            : recovery.OriginalFileName;
        const vexlin::MessageButton answer = vexlin::uiServices().messageBox(
            QString::fromUtf8(vx_const::sdsProgramName).toStdString(),
            vexlin::formatMessage(
                vx_const::sdsRecover,
                {name.toStdString(), recovery.SavedAt.toString(Qt::ISODate).toStdString()}),
            vexlin::MessageIcon::Question, vexlin::MessageButton::Yes | vexlin::MessageButton::No);
        if (answer != vexlin::MessageButton::Yes) {
            // A refused copy is deleted and will not be offered again.
            TksAutosave::RemoveRecovery(recovery);
            continue;
        }
        const QByteArray bytes = TksAutosave::ReadRecovery(recovery);
        try {
            FDocument.LoadRecovered(bytes, recovery.OriginalFileName);
        } catch (const std::exception &error) {
            ShowError(error.what());
            // A copy that cannot be loaded is left on disk, and the next one is offered.
            continue;
        }
        // The work is this session's now: its next copy is written by this designer.
        TksAutosave::RemoveRecovery(recovery);
        // Called at once because the recovery file has just been removed.
        Autosave();
        return;
    }
}
