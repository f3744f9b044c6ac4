#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The test application's application object. It is the program's default exception handler:
// an error that reaches it from an event handler or a command is shown to the user in a message
// box, and the program keeps running.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the error's text in an error message box through the UI services.
    static void showException(const std::exception &error);
    // Runs a command; what it raises is shown by showException and goes no further.
    static void runGuarded(const std::function<void()> &command);
};
