#pragma once

#include <functional>
#include <optional>
#include <string>

class QDialog;
class QPrinter;
class QWidget;

namespace vexlin {

enum class MessageIcon : unsigned char { NoIcon, Information, Warning, Critical, Question };

// Buttons of a message box; combine them with |.
enum class MessageButton : unsigned {
    NoButton = 0,
    Ok = 1u << 0,
    Cancel = 1u << 1,
    Yes = 1u << 2,
    No = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    Close = 1u << 7,
};

// A set of MessageButton values.
class MessageButtons
{
public:
    constexpr MessageButtons() = default;

    constexpr MessageButtons(MessageButton button)
        : m_bits(static_cast<unsigned>(button))
    {
    }

    constexpr bool testFlag(MessageButton button) const
    {
        return (m_bits & static_cast<unsigned>(button)) != 0;
    }

    constexpr bool isEmpty() const { return m_bits == 0; }

    constexpr unsigned bits() const { return m_bits; }

    constexpr MessageButtons operator|(MessageButton button) const
    {
        MessageButtons result;
        result.m_bits = m_bits | static_cast<unsigned>(button);
        return result;
    }

    friend constexpr bool operator==(MessageButtons, MessageButtons) = default;

private:
    unsigned m_bits = 0;
};

constexpr MessageButtons operator|(MessageButton left, MessageButton right)
{
    return MessageButtons(left) | right;
}

// Every dialog and modal loop the system opens goes through this interface, so headless runs
// and tests never block: the process-wide current services (uiServices()) are the Qt ones in an
// application with a real display and headless ones otherwise; tests install their own with a
// ScopedUiServices.
class UiServices
{
public:
    virtual ~UiServices() = default;

    // Shows a message; answers the button chosen (defaultButton, or the first of the buttons,
    // when the box is closed without a choice).
    virtual MessageButton messageBox(const std::string &title, const std::string &text,
                                     MessageIcon icon, MessageButtons buttons = MessageButton::Ok,
                                     MessageButton defaultButton = MessageButton::NoButton) = 0;

    // Asks for one line of text; nullopt when cancelled.
    virtual std::optional<std::string> inputBox(const std::string &title, const std::string &prompt,
                                                const std::string &defaultValue) = 0;

    // File dialogs; filter as "PDF files (*.pdf);;All files (*)"; nullopt when cancelled.
    virtual std::optional<std::string> openFileName(const std::string &title,
                                                    const std::string &directory,
                                                    const std::string &filter) = 0;
    virtual std::optional<std::string> saveFileName(const std::string &title,
                                                    const std::string &directory,
                                                    const std::string &filter) = 0;
    // A save dialog that also tells which of its filters was chosen: filterIndex (0-based) is
    // the filter offered first and, on return, the one chosen. This base version asks
    // saveFileName and takes the first filter whose patterns match the chosen name, keeping
    // filterIndex when none does.
    virtual std::optional<std::string> saveFileNameWithFilter(const std::string &title,
                                                              const std::string &directory,
                                                              const std::string &filter,
                                                              int &filterIndex);

    // Runs the task inside a modal loop (window, when given, is shown modally meanwhile) and
    // returns when the task does. An exception of the task never crosses the event loop: the
    // task's wrapper catches it, ends the loop, and runModal rethrows it afterwards.
    virtual void runModal(const std::function<void()> &task, QWidget *window = nullptr) = 0;

    // The platform's printer-setup dialog for printer (paper, orientation, the driver's own
    // options); true when it was confirmed. Services that show no dialogs answer false.
    virtual bool printerSetup(QPrinter *printer, QWidget *parent);

    // Shows one of the system's own dialogs modally and answers its result (QDialog::Accepted
    // or Rejected). Headless services never show it.
    virtual int execDialog(QDialog &dialog);
};

// The current services of the process. Never null.
UiServices &uiServices();

// Installs other services for the lifetime of the guard, then puts the previous ones back.
class ScopedUiServices
{
public:
    explicit ScopedUiServices(UiServices &services);
    ~ScopedUiServices();
    ScopedUiServices(const ScopedUiServices &) = delete;
    ScopedUiServices &operator=(const ScopedUiServices &) = delete;

private:
    UiServices *m_previous; // not owned
};

// The text of a button ("OK", "Cancel", ...), for logs and headless records.
const char *messageButtonName(MessageButton button);

} // namespace vexlin
