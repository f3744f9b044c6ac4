#pragma once

#include "model/TksReportTypes.h"
#include "platform/Component.h"

#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;

class QMenu;
class QScrollBar;
class QSplitter;
class QToolButton;
class TksEMFPages;
class TksOutlinePanel;
struct TksOutlineEntry;
class TksPBox;
class TksReport;
class TksView;

// What the print dialog answered, as the preview needs it.
struct TksPrintRequest
{
    int Copies = 1;
    bool Collate = false;
    enum class Range : unsigned char { All, CurrentPage, Numbers } Pages = Range::All;
    std::string Numbers; // the page-list text when Pages is Numbers
};

// The window in which a prepared report is looked at: a tool bar, the page surface with its two
// scroll bars and the zoom menu. While connected it owns the report's prepared pages and the
// report works on an empty store; printing, saving, exporting and page editing hand them back for
// the time of the operation. Page numbers (FCurrentPage) are 1-based.
class TksPreviewForm : public QDialog, public vexlin::Form
{
    Q_OBJECT

public:
    explicit TksPreviewForm(QWidget *parent = nullptr);
    ~TksPreviewForm() override;

    // Connects, sets the buttons from the report's settings, shows the pages and the window
    // (modally when the report's ModalPreview is set: the call returns when it closes).
    void ShowWithReport(TksReport &report);

    // Whether ShowWithReport opens the window at a size that shows the first page's whole width
    // (see SizeToFirstPage); a window whose size its maker chose keeps it.
    bool FOpensSizedToPage = false;
    // Sizes the window, within the screen's free area and never below its design size, so that
    // the first page shows its whole width at the zoom shown, and its whole height where the
    // screen has the room. A window manager that maximizes the window overrides it; without one
    // (or where it does not maximize) the design size would cut the page's right side off.
    void SizeToFirstPage();

    // The page store: taken from the report (which gets an empty one) and given back.
    void Connect(TksReport &report);
    void Disconnect();

    // Layout, redraw and the page shown.
    void FormResize();
    void ShowPages();
    void ScrollToCurrentPage();
    void UpdatePageLabel();
    // Goes to the page whose number was typed into the page box (the first number in it);
    // anything else puts the box's text back.
    void GoToTypedPage();
    void VScrollBarChange();
    void HScrollBarChange();

    // Tool bar and menu commands.
    void BtZoomOutClick();
    void BtZoomInClick();
    void ZoomBtnClick();
    void N3Click(int tag);
    void BtPgFirstClick();
    void PgUpClick();
    void PgDownClick();
    void BtPgLastClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void PrintPages();
    // After a printer change from oldIndex: gives the template the new printer's paper and
    // prepares the report again (pages read from a file stay as they are). False when the
    // report refuses the change.
    bool RebuildForPrinter(int oldIndex);
    void FindBtnClick();
    void ExitBtnClick();
    void EditBtnClick();
    void NewPageBtnClick();
    void DelPageBtnClick();

    // Loads a prepared-report file in place of the pages shown; a file that cannot be read is
    // reported and the pages shown stay. False when nothing was loaded.
    bool LoadPreparedFile(const std::string &fileName);
    // Writes the pages under fileName with the extension ".ksp".
    void SavePreparedFile(const std::string &fileName);
    // Exports through registry entry index (0-based); an index outside the registry raises.
    void ExportToFile(int index, const std::string &fileName);

    // Searching (the find dialog's answer applied, and F3).
    void StartSearch(const std::string &text, bool caseSensitive, bool wholeWords, int origin);
    void FindAgain();
    void FindNext();
    bool FindInPages();

    // The window's key handling, seen before any control: true when the key was consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The shortcuts with Ctrl held (open, save, find, zoom, print, edit); every such key is taken.
    bool ControlKeyDown(int key);

    // Opens the help file named while the window is active, when it exists.
    void ShowHelp();

    // The view state.
    TksReport *Report() const { return FReport; }

    TksEMFPages *PreparedPages() const { return FPreparedPages.get(); }

    int CurrentPage() const { return FCurrentPage; }

    double Scale() const { return FScale; }

    TksPreviewZoom ZoomMode() const { return FZoomMode; }

    int ScrollOffsetX() const { return FScrollOffsetX; }

    int ScrollOffsetY() const { return FScrollOffsetY; }

    bool PaintAllowed() const { return FPaintAllowed; }

    TksPBox *PaintBox() const { return FPaintBox; }

    // Makes page n (1-based) current and scrolls to it: what a click or a page link does.
    void MakePageCurrent(int n);

    // The outline panel: the outline marks of the pages shown, read again whenever the window
    // takes pages over. The panel and its button show only while there is an outline; the
    // button hides and shows the panel.
    void RefreshOutline();
    void OutlineBtnClick();
    // Makes the entry's page current and scrolls its place to the top of the page area.
    void GoToOutlineEntry(const TksOutlineEntry &entry);

    // The handler published as TksPreview::OnScrollPage.
    vexlin::NotifyEvent FOnScrollPage;

    // Asks the print dialog (the window's own unless replaced); nullopt when it was not
    // confirmed, and then printing does not start.
    std::function<std::optional<TksPrintRequest>(TksPreviewForm &)> FAskPrintRequest;

    // The controls, children of the window.
    QFrame *PanTop = nullptr;
    QFrame *Panel1 = nullptr;
    QToolButton *LoadBtn = nullptr;
    QToolButton *SaveBtn = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QFrame *ksTBSeparator1 = nullptr;
    QToolButton *PrintBtn = nullptr;
    QFrame *ksTBSeparator2 = nullptr;
    QToolButton *BtZoomOut = nullptr;
    QToolButton *ZoomBtn = nullptr;
    QToolButton *BtZoomIn = nullptr;
    QFrame *ksTBSeparator3 = nullptr;
    QToolButton *BtPgFirst = nullptr;
    QToolButton *PgUp = nullptr;
    QLineEdit *LbPanel = nullptr; // "Page 2/5"; a page number typed into it goes there
    QToolButton *PgDown = nullptr;
    QToolButton *BtPgLast = nullptr;
    QFrame *ksTBSeparator4 = nullptr;
    QToolButton *FindBtn = nullptr;
    QToolButton *OutlineBtn = nullptr; // checked while the outline panel shows
    QToolButton *ExitBtn = nullptr;
    QSplitter *OutlineSplitter = nullptr; // the outline panel beside the page area
    TksOutlinePanel *OutlinePanel = nullptr;
    QFrame *PreviewPanel = nullptr;
    QWidget *ScrollBox1 = nullptr;
    QFrame *BPanel = nullptr;
    QScrollBar *HScrollBar = nullptr;
    QFrame *RPanel = nullptr;
    QScrollBar *VScrollBar = nullptr;
    QMenu *ProcMenu = nullptr;
    QAction *N2001 = nullptr;
    QAction *N1501 = nullptr;
    QAction *N1001 = nullptr;
    QAction *N751 = nullptr;
    QAction *N501 = nullptr;
    QAction *N251 = nullptr;
    QAction *N101 = nullptr;
    QAction *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N4 = nullptr;
    QAction *N5 = nullptr;
    QAction *N6 = nullptr;
    QAction *N7 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // Search state; FFoundObject is -1 for none.
    std::string FFindText; // upper-cased when the search ignores case
    bool FFindCaseSensitive = false;
    bool FFindWholeWords = false;
    int FFindOrigin = 0; // 0 first page, 1 current page
    int FFoundPage = 0; // 0-based page where the search goes on
    int FFoundObject = -1;

protected:
    void notification(vexlin::Component *component, vexlin::Operation operation) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateToolBar();
    void CreateToolBarButtons();
    void SetToolBarHints();
    void ConnectToolBarButtons();
    void CreatePageArea();
    void CreateZoomMenu();
    void BuildToolMenu();
    void CheckZoomEntry();
    void ShowPageEditing(bool visible);
    // Scrolls so that a view of page index (0-based) is in sight, when it is not.
    void RevealView(int index, const TksView &view);
    void Zoom(double scale);
    void RefreshPage();
    // The save dialog's entries: "*.ksp" (no filter number) and the export registry's.
    bool ConfirmReplace(const std::string &chosenName, const std::string &finalName);

    void ShowOutlinePanel();

    static constexpr int kDesignWidthPx = 687;
    // Room kept above a page, or a place in it, scrolled to the top.
    static constexpr int kPageTopGapPx = 10;
    static constexpr int kOutlineWidthPx = 200;
    static constexpr int kDesignHeightPx = 518;

    TksReport *FReport = nullptr; // not owned; cleared when the report goes
    std::unique_ptr<TksEMFPages> FPreparedPages; // the pages taken over while connected
    TksPBox *FPaintBox = nullptr; // child of ScrollBox1
    int FCurrentPage = 1;
    int FScrollOffsetX = 0; // minus the scroll positions
    int FScrollOffsetY = 0;
    double FScale = 1.0;
    TksPreviewZoom FZoomMode = pzDefault;
    bool FPaintAllowed = true;
    std::string FSavedHelpFile;
    bool FOutlineWanted = true; // the reader's choice through OutlineBtn
};
