#pragma once

#include "platform/Component.h"

#include <QWidget>

class QAction;
class QFrame;
class QPushButton;
class QTableView;
class TDataModulePrint;

namespace vexlin {
class DBNavigator;
class DataSetTableModel;
} // namespace vexlin

// The main window: the test table in a grid with a record navigator, and the two commands
// "Print" and "Preview", which hand all report work to the print data module.
class TFormMain : public QWidget, public vexlin::Form
{
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    void ActionPreviweExecute(QObject *Sender);
    void ActionPrintExecute(QObject *Sender);

    // Binds the grid and the navigator to DataModulePrint.DataSourceTest. The data module is
    // created after this window, so this runs once it exists; without it nothing is bound.
    void ResolveDataModuleReferences();

    // The form's components, children of the window.
    QAction *ActionPreviwe = nullptr;
    QAction *ActionPrint = nullptr;
    QObject *ActionListTest = nullptr; // the action list: owns both actions
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QTableView *DBGrid1 = nullptr;
    vexlin::DBNavigator *DBNavigator1 = nullptr;
    QFrame *Panel1 = nullptr;

private:
    void CreateActions();
    void CreatePanel();
    void CreateGrid();
    void ShowCursorInGrid(int row);
    void MoveCursorToGridRow(int row);

    TDataModulePrint *m_dataModule = nullptr; // not owned: found by name, lives longer
    vexlin::DataSetTableModel *m_gridModel = nullptr; // child of the window
};
