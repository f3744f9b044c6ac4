// The window's commands: actions with the shortcuts desktop users try, the menus and tool bars
// that show them, and what is enabled when.
#include "designer/TksDesignCanvas.h"
#include "designer/TksDesignerIcons.h"
#include "designer/TksDesignerWindow.h"
#include "designer/TksRuler.h"
#include "engine/TksReport.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "preview/TksPreviewIcons.h"
#include "resources/vx_const_designer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The zooms the tool bar's list offers, in percent.
constexpr int kZoomChoices[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

// Searches the window's children by object name on each call. The methods below use the result
// unchecked, so the name has to match one already given to an action, letter for letter.
QAction *TksDesignerWindow::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Makes an action owned by the window and files it under name, the key by which menus, tool bars
// and UpdateActions find it. With a null slot the caller connects the action itself, as is done
// for the lambdas that read the selection.
QAction *TksDesignerWindow::AddAction(const QString &name, const QString &text,
                                      const QKeySequence &shortcut,
                                      void (TksDesignerWindow::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    // Adding the action to the window itself keeps its shortcut working even when no visible menu
    // or tool bar shows it.
    addAction(action);
    return action;
}

// Comes before CreateMenus and CreateToolBars, which look the actions up by name and read the
// groups FUnits and FInsertTools filled here. FCanvas has to exist already, because the grid and
// snap actions are connected to it directly.
void TksDesignerWindow::CreateActions()
{
    CreateFileActions();
    CreateEditActions();
    CreateArrangeActions();
    CreateViewActions();
    CreateInsertTools();
}

void TksDesignerWindow::CreateFileActions()
{
    AddAction("actionNew", tr("&New"), QKeySequence::New, &TksDesignerWindow::NewTemplate);
    AddAction("actionOpen", tr("&Open..."), QKeySequence::Open, &TksDesignerWindow::OpenDialog);
    AddAction("actionSave", tr("&Save"), QKeySequence::Save, nullptr);
    connect(Action("actionSave"), &QAction::triggered, this, [this] { Save(); });
    AddAction("actionSaveAs", tr("Save &As..."), QKeySequence(tr("Ctrl+Shift+S")), nullptr);
    connect(Action("actionSaveAs"), &QAction::triggered, this, [this] { SaveAs(); });
    AddAction("actionPageSetup", tr("Page Set&up..."), {}, &TksDesignerWindow::PageSetup);
    AddAction("actionPreview", tr("Pre&view"), QKeySequence(Qt::Key_F9),
              &TksDesignerWindow::ShowPreview);
    AddAction("actionOpenData", tr("Open &Data Source..."), {}, &TksDesignerWindow::OpenDataSource);
    AddAction("actionQuit", tr("&Quit"), QKeySequence(tr("Ctrl+Q")), nullptr);
    // Quit only asks the window to close, so the close event is sent as usual and can still
    // refuse.
    connect(Action("actionQuit"), &QAction::triggered, this, &QWidget::close);
    AddAction("actionAddReportPage", tr("Add &Report Page"), {}, &TksDesignerWindow::AddReportPage);
    AddAction("actionAddDialogPage", tr("Add &Dialog Page"), {}, &TksDesignerWindow::AddDialogPage);
    AddAction("actionDeletePage", tr("Delete Pa&ge"), {}, &TksDesignerWindow::DeletePage);
    AddAction("actionReportSettings", tr("Report &Settings..."), {},
              &TksDesignerWindow::ReportSettings);
    AddAction("actionReportScript", tr("Report S&cript..."), {}, &TksDesignerWindow::ReportScript);
}

void TksDesignerWindow::CreateEditActions()
{

    // The undo stack itself keeps the text and enabled state of these two actions up to date,
    // which is why UpdateActions leaves them alone. They are not made by AddAction, so their
    // names, shortcuts and place in the window are set by hand.
    QAction *undo = FDocument.UndoStack().createUndoAction(this, tr("&Undo"));
    undo->setObjectName("actionUndo");
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = FDocument.UndoStack().createRedoAction(this, tr("&Redo"));
    redo->setObjectName("actionRedo");
    redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    addAction(undo);
    addAction(redo);
    AddAction("actionCut", tr("Cu&t"), QKeySequence::Cut, &TksDesignerWindow::Cut);
    AddAction("actionCopy", tr("&Copy"), QKeySequence::Copy, &TksDesignerWindow::Copy);
    AddAction("actionPaste", tr("&Paste"), QKeySequence::Paste, &TksDesignerWindow::Paste);
    AddAction("actionDelete", tr("&Delete"), QKeySequence::Delete,
              &TksDesignerWindow::DeleteSelection);
    AddAction("actionDuplicate", tr("D&uplicate"), QKeySequence(tr("Ctrl+D")),
              &TksDesignerWindow::Duplicate);
    AddAction("actionSelectAll", tr("Select &All"), QKeySequence::SelectAll,
              &TksDesignerWindow::SelectAll);
    AddAction("actionFindObject", tr("&Find Object..."), QKeySequence::Find,
              &TksDesignerWindow::FindObject);
    AddAction("actionEdit", tr("&Edit Object..."), QKeySequence(Qt::Key_F2),
              &TksDesignerWindow::EditPrimary);
    AddAction("actionBringToFront", tr("Bring to &Front"), QKeySequence(tr("Ctrl+]")), nullptr);
    // The selection is read when the action is triggered, not when it is connected, so the command
    // works on whatever is selected at that moment. The alignment, size and spacing actions do the
    // same.
    connect(Action("actionBringToFront"), &QAction::triggered, this,
            [this] { FEditor.BringToFront(FSelection.Views()); });
    AddAction("actionSendToBack", tr("Send to &Back"), QKeySequence(tr("Ctrl+[")), nullptr);
    connect(Action("actionSendToBack"), &QAction::triggered, this,
            [this] { FEditor.SendToBack(FSelection.Views()); });
}

void TksDesignerWindow::CreateArrangeActions()
{

    // Paired by position with alignTexts below: a new alignment needs its text at the same place
    // in both lists, and its name in the menu and in UpdateActions.
    const std::pair<const char *, TksAlignment> alignments[] = {
        {"actionAlignLefts", TksAlignment::Lefts},
        {"actionAlignRights", TksAlignment::Rights},
        {"actionAlignTops", TksAlignment::Tops},
        {"actionAlignBottoms", TksAlignment::Bottoms},
        {"actionAlignCentres", TksAlignment::HorizontalCentres},
        {"actionAlignMiddles", TksAlignment::VerticalCentres},
    };
    const QString alignTexts[] = {tr("Align &Lefts"),   tr("Align &Rights"),  tr("Align &Tops"),
                                  tr("Align &Bottoms"), tr("Align &Centres"), tr("Align &Middles")};
    for (std::size_t i = 0; i < std::size(alignments); ++i) {
        QAction *action = AddAction(alignments[i].first, alignTexts[i], {}, nullptr);
        // Copied into the lambda by value, because the table is local and gone by the time the
        // action is triggered.
        const TksAlignment alignment = alignments[i].second;
        connect(action, &QAction::triggered, this,
                [this, alignment] { FEditor.Align(FSelection.Views(), alignment); });
    }
    // Paired by position with sizeTexts, like the alignments above.
    const std::pair<const char *, TksSizeMatch> sizes[] = {
        {"actionSameWidth", TksSizeMatch::Width},
        {"actionSameHeight", TksSizeMatch::Height},
        {"actionSameSize", TksSizeMatch::Both}};
    const QString sizeTexts[] = {tr("Same &Width"), tr("Same &Height"), tr("Same &Size")};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        QAction *action = AddAction(sizes[i].first, sizeTexts[i], {}, nullptr);
        const TksSizeMatch match = sizes[i].second;
        connect(action, &QAction::triggered, this,
                [this, match] { FEditor.MatchSize(FSelection.Views(), match); });
    }
    connect(AddAction("actionDistributeAcross", tr("Distribute &Across"), {}, nullptr),
            &QAction::triggered, this,
            [this] { FEditor.Distribute(FSelection.Views(), TksAxis::Horizontal); });
    connect(AddAction("actionDistributeDown", tr("Distribute &Down"), {}, nullptr),
            &QAction::triggered, this,
            [this] { FEditor.Distribute(FSelection.Views(), TksAxis::Vertical); });
}

void TksDesignerWindow::CreateViewActions()
{

    AddAction("actionZoomIn", tr("Zoom &In"), QKeySequence::ZoomIn, &TksDesignerWindow::ZoomIn);
    // This replaces the shortcut set by AddAction, so the standard key is listed again. The second
    // one zooms in without Shift on keyboards where plus is the shifted equals key.
    Action("actionZoomIn")->setShortcuts({QKeySequence::ZoomIn, QKeySequence(tr("Ctrl+="))});
    AddAction("actionZoomOut", tr("Zoom &Out"), QKeySequence::ZoomOut, &TksDesignerWindow::ZoomOut);
    AddAction("actionZoom100", tr("&Actual Size"), QKeySequence(tr("Ctrl+0")),
              &TksDesignerWindow::ZoomActual);
    AddAction("actionFitWidth", tr("Fit &Width"), {}, &TksDesignerWindow::FitWidth);
    AddAction("actionFitPage", tr("Fit &Page"), {}, &TksDesignerWindow::FitPage);
    QAction *grid = AddAction("actionShowGrid", tr("Show &Grid"), {}, nullptr);
    grid->setCheckable(true);
    // Checked before the signal is connected, so the canvas is not told of this first state; it
    // has to start with its grid visible for the check mark to be true. The same goes for snapping
    // below.
    grid->setChecked(true);
    connect(grid, &QAction::toggled, FCanvas, &TksDesignCanvas::SetGridVisible);
    QAction *snap = AddAction("actionSnapToGrid", tr("&Snap to Grid"), {}, nullptr);
    snap->setCheckable(true);
    snap->setChecked(true);
    connect(snap, &QAction::toggled, FCanvas, &TksDesignCanvas::SetSnapToGrid);
    // An action group is exclusive by default, so choosing one unit unchecks the other.
    // Millimetres start out checked without the rulers being told, so the rulers have to start in
    // that unit too.
    FUnits = new QActionGroup(this);
    for (const auto &[name, text, unit] :
         {std::tuple {"actionMillimetres", tr("&Millimetres"), TksLengthUnit::Millimetres},
          std::tuple {"actionInches", tr("&Inches"), TksLengthUnit::Inches}}) {
        QAction *action = AddAction(name, text, {}, nullptr);
        action->setCheckable(true);
        action->setChecked(unit == TksLengthUnit::Millimetres);
        FUnits->addAction(action);
        // Uses triggered rather than toggled, so the rulers are set once per choice and not also
        // for the unit that loses its check mark. The capture is written unit = unit because C++17
        // does not let a lambda capture a structured binding by its plain name.
        connect(action, &QAction::triggered, this, [this, unit = unit] {
            FHorizontalRuler->SetUnit(unit);
            FVerticalRuler->SetUnit(unit);
        });
    }
}

void TksDesignerWindow::CreateInsertTools()
{
    // The insert tools: one is active at a time; the select tool ends an insertion.
    FInsertTools = new QActionGroup(this);
    // Escape triggers this action, the group then unchecks the active insert tool, and the canvas
    // is left without a kind to insert.
    QAction *select =
        AddAction("actionSelectTool", tr("&Select"), QKeySequence(Qt::Key_Escape), nullptr);
    select->setCheckable(true);
    select->setChecked(true);
    FInsertTools->addAction(select);
    connect(select, &QAction::triggered, this, [this] { FCanvas->SetInsertKind(std::nullopt); });
    for (const TksViewKind &kind : InsertableViewKinds()) {
        // The object name is built from the label without its hyphens: a label "Sub-Report" would
        // give "actionInsertSubReport". Two kinds with the same label would share a name.
        QAction *tool =
            AddAction(QStringLiteral("actionInsert%1")
                          .arg(QString::fromStdString(kind.Label).remove(QLatin1Char('-'))),
                      QLatin1Char('&') + QString::fromStdString(kind.Label), {}, nullptr);
        tool->setCheckable(true);
        // UpdateActions compares this flag with the kind of the current page to decide whether the
        // tool is shown.
        tool->setData(kind.ForDialogPages);
        // Each type code not named here gets the add-in icon, so a further built-in kind needs its
        // own branch.
        tool->setIcon(DesignerIcon(kind.TypeCode == gtMemo            ? TksDesignerIcon::Memo
                                       : kind.TypeCode == gtPicture   ? TksDesignerIcon::Picture
                                       : kind.TypeCode == gtLine      ? TksDesignerIcon::Line
                                       : kind.TypeCode == gtSubReport ? TksDesignerIcon::SubReport
                                                                      : TksDesignerIcon::AddIn));
        tool->setToolTip(tr("Insert a %1: drag its box on the page")
                             .arg(QString::fromStdString(kind.Label).toLower()));
        FInsertTools->addAction(tool);
        // The kind is captured by value, since the list it comes from is a temporary that ends
        // with the loop. The canvas takes the focus so that the next keys go to it and not to the
        // tool bar.
        connect(tool, &QAction::triggered, this, [this, kind] {
            FCanvas->SetInsertKind(kind);
            FCanvas->setFocus();
        });
    }
}

// Called once for the Insert menu and once for the tool bar's band button; each call builds a
// separate menu with its own actions, owned by parent.
QMenu *TksDesignerWindow::CreateInsertBandMenu(QWidget *parent)
{
    auto *menu = new QMenu(tr("&Band"), parent);
    menu->setObjectName("menuInsertBand");
    // btNone marks bands of no kind; it is not offered.
    for (int kind = 0; kind < ksBandKindCount; ++kind) {
        if (kind == btNone)
            continue;
        QAction *action = menu->addAction(QString::fromStdString(BandTypeDisplayName(kind)));
        // Drops the first two characters of the type name: a name "btMasterData" would give
        // "actionBandMasterData".
        action->setObjectName(
            QStringLiteral("actionBand%1").arg(QString::fromStdString(BandTypeName(kind)).mid(2)));
        // The page is asked for at the click, so the band goes to the page shown then. The new
        // band becomes the selection, ready to be edited.
        connect(action, &QAction::triggered, this, [this, kind] {
            TksBandView &band = FEditor.InsertBand(FCanvas->PageIndex(), TksBandType(kind));
            FSelection.Select(&band);
        });
    }
    return menu;
}

// Runs after all the actions exist, since each name is looked up and used at once. The list covers
// every action on the icon-only tool bars, so an action added to one of those needs an entry here.
// Insert tools get their icons when they are made.
void TksDesignerWindow::SetIcons()
{
    const std::pair<const char *, QIcon> icons[] = {
        {"actionNew", DesignerIcon(TksDesignerIcon::New)},
        {"actionOpen", PreviewIcon(TksPreviewIcon::Open)},
        {"actionSave", PreviewIcon(TksPreviewIcon::Save)},
        {"actionUndo", DesignerIcon(TksDesignerIcon::Undo)},
        {"actionRedo", DesignerIcon(TksDesignerIcon::Redo)},
        {"actionPreview", DesignerIcon(TksDesignerIcon::Preview)},
        {"actionFindObject", PreviewIcon(TksPreviewIcon::Find)},
        {"actionZoomIn", PreviewIcon(TksPreviewIcon::ZoomIn)},
        {"actionZoomOut", PreviewIcon(TksPreviewIcon::ZoomOut)},
        {"actionAlignLefts", DesignerIcon(TksDesignerIcon::AlignLefts)},
        {"actionAlignRights", DesignerIcon(TksDesignerIcon::AlignRights)},
        {"actionAlignTops", DesignerIcon(TksDesignerIcon::AlignTops)},
        {"actionAlignBottoms", DesignerIcon(TksDesignerIcon::AlignBottoms)},
        {"actionSameSize", DesignerIcon(TksDesignerIcon::SameSize)},
        {"actionShowGrid", DesignerIcon(TksDesignerIcon::Grid)},
        {"actionSnapToGrid", DesignerIcon(TksDesignerIcon::Snap)},
        {"actionSelectTool", DesignerIcon(TksDesignerIcon::Select)},
    };
    for (const auto &[name, icon] : icons)
        Action(name)->setIcon(icon);
}

// Menus and tool bars show the same QAction objects, so enabling, checking or hiding one in
// UpdateActions takes effect in both places.
void TksDesignerWindow::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addActions({Action("actionNew"), Action("actionOpen")});
    FRecentMenu = file->addMenu(tr("Open &Recent"));
    // The list of recent files is brought up to date each time the submenu is about to open, not
    // when the menus are built.
    connect(FRecentMenu, &QMenu::aboutToShow, this, &TksDesignerWindow::UpdateRecentMenu);
    file->addActions({Action("actionSave"), Action("actionSaveAs")});
    file->addSeparator();
    file->addActions({Action("actionPageSetup"), Action("actionPreview")});
    file->addSeparator();
    file->addAction(Action("actionQuit"));

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addActions({Action("actionUndo"), Action("actionRedo")});
    edit->addSeparator();
    edit->addActions({Action("actionCut"), Action("actionCopy"), Action("actionPaste"),
                      Action("actionDuplicate"), Action("actionDelete")});
    edit->addSeparator();
    edit->addActions({Action("actionSelectAll"), Action("actionFindObject"), Action("actionEdit")});

    QMenu *insert = menuBar()->addMenu(tr("&Insert"));
    insert->addMenu(CreateInsertBandMenu(insert));
    insert->addSeparator();
    // The select tool is left out because it inserts nothing; it is reached by Escape or from the
    // tool bar.
    for (QAction *tool : FInsertTools->actions())
        if (tool->objectName() != QLatin1String("actionSelectTool"))
            insert->addAction(tool);

    QMenu *arrange = menuBar()->addMenu(tr("&Arrange"));
    for (const char *name : {"actionAlignLefts", "actionAlignRights", "actionAlignCentres",
                             "actionAlignTops", "actionAlignBottoms", "actionAlignMiddles"})
        arrange->addAction(Action(name));
    arrange->addSeparator();
    for (const char *name : {"actionSameWidth", "actionSameHeight", "actionSameSize",
                             "actionDistributeAcross", "actionDistributeDown"})
        arrange->addAction(Action(name));
    arrange->addSeparator();
    arrange->addActions({Action("actionBringToFront"), Action("actionSendToBack")});

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addActions({Action("actionZoomIn"), Action("actionZoomOut"), Action("actionZoom100"),
                      Action("actionFitWidth"), Action("actionFitPage")});
    view->addSeparator();
    view->addActions({Action("actionShowGrid"), Action("actionSnapToGrid")});
    view->addSeparator();
    view->addActions(FUnits->actions());

    QMenu *report = menuBar()->addMenu(tr("&Report"));
    report->addActions(
        {Action("actionAddReportPage"), Action("actionAddDialogPage"), Action("actionDeletePage")});
    report->addSeparator();
    report->addActions(
        {Action("actionReportSettings"), Action("actionReportScript"), Action("actionOpenData")});
}

// Sets the icons first, then places actions made earlier; only the band button, the zoom list and
// the grid step are widgets made here.
void TksDesignerWindow::CreateToolBars()
{
    SetIcons();
    QToolBar *files = addToolBar(tr("File"));
    // QMainWindow identifies tool bars by object name when it saves and restores their layout, so
    // these names should be unique and stay the same.
    files->setObjectName("fileToolBar");
    files->setToolButtonStyle(Qt::ToolButtonIconOnly);
    files->addActions({Action("actionNew"), Action("actionOpen"), Action("actionSave")});
    files->addSeparator();
    files->addActions({Action("actionUndo"), Action("actionRedo")});
    files->addSeparator();
    files->addAction(Action("actionPreview"));

    QToolBar *insert = addToolBar(tr("Insert"));
    insert->setObjectName("insertToolBar");
    insert->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *bands = new QToolButton(insert);
    bands->setText(tr("Band"));
    bands->setIcon(DesignerIcon(TksDesignerIcon::Band));
    bands->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bands->setToolTip(tr("Insert a band of a kind: it goes below the lowest band"));
    bands->setObjectName("insertBandButton");
    // The button has no action of its own: a click opens the menu at once. setMenu does not take
    // ownership, so the menu is created as a child of the button.
    bands->setPopupMode(QToolButton::InstantPopup);
    bands->setMenu(CreateInsertBandMenu(bands));
    insert->addWidget(bands);
    insert->addActions(FInsertTools->actions());

    QToolBar *arrange = addToolBar(tr("Arrange"));
    arrange->setObjectName("arrangeToolBar");
    arrange->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const char *name : {"actionAlignLefts", "actionAlignRights", "actionAlignTops",
                             "actionAlignBottoms", "actionSameSize"})
        arrange->addAction(Action(name));

    QToolBar *view = addToolBar(tr("View"));
    view->setObjectName("viewToolBar");
    view->setToolButtonStyle(Qt::ToolButtonIconOnly);
    view->addAction(Action("actionZoomOut"));
    auto *zoom = new QComboBox(view);
    zoom->setObjectName("zoomChoice");
    // Each entry carries its zoom as a factor, so 150 percent is stored as 1.5.
    for (int percent : kZoomChoices)
        zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Negative values mark the two fit entries. Real factors are positive, so they cannot be
    // mistaken for one another.
    zoom->addItem(tr("Fit width"), -1.0);
    zoom->addItem(tr("Fit page"), -2.0);
    // Finds the 100 percent entry, as 100 / 100.0 is exactly 1.0; that is index 3 of the present
    // list.
    zoom->setCurrentIndex(zoom->findData(1.0));
    // The activated signal comes only from a choice by the user, so setting the current entry from
    // code does not zoom. Choosing 75 percent calls SetZoom(0.75), while -1.0 and -2.0 go to the
    // fit commands.
    connect(zoom, &QComboBox::activated, this, [this, zoom](int index) {
        const double choice = zoom->itemData(index).toDouble();
        choice == -1.0 ? FitWidth() : choice == -2.0 ? FitPage() : SetZoom(choice);
    });
    view->addWidget(zoom);
    view->addAction(Action("actionZoomIn"));
    auto *grid = new QSpinBox(view);
    grid->setObjectName("gridStep");
    grid->setRange(2, 64);
    // Set after the range, which would clamp it, and before the connection, so that the canvas's
    // own step is not sent back to it.
    grid->setValue(FCanvas->GridStep());
    grid->setPrefix(tr("Grid "));
    grid->setSuffix(tr(" px"));
    connect(grid, &QSpinBox::valueChanged, FCanvas, &TksDesignCanvas::SetGridStep);
    view->addWidget(grid);
    view->addActions({Action("actionShowGrid"), Action("actionSnapToGrid")});
}

// Works out every state afresh from the selection, the options, the page count and the page on the
// canvas, so it has to run after a change to any of them. It keeps no state of its own.
void TksDesignerWindow::UpdateActions()
{
    // Separate from views: an object that is not a view can be selected, and then editing is
    // offered while cut, copy and arranging are not.
    const bool any = !FSelection.IsEmpty();
    const bool views = !FSelection.Views().empty();
    const bool several = FSelection.Views().size() > 1;
    // False while a prepared page is being edited, which turns off the commands that replace,
    // preview or restructure the template. Save is not in that list, so this method leaves it as
    // it is.
    const bool files = !FOptions.EditingPreparedPage;
    for (const char *name : {"actionCut", "actionCopy", "actionDelete", "actionDuplicate",
                             "actionBringToFront", "actionSendToBack"})
        Action(name)->setEnabled(views);
    Action("actionEdit")->setEnabled(any);
    for (const char *name : {"actionAlignLefts", "actionAlignRights", "actionAlignTops",
                             "actionAlignBottoms", "actionAlignCentres", "actionAlignMiddles",
                             "actionSameWidth", "actionSameHeight", "actionSameSize"})
        Action(name)->setEnabled(several);
    // Spacing needs a view between two others, so it takes three; aligning and matching sizes need
    // two.
    for (const char *name : {"actionDistributeAcross", "actionDistributeDown"})
        Action(name)->setEnabled(FSelection.Views().size() > 2);
    for (const char *name : {"actionNew", "actionOpen", "actionSaveAs", "actionAddReportPage",
                             "actionAddDialogPage", "actionOpenData", "actionPreview"})
        Action(name)->setEnabled(files);
    // Comes after the loop on purpose: it narrows the state set there, as opening data also needs
    // an Opener in the options.
    Action("actionOpenData")->setEnabled(files && FOptions.Opener);
    // Matches TksDesignEditor::DeletePage, which refuses to remove the last page.
    Action("actionDeletePage")->setEnabled(files && FDocument.PageCount() > 1);
    // Dialog controls go on dialog pages, the other kinds and bands on report pages.
    const bool dialogPage = dynamic_cast<TksPageDialog *>(FCanvas->Page()) != nullptr;
    for (QAction *tool : FInsertTools->actions())
        if (tool->objectName() != QLatin1String("actionSelectTool")) {
            // A tool fits when its flag equals the page's kind: a memo (false) on a report page
            // (false) is shown, on a dialog page (true) it is disabled and hidden. The select tool
            // has no flag and stays available on both.
            tool->setEnabled(tool->data().toBool() == dialogPage);
            tool->setVisible(tool->data().toBool() == dialogPage);
        }
    // Checked for null, unlike the actions above, so the method can also run before the tool bars
    // and menus are built.
    if (auto *button = findChild<QToolButton *>("insertBandButton"))
        button->setEnabled(!dialogPage);
    if (auto *menu = findChild<QMenu *>("menuInsertBand"))
        menu->setEnabled(!dialogPage);
}
