#pragma once

#include "model/TksReportDocument.h"

#include <QDialog>

#include <functional>
#include <string>

class QCloseEvent;
class QLabel;
class QPushButton;
class QTimer;

// The small modal window a long report task runs in (preparing, printing, exporting): one line of
// progress text and a Cancel button that asks the task to stop. The task starts once the window's
// modal loop runs and ends the loop when it returns. The window is shown through the process's UI
// services, so a headless run runs the task at once and never blocks; the label and the modal
// result behave the same either way.
class TksProgressForm : public QDialog
{
    Q_OBJECT

public:
    using TTask = std::function<void()>;

    // Modal results.
    static constexpr int mrNone = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    explicit TksProgressForm(QWidget *parent = nullptr);
    ~TksProgressForm() override;

    // Shows the window modally and runs FTask inside its loop; answers the modal result the task
    // or Cancel left. terminated is the flag Cancel sets (the running top-level report's
    // FTerminated); it must outlive the call. What the task raises is raised again here, after
    // the loop has ended and the window is hidden. Called while a task already runs in the
    // window, it runs FTask directly inside the running loop.
    int RunModal(bool &terminated);

    // The same for a report: Cancel sets its FTerminated.
    int RunModal(TksReportDocument &report) { return RunModal(report.FTerminated); }

    // Sets the modal result and wakes the modal loop, which closes the window when the task
    // returns.
    void CloseWithResult(int result);

    // Handlers.
    void FormCreate();
    void Button1Click();
    void Timer1Timer();

    // The window's caption and progress line (UTF-8).
    void SetCaption(const std::string &caption);
    void SetLabel(const std::string &text);
    std::string Label() const;
    // The progress line for page n, "FFirstCaption n", or with the page total
    // "FFirstCaption n from total"; then pending messages are processed, which repaints the
    // window and lets Cancel be pressed.
    void ShowPage(int n);
    void ShowPage(int n, int total);

    int ModalResult() const { return FModalResult; }

    void SetModalResult(int value) { FModalResult = value; }

    // True while RunModal runs a task, whether the window is on screen or the run is headless.
    bool IsRunning() const { return FRunning; }

    // The window's controls, children of the window.
    QLabel *Label1 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *Timer1 = nullptr;

    TTask FTask; // set by the caller before RunModal
    std::string FFirstCaption; // text written before the page number

    // Escape and the close box ask the task to stop, as Cancel does; the task closes the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool *FTerminateFlag = nullptr; // not owned; set only while RunModal runs
    int FModalResult = mrNone;
    bool FRunning = false;
};
