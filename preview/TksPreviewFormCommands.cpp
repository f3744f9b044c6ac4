/*
 * Carries out the preview window's commands: zooming, turning pages, key handling, loading,
 * saving, exporting, printing and page editing. Tool bar clicks and keys end in the same methods.
 * The page buttons change FCurrentPage and then refresh the label and the scroll position. Saving,
 * exporting, printing and editing a page need the pages back in the report, so they call
 * Disconnect, let the report work, and have a Reconnect object take the pages back at the end of
 * the scope. Commands return quietly when the pages or the report they need are not there.
 */
#include "device/TksPrinter.h"
#include "engine/TksReport.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "output/TksEMFPages.h"
#include "platform/UiServices.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksPreviewLayout.h"
#include "preview/TksSaveChoices.h"
#include "preview/internal/PlatformPrinters.h"
#include "resources/vx_const.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

// Scroll steps in pixels: the arrow keys use the small one, Page Up and Page Down without Ctrl the
// large one.
constexpr int kSmallChangePx = 10;
constexpr int kLargeChangePx = 200;

// The operation's pages go back to the window when it ends, also when it fails, so the window
// never stays without pages to show.
struct Reconnect
{
    TksPreviewForm &form;
    // Held beside the form, so that reconnecting does not depend on what the form's FReport says
    // after Disconnect.
    TksReport &report;

    ~Reconnect() { form.Connect(report); }
};

// Puts extension, which brings its own dot, in place of the last one in the name: "out/a.b.txt"
// with ".ksp" gives "out/a.b.ksp".
std::string ChangeExtension(const std::string &fileName, const char *extension)
{
    const QFileInfo info(QString::fromStdString(fileName));
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts a hidden file's name and is kept, so ".list" becomes
    // ".list.ksp"; without a dot (-1) the extension is just added.
    if (dot > 0)
        name.truncate(dot);
    // For a bare name QFileInfo::path() answers ".", which would turn "list" into "./list.ksp" and
    // no longer match the name the user chose.
    const QString folder = fileName.find('/') == std::string::npos ? QString() : info.path() + '/';
    return (folder + name + QString::fromUtf8(extension)).toStdString();
}

void StepBar(QScrollBar &bar, int delta)
{
    // QScrollBar holds the value within its range, so a step past either end stops there.
    bar.setValue(bar.value() + delta);
}

void FocusWhenPossible(QWidget &control)
{
    // Only the focus depends on this test; the key handler moves the bar in either case.
    if (control.isEnabled() && control.isVisible())
        control.setFocus();
}

} // namespace

void TksPreviewForm::Zoom(double scale)
{
    FScrollOffsetX = 0;
    // A scale chosen in steps ends any page-fitting mode. Mode and scale are set before
    // FormResize, so that the layout is made with the new values.
    FZoomMode = pzDefault;
    FScale = scale;
    HScrollBar->setValue(0);
    FormResize();
    FPaintBox->update();
}

void TksPreviewForm::BtZoomOutClick()
{
    double scale = 0;
    // The step starts from ksLastScale, not from FScale. A false return means there is no step to
    // take, and the view stays as it is.
    if (ZoomOutStep(ksLastScale, scale))
        Zoom(scale);
}

void TksPreviewForm::BtZoomInClick()
{
    double scale = 0;
    if (ZoomInStep(ksLastScale, scale))
        Zoom(scale);
}

void TksPreviewForm::ZoomBtnClick()
{
    ShowPageEditing(false);
    // The button's position is relative to its parent, so the parent does the mapping to screen
    // coordinates. The menu opens 8 pixels below the button's lower edge.
    const QPoint below(ZoomBtn->x() + 4, ZoomBtn->y() + ZoomBtn->height() + 2 + 6);
    ProcMenu->popup(ZoomBtn->parentWidget()->mapToGlobal(below));
}

// Tags 1 to 3 choose a page-fitting mode; any other tag is a percentage, so 150 sets FScale to
// 1.5.
void TksPreviewForm::N3Click(int tag)
{
    FScrollOffsetX = 0;
    switch (tag) {
    case 1:
        FZoomMode = pzPageWidth;
        break;
    case 2:
        FZoomMode = pzOnePage;
        break;
    case 3:
        FZoomMode = pzTwoPages;
        break;
    default:
        FZoomMode = pzDefault;
        FScale = tag / 100.0;
        break;
    }
    CheckZoomEntry();
    HScrollBar->setValue(0);
    FormResize();
    FPaintBox->update();
}

// The page buttons call this even when the page number did not change, so pressing one at the
// first or last page still brings that page back into view.
void TksPreviewForm::RefreshPage()
{
    UpdatePageLabel();
    ScrollToCurrentPage();
}

void TksPreviewForm::BtPgFirstClick()
{
    if (!FPreparedPages)
        return;
    if (FCurrentPage > 1)
        FCurrentPage = 1;
    RefreshPage();
}

void TksPreviewForm::PgUpClick()
{
    if (!FPreparedPages)
        return;
    if (FCurrentPage > 1)
        --FCurrentPage;
    RefreshPage();
}

void TksPreviewForm::PgDownClick()
{
    if (!FPreparedPages)
        return;
    if (FCurrentPage < FPreparedPages->Count())
        ++FCurrentPage;
    RefreshPage();
}

void TksPreviewForm::BtPgLastClick()
{
    if (!FPreparedPages)
        return;
    // The comparison also covers an empty store: with Count() 0 the current page stays at 1 and
    // never becomes 0.
    if (FCurrentPage < FPreparedPages->Count())
        FCurrentPage = FPreparedPages->Count();
    RefreshPage();
}

void TksPreviewForm::ExitBtnClick()
{
    if (!FReport)
        return;
    // done(1) ends the modal loop with result 1; a window shown without one is simply closed.
    if (FReport->ModalPreview() && isModal())
        done(1);
    else
        close();
}

// The order of the tests matters. Scrolling and paging keys come first and look at Ctrl
// themselves, then every other key with Ctrl goes to ControlKeyDown, and only keys without Ctrl
// reach the last switch.
bool TksPreviewForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!FPreparedPages)
        return false;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        FocusWhenPossible(*VScrollBar);
        StepBar(*VScrollBar, key == Qt::Key_Up ? -kSmallChangePx : kSmallChangePx);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        FocusWhenPossible(*HScrollBar);
        StepBar(*HScrollBar, key == Qt::Key_Left ? -kSmallChangePx : kSmallChangePx);
        return true;
    case Qt::Key_PageUp:
        FocusWhenPossible(*VScrollBar);
        if (ctrl)
            PgUpClick();
        else
            StepBar(*VScrollBar, -kLargeChangePx);
        return true;
    case Qt::Key_PageDown:
        FocusWhenPossible(*VScrollBar);
        if (ctrl)
            PgDownClick();
        else
            StepBar(*VScrollBar, kLargeChangePx);
        return true;
    case Qt::Key_Space:
        ZoomBtnClick();
        return true;
    case Qt::Key_Escape:
        ExitBtnClick();
        return true;
    case Qt::Key_Home:
        // Without Ctrl the key is not consumed, so the control that has the focus can use it. End
        // below does the same.
        if (!ctrl)
            return false;
        VScrollBar->setValue(0);
        return true;
    case Qt::Key_End:
        if (!ctrl)
            return false;
        // Page numbers start at 1, so an empty store must not be allowed to set the current page
        // to 0.
        if (FPreparedPages->Count() > 0) {
            FCurrentPage = FPreparedPages->Count();
            ScrollToCurrentPage();
        }
        return true;
    default:
        break;
    }
    // Keys such as Ctrl+F3 or Ctrl+Delete also end here and are taken without effect.
    if (ctrl)
        return ControlKeyDown(key);
    switch (key) {
    case Qt::Key_F3:
        // F3 is consumed even when there is no text to search for yet.
        if (!FFindText.empty())
            FindAgain();
        return true;
    case Qt::Key_F1:
        ShowHelp();
        return true;
    case Qt::Key_Delete:
        // The visibility of N5 decides whether page editing is offered; Insert and Ctrl+E test it
        // too.
        if (!N5->isVisible())
            return false;
        DelPageBtnClick();
        return true;
    case Qt::Key_Insert:
        if (!N5->isVisible())
            return false;
        NewPageBtnClick();
        return true;
    default:
        return false;
    }
}

bool TksPreviewForm::ControlKeyDown(int key)
{
    switch (key) {
    case Qt::Key_O:
        LoadBtnClick();
        break;
    case Qt::Key_S:
        SaveBtnClick();
        break;
    case Qt::Key_F:
        FindBtnClick();
        break;
    // Ctrl++ (also Ctrl+= on keyboards where + needs Shift) and Ctrl+- zoom, as in every
    // viewer.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        BtZoomInClick();
        break;
    case Qt::Key_Minus:
        BtZoomOutClick();
        break;
    case Qt::Key_P:
        // isHidden() is true only when the button itself was hidden, whereas isVisible() would
        // also be false while a parent is not shown.
        if (!PrintBtn->isHidden())
            PrintPages();
        break;
    case Qt::Key_E:
        if (N5->isVisible())
            EditBtnClick();
        break;
    default:
        break;
    }
    // Every other key with Ctrl is the window's too.
    return true;
}

void TksPreviewForm::ShowHelp()
{
    // The help file is looked for beside the program; without it F1 does nothing.
    const QString name = QString::fromUtf8(vx_const::sHelpFileName);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TksPreviewForm::LoadBtnClick()
{
    if (!FPreparedPages)
        return;
    const std::string filter = std::string(vx_const::sReportFile) + vx_const::sReportFileMask;
    const std::optional<std::string> name =
        vexlin::uiServices().openFileName(std::string(), std::string(), DialogFilter(filter));
    if (name)
        LoadPreparedFile(*name);
}

bool TksPreviewForm::LoadPreparedFile(const std::string &fileName)
{
    if (!FReport)
        return false;
    // The file is read into the report's empty store; only a file read whole replaces the pages
    // shown, so a damaged one leaves them on screen.
    try {
        FReport->ReadPreparedFile(fileName);
    } catch (const std::exception &error) {
        // A failed read may leave some pages behind, and the report's store has to be empty while
        // the window holds the pages.
        FReport->EMFPages().Clear();
        vexlin::uiServices().messageBox(std::string(), error.what(), vexlin::MessageIcon::Critical);
        return false;
    }
    // Takes over the pages just read in place of those shown.
    Connect(*FReport);
    FCurrentPage = 1;
    // The search position pointed into the old pages, so searching begins again at the first page
    // with no object found.
    FFoundPage = 0;
    FFoundObject = -1;
    FormResize();
    // Painting is held back while the label and scroll position change, then one update draws the
    // finished state.
    FPaintAllowed = false;
    UpdatePageLabel();
    ScrollToCurrentPage();
    FPaintAllowed = true;
    FPaintBox->update();
    return true;
}

// Saving "list.txt" as "list.ksp" asks here if "list.ksp" exists. False tells the caller to write
// nothing.
bool TksPreviewForm::ConfirmReplace(const std::string &chosenName, const std::string &finalName)
{
    // The file dialog asked about the name it was given; a name changed after it is asked
    // about here.
    if (finalName == chosenName || !QFileInfo::exists(QString::fromStdString(finalName)))
        return true;
    const std::string question =
        QString::asprintf(vx_const::sReplaceFile, finalName.c_str()).toStdString();
    // No is the default button, and any answer other than Yes counts as a refusal.
    return vexlin::uiServices().messageBox(std::string(), question, vexlin::MessageIcon::Question,
                                           vexlin::MessageButton::Yes | vexlin::MessageButton::No,
                                           vexlin::MessageButton::No)
        == vexlin::MessageButton::Yes;
}

void TksPreviewForm::SaveBtnClick()
{
    if (!FPreparedPages || !FReport)
        return;
    const TksSaveDialogChoices choices =
        BuildSaveChoices(FReport->Options().Contains(roHideDefaultFilter), ExportChoices());
    // An empty list would also give the clamp below an upper bound of -1, under its lower one.
    if (choices.Entries.empty())
        return;
    int filterIndex = 0;
    const std::optional<std::string> name = vexlin::uiServices().saveFileNameWithFilter(
        std::string(), std::string(), DialogFilter(choices.Filter), filterIndex);
    if (name) {
        filterIndex = std::clamp(filterIndex, 0, int(choices.Entries.size()) - 1);
        const TksSaveEntry &entry = choices.Entries[filterIndex];
        // Filter numbers count from 1 while ExportToFile counts from 0, so number 3 exports
        // through registry entry 2. An entry without a number stands for the prepared-report
        // format.
        if (entry.FilterNumber > 0)
            ExportToFile(entry.FilterNumber - 1, *name);
        else
            SavePreparedFile(*name);
    }
    FPaintBox->update();
}

void TksPreviewForm::SavePreparedFile(const std::string &fileName)
{
    if (!FReport || !FPreparedPages)
        return;
    const std::string finalName = ChangeExtension(fileName, vx_const::sPreparedFileExtension);
    if (!ConfirmReplace(fileName, finalName))
        return;
    // The reference is taken while the window is still connected and serves both the writing and
    // the reconnecting.
    TksReport &report = *FReport;
    // The question comes before this point, so a refusal leaves the pages untouched in the window.
    Disconnect();
    Reconnect reconnect {*this, report};
    report.WritePreparedFile(finalName);
}

void TksPreviewForm::ExportToFile(int index, const std::string &fileName)
{
    const std::vector<TksExportChoice> registry = ExportChoices();
    // The index is checked first, so a wrong one raises even when there is no report or page to
    // export.
    if (index < 0 || index >= int(registry.size()))
        throw EVexlinException(vx_const::sExportIndexOutOfRange);
    if (!FReport || !FPreparedPages)
        return;
    // Refers into the local registry vector, which therefore has to live until the export has
    // ended.
    const TksExportChoice &entry = registry[index];
    const std::string finalName = ExportFileName(fileName, entry.FileMask);
    if (!ConfirmReplace(fileName, finalName))
        return;
    TksReport &report = *FReport;
    Disconnect();
    Reconnect reconnect {*this, report};
    report.ExportPrepared(entry.FilterClassName, finalName);
}

void TksPreviewForm::PrintPages()
{
    if (!FPreparedPages || !FReport || !PlatformListsPrinters())
        return;
    if (!FAskPrintRequest)
        return;
    // Read before the dialog opens, because the user may select another printer there; the
    // comparison below shows whether that happened.
    const int oldIndex = ksPrinter->SelectedIndex();
    const std::optional<TksPrintRequest> request = FAskPrintRequest(*this);
    if (!request)
        return;
    TksReport &report = *FReport;
    // When the report wants rebuilding, a virtual printer causes it even if the selection stayed
    // the same.
    if (report.RebuildPrinter()
        && (ksPrinter->SelectedIndex() != oldIndex || ksPrinter->IsVirtual())) {
        if (!RebuildForPrinter(oldIndex))
            return;
    }
    // An empty list stands for all pages; the current page is passed as its 1-based number.
    std::string pages;
    switch (request->Pages) {
    case TksPrintRequest::Range::All:
        break;
    case TksPrintRequest::Range::CurrentPage:
        pages = std::to_string(FCurrentPage);
        break;
    case TksPrintRequest::Range::Numbers:
        pages = request->Numbers;
        break;
    }
    report.FCollate = request->Collate;
    {
        // The block ends before ShowPages, so the window has its pages back when it shows them.
        Disconnect();
        Reconnect reconnect {*this, report};
        report.PrintPrepared(pages, request->Copies);
    }
    ShowPages();
}

bool TksPreviewForm::RebuildForPrinter(int oldIndex)
{
    // Pages that the report did not build itself are kept, and true lets the printing go on with
    // them.
    if (!FReport || !FReport->FPagesBuilt)
        return true;
    TksReport &report = *FReport;
    if (!report.SwitchPrinter(oldIndex, ksPrinter->SelectedIndex()))
        return false;
    // The old pages are dropped, not handed back: the report prepares new ones in its own store,
    // and Connect takes those over.
    FPreparedPages.reset();
    report.Prepare();
    Connect(report);
    return true;
}

void TksPreviewForm::EditBtnClick()
{
    if (!FReport || !FPreparedPages || !FReport->ModifyPrepared())
        return;
    TksReport &report = *FReport;
    // The report counts pages from 0, so current page 3 is passed as 2.
    const int index = FCurrentPage - 1;
    {
        Disconnect();
        Reconnect reconnect {*this, report};
        report.EditPreparedPage(index);
    }
    ShowPages();
}

void TksPreviewForm::NewPageBtnClick()
{
    // The report's first template page is the model for the new page, so there must be at least
    // one.
    if (!FReport || !FPreparedPages || FReport->Pages().Count() == 0)
        return;
    FPreparedPages->Insert(FCurrentPage - 1, FReport->Pages().Pages(0));
    RefreshOutline(); // the pages after it moved on by one
    ShowPages();
}

void TksPreviewForm::DelPageBtnClick()
{
    // The last remaining page cannot be deleted, so the window keeps something to show.
    if (!FPreparedPages || FPreparedPages->Count() < 2)
        return;
    const vexlin::MessageButton answer = vexlin::uiServices().messageBox(
        vx_const::sConfirm, vx_const::sRemoveThisPage, vexlin::MessageIcon::Question,
        vexlin::MessageButton::Yes | vexlin::MessageButton::No);
    if (answer != vexlin::MessageButton::Yes)
        return;
    FPreparedPages->Delete(FCurrentPage - 1);
    // The pages behind the deleted one moved up by one, so the outline has to be read again.
    RefreshOutline();
    ShowPages();
}
