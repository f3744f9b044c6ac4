#pragma once

#include "designer/TksDesignDocument.h"
#include "designer/TksDesignEditor.h"
#include "designer/TksSelection.h"

#include <QMainWindow>

#include <memory>

class QActionGroup;
class QLabel;
class QMenu;
class QTabBar;
class QTimer;
class TksAutosave;
class TksDataSourceOpener;
class TksDataTree;
class TksDesignCanvas;
class TksDesignerHook;
class TksPropertyInspector;
class TksRuler;
class TksStructureTree;

namespace vexlin {
class Component;
} // namespace vexlin

// The designer's main window over one template: the pages as tabs with the canvas and its rulers,
// the structure tree, the data tree and the property inspector in docks, menus and tool bars with
// every command, undo and redo, autosave and recovery, and F9 to preview. The report it edits and
// the components holding its data belong to the caller.
class TksDesignerWindow : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        TksDataSourceOpener *Opener = nullptr; // not owned; null: no data sources can be opened
        QString AutosaveFolder; // empty: no autosave
        bool EditingPreparedPage = false; // the preview's page editing: no files, no pages
    };

    TksDesignerWindow(TksReport &report, TksDesignerHook &hook, Options options,
                      QWidget *parent = nullptr);
    ~TksDesignerWindow() override;

    TksDesignDocument &Document() { return FDocument; }

    TksDesignEditor &Editor() { return FEditor; }

    TksSelection &Selection() { return FSelection; }

    TksDesignCanvas &Canvas() const { return *FCanvas; }

    TksPropertyInspector &Inspector() const { return *FInspector; }

    TksStructureTree &Tree() const { return *FTree; }

    TksDataTree &DataTree() const { return *FDataTree; }

    // A command by its object name ("actionSave", "actionUndo", ...); nullptr when none.
    QAction *Action(const QString &name) const;

    // Files. Errors are shown in a message box; false when nothing was opened or saved.
    bool OpenFile(const QString &fileName);
    bool Save();
    bool SaveAs();
    void NewTemplate();
    // Before the template is replaced or the window closed: asks to save unsaved changes.
    // False when the user cancelled.
    bool MayDiscardChanges();
    // Offers the work of designers that ended without saving, newest first.
    void OfferRecovery();

    // Edit commands.
    void EditObject(TksObject *object);
    void EditLines(const QString &propertyName);
    void ShowPreview();
    void ShowCanvasMenu(QPoint globalPosition);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // TksDesignerActions.cpp
    void CreateActions();
    void CreateFileActions();
    void CreateEditActions();
    void CreateArrangeActions();
    void CreateViewActions();
    void CreateInsertTools();
    void CreateMenus();
    void SetIcons();
    void CreateToolBars();
    void UpdateActions();
    QAction *AddAction(const QString &name, const QString &text, const QKeySequence &shortcut,
                       void (TksDesignerWindow::*slot)());
    QMenu *CreateInsertBandMenu(QWidget *parent);
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void Duplicate();
    void SelectAll();
    void FindObject();
    void EditPrimary();
    void ZoomIn();
    void ZoomOut();
    void ZoomActual();
    void FitWidth();
    void FitPage();
    void SetZoom(double zoom);
    void AddReportPage();
    void AddDialogPage();
    void DeletePage();
    void PageSetup();
    void ReportSettings();
    void ReportScript();
    void OpenDataSource();

    // TksDesignerFiles.cpp
    void OpenDialog();
    void UpdateRecentMenu();
    void Autosave();
    QString DisplayName() const;
    void UpdateTitle();

    // TksDesignerWindow.cpp
    void CreateDocks();
    void RebuildTabs();
    void ShowPage(int index);
    void ShowPointer(QPoint reportPoint);

    TksDesignerHook &FHook;
    Options FOptions;
    TksDesignDocument FDocument;
    TksDesignEditor FEditor {FDocument};
    TksSelection FSelection {FDocument};
    QTabBar *FTabs = nullptr;
    TksDesignCanvas *FCanvas = nullptr;
    TksRuler *FHorizontalRuler = nullptr;
    TksRuler *FVerticalRuler = nullptr;
    TksPropertyInspector *FInspector = nullptr;
    TksStructureTree *FTree = nullptr;
    TksDataTree *FDataTree = nullptr;
    QLabel *FPointer = nullptr;
    QLabel *FZoomLabel = nullptr;
    QMenu *FRecentMenu = nullptr;
    QActionGroup *FInsertTools = nullptr;
    QActionGroup *FUnits = nullptr;
    QTimer *FAutosaveTimer = nullptr;
    std::unique_ptr<TksAutosave> FAutosave;
    int FAutosavedIndex = -1; // the undo index the last copy was written at
    bool FShownOnce = false;
};
