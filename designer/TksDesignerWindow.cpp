// The window's parts: canvas with tabs and rulers, docks, status bar, and what keeps them in step.
#include "designer/TksDesignerWindow.h"

#include "designer/TksAutosave.h"
#include "designer/TksDataTree.h"
#include "designer/TksDesignCanvas.h"
#include "designer/TksDesignerHook.h"
#include "designer/TksPropertyInspector.h"
#include "designer/TksRuler.h"
#include "designer/TksStructureTree.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "resources/vx_const_designer.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

// Builds the window in order of need: the canvas before the rulers that refer to it, the docks
// before the connections to the tree and the inspector, and the first refresh last. FEditor and
// FSelection are made from FDocument, so FDocument must stay declared before them.
TksDesignerWindow::TksDesignerWindow(TksReport &report, TksDesignerHook &hook, Options options,
                                     QWidget *parent)
    : QMainWindow(parent)
    , FHook(hook)
    , FOptions(std::move(options))
    , FDocument(report)
{
    setObjectName(QStringLiteral("TksDesignerWindow"));
    // The hook keeps a bare pointer to this window's document; the destructor takes it back.
    FHook.SetDocument(&FDocument);
    FHook.SetDialogParent(this);
    ksCurrentReport = &report;

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FTabs = new QTabBar(central);
    FTabs->setObjectName(QStringLiteral("pageTabs"));
    // Dragging a tab reorders the pages, which is not offered while a prepared page is edited.
    FTabs->setMovable(!FOptions.EditingPreparedPage);
    FTabs->setExpanding(false);
    column->addWidget(FTabs);
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    auto *scroll = new QScrollArea(central);
    scroll->setObjectName(QStringLiteral("canvasScroll"));
    scroll->setBackgroundRole(QPalette::Dark);
    FCanvas = new TksDesignCanvas(FEditor, FSelection, scroll);
    FCanvas->setObjectName(QStringLiteral("canvas"));
    scroll->setWidget(FCanvas);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FHorizontalRuler = new TksRuler(Qt::Horizontal, *FCanvas, central);
    FVerticalRuler = new TksRuler(Qt::Vertical, *FCanvas, central);
    auto *corner = new QWidget(central);
    // Fills the grid cell where the two rulers meet, so the horizontal one starts level with the
    // canvas area and not above the vertical one.
    corner->setFixedSize(TksRuler::kThickness, TksRuler::kThickness);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(FHorizontalRuler, 0, 1);
    grid->addWidget(FVerticalRuler, 1, 0);
    grid->addWidget(scroll, 1, 1);
    // The stretch factor gives all spare height to the canvas and rulers; the tab bar keeps its
    // own height.
    column->addLayout(grid, 1);
    setCentralWidget(central);
    // The rulers lie outside the scroll area and do not move with its content, so each scroll has
    // to repaint them.
    for (QScrollBar *bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            FHorizontalRuler->update();
            FVerticalRuler->update();
        });

    CreateDocks();
    FPointer = new QLabel(this);
    FZoomLabel = new QLabel(this);
    statusBar()->addPermanentWidget(FPointer);
    statusBar()->addPermanentWidget(FZoomLabel);
    CreateActions();
    CreateMenus();
    CreateToolBars();

    connect(&FDocument, &TksDesignDocument::ModifiedChanged, this, [this] {
        UpdateTitle();
        UpdateActions();
    });
    connect(&FDocument, &TksDesignDocument::FileNameChanged, this, &TksDesignerWindow::UpdateTitle);
    connect(&FDocument, &TksDesignDocument::TemplateReset, this, &TksDesignerWindow::RebuildTabs);
    connect(&FDocument, &TksDesignDocument::PagesChanged, this, &TksDesignerWindow::RebuildTabs);
    // Tabs show page names only, so a change to another kind of object leaves them alone.
    connect(&FDocument, &TksDesignDocument::ObjectChanged, this, [this](TksObject *object) {
        if (dynamic_cast<TksPage *>(object))
            RebuildTabs();
    });
    connect(&FSelection, &TksSelection::Changed, this, &TksDesignerWindow::UpdateActions);
    // Emitted for a click as well as for setCurrentIndex, so a page chosen in the structure tree
    // also arrives at ShowPage by way of the tab bar.
    connect(FTabs, &QTabBar::currentChanged, this, &TksDesignerWindow::ShowPage);
    connect(FTabs, &QTabBar::tabMoved, this, [this](int from, int to) {
        // The bar has moved its tab already; the pages follow, and the tabs are made again.
        FEditor.MovePage(from, to);
    });
    connect(FCanvas, &TksDesignCanvas::PointerMoved, this, &TksDesignerWindow::ShowPointer);
    connect(FCanvas, &TksDesignCanvas::ZoomRequested, this,
            [this](bool in) { in ? ZoomIn() : ZoomOut(); });
    connect(FCanvas, &TksDesignCanvas::ContextMenuRequested, this,
            &TksDesignerWindow::ShowCanvasMenu);
    connect(FCanvas, &TksDesignCanvas::EditRequested, this, &TksDesignerWindow::EditObject);
    connect(FCanvas, &TksDesignCanvas::Message, this,
            [this](const QString &text) { statusBar()->showMessage(text, 8000); });
    // Once an insertion is finished the select tool is checked again. Action gives nullptr for an
    // unknown name, hence the test.
    connect(FCanvas, &TksDesignCanvas::InsertFinished, this, [this] {
        if (QAction *select = Action(QStringLiteral("actionSelectTool")))
            select->setChecked(true);
    });
    connect(FTree, &TksStructureTree::PageChosen, FTabs, &QTabBar::setCurrentIndex);
    connect(FInspector, &TksPropertyInspector::EditLinesRequested, this,
            &TksDesignerWindow::EditLines);

    // Without a folder, or for a prepared page, FAutosave and FAutosaveTimer both stay null; code
    // that uses them must allow for that.
    if (!FOptions.AutosaveFolder.isEmpty() && !FOptions.EditingPreparedPage) {
        FAutosave = std::make_unique<TksAutosave>(FOptions.AutosaveFolder);
        FAutosaveTimer = new QTimer(this);
        FAutosaveTimer->setInterval(TksAutosave::kIntervalMs);
        connect(FAutosaveTimer, &QTimer::timeout, this, &TksDesignerWindow::Autosave);
        FAutosaveTimer->start();
    }
    resize(1200, 820);
    // The connections report later changes only, so the state the document already has is shown by
    // calling the updates directly.
    RebuildTabs();
    UpdateTitle();
    UpdateActions();
    SetZoom(1.0);
}

TksDesignerWindow::~TksDesignerWindow()
{
    // The parts of the window go before the document they listen to.
    disconnect(&FDocument, nullptr, this, nullptr);
    // Another window built on the same hook will have set its own document there; only this
    // window's own pointer is cleared.
    if (FHook.Document() == &FDocument)
        FHook.SetDocument(nullptr);
}

// Makes the trees and the inspector and wraps each in a dock. The object names identify the docks
// to Qt when a window's state is saved or restored.
void TksDesignerWindow::CreateDocks()
{
    const auto dock = [this](const QString &name, const QString &title, QWidget *content,
                             Qt::DockWidgetArea area) {
        auto *widget = new QDockWidget(title, this);
        widget->setObjectName(name);
        widget->setWidget(content);
        // DockWidgetClosable is left out, so the user can move or float a dock but not close it.
        widget->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        addDockWidget(area, widget);
        return widget;
    };
    FTree = new TksStructureTree(FEditor, FSelection, this);
    FTree->setObjectName(QStringLiteral("structureTree"));
    // Stands in when the report has no owner. It is static so that the reference handed to the
    // data tree stays valid after this method returns.
    static const vexlin::Component kNoData;
    const vexlin::Component *owner = FDocument.Report().owner();
    FDataTree = new TksDataTree(owner ? *owner : kNoData, this);
    FDataTree->setObjectName(QStringLiteral("dataTree"));
    FInspector = new TksPropertyInspector(FEditor, FSelection, FHook, this);
    FInspector->setObjectName(QStringLiteral("inspector"));
    QDockWidget *structure =
        dock(QStringLiteral("structureDock"), tr("Structure"), FTree, Qt::LeftDockWidgetArea);
    QDockWidget *data =
        dock(QStringLiteral("dataDock"), tr("Data"), FDataTree, Qt::LeftDockWidgetArea);
    splitDockWidget(structure, data, Qt::Vertical);
    dock(QStringLiteral("propertiesDock"), tr("Properties"), FInspector, Qt::RightDockWidgetArea);
    // Sets the left area's width through one dock; the data dock below it shares that width.
    resizeDocks({structure}, {260}, Qt::Horizontal);
}

// Makes all tabs again from the document and keeps the shown page where possible. The canvas holds
// the page index, so it survives the removal of the tabs.
void TksDesignerWindow::RebuildTabs()
{
    // Removing and adding tabs changes the current one several times; unblocked, each change would
    // reach ShowPage with a passing index. The canvas is therefore told directly below.
    const QSignalBlocker blocker(FTabs);
    const int current = FCanvas->PageIndex();
    while (FTabs->count() > 0)
        FTabs->removeTab(0);
    for (int p = 0; p < FDocument.PageCount(); ++p)
        FTabs->addTab(QString::fromStdString(FDocument.Page(p).Name()));
    // With the last of three pages shown and then deleted, index 2 is clamped to 1. The inner max
    // keeps the upper bound at 0 when there are no pages, as std::clamp requires bounds in order.
    const int shown = std::clamp(current, 0, std::max(0, FDocument.PageCount() - 1));
    FTabs->setCurrentIndex(shown);
    FCanvas->SetPageIndex(shown);
    UpdateActions();
}

void TksDesignerWindow::ShowPage(int index)
{
    // A tab bar without tabs reports -1 as its current index, and Page must not be asked for an
    // index out of range.
    if (index < 0 || index >= FDocument.PageCount())
        return;
    FCanvas->SetPageIndex(index);
    FHook.Page = &FDocument.Page(index);
    UpdateActions();
}

void TksDesignerWindow::ShowPointer(QPoint reportPoint)
{
    FHorizontalRuler->SetPointer(reportPoint);
    FVerticalRuler->SetPointer(reportPoint);
    // FUnits is null until the actions are made, and it may have no checked action; both cases
    // mean millimetres.
    const bool inches = FUnits && FUnits->checkedAction()
        && FUnits->checkedAction()->objectName() == QLatin1String("actionInches");
    const TksLengthUnit unit = inches ? TksLengthUnit::Inches : TksLengthUnit::Millimetres;
    // Converts pixels to the chosen unit, separately for each direction. If an inch were 96
    // pixels, x = 240 would read 2.50; millimetres get one decimal.
    const double x = reportPoint.x() / TksRuler::PixelsPerUnit(Qt::Horizontal, unit);
    const double y = reportPoint.y() / TksRuler::PixelsPerUnit(Qt::Vertical, unit);
    FPointer->setText(QStringLiteral("%1, %2 %3   (%4, %5 px)")
                          .arg(x, 0, 'f', inches ? 2 : 1)
                          .arg(y, 0, 'f', inches ? 2 : 1)
                          .arg(inches ? QStringLiteral("in") : QStringLiteral("mm"))
                          .arg(reportPoint.x())
                          .arg(reportPoint.y()));
}

// A window gets a show event each time it is shown again; FShownOnce limits the fitting to the
// first, so a zoom chosen later is kept.
void TksDesignerWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    // The page's whole width, once the window has its size.
    QTimer::singleShot(0, this, &TksDesignerWindow::FitWidth);
}

void TksDesignerWindow::closeEvent(QCloseEvent *event)
{
    // A prepared page closes without a question. Otherwise a cancelled question ignores the event,
    // which keeps the window open.
    if (!FOptions.EditingPreparedPage && !MayDiscardChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}
