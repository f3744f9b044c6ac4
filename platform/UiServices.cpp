/*
 * Picks the services that answer dialogs and holds the default behaviour of UiServices.
 * uiServices() prefers the pointer a ScopedUiServices has installed, and otherwise chooses between
 * the Qt and headless objects by looking at the running application. The base save dialog works
 * out the chosen filter from the file name that saveFileName returns.
 */
#include "platform/UiServices.h"

#include "platform/HeadlessUiServices.h"
#include "platform/QtUiServices.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace vexlin {

namespace {

// Returns the pointer by reference, so the guard can overwrite it. Null means that nothing is
// installed.
UiServices *&installedServices()
{
    static UiServices *services = nullptr;
    return services;
}

// Qt's dialogs need a widget application on a platform with a screen a user looks at; anywhere
// else a dialog would wait for an answer that never comes.
bool canShowDialogs()
{
    // The cast also fails when no application object exists yet, so early callers get false.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The patterns of each filter of a dialog's filter text: "Text (*.txt *.log);;All (*)" gives
// {"*.txt", "*.log"} and {"*"}.
std::vector<QStringList> filterPatterns(const std::string &filter)
{
    std::vector<QStringList> result;
    // Anchored at the end of the entry, so only the last parentheses count: "Text (old) (*.txt)"
    // gives "*.txt". An entry without them is read as patterns itself.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    for (const QString &entry : QString::fromStdString(filter).split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch match = inParentheses.match(entry);
        const QString patterns = match.hasMatch() ? match.captured(1) : entry;
        // Pushed even when the list is empty, so positions in the result stay equal to filter
        // indexes.
        result.push_back(patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    return result;
}

} // namespace

// filterIndex is written only on a match; a cancelled dialog or an unmatched name leaves it alone.
// With "Text (*.txt *.log);;All (*)", "run.LOG" sets it to 0, while "run.pdf" keeps the caller's
// value.
std::optional<std::string> UiServices::saveFileNameWithFilter(const std::string &title,
                                                              const std::string &directory,
                                                              const std::string &filter,
                                                              int &filterIndex)
{
    std::optional<std::string> name = saveFileName(title, directory, filter);
    if (!name)
        return name;
    const QString fileName = QFileInfo(QString::fromStdString(*name)).fileName();
    const std::vector<QStringList> filters = filterPatterns(filter);
    for (std::size_t i = 0; i < filters.size(); ++i) {
        for (const QString &pattern : filters[i]) {
            // "*" matches every name and so tells nothing about the choice.
            if (pattern == QLatin1String("*"))
                continue;
            const QRegularExpression wildcard(
                QRegularExpression::wildcardToRegularExpression(pattern),
                QRegularExpression::CaseInsensitiveOption);
            if (wildcard.match(fileName).hasMatch()) {
                filterIndex = int(i);
                return name;
            }
        }
    }
    return name;
}

UiServices &uiServices()
{
    // Looked up on each call and not cached, so the answer follows the guards and the creation of
    // the application.
    if (UiServices *installed = installedServices())
        return *installed;
    static QtUiServices qtServices;
    static HeadlessUiServices headlessServices;
    if (canShowDialogs())
        return qtServices;
    return headlessServices;
}

// The services must outlive the guard. Nested guards must end in reverse order, since each puts
// back the pointer it found, which may be null.
ScopedUiServices::ScopedUiServices(UiServices &services)
    : m_previous(installedServices())
{
    installedServices() = &services;
}

ScopedUiServices::~ScopedUiServices()
{
    installedServices() = m_previous;
}

// Expects a single button; NoButton and combined bits give an empty string.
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

bool UiServices::printerSetup(QPrinter *, QWidget *)
{
    return false;
}

int UiServices::execDialog(QDialog &dialog)
{
    // Blocks in the dialog's own event loop until it is closed.
    return dialog.exec();
}

} // namespace vexlin
