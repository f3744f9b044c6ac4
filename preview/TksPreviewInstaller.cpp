#include "preview/TksPreviewInstaller.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"

#include <memory>
#include <utility>

TksPreviewInstaller::TksPreviewInstaller()
    : FPrevious(std::exchange(ksPreviewWindows, this))
{
}

TksPreviewInstaller::~TksPreviewInstaller()
{
    ksPreviewWindows = FPrevious;
}

void TksPreviewInstaller::ShowPreviewWindow(TksReport &report, const std::string &caption)
{
    auto window = std::make_unique<TksPreviewForm>();
    window->setWindowTitle(QString::fromStdString(caption));
    window->FOpensSizedToPage = true;
    if (OnWindowCreated)
        OnWindowCreated(*window);
    if (report.ModalPreview()) {
        // The call returns when the window closes; the window and its pages go with it.
        window->ShowWithReport(report);
        return;
    }
    // A window that stays open after the call frees itself, and its pages, when it is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window.release()->ShowWithReport(report);
}
