/*
 * Runs a long task inside a small modal window and lets the user ask that task to stop. RunModal
 * borrows the caller's flag for the length of the run; Cancel, Escape and the close box all end in
 * Button1Click, which sets the flag but interrupts nothing, so the task has to look at the flag
 * and return by itself. The progress calls handle pending events between steps of the task, which
 * is when a click gets through. FRunning tells a first run from a nested one and decides whether
 * closing means anything.
 */
#include "output/TksProgressForm.h"

#include "platform/MessageText.h"
#include "platform/ScopeGuard.h"
#include "platform/UiServices.h"
#include "resources/vx_const_output.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kWidthPx = 278;
constexpr int kHeightPx = 106;
constexpr int kLabelTopPx = 16;
constexpr int kLabelHeightPx = 32;
constexpr int kButtonWidthPx = 75;
constexpr int kButtonHeightPx = 25;
constexpr int kButtonBottomMarginPx = 6;
constexpr int kTimerIntervalMs = 10;

constexpr char kPageLine[] = "%s %d";
constexpr char kPageOfTotalLine[] = "%s %d %s %d";

QString ToQt(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TksProgressForm::TksProgressForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ksProgressForm"));
    setFixedSize(kWidthPx, kHeightPx);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, kLabelTopPx, kWidthPx, kLabelHeightPx);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Centred across the window and measured up from its lower edge: left (278 - 75) / 2 = 101,
    // top 106 - 6 - 25 = 75.
    Button1->setGeometry((kWidthPx - kButtonWidthPx) / 2,
                         kHeightPx - kButtonBottomMarginPx - kButtonHeightPx, kButtonWidthPx,
                         kButtonHeightPx);
    // Push buttons in a QDialog are auto-default; without this, Enter would press Cancel.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Comes after the controls are made, because it writes Button1's text.
    FormCreate();
}

TksProgressForm::~TksProgressForm() = default;

void TksProgressForm::FormCreate()
{
    Button1->setText(QString::fromUtf8(vx_const::scancel));
}

int TksProgressForm::RunModal(bool &terminated)
{
    if (FRunning) {
        // A second task started from within the running one (the final pass of a double pass
        // started by the first) shares the loop already running.
        vexlin::ScopedValue<bool *> flag(FTerminateFlag, &terminated);
        if (FTask)
            FTask();
        // A nested run does not reset the result, so this is whatever was set last, by either task
        // or by Cancel.
        return FModalResult;
    }
    // Clears what an earlier run left, so a task that sets no result answers mrNone.
    FModalResult = mrNone;
    setEnabled(true);
    hide();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    vexlin::ScopedValue<bool *> flag(FTerminateFlag, &terminated);
    vexlin::ScopedValue<bool> running(FRunning, true);
    // A copy: the task may set FTask for a later run while it runs.
    const TTask task = FTask;
    vexlin::uiServices().runModal(
        [&task] {
            if (task)
                task();
        },
        this);
    // CloseWithResult may have started the timer just before the task returned; no tick should
    // follow the run.
    Timer1->stop();
    hide();
    return FModalResult;
}

void TksProgressForm::CloseWithResult(int result)
{
    FModalResult = result;
    Timer1->start();
}

void TksProgressForm::Button1Click()
{
    if (FTerminateFlag)
        *FTerminateFlag = true;
    // Not final: a later CloseWithResult or SetModalResult from the task replaces it.
    FModalResult = mrCancel;
}

void TksProgressForm::Timer1Timer()
{
    // The timer only wakes the modal loop.
    Timer1->stop();
}

void TksProgressForm::SetCaption(const std::string &caption)
{
    setWindowTitle(ToQt(caption));
}

void TksProgressForm::SetLabel(const std::string &text)
{
    Label1->setText(ToQt(text));
}

std::string TksProgressForm::Label() const
{
    return Label1->text().toStdString();
}

void TksProgressForm::ShowPage(int n)
{
    SetLabel(vexlin::formatMessage(kPageLine, {FFirstCaption, std::to_string(n)}));
    // Handlers run inside this call, so the terminate flag may already be set when it returns.
    QCoreApplication::processEvents();
}

void TksProgressForm::ShowPage(int n, int total)
{
    SetLabel(vexlin::formatMessage(
        kPageOfTotalLine,
        {FFirstCaption, std::to_string(n), vx_const::sfrom, std::to_string(total)}));
    QCoreApplication::processEvents();
}

void TksProgressForm::reject()
{
    // QDialog::reject is not called, since it would hide the window while the task still works.
    if (FRunning)
        Button1Click();
}

void TksProgressForm::closeEvent(QCloseEvent *event)
{
    if (!FRunning) {
        QDialog::closeEvent(event);
        return;
    }
    Button1Click();
    // Refusing the event keeps the window up until the task has returned.
    event->ignore();
}
