#pragma once

#include "platform/UiServices.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vexlin {

// UI services that never block: every call is recorded, and answers come from a script given in
// advance. With the script empty, a message box answers its default button (or the first of its
// buttons), and input and file dialogs answer "cancelled".
class HeadlessUiServices : public UiServices
{
public:
    enum class CallKind : unsigned char {
        MessageBox,
        InputBox,
        OpenFile,
        SaveFile,
        Modal,
        PrinterSetup,
        Dialog
    };

    struct Call
    {
        CallKind kind;
        std::string title;
        std::string text; // message, prompt or filter
        MessageIcon icon = MessageIcon::NoIcon;
        MessageButtons buttons;
        MessageButton answerButton = MessageButton::NoButton;
        std::optional<std::string> answerText;
    };

    // Scripted answers, taken in order: a button for a message box, a text (nullopt: cancel) for
    // an input or file dialog. An answer of the wrong kind for the call raises vexlin::Exception,
    // so a test whose dialogs come in another order than scripted fails loudly.
    void pushButton(MessageButton button);
    void pushText(std::optional<std::string> text);

    const std::vector<Call> &calls() const { return m_calls; }

    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

    void clear();

    MessageButton messageBox(const std::string &title, const std::string &text, MessageIcon icon,
                             MessageButtons buttons, MessageButton defaultButton) override;
    std::optional<std::string> inputBox(const std::string &title, const std::string &prompt,
                                        const std::string &defaultValue) override;
    std::optional<std::string> openFileName(const std::string &title, const std::string &directory,
                                            const std::string &filter) override;
    std::optional<std::string> saveFileName(const std::string &title, const std::string &directory,
                                            const std::string &filter) override;
    // Runs the task at once (nothing to show) and rethrows what it raised.
    void runModal(const std::function<void()> &task, QWidget *window) override;
    // Records the call and answers "not confirmed": nothing changes on the printer.
    bool printerSetup(QPrinter *printer, QWidget *parent) override;
    // Records the dialog's title and hands the dialog to onDialog, which answers for the user
    // (QDialog::Accepted or Rejected); without onDialog the answer is Rejected.
    int execDialog(QDialog &dialog) override;

    std::function<int(QDialog &)> onDialog;

private:
    struct Answer
    {
        bool isButton;
        MessageButton button;
        std::optional<std::string> text;
    };

    std::optional<std::string> textAnswer(CallKind kind, const std::string &title,
                                          const std::string &text);

    std::vector<Call> m_calls;
    std::deque<Answer> m_answers;
};

} // namespace vexlin
