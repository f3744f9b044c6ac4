/*
 * Shows Qt's ready-made dialogs to callers that work with std::string and their own button and
 * icon types. The message, input and file dialogs convert their arguments with the toQt helpers,
 * block until the user is done and convert the answer back; a cancelled input or file dialog gives
 * std::nullopt. runModal is different: it runs a caller's task inside a local event loop and keeps
 * an optional window application-modal meanwhile.
 */
#include "platform/QtUiServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QTimer>
#include <QWidget>

#include <exception>

namespace vexlin {

namespace {

// Reads the bytes as UTF-8; passing the size keeps text after an embedded null character.
QString toQt(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::NoIcon:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators, which then shows no icon.
    return QMessageBox::NoIcon;
}

struct ButtonPair
{
    MessageButton ours;
    QMessageBox::StandardButton qt;
};

// The one table behind both button conversions and the loop in messageBox. A button without an
// entry here is left out of the box and converts to NoButton.
constexpr ButtonPair kButtons[] = {
    {MessageButton::Ok, QMessageBox::Ok},         {MessageButton::Cancel, QMessageBox::Cancel},
    {MessageButton::Yes, QMessageBox::Yes},       {MessageButton::No, QMessageBox::No},
    {MessageButton::Abort, QMessageBox::Abort},   {MessageButton::Retry, QMessageBox::Retry},
    {MessageButton::Ignore, QMessageBox::Ignore}, {MessageButton::Close, QMessageBox::Close},
};

QMessageBox::StandardButton toQt(MessageButton button)
{
    for (const ButtonPair &pair : kButtons) {
        if (pair.ours == button)
            return pair.qt;
    }
    return QMessageBox::NoButton;
}

MessageButton fromQt(QMessageBox::StandardButton button)
{
    for (const ButtonPair &pair : kButtons) {
        if (pair.qt == button)
            return pair.ours;
    }
    return MessageButton::NoButton;
}

} // namespace

MessageButton QtUiServices::messageBox(const std::string &title, const std::string &text,
                                       MessageIcon icon, MessageButtons buttons,
                                       MessageButton defaultButton)
{
    // Only buttons listed in kButtons are copied over, so Yes | No becomes QMessageBox::Yes |
    // QMessageBox::No.
    QMessageBox::StandardButtons qtButtons;
    for (const ButtonPair &pair : kButtons) {
        if (buttons.testFlag(pair.ours))
            qtButtons |= pair.qt;
    }
    // An empty set still gets one button, so the user can dismiss the box.
    if (!qtButtons)
        qtButtons = QMessageBox::Ok;
    QMessageBox box(toQt(icon), toQt(title), toQt(text), qtButtons);
    if (defaultButton != MessageButton::NoButton)
        box.setDefaultButton(toQt(defaultButton));
    box.exec();
    // With no clicked button, standardButton gives NoButton, which has no table entry and so stays
    // NoButton here.
    const MessageButton chosen = fromQt(box.standardButton(box.clickedButton()));
    if (chosen != MessageButton::NoButton)
        return chosen;
    // Without a recognised click the caller's default counts as the answer, else Cancel, so
    // callers need not handle NoButton.
    return defaultButton != MessageButton::NoButton ? defaultButton : MessageButton::Cancel;
}

std::optional<std::string> QtUiServices::inputBox(const std::string &title,
                                                  const std::string &prompt,
                                                  const std::string &defaultValue)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(nullptr, toQt(title), toQt(prompt),
                                               QLineEdit::Normal, toQt(defaultValue), &accepted);
    // The flag, not the text, tells cancelling apart: confirming an empty field returns an empty
    // string.
    if (!accepted)
        return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtUiServices::openFileName(const std::string &title,
                                                      const std::string &directory,
                                                      const std::string &filter)
{
    const QString name =
        QFileDialog::getOpenFileName(nullptr, toQt(title), toQt(directory), toQt(filter));
    // Qt reports a cancelled file dialog as an empty name.
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtUiServices::saveFileName(const std::string &title,
                                                      const std::string &directory,
                                                      const std::string &filter)
{
    const QString name =
        QFileDialog::getSaveFileName(nullptr, toQt(title), toQt(directory), toQt(filter));
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

// filterIndex counts from 0 in the ";;"-separated list. With "Text (*.txt);;All (*)" and index 1
// the dialog starts on "All (*)"; switching to the text filter and saving sets it to 0.
std::optional<std::string> QtUiServices::saveFileNameWithFilter(const std::string &title,
                                                                const std::string &directory,
                                                                const std::string &filter,
                                                                int &filterIndex)
{
    const QStringList filters = toQt(filter).split(QStringLiteral(";;"));
    // An index out of range gives an empty string here, so no filter is preselected.
    QString selected = filters.value(filterIndex);
    const QString name = QFileDialog::getSaveFileName(nullptr, toQt(title), toQt(directory),
                                                      toQt(filter), &selected);
    if (name.isEmpty())
        return std::nullopt;
    // The index changes only after a file is chosen and its filter is found in the list;
    // cancelling leaves it as it was.
    if (const int chosen = int(filters.indexOf(selected)); chosen >= 0)
        filterIndex = chosen;
    return name.toStdString();
}

void QtUiServices::runModal(const std::function<void()> &task, QWidget *window)
{
    if (!task)
        return;
    // An event loop needs an application object; without one the task runs directly, its
    // exceptions go straight to the caller and the window is not touched.
    if (!QCoreApplication::instance()) {
        task();
        return;
    }
    QEventLoop loop;
    std::exception_ptr error;
    // The task runs inside the loop; whatever it raises is kept and rethrown after the loop, so
    // no exception ever unwinds through Qt's event dispatching.
    QTimer::singleShot(0, &loop, [&task, &error, &loop] {
        try {
            task();
        } catch (...) {
            error = std::current_exception();
        }
        // Must run after a failure too, or loop.exec() below would not return.
        loop.quit();
    });
    const Qt::WindowModality oldModality = window ? window->windowModality() : Qt::NonModal;
    if (window) {
        // Qt applies a modality change only when the window is next shown, so this comes before
        // show().
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
    }
    // Blocks until the queued task has finished, which keeps the locals it captured by reference
    // alive.
    loop.exec();
    if (window) {
        // Hidden first so that the restored modality takes effect at the next show; this also
        // happens when the task failed, since the rethrow comes last.
        window->hide();
        window->setWindowModality(oldModality);
    }
    if (error)
        std::rethrow_exception(error);
}

bool QtUiServices::printerSetup(QPrinter *printer, QWidget *parent)
{
    if (!printer)
        return false;
    QPageSetupDialog dialog(printer, parent);
    // Accepting the dialog writes the chosen page settings into the printer; cancelling returns
    // false.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vexlin
