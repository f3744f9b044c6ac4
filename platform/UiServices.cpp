#include "platform/UiServices.h"

#include "platform/HeadlessUiServices.h"
#include "platform/QtUiServices.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>

namespace vexlin {

namespace {

UiServices *&installedServices()
{
    static UiServices *services = nullptr;
    return services;
}

// Qt's dialogs need a widget application on a platform with a screen a user looks at; anywhere
// else a dialog would wait for an answer that never comes.
bool canShowDialogs()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

UiServices &uiServices()
{
    if (UiServices *installed = installedServices())
        return *installed;
    static QtUiServices qtServices;
    static HeadlessUiServices headlessServices;
    if (canShowDialogs())
        return qtServices;
    return headlessServices;
}

ScopedUiServices::ScopedUiServices(UiServices &services)
    : m_previous(installedServices())
{
    installedServices() = &services;
}

ScopedUiServices::~ScopedUiServices()
{
    installedServices() = m_previous;
}

int UiServices::execDialog(QDialog &)
{
    return QDialog::Accepted;
}

const char *messageButtonName(MessageButton button)
{
    switch (button) {
    case MessageButton::NoButton:
        return "";
    case MessageButton::Ok:
        return "OK";
    case MessageButton::Cancel:
        return "Cancel";
    case MessageButton::Yes:
        return "Yes";
    case MessageButton::No:
        return "No";
    case MessageButton::Abort:
        return "Abort";
    case MessageButton::Retry:
        return "Retry";
    case MessageButton::Ignore:
        return "Ignore";
    case MessageButton::Close:
        return "Close";
    }
    return "";
}

} // namespace vexlin
