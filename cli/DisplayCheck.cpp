/*
 * Tells whether a command's windows would be seen and otherwise prints whichever of the caller's
 * three reasons fits.
 */
#include "cli/DisplayCheck.h"

#include "cli/CliCommand.h"
#include "cli/QtPlatform.h"
#include "platform/MessageText.h"

#include <QGuiApplication>

namespace vexlin::cli {

bool requireDisplay(const DisplayTexts &texts)
{
    // Tested first, because a named display that failed to open has its own message, which
    // includes that name.
    if (displayCouldNotOpen()) {
        printError(QString::fromStdString(
            vexlin::formatMessage(texts.cannotOpen, {namedDisplay().toStdString()})));
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    // These two Qt platforms run without putting windows on a screen.
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return true;
    // With a display there, the platform asked for by name is the reason.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        printError(QString::fromStdString(
            vexlin::formatMessage(texts.drawsNowhere, {platform.toStdString()})));
    else
        printError(QString::fromUtf8(texts.noDisplay));
    return false;
}

} // namespace vexlin::cli
