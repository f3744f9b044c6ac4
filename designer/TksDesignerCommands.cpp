// What the window's edit, view and report commands do.
#include "designer/TksClipboard.h"
#include "designer/TksDataSources.h"
#include "designer/TksDataTree.h"
#include "designer/TksDesignCanvas.h"
#include "designer/TksDesignMenuAdapter.h"
#include "designer/TksDesignPreview.h"
#include "designer/TksDesignerWindow.h"
#include "designer/TksExpressionEditor.h"
#include "designer/TksPageSetup.h"
#include "designer/TksZoom.h"
#include "engine/TksReport.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksPictureView.h"
#include "platform/MessageText.h"
#include "platform/PublishedProperties.h"
#include "platform/UiServices.h"
#include "resources/vx_const_designer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>

namespace {

// Blank space the fit commands keep around the page, added to the canvas's own kPadding before the
// zoom is worked out.
constexpr int kFitMarginPx = 12;
constexpr int kPasteOffset = 8;

void ShowError(const std::string &text)
{
    vexlin::uiServices().messageBox(std::string(), text, vexlin::MessageIcon::Warning);
}

// Climbs two parents because a QScrollArea puts its widget inside a viewport: the canvas's parent
// is the viewport, and the viewport's parent is the scroll area. The result is null when either
// step finds nothing suitable, and the fit commands then leave the zoom alone.
QScrollArea *ScrollOf(const TksDesignCanvas &canvas)
{
    return qobject_cast<QScrollArea *>(canvas.parentWidget() ? canvas.parentWidget()->parentWidget()
                                                             : nullptr);
}

} // namespace

void TksDesignerWindow::Copy()
{
    // The unique_ptr owns the data while PutOnClipboard fills it, so an exception there leaks
    // nothing. QClipboard::setMimeData takes ownership, hence the release().
    auto data = std::make_unique<QMimeData>();
    PutOnClipboard(*data, FSelection.Views());
    QApplication::clipboard()->setMimeData(data.release());
}

void TksDesignerWindow::Cut()
{
    // The copy has to come first, because DeleteSelection clears the selection that Copy reads.
    Copy();
    DeleteSelection();
}

void TksDesignerWindow::Paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // A clipboard with no data at all and one without designer objects both end as an empty array,
    // so the single test below covers both.
    const QByteArray bytes = data ? ClipboardBytesFrom(*data) : QByteArray();
    if (bytes.isEmpty()) {
        statusBar()->showMessage(QString::fromUtf8(vx_const::sdsClipboardNotObjects), 5000);
        return;
    }
    try {
        // The views land on the page the canvas shows and become the selection, so the next
        // command acts on them. If Paste throws, the old selection stays as it was.
        const std::vector<TksView *> pasted =
            FEditor.Paste(FCanvas->PageIndex(), bytes, kPasteOffset, kPasteOffset);
        FSelection.SetObjects({pasted.begin(), pasted.end()});
    } catch (const std::exception &error) {
        ShowError(error.what());
    }
}

void TksDesignerWindow::DeleteSelection()
{
    // A page is deleted with its own command, never as a side effect of Delete.
    std::vector<TksObject *> views;
    for (TksView *view : FSelection.Views())
        views.push_back(view);
    // Cleared before the delete so that the selection keeps no pointer to a view that is about to
    // go. The local list, filled beforehand, still holds the pointers for the editor.
    FSelection.Clear();
    FEditor.Delete(views);
}

void TksDesignerWindow::Duplicate()
{
    try {
        // The copies replace the originals as the selection, so calling this again duplicates the
        // latest copies.
        const std::vector<TksView *> copies = FEditor.Duplicate(FSelection.Views());
        FSelection.SetObjects({copies.begin(), copies.end()});
    } catch (const std::exception &error) {
        ShowError(error.what());
    }
}

void TksDesignerWindow::SelectAll()
{
    FCanvas->SelectAllViews();
}

void TksDesignerWindow::FindObject()
{
    // No value means the prompt was cancelled and an empty one that nothing was typed; both end
    // the command without a message.
    const std::optional<std::string> name = vexlin::uiServices().inputBox(
        tr("Find Object").toStdString(), tr("Name:").toStdString(), {});
    if (!name || name->empty())
        return;
    // The search covers the report's pages and not just the canvas, so the hit may lie on a page
    // that is not showing.
    TksObject *object = FDocument.Report().Pages().FindObjectByName(*name);
    if (!object) {
        statusBar()->showMessage(tr("No object is named %1").arg(QString::fromStdString(*name)),
                                 5000);
        return;
    }
    // The page number doubles as the tab index. The tab is switched before the object is selected,
    // so the selection is made with its page in front; a negative page leaves the tab alone.
    const TksObjectRef ref = FDocument.RefOf(*object);
    if (ref.Page >= 0)
        FTabs->setCurrentIndex(ref.Page);
    // For a page found by its own name, switching the tab is enough and the selection is not set
    // here.
    if (!ref.IsPage())
        FSelection.Select(object);
    FCanvas->setFocus();
}

void TksDesignerWindow::EditPrimary()
{
    EditObject(FSelection.Primary());
}

// Picks the editor by type, testing memo, band and picture in turn and falling back to the Script
// property. The branches that use EditLines work on the primary selected object, not on the
// argument, so the object passed in has to be the primary selection.
void TksDesignerWindow::EditObject(TksObject *object)
{
    if (!object)
        return;
    if (dynamic_cast<TksCustomMemoView *>(object)) {
        EditLines(QStringLiteral("Memo"));
        return;
    }
    if (auto *band = dynamic_cast<TksBandView *>(object)) {
        // A group header is about its condition; a data band about its dataset.
        if (band->BandType == btGroupHeader) {
            EditLines(QStringLiteral("GroupCondition"));
            return;
        }
        QStringList names;
        for (const TksDesignDataSet &dataSet : FDataTree->DataSets())
            names << QString::fromStdString(dataSet.Name);
        // A dataset of the data tree picked from the list, or a record count typed.
        QInputDialog dialog(this);
        dialog.setWindowTitle(tr("Dataset of %1").arg(QString::fromStdString(band->Name())));
        dialog.setLabelText(tr("Dataset (or a record count):"));
        dialog.setComboBoxItems(names);
        dialog.setComboBoxEditable(true);
        // Set after the items and the editable flag: a record count such as 10 is not in the list,
        // and an uneditable combo box would ignore it.
        dialog.setTextValue(QString::fromStdString(band->DataSet));
        // Changes this band alone, even when more objects are selected, whereas EditLines writes
        // to the whole selection.
        if (vexlin::uiServices().execDialog(dialog) == QDialog::Accepted)
            FEditor.SetPropertyText({band}, "DataSet", dialog.textValue().toStdString());
        return;
    }
    if (auto *picture = dynamic_cast<TksPictureView *>(object)) {
        const std::optional<std::string> file = vexlin::uiServices().openFileName(
            tr("Picture").toStdString(), {}, "Images (*.png *.jpg *.jpeg *.bmp *.ico *.xpm)");
        if (!file)
            return;
        QFile image(QString::fromStdString(*file));
        if (!image.open(QIODevice::ReadOnly)) {
            ShowError(vexlin::formatMessage(vx_const::sdsCannotOpen,
                                            {*file, image.errorString().toStdString()}));
            return;
        }
        // The whole file is read before the change begins, so the callback only has to decode
        // bytes. loadDetecting works from the content, and the exception carries a failed decode
        // out of the callback.
        const QByteArray bytes = image.readAll();
        FEditor.Change({picture}, QString::fromUtf8(vx_const::sdsEditText), [&] {
            if (!picture->Picture.loadDetecting(bytes))
                throw vexlin::Exception(vexlin::formatMessage(vx_const::sdsNoImage, {*file}));
        });
        return;
    }
    EditLines(QStringLiteral("Script"));
}

// Edits one text property in a dialog. A property that the primary object does not publish is
// passed over silently, so asking for Script on an object without one does nothing.
void TksDesignerWindow::EditLines(const QString &propertyName)
{
    TksObject *object = FSelection.Primary();
    if (!object || !vexlin::hasProperty(*object, propertyName.toStdString()))
        return;
    const std::string name = propertyName.toStdString();
    // The kind tells the editor how to treat the text. Memo counts as bracketed text only on a
    // memo view; on another object it fails both tests and is edited as script, like any name not
    // listed here.
    const TksTextKind kind = name == "Memo" && dynamic_cast<TksCustomMemoView *>(object)
        ? TksTextKind::BracketedText
        : (name == "GroupCondition" || name == "DataSet") ? TksTextKind::Expression
                                                          : TksTextKind::Script;
    TksExpressionEditor editor(FDocument.Report(), FDataTree->DataSets(), kind, this);
    editor.setWindowTitle(
        QStringLiteral("%1.%2").arg(QString::fromStdString(object->Name()), propertyName));
    editor.SetText(QString::fromStdString(vexlin::propertyText(*object, name)));
    if (vexlin::uiServices().execDialog(editor) != QDialog::Accepted)
        return;
    try {
        // The text came from the primary object but goes to the whole selection: with three memos
        // selected, all three receive the text of the primary one.
        FEditor.SetPropertyText(FSelection.Objects(), name, editor.Text().toStdString());
    } catch (const std::exception &error) {
        ShowError(error.what());
        return;
    }
    // The page count is known only after a first pass over the report.
    if (editor.Text().contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive)
        && FDocument.Report().DoublePass == 0)
        statusBar()->showMessage(QString::fromUtf8(vx_const::sdsTotalPagesNeedsTwoPasses), 10000);
}

void TksDesignerWindow::ShowPreview()
{
    statusBar()->showMessage(tr("Preparing the report..."));
    // The outcome has three endings: an error, perhaps with the object it concerns; no error but
    // nothing shown, which means no pages; and a preview that was shown, which needs no message.
    const TksPreviewOutcome outcome = PreviewTemplate(FDocument);
    statusBar()->clearMessage();
    if (outcome.Error.empty()) {
        if (!outcome.Shown)
            statusBar()->showMessage(tr("The report prints no pages"), 8000);
        return;
    }
    // The error is shown with the object it belongs to selected.
    if (outcome.Object) {
        const TksObjectRef ref = FDocument.RefOf(*outcome.Object);
        if (ref.Page >= 0)
            FTabs->setCurrentIndex(ref.Page);
        if (!ref.IsPage())
            FSelection.Select(outcome.Object);
    }
    // Comes last because the message box waits for an answer, and the tab and selection should
    // already be in place behind it.
    ShowError(outcome.Error);
}

void TksDesignerWindow::ShowCanvasMenu(QPoint globalPosition)
{
    // The menu lives only for this call. Adding an existing QAction does not hand over its
    // ownership, so the window's shared actions outlive it.
    QMenu menu(this);
    // With a page or nothing as the primary selection the cast gives null, and the menu holds only
    // the common commands.
    if (auto *view = dynamic_cast<TksView *>(FSelection.Primary())) {
        menu.addAction(Action("actionEdit"));
        // Entries the view adds run through this callback, which wraps them in one editor change
        // named after the entry's text and covering the selected objects. The selection is read
        // when the entry is chosen, not when the menu is filled.
        TksDesignMenuAdapter adapter(
            menu, [this](const QString &text, const std::function<void()> &entry) {
                try {
                    FEditor.Change(FSelection.Objects(), text, entry);
                } catch (const std::exception &error) {
                    ShowError(error.what());
                }
            });
        view->FillDesignMenu(adapter);
        menu.addSeparator();
    }
    menu.addActions(
        {Action("actionCut"), Action("actionCopy"), Action("actionPaste"), Action("actionDelete")});
    menu.addSeparator();
    menu.addActions({Action("actionBringToFront"), Action("actionSendToBack")});
    menu.exec(globalPosition);
}

// The other zoom and fit commands end here, so clamping and the display of the zoom are kept in
// one place.
void TksDesignerWindow::SetZoom(double zoom)
{
    FCanvas->SetZoom(TksZoom::Clamped(zoom));
    // Reads the zoom back from the canvas, so the label shows the value in force and not the one
    // asked for. Rounding matters because 0.29 * 100 comes out slightly under 29 in floating point
    // and would be cut to 28.
    FZoomLabel->setText(QStringLiteral("%1%").arg(int(std::lround(FCanvas->Zoom() * 100))));
    if (auto *choice = findChild<QComboBox *>("zoomChoice")) {
        // A zoom that matches an item's data selects that item. Another value, such as 0.87 from a
        // fit, gives -1 and is written into the box as 87%.
        const int index = choice->findData(FCanvas->Zoom());
        if (index >= 0)
            choice->setCurrentIndex(index);
        else
            choice->setEditText(FZoomLabel->text());
    }
}

void TksDesignerWindow::ZoomIn()
{
    // Steps from the zoom in force, which after a fit command can be any value between the limits.
    SetZoom(TksZoom::Step(FCanvas->Zoom(), true));
}

void TksDesignerWindow::ZoomOut()
{
    SetZoom(TksZoom::Step(FCanvas->Zoom(), false));
}

void TksDesignerWindow::ZoomActual()
{
    SetZoom(1.0);
}

void TksDesignerWindow::FitWidth()
{
    // The viewport's size leaves out the frame and any visible scroll bars, so it is the room the
    // page really has.
    if (QScrollArea *scroll = ScrollOf(*FCanvas))
        SetZoom(TksZoom::FitWidth(FCanvas->PageSize(), scroll->viewport()->size(),
                                  TksDesignCanvas::kPadding + kFitMarginPx));
}

void TksDesignerWindow::FitPage()
{
    if (QScrollArea *scroll = ScrollOf(*FCanvas))
        SetZoom(TksZoom::FitPage(FCanvas->PageSize(), scroll->viewport()->size(),
                                 TksDesignCanvas::kPadding + kFitMarginPx));
}

void TksDesignerWindow::AddReportPage()
{
    // The string names the class of page to create. A negative result means that no page was
    // added, and the current tab stays.
    const int page = FEditor.AddPage("TksPageReport");
    if (page >= 0)
        FTabs->setCurrentIndex(page);
}

void TksDesignerWindow::AddDialogPage()
{
    const int page = FEditor.AddPage("TksPageDialog");
    if (page >= 0)
        FTabs->setCurrentIndex(page);
}

void TksDesignerWindow::DeletePage()
{
    const int page = FCanvas->PageIndex();
    // A report keeps at least one page: with a single page the command ends before asking, with
    // two it goes on to the question.
    if (FDocument.PageCount() < 2)
        return;
    const vexlin::MessageButton answer = vexlin::uiServices().messageBox(
        std::string(),
        vexlin::formatMessage(vx_const::sdsDeletePageQuestion, {FDocument.Page(page).Name()}),
        vexlin::MessageIcon::Question, vexlin::MessageButton::Yes | vexlin::MessageButton::No);
    if (answer == vexlin::MessageButton::Yes)
        FEditor.DeletePage(page);
}

void TksDesignerWindow::PageSetup()
{
    EditPageSetup(FEditor, FCanvas->PageIndex(), this);
}

void TksDesignerWindow::ReportSettings()
{
    TksReport &report = FDocument.Report();
    QDialog dialog(this);
    dialog.setWindowTitle(QString::fromUtf8(vx_const::sdsReportSettings));
    auto *form = new QFormLayout(&dialog);
    auto *title = new QLineEdit(QString::fromStdString(report.Title()), &dialog);
    auto *passes = new QComboBox(&dialog);
    passes->addItems({tr("One pass"), tr("Two passes (for [TOTALPAGES])")});
    // Any value other than zero is shown as two passes.
    passes->setCurrentIndex(report.DoublePass != 0 ? 1 : 0);
    auto *author = new QLineEdit(QString::fromStdString(report.FReportAutor), &dialog);
    auto *subject = new QLineEdit(QString::fromStdString(report.FSubject), &dialog);
    form->addRow(tr("Title"), title);
    form->addRow(tr("Passes"), passes);
    form->addRow(tr("Author"), author);
    form->addRow(tr("Subject"), subject);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return;
    // The fields are children of the dialog, which is closed but still alive here, so they can be
    // read. The four settings form one template change, and cancelling never reaches this point.
    FEditor.ChangeTemplate(QString::fromUtf8(vx_const::sdsReportSettings), [&] {
        report.SetTitle(title->text().toStdString());
        // Two passes are stored as -1, so a report that came with 1 shows as two passes and holds
        // -1 after OK.
        report.DoublePass = passes->currentIndex() == 1 ? -1 : 0;
        report.FReportAutor = author->text().toStdString();
        report.FSubject = subject->text().toStdString();
    });
}

void TksDesignerWindow::ReportScript()
{
    TksReport &report = FDocument.Report();
    TksExpressionEditor editor(report, FDataTree->DataSets(), TksTextKind::Script, this);
    editor.setWindowTitle(tr("Report script"));
    // The script is kept as a list of lines, joined into one text for the editor and split again
    // when the change is made.
    editor.SetText(QString::fromStdString(vexlin::joinLines(report.Script())));
    if (vexlin::uiServices().execDialog(editor) != QDialog::Accepted)
        return;
    FEditor.ChangeTemplate(tr("Report script"), [&] {
        report.Script() = vexlin::splitLines(editor.Text().toStdString());
    });
}

void TksDesignerWindow::OpenDataSource()
{
    // The new source is opened on the component that owns the report. Without an owner or an
    // opener the command does nothing.
    vexlin::Component *owner = FDocument.Report().owner();
    if (!FOptions.Opener || !owner)
        return;
    const std::optional<std::string> binding = vexlin::uiServices().inputBox(
        tr("Open Data Source").toStdString(), vx_const::sdsDataSourcePrompt, "Sales=sales.csv");
    if (!binding)
        return;
    // The first equals sign separates name and source: Sales=sales.csv gives Sales and sales.csv,
    // while A=b=c gives A and b=c. A sign in first place would mean an empty name, so it is
    // refused along with a missing one.
    const std::size_t equals = binding->find('=');
    if (equals == std::string::npos || equals == 0) {
        ShowError(vx_const::sdsDataSourcePrompt);
        return;
    }
    try {
        FOptions.Opener->Open(*owner, binding->substr(0, equals), binding->substr(equals + 1));
    } catch (const std::exception &error) {
        ShowError(error.what());
    }
    // Reached after a failed open too, since the handler above does not return.
    FDataTree->Refresh();
}
