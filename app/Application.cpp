/*
 * Keeps the program running after an exception: events and commands both pass through runGuarded,
 * which turns a std::exception into a message box.
 */
#include "app/Application.h"

#include "platform/UiServices.h"

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Stays false when the handler throws, so the event then counts as not handled.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void Application::showException(const std::exception &error)
{
    vexlin::uiServices().messageBox(QCoreApplication::applicationName().toStdString(), error.what(),
                                    vexlin::MessageIcon::Critical, vexlin::MessageButton::Ok);
}

void Application::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        showException(error);
    }
}
