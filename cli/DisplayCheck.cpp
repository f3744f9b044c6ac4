#include "cli/DisplayCheck.h"

#include "cli/CliCommand.h"
#include "platform/MessageText.h"

#include <QGuiApplication>

namespace vexlin::cli {

bool requireDisplay(const char *noDisplay, const char *drawsNowhere)
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return true;
    // With a display there, the platform asked for by name is the reason.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        printError(
            QString::fromStdString(vexlin::formatMessage(drawsNowhere, {platform.toStdString()})));
    else
        printError(QString::fromUtf8(noDisplay));
    return false;
}

} // namespace vexlin::cli
