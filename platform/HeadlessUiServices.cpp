/*
 * Answers user-interface requests without showing a window, from a script queued in advance.
 * pushButton and pushText append to m_answers; messageBox and the text dialogs take from its
 * front, so answers must be queued in the order the requests will come. Handled requests are
 * recorded in m_calls for later inspection. Modal tasks, printer setup and dialogs are recorded
 * too but use up no scripted answer.
 */
#include "platform/HeadlessUiServices.h"

#include "platform/Exception.h"

#include <QDialog>

namespace vexlin {

namespace {

// The order matters: firstButton returns the first entry that is among the offered buttons, so Yes
// with No gives Yes, and Ok with Cancel gives Ok.
constexpr MessageButton kButtonOrder[] = {
    MessageButton::Ok,    MessageButton::Cancel, MessageButton::Yes,    MessageButton::No,
    MessageButton::Abort, MessageButton::Retry,  MessageButton::Ignore, MessageButton::Close,
};

MessageButton firstButton(MessageButtons buttons)
{
    for (MessageButton button : kButtonOrder) {
        if (buttons.testFlag(button))
            return button;
    }
    return MessageButton::Ok;
}

} // namespace

void HeadlessUiServices::pushButton(MessageButton button)
{
    // The leading flag tells the two kinds of answer apart when they are taken from the shared
    // queue.
    m_answers.push_back(Answer {true, button, std::nullopt});
}

void HeadlessUiServices::pushText(std::optional<std::string> text)
{
    // An empty optional is a valid scripted answer and is handed to the caller as it is.
    m_answers.push_back(Answer {false, MessageButton::NoButton, std::move(text)});
}

void HeadlessUiServices::clear()
{
    // Both the record and the unused answers go; the onDialog handler stays in place.
    m_calls.clear();
    m_answers.clear();
}

MessageButton HeadlessUiServices::messageBox(const std::string &title, const std::string &text,
                                             MessageIcon icon, MessageButtons buttons,
                                             MessageButton defaultButton)
{
    Call call {CallKind::MessageBox, title, text, icon, buttons};
    // Used when nothing is scripted: the caller's default button if it names one, otherwise the
    // first offered button in kButtonOrder.
    MessageButton answer =
        defaultButton != MessageButton::NoButton ? defaultButton : firstButton(buttons);
    if (!m_answers.empty()) {
        // A text answer at the front means script and program are out of step. The throw comes
        // before the pop and before the call is recorded, so the queue and m_calls stay as they
        // were.
        if (!m_answers.front().isButton)
            throw Exception("Headless UI: a message box met a scripted text answer: " + text);
        answer = m_answers.front().button;
        m_answers.pop_front();
    }
    call.answerButton = answer;
    m_calls.push_back(std::move(call));
    return answer;
}

std::optional<std::string> HeadlessUiServices::inputBox(const std::string &title,
                                                        const std::string &prompt,
                                                        const std::string &defaultValue)
{
    return textAnswer(CallKind::InputBox, title, prompt);
}

std::optional<std::string> HeadlessUiServices::openFileName(const std::string &title,
                                                            const std::string &directory,
                                                            const std::string &filter)
{
    // The filter is recorded as the call's text; the directory is not recorded.
    return textAnswer(CallKind::OpenFile, title, filter);
}

std::optional<std::string> HeadlessUiServices::saveFileName(const std::string &title,
                                                            const std::string &directory,
                                                            const std::string &filter)
{
    return textAnswer(CallKind::SaveFile, title, filter);
}

void HeadlessUiServices::runModal(const std::function<void()> &task, QWidget *window)
{
    // Recorded before the task runs, so requests the task makes itself follow this entry in
    // m_calls. The task runs to its end before the function returns, and an empty one is skipped.
    m_calls.push_back(Call {CallKind::Modal, {}, {}});
    if (task)
        task();
}

bool HeadlessUiServices::printerSetup(QPrinter *, QWidget *)
{
    m_calls.push_back(Call {CallKind::PrinterSetup, {}, {}});
    return false;
}

int HeadlessUiServices::execDialog(QDialog &dialog)
{
    // The title is recorded before the handler runs, which keeps requests made by the handler
    // after this entry. The handler's return value is the dialog's result; without a handler the
    // dialog counts as rejected.
    m_calls.push_back(Call {CallKind::Dialog, dialog.windowTitle().toStdString(), {}});
    return onDialog ? onDialog(dialog) : QDialog::Rejected;
}

// Shared by the input box and both file dialogs. It takes the next answer, which must be a text
// one, and records it with the call; with an empty queue the result is empty, as if a null text
// had been scripted.
std::optional<std::string> HeadlessUiServices::textAnswer(CallKind kind, const std::string &title,
                                                          const std::string &text)
{
    Call call {kind, title, text};
    std::optional<std::string> answer;
    if (!m_answers.empty()) {
        if (m_answers.front().isButton)
            throw Exception("Headless UI: a dialog met a scripted button answer: " + title);
        answer = m_answers.front().text;
        m_answers.pop_front();
    }
    call.answerText = answer;
    m_calls.push_back(std::move(call));
    return answer;
}

} // namespace vexlin
