/*
 * Settles which Qt platform plugin the process uses by writing QT_QPA_PLATFORM, which Qt reads
 * when the application object is made, so the choice has to come first. The same variable later
 * serves as the record of that choice: the check for a failed display looks in it for the
 * semicolon of a fallback list. A message handler can filter Qt's platform messages in between.
 */
#include "cli/QtPlatform.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace vexlin::cli {

PlatformChoice chooseQtPlatform(const char *command)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return PlatformChoice::User;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool showsWindows =
        std::strcmp(command, "preview") == 0 || std::strcmp(command, "design") == 0;
    if (!showsWindows || (!x11 && !wayland)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return PlatformChoice::Offscreen;
    }
    QByteArray platforms;
    if (wayland)
        platforms += "wayland;";
    if (x11)
        platforms += "xcb;";
    // With both displays named the value is "wayland;xcb;offscreen", which Qt tries from left to
    // right.
    qputenv("QT_QPA_PLATFORM", platforms + "offscreen");
    return PlatformChoice::DisplayOrOffscreen;
}

namespace {

void dropPlatformWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The prefix covers subcategories such as qt.qpa.plugin; other messages go on to standard
    // error.
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    std::fputs(qFormatLogMessage(type, context, text).toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

PlatformWarningsMuted::PlatformWarningsMuted()
{
    qInstallMessageHandler(dropPlatformWarnings);
}

PlatformWarningsMuted::~PlatformWarningsMuted()
{
    qInstallMessageHandler(nullptr);
}

bool displayCouldNotOpen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen")
        && qgetenv("QT_QPA_PLATFORM").contains(';');
}

QString namedDisplay()
{
    const QString x11 = qEnvironmentVariable("DISPLAY");
    return x11.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : x11;
}

} // namespace vexlin::cli
