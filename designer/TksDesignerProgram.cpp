/*
 * Runs the designer within one function: it registers a hook, builds the window over the caller's
 * report, fills it and stays in the event loop until the application quits.
 */
#include "designer/TksDesignerProgram.h"

#include "designer/TksAutosave.h"
#include "designer/TksDesignerHook.h"
#include "designer/TksDesignerWindow.h"
#include "preview/TksPreviewInstaller.h"

#include <QApplication>
#include <QTimer>

int RunDesigner(TksReport &report, const QString &fileName, TksDataSourceOpener *opener)
{
    // The recent files and the recovery folder are the designer's own, whatever program runs it.
    QCoreApplication::setOrganizationName(QStringLiteral("Vexlin"));
    QCoreApplication::setApplicationName(QStringLiteral("vexlin-designer"));
    // Declared before the window and so destroyed after it: the window's destructor still calls
    // the hook.
    TksDesignerHook hook;
    hook.Name = "Designer1";
    const TksDesignerRegistration registration(hook);
    TksPreviewInstaller previews;
    TksDesignerWindow::Options options;
    options.Opener = opener;
    options.AutosaveFolder = TksAutosave::DefaultFolder();
    TksDesignerWindow window(report, hook, options);
    if (fileName.isEmpty() || !window.OpenFile(fileName))
        window.NewTemplate();
    window.show();
    // Fires once exec runs the event loop, after the window is shown.
    QTimer::singleShot(0, &window, [&window] { window.OfferRecovery(); });
    return QApplication::exec();
}
