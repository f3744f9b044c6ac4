#pragma once

namespace vexlin::cli {

// The reasons a command that shows windows gives when it cannot; each "%s" is filled with the
// display's name (cannotOpen) or the platform's (drawsNowhere).
struct DisplayTexts
{
    const char *cannotOpen; // the display named cannot be opened
    const char *noDisplay; // none is named
    const char *drawsNowhere; // the platform asked for draws where no one looks
};

// Whether windows are seen; when not, the reason has been written to standard error.
bool requireDisplay(const DisplayTexts &texts);

} // namespace vexlin::cli
