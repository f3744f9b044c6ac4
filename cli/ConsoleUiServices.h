#pragma once

#include "platform/HeadlessUiServices.h"

namespace vexlin::cli {

// The UI services of the command line: nothing waits for a user, whether or not a display is
// there. A message box the engine shows (a damaged page, a warning) is written to standard error
// and answers its default button; other dialogs answer "cancelled"; modal tasks run at once.
class ConsoleUiServices : public HeadlessUiServices
{
public:
    MessageButton messageBox(const std::string &title, const std::string &text, MessageIcon icon,
                             MessageButtons buttons, MessageButton defaultButton) override;
};

} // namespace vexlin::cli
