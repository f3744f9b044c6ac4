/*
 * Opens a designer window on a report, waits until it is closed and returns whether the document
 * was modified. The hook may run the window itself; otherwise a local event loop does.
 */
#include "designer/TksPageEditing.h"

#include "designer/TksDesignerHook.h"
#include "designer/TksDesignerWindow.h"
#include "engine/TksReport.h"

#include <QCloseEvent>
#include <QEventLoop>

namespace {

// Ends a modal loop when the window it watches is closed.
class CloseWatcher : public QObject
{
public:
    explicit CloseWatcher(QEventLoop &loop)
        : FLoop(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            FLoop.quit();
        // The event is only observed: the base filter lets it through, so the window still handles
        // its own closing.
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &FLoop;
};

} // namespace

bool EditPagesModally(TksDesignerHook &hook, TksReportDocument &report)
{
    TksDesignerWindow::Options options;
    options.EditingPreparedPage = true;
    TksDesignerWindow window(*AsReport(&report), hook, options);
    window.setWindowTitle(
        QObject::tr("Edit page - %1").arg(QString::fromStdString(report.Title())));
    if (hook.RunModalWindow) {
        hook.RunModalWindow(window);
    } else {
        QEventLoop loop;
        // Declared after the loop it refers to, so it is destroyed first.
        CloseWatcher watcher(loop);
        window.installEventFilter(&watcher);
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
        loop.exec();
    }
    return window.Document().IsModified();
}
