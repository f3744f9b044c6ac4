/*
 * Builds the main window, keeps the grid's current row in step with the table's cursor, and passes
 * the two commands on to the print data module. The constructor makes the actions, grid and panel
 * but binds no data; ResolveDataModuleReferences does that later, and until then the commands do
 * nothing. Cursor moves arrive through the grid model and row choices through the view's selection
 * model, and each handler stops when both sides already agree. Commands and row changes run under
 * Application::runGuarded, so an error in them ends in a message box.
 */
#include "app/TFormMain.h"

#include "app/Application.h"
#include "app/TDataModulePrint.h"
#include "platform/DBNavigator.h"
#include "platform/DataSetTableModel.h"
#include "platform/DataSource.h"
#include "resources/vx_const.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's geometry, in pixels.
constexpr QRect kWindowGeometry(350, 172, 690, 338); // client area
constexpr int kPanelHeight = 50;
// These positions are relative to Panel1 and belong to no layout, so they stay put when the window
// is resized. The navigator ends at 440 + 241 = 681, inside the 690 pixel client width.
constexpr QRect kButton1Geometry(24, 15, 120, 25);
constexpr QRect kButton2Geometry(200, 15, 120, 25);
constexpr QRect kNavigatorGeometry(440, 16, 241, 25);

// A push button that shows its action's caption and runs the action when pressed.
void BindButtonToAction(QPushButton *button, QAction *action)
{
    // Copied once here because the changed signal below reports only later changes.
    button->setText(action->text());
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button is the connection's context object, so the connection ends with the button and
    // the lambda can't reach a destroyed one.
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    });
}

} // namespace

TFormMain::TFormMain(QWidget *parent)
    : QWidget(parent)
{
    setName("FormMain");
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromUtf8(vx_const::sformmaincaption));
    setGeometry(kWindowGeometry);

    // The actions come first: CreatePanel binds its buttons to them and reads their captions at
    // once.
    CreateActions();
    CreateGrid();
    CreatePanel();

    // The grid fills the client area above the panel, which keeps to the bottom.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 against 0 gives the grid all spare height. At the initial 338 pixels the panel
    // keeps its fixed 50 and the grid gets 288.
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1, 0);
}

TFormMain::~TFormMain() = default;

void TFormMain::CreateActions()
{
    ActionListTest = new QObject(this);
    ActionListTest->setObjectName(QStringLiteral("ActionListTest"));

    ActionPreviwe = new QAction(QString::fromUtf8(vx_const::sactionpreview), ActionListTest);
    ActionPreviwe->setObjectName(QStringLiteral("ActionPreviwe"));
    // A command's error reaches the application's handler, which shows it and carries on.
    connect(ActionPreviwe, &QAction::triggered, this,
            [this] { Application::runGuarded([this] { ActionPreviweExecute(ActionPreviwe); }); });

    ActionPrint = new QAction(QString::fromUtf8(vx_const::sactionprint), ActionListTest);
    ActionPrint->setObjectName(QStringLiteral("ActionPrint"));
    connect(ActionPrint, &QAction::triggered, this,
            [this] { Application::runGuarded([this] { ActionPrintExecute(ActionPrint); }); });
}

void TFormMain::CreateGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(0, 0, kWindowGeometry.width(), kWindowGeometry.height() - kPanelHeight);
    DBGrid1->setBackgroundRole(QPalette::Base); // the window colour
    // One whole row at a time, since the selection stands for the table's single cursor.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows as high as a line of text, as data grids have them.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);

    // No persistent columns: the model makes one column per field of the bound table.
    m_gridModel = new vexlin::DataSetTableModel(this);
    DBGrid1->setModel(m_gridModel);

    // The grid's current row and the table's cursor follow each other.
    connect(m_gridModel, &vexlin::DataSetTableModel::currentRowChanged, this,
            &TFormMain::ShowCursorInGrid);
    // The view gets its selection model from setModel, so this connection has to come after that
    // call.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { MoveCursorToGridRow(current.row()); });
}

void TFormMain::ShowCursorInGrid(int row)
{
    // A negative row means there is no record to show. The second test ends the echo: a row chosen
    // in the grid moves the cursor, which reports back a row the grid already has.
    if (row < 0 || DBGrid1->currentIndex().row() == row)
        return;
    // Keeps the user's column while the row changes. With no current cell the column is -1, which
    // becomes 0.
    const int column = std::max(DBGrid1->currentIndex().column(), 0);
    DBGrid1->setCurrentIndex(m_gridModel->index(row, column));
}

void TFormMain::MoveCursorToGridRow(int row)
{
    vexlin::DataSet *data = m_gridModel->dataSet();
    // The row is -1 when the view has no current index. A row equal to the model's came from
    // ShowCursorInGrid, so moving again would be pointless.
    if (!data || row < 0 || row == m_gridModel->currentRow())
        return;
    // Choosing another row stores a pending insert or edit first, as every move does.
    Application::runGuarded([&] {
        // Storing the pending record can change the number of records, so the row is checked
        // against the count only afterwards. If storing throws, the move is skipped.
        data->checkBrowseMode();
        if (row < data->recordCount())
            data->moveTo(row);
    });
}

void TFormMain::CreatePanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);
    Panel1->setGeometry(0, kWindowGeometry.height() - kPanelHeight, kWindowGeometry.width(),
                        kPanelHeight);

    Button1 = new QPushButton(Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kButton1Geometry);
    BindButtonToAction(Button1, ActionPrint);

    Button2 = new QPushButton(Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(kButton2Geometry);
    BindButtonToAction(Button2, ActionPreviwe);

    DBNavigator1 = new vexlin::DBNavigator(Panel1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(kNavigatorGeometry);
    DBNavigator1->setConfirmDelete(false);
}

void TFormMain::ResolveDataModuleReferences()
{
    // The name must match the one TDataModulePrint gives itself. A component of another type under
    // that name also yields null here, and a null source leaves the grid and navigator unbound.
    m_dataModule = dynamic_cast<TDataModulePrint *>(vexlin::findGlobalComponent("DataModulePrint"));
    vexlin::DataSource *source = m_dataModule ? m_dataModule->DataSourceTest : nullptr;
    m_gridModel->setDataSource(source);
    DBNavigator1->setDataSource(source);
    // The table was filled before this binding, so its cursor may already stand on a record; the
    // grid is set to it without waiting for a move.
    ShowCursorInGrid(m_gridModel->currentRow());
}

void TFormMain::ActionPreviweExecute(QObject *Sender)
{
    // Null until ResolveDataModuleReferences has found the module; the command then does nothing.
    if (m_dataModule)
        m_dataModule->RunReport(true);
}

void TFormMain::ActionPrintExecute(QObject *Sender)
{
    if (m_dataModule)
        m_dataModule->RunReport(false);
}
