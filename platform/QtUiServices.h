/*
 * Declares the Qt version of the UiServices interface, adding no data members, so no call depends
 * on an earlier one through this class.
 */
#pragma once

#include "platform/UiServices.h"

namespace vexlin {

// The UI services over Qt's standard dialogs and a QEventLoop.
class QtUiServices : public UiServices
{
public:
    // Blocks until answered; an empty button set shows Ok.
    MessageButton messageBox(const std::string &title, const std::string &text, MessageIcon icon,
                             MessageButtons buttons, MessageButton defaultButton) override;
    std::optional<std::string> inputBox(const std::string &title, const std::string &prompt,
                                        const std::string &defaultValue) override;
    std::optional<std::string> openFileName(const std::string &title, const std::string &directory,
                                            const std::string &filter) override;
    std::optional<std::string> saveFileName(const std::string &title, const std::string &directory,
                                            const std::string &filter) override;
    // filterIndex is read for the starting filter and updated with the chosen one.
    std::optional<std::string> saveFileNameWithFilter(const std::string &title,
                                                      const std::string &directory,
                                                      const std::string &filter,
                                                      int &filterIndex) override;
    // Returns once the task is done and rethrows what it threw; window may be null.
    void runModal(const std::function<void()> &task, QWidget *window) override;
    // Returns true only when the user accepts; a null printer gives false without a dialog.
    bool printerSetup(QPrinter *printer, QWidget *parent) override;
};

} // namespace vexlin
