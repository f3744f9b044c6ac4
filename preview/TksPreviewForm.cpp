/*
 * Builds the preview window and lends it a report's pages for as long as it shows them. The
 * constructor makes the tool bar, the page area and the menus, and routes the children's keys
 * through eventFilter to FormKeyDown. ShowWithReport fits the buttons to the report, calls Connect
 * and opens the window. Connect swaps the report's pages into FPreparedPages, from which the paint
 * box draws, and Disconnect swaps them back. If the report is destroyed first, notification keeps
 * the pages on screen without it.
 */
#include "preview/TksPreviewForm.h"

#include "device/TksPrinter.h"
#include "engine/TksPreviewTool.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "output/TksEMFPages.h"
#include "preview/TksOutlinePanel.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewIcons.h"
#include "preview/TksPreviewPrintDialog.h"
#include "preview/TksSaveChoices.h"
#include "preview/internal/PlatformPrinters.h"
#include "preview/internal/RunGuarded.h"
#include "resources/vx_const.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolBarHeightPx = 30;
constexpr int kButtonHeightPx = 28;
constexpr int kSeparatorWidthPx = 25;
constexpr int kScrollPanelPx = 19;
constexpr int kSmallChangePx = 10;
constexpr int kLargeChangePx = 200;
// A property of the application object. It names this window's help file while the window is
// active and the saved one otherwise; changeEvent and closeEvent keep it so.
constexpr char kHelpFileProperty[] = "helpFile";

QString Qt8(const char *text)
{
    return QString::fromUtf8(text);
}

QToolButton *MakeButton(QWidget *parent, int width, TksPreviewIcon icon, int tag)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(width, kButtonHeightPx);
    button->setIcon(PreviewIcon(icon));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    // Taking no focus, a button leaves the keyboard where it was when it is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    // A tag of 0 means none: the property is then not set at all.
    if (tag != 0)
        button->setProperty("tag", tag);
    return button;
}

// The keys that move through the outline panel's tree or choose its entry.
bool IsOutlineKey(const QKeyEvent &key)
{
    // With Ctrl held even these keys go to the window first. Shift and Alt make no difference
    // here.
    if (key.modifiers() & Qt::ControlModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

QFrame *MakeSeparator(QWidget *parent)
{
    auto *separator = new QFrame(parent);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedWidth(kSeparatorWidthPx);
    return separator;
}

} // namespace

TksPreviewForm::TksPreviewForm(QWidget *parent)
    : QDialog(parent)
{
    // The window has no minimize button; it opens maximized.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(kDesignWidthPx, kDesignHeightPx);
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(Qt8(vx_const::spreview));
    FAskPrintRequest = &AskPrintRequestWithDialog;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateToolBar();
    CreatePageArea();
    CreateZoomMenu();
    layout->addWidget(PanTop);
    layout->addWidget(OutlineSplitter, 1);
    // Needs SpeedButton1 from CreateToolBar and PopupMenu1 from CreateZoomMenu, so it comes after
    // both.
    BuildToolMenu();
    // The window sees keys before any of its controls; an open menu keeps its own keys, so
    // arrows and Esc move in it and close it.
    for (QWidget *child : findChildren<QWidget *>()) {
        // The search takes in nested children, but only those that exist by now. A widget made
        // later needs the filter installed on its own, or its keys reach the window only when it
        // does not handle them itself.
        if (!qobject_cast<QMenu *>(child))
            child->installEventFilter(this);
    }
}

TksPreviewForm::~TksPreviewForm()
{
    // The page box loses its focus while the window's children go: nothing of the window may
    // answer that any more.
    LbPanel->disconnect(this);
    // The report is still alive here and must not notify a window that is gone. A report that went
    // first has already made FReport null through notification.
    if (FReport)
        FReport->removeFreeNotification(this);
}

void TksPreviewForm::CreateToolBar()
{
    PanTop = new QFrame(this);
    PanTop->setFixedHeight(kToolBarHeightPx + 2);
    auto *top = new QVBoxLayout(PanTop);
    top->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(PanTop);
    Panel1->setFixedHeight(kToolBarHeightPx + 2);
    top->addWidget(Panel1);
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->setSpacing(0);
    // The buttons have to exist before the list below reads their pointers; the hints and
    // connections at the end need them too.
    CreateToolBarButtons();
    for (QWidget *control : std::initializer_list<QWidget *> {
             LoadBtn, SaveBtn, SpeedButton1, ksTBSeparator1, PrintBtn, ksTBSeparator2, BtZoomOut,
             ZoomBtn, BtZoomIn, ksTBSeparator3, BtPgFirst, PgUp, LbPanel, PgDown, BtPgLast,
             ksTBSeparator4, FindBtn, OutlineBtn})
        bar->addWidget(control);
    // The stretch takes up the free width, which puts the close button at the right end.
    bar->addStretch(1);
    bar->addWidget(ExitBtn);
    SetToolBarHints();
    ConnectToolBarButtons();
}

// The file and print buttons, the zoom group, the page group with its number box, then find,
// outline and close.
void TksPreviewForm::CreateToolBarButtons()
{
    LoadBtn = MakeButton(Panel1, 32, TksPreviewIcon::Open, 201);
    SaveBtn = MakeButton(Panel1, 32, TksPreviewIcon::Save, 202);
    SpeedButton1 = MakeButton(Panel1, 11, TksPreviewIcon::ToolMenu, 0);
    SpeedButton1->setIconSize(QSize(11, 16));
    ksTBSeparator1 = MakeSeparator(Panel1);
    PrintBtn = MakeButton(Panel1, 28, TksPreviewIcon::Print, 203);
    ksTBSeparator2 = MakeSeparator(Panel1);
    BtZoomOut = MakeButton(Panel1, 28, TksPreviewIcon::ZoomOut, 0);
    // Built without MakeButton because it shows the zoom as text and has no icon.
    ZoomBtn = new QToolButton(Panel1);
    ZoomBtn->setFixedSize(76, kButtonHeightPx);
    ZoomBtn->setProperty("tag", 200);
    ZoomBtn->setFocusPolicy(Qt::NoFocus);
    ZoomBtn->setAutoRaise(true);
    ZoomBtn->setText(QStringLiteral("100%"));
    BtZoomIn = MakeButton(Panel1, 28, TksPreviewIcon::ZoomIn, 0);
    ksTBSeparator3 = MakeSeparator(Panel1);
    BtPgFirst = MakeButton(Panel1, 20, TksPreviewIcon::FirstPage, 0);
    PgUp = MakeButton(Panel1, 20, TksPreviewIcon::PreviousPage, 0);
    for (QToolButton *button : {BtPgFirst, PgUp})
        button->setIconSize(QSize(14, 14));
    LbPanel = new QLineEdit(Panel1);
    LbPanel->setFixedSize(103, kButtonHeightPx);
    LbPanel->setAlignment(Qt::AlignCenter);
    QFont counterFont = LbPanel->font();
    counterFont.setPointSize(11);
    LbPanel->setFont(counterFont);
    PgDown = MakeButton(Panel1, 20, TksPreviewIcon::NextPage, 0);
    BtPgLast = MakeButton(Panel1, 20, TksPreviewIcon::LastPage, 0);
    for (QToolButton *button : {PgDown, BtPgLast})
        button->setIconSize(QSize(14, 14));
    ksTBSeparator4 = MakeSeparator(Panel1);
    FindBtn = MakeButton(Panel1, 28, TksPreviewIcon::Find, 0);
    OutlineBtn = MakeButton(Panel1, 28, TksPreviewIcon::Outline, 0);
    OutlineBtn->setCheckable(true);
    OutlineBtn->setVisible(false);
    ExitBtn = MakeButton(Panel1, 28, TksPreviewIcon::Close, 205);
}

void TksPreviewForm::SetToolBarHints()
{
    ZoomBtn->setToolTip(Qt8(vx_const::sScaleHint));
    LoadBtn->setToolTip(Qt8(vx_const::sOpenReportHint));
    SaveBtn->setToolTip(Qt8(vx_const::sSaveReportHint));
    // ShowWithReport sets this hint again, depending on whether there is a printer.
    PrintBtn->setToolTip(Qt8(vx_const::sPrintReportHint));
    ExitBtn->setToolTip(Qt8(vx_const::sClosePreviewHint));
    FindBtn->setToolTip(Qt8(vx_const::sFindTextHint));
    OutlineBtn->setToolTip(Qt8(vx_const::sOutlineHint));
}

// Every click runs guarded, so that an error shows in a message instead of leaving Qt's loop.
void TksPreviewForm::ConnectToolBarButtons()
{
    connect(LoadBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { LoadBtnClick(); }); });
    connect(SaveBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { SaveBtnClick(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        PopupMenu1->popup(SpeedButton1->mapToGlobal(QPoint(0, SpeedButton1->height())));
    });
    connect(LbPanel, &QLineEdit::returnPressed, this,
            [this] { RunGuarded([this] { GoToTypedPage(); }); });
    // Leaving the box without Enter puts the current page's text back.
    connect(LbPanel, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([this] {
            // Enter raises editingFinished too, with the focus still in the box. The check leaves
            // that case to GoToTypedPage and resets the text only once the focus has moved on.
            if (!LbPanel->hasFocus())
                UpdatePageLabel();
        });
    });
    connect(PrintBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { PrintPages(); }); });
    connect(BtZoomOut, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { BtZoomOutClick(); }); });
    connect(ZoomBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { ZoomBtnClick(); }); });
    connect(BtZoomIn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { BtZoomInClick(); }); });
    connect(BtPgFirst, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { BtPgFirstClick(); }); });
    connect(PgUp, &QToolButton::clicked, this, [this] { RunGuarded([this] { PgUpClick(); }); });
    connect(PgDown, &QToolButton::clicked, this, [this] { RunGuarded([this] { PgDownClick(); }); });
    connect(BtPgLast, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { BtPgLastClick(); }); });
    connect(FindBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { FindBtnClick(); }); });
    connect(OutlineBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { OutlineBtnClick(); }); });
    connect(ExitBtn, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { ExitBtnClick(); }); });
}

void TksPreviewForm::CreatePageArea()
{
    OutlineSplitter = new QSplitter(Qt::Horizontal, this);
    OutlineSplitter->setChildrenCollapsible(false);
    OutlinePanel = new TksOutlinePanel(OutlineSplitter);
    OutlinePanel->setVisible(false);
    // The entry is a reference into the panel's own list. Capturing it by reference works because
    // the inner function has finished before FOnChoose returns.
    OutlinePanel->FOnChoose = [this](const TksOutlineEntry &entry) {
        RunGuarded([this, &entry] { GoToOutlineEntry(entry); });
    };
    PreviewPanel = new QFrame(OutlineSplitter);
    PreviewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *grid = new QGridLayout(PreviewPanel);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);

    ScrollBox1 = new QWidget(PreviewPanel);
    auto *box = new QVBoxLayout(ScrollBox1);
    box->setContentsMargins(0, 0, 0, 0);
    FPaintBox = new TksPBox(*this, ScrollBox1);
    box->addWidget(FPaintBox);

    RPanel = new QFrame(PreviewPanel);
    RPanel->setFixedWidth(kScrollPanelPx);
    auto *right = new QVBoxLayout(RPanel);
    right->setContentsMargins(1, 0, 1, 0);
    VScrollBar = new QScrollBar(Qt::Vertical, RPanel);
    right->addWidget(VScrollBar);

    BPanel = new QFrame(PreviewPanel);
    BPanel->setFixedHeight(kScrollPanelPx);
    auto *bottom = new QHBoxLayout(BPanel);
    // Room at the right for the corner under the vertical bar.
    bottom->setContentsMargins(2, 1, 16, 1);
    HScrollBar = new QScrollBar(Qt::Horizontal, BPanel);
    bottom->addWidget(HScrollBar);

    for (QScrollBar *bar : {HScrollBar, VScrollBar}) {
        bar->setSingleStep(kSmallChangePx);
        bar->setPageStep(kLargeChangePx);
        bar->setRange(0, 32000);
    }
    grid->addWidget(ScrollBox1, 0, 0);
    grid->addWidget(RPanel, 0, 1);
    grid->addWidget(BPanel, 1, 0, 1, 2);
    // These two calls fix the order, outline at index 0 and pages at index 1, on which the stretch
    // factors and sizes below depend.
    OutlineSplitter->addWidget(OutlinePanel);
    OutlineSplitter->addWidget(PreviewPanel);
    // A wider window widens the pages, not the outline.
    OutlineSplitter->setStretchFactor(0, 0);
    OutlineSplitter->setStretchFactor(1, 1);
    OutlineSplitter->setSizes({kOutlineWidthPx, kDesignWidthPx - kOutlineWidthPx});

    // TksPBox::Wheel only sets the bar's value; through this connection the window learns of it.
    connect(VScrollBar, &QScrollBar::valueChanged, this,
            [this] { RunGuarded([this] { VScrollBarChange(); }); });
    connect(HScrollBar, &QScrollBar::valueChanged, this,
            [this] { RunGuarded([this] { HScrollBarChange(); }); });
}

void TksPreviewForm::CreateZoomMenu()
{
    ProcMenu = new QMenu(this);
    auto *group = new QActionGroup(ProcMenu);
    group->setExclusive(true);
    // One number carries two kinds of choice: 1, 2 and 3 mean page width, whole page and two
    // pages, and the rest, from 10 to 200, are percentages. All of them go to N3Click, so a new
    // percentage must not use one of the three mode numbers.
    auto add = [this, group](const QString &caption, int tag) {
        QAction *action = ProcMenu->addAction(caption);
        action->setCheckable(true);
        action->setData(tag);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, tag] { RunGuarded([this, tag] { N3Click(tag); }); });
        return action;
    };
    N2001 = add(QStringLiteral("200%"), 200);
    N1501 = add(QStringLiteral("150%"), 150);
    N1001 = add(QStringLiteral("100%"), 100);
    N751 = add(QStringLiteral("75%"), 75);
    N501 = add(QStringLiteral("50%"), 50);
    N251 = add(QStringLiteral("25%"), 25);
    N101 = add(QStringLiteral("10%"), 10);
    N1 = add(Qt8(vx_const::sPageWidth), 1);
    N2 = add(Qt8(vx_const::sWholePage), 2);
    N3 = add(Qt8(vx_const::sTwoPages), 3);
    // setChecked does not raise triggered, so N3Click does not run here. The mark agrees with the
    // text ZoomBtn starts with.
    N1001->setChecked(true);
    // Kept in a member because the line above the editing entries has to be hidden and shown
    // together with them.
    N4 = ProcMenu->addSeparator();
    N5 = ProcMenu->addAction(Qt8(vx_const::sEditPage));
    N6 = ProcMenu->addAction(Qt8(vx_const::sAddPage));
    N7 = ProcMenu->addAction(Qt8(vx_const::sDeletePage));
    connect(N5, &QAction::triggered, this, [this] { RunGuarded([this] { EditBtnClick(); }); });
    connect(N6, &QAction::triggered, this, [this] { RunGuarded([this] { NewPageBtnClick(); }); });
    connect(N7, &QAction::triggered, this, [this] { RunGuarded([this] { DelPageBtnClick(); }); });
    PopupMenu1 = new QMenu(this);
}

void TksPreviewForm::BuildToolMenu()
{
    // With no tools there is nothing to open, so the arrow button goes and the menu stays empty.
    if (!ksPreviewTools || ksPreviewTools->empty()) {
        SpeedButton1->setVisible(false);
        return;
    }
    PopupMenu1->clear();
    for (std::size_t i = 0; i < ksPreviewTools->size(); ++i) {
        TksPreviewTool &tool = *(*ksPreviewTools)[i];
        QAction *entry = PopupMenu1->addAction(QString::fromStdString(tool.Caption()));
        entry->setData(int(i));
        entry->setObjectName(QStringLiteral("CT_") + QString::fromStdString(tool.ClassName()));
        // The entry holds a reference to the tool, not a copy, so the tool has to live as long as
        // this menu can be used. The menu is filled from the constructor, and tools registered
        // afterwards do not appear in it.
        connect(entry, &QAction::triggered, this, [this, &tool] {
            if (!FReport)
                return;
            TksReport &report = *FReport;
            // The tool is handed the report, so the pages go back there before it runs, and
            // Connect fetches them again with whatever the tool did to them. Only the tool is
            // guarded, so that Connect follows even when the tool fails; otherwise the window
            // would be left without pages.
            Disconnect();
            RunGuarded([&] { RunPreviewTool(tool, &report); });
            Connect(report);
            FPaintBox->update();
        });
    }
}

void TksPreviewForm::ShowWithReport(TksReport &report)
{
    Connect(report);
    const TksPreviewButtons buttons = report.PreviewButtons();
    FindBtn->setVisible(buttons.Contains(pbFind));
    ZoomBtn->setVisible(buttons.Contains(pbZoom));
    // The native entry or at least one export filter must be there to save at all.
    const bool canSave =
        !report.Options().Contains(roHideDefaultFilter) || !ExportChoices().empty();
    SaveBtn->setVisible(buttons.Contains(pbSave) && canSave);
    LoadBtn->setVisible(buttons.Contains(pbLoad));
    PrintBtn->setVisible(buttons.Contains(pbPrint));
    ExitBtn->setVisible(buttons.Contains(pbExit));
    if (!buttons.Contains(pbZoom))
        ksTBSeparator1->setVisible(false);
    const bool printers = PlatformListsPrinters();
    PrintBtn->setEnabled(printers);
    // A greyed button must say why, or it looks broken.
    PrintBtn->setToolTip(Qt8(printers ? vx_const::sPrintReportHint : vx_const::SNoPrinter));
    // Only hides: when ksDesigner is set, it is TksPBox::RightClickAt that makes the entries
    // visible.
    if (!ksDesigner)
        ShowPageEditing(false);
    switch (report.InitialZoom()) {
    case pzPageWidth:
    case pzOnePage:
    case pzTwoPages:
        ksLastZoomMode = report.InitialZoom();
        break;
    // Leaves ksLastZoomMode at the value it already had, where the three modes above replace it.
    case pzDefault:
        break;
    }
    ShowPages();
    HScrollBar->setValue(0);
    VScrollBar->setValue(0);
    if (FOpensSizedToPage)
        SizeToFirstPage();
    // Image buttons directly on PanTop follow GrayedButtons; this window keeps all of its on
    // Panel1, so none is affected.
    FSavedHelpFile = qApp->property(kHelpFileProperty).toString().toStdString();
    if (report.ModalPreview()) {
        // Qt applies modality when a window is shown, so one that is already on screen is hidden
        // before exec shows it as modal. It is enabled as well, since a disabled modal window
        // could not be closed by the user. exec returns only after the window has closed.
        setVisible(false);
        setEnabled(true);
        exec();
        return;
    }
    show();
}

void TksPreviewForm::Connect(TksReport &report)
{
    // The tool menu connects the same report again; the free notification is then already in place
    // and is left alone.
    if (FReport != &report) {
        if (FReport)
            FReport->removeFreeNotification(this);
        FReport = &report;
        FReport->freeNotification(this);
    }
    // The hovered view belongs to a page that is about to be replaced, so the pointer is dropped
    // first.
    FPaintBox->ForgetHoverView();
    // Pages still held from before are destroyed by this assignment. If they are to go back to
    // their report, Disconnect has to run first.
    FPreparedPages = std::make_unique<TksEMFPages>(&report);
    FPreparedPages->SwapPages(report.EMFPages());
    RefreshOutline();
}

void TksPreviewForm::Disconnect()
{
    // Nothing is held before the first Connect or after an earlier Disconnect, so a repeated call
    // does no harm to the report's pages.
    if (!FPreparedPages)
        return;
    FPaintBox->ForgetHoverView();
    if (FReport) {
        // Clearing comes before the swap, so pages the report gathered meanwhile are discarded. If
        // it has 2 and the window holds 5, the report ends with the 5, and the emptied list is
        // destroyed by the reset below. In the other order the window's own pages would be
        // cleared.
        FReport->EMFPages().Clear();
        FReport->EMFPages().SwapPages(*FPreparedPages);
    }
    FPreparedPages.reset();
}

void TksPreviewForm::notification(vexlin::Component *component, vexlin::Operation operation)
{
    vexlin::Form::notification(component, operation);
    if (operation != vexlin::Operation::Remove || component != FReport)
        return;
    // The pages stay on screen; they no longer reach the report that made them.
    FReport = nullptr;
    // The old object was made with a pointer to the report. The pages therefore move into a new
    // one made with none, and the old object is destroyed.
    if (FPreparedPages) {
        auto orphaned = std::make_unique<TksEMFPages>(nullptr);
        orphaned->SwapPages(*FPreparedPages);
        FPreparedPages = std::move(orphaned);
    }
}

// Hiding the entries also turns off editing by double click, because TksPBox::DoubleClick looks at
// whether N5 is visible.
void TksPreviewForm::ShowPageEditing(bool visible)
{
    for (QAction *entry : {N4, N5, N6, N7})
        entry->setVisible(visible);
}

bool TksPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    // The page box edits what is typed into it, and the outline panel keeps its moving keys;
    // the window's keys are not theirs.
    if (event->type() == QEvent::KeyPress && watched != LbPanel
        && !(watched == OutlinePanel && IsOutlineKey(*static_cast<QKeyEvent *>(event)))) {
        const auto *key = static_cast<QKeyEvent *>(event);
        bool consumed = false;
        // An error leaves consumed false, and the key goes on to the child. A key nobody handles
        // climbs through the parents to keyPressEvent, so FormKeyDown may be asked about it more
        // than once and should change nothing when it returns false.
        RunGuarded([&] { consumed = FormKeyDown(key->key(), key->modifiers()); });
        if (consumed)
            return true;
    }
    // A press on a filtered child takes off one application-wide override cursor and then goes on
    // as usual. With none set, the call does nothing.
    if (event->type() == QEvent::MouseButtonPress)
        QApplication::restoreOverrideCursor();
    return QDialog::eventFilter(watched, event);
}

void TksPreviewForm::keyPressEvent(QKeyEvent *event)
{
    // Keys arrive here when the window itself has the focus or when the child that had it left
    // them unhandled.
    bool consumed = false;
    RunGuarded([&] { consumed = FormKeyDown(event->key(), event->modifiers()); });
    if (consumed)
        return;
    // Esc must not close the dialog behind the window's own handling.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TksPreviewForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // TksPBox::resizeEvent calls this too, once the surface inside has its new size, so FormResize
    // has to bear running twice for one resize.
    FormResize();
}

void TksPreviewForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        // ShowWithReport stores the previous value in FSavedHelpFile before it shows the window,
        // that is, before activation first overwrites it here.
        qApp->setProperty(kHelpFileProperty, Qt8(vx_const::sHelpFileName));
    } else {
        qApp->setProperty(kHelpFileProperty, QString::fromStdString(FSavedHelpFile));
    }
}

void TksPreviewForm::closeEvent(QCloseEvent *event)
{
    // An inactive window has already put the saved name back in changeEvent. Writing it again
    // could overwrite a name that another window has set since.
    if (isActiveWindow())
        qApp->setProperty(kHelpFileProperty, QString::fromStdString(FSavedHelpFile));
    QDialog::closeEvent(event);
}
