#pragma once

#include <QString>

namespace vexlin::cli {

// How the tool chose Qt's platform before the application was made.
enum class PlatformChoice : unsigned char {
    User, // QT_QPA_PLATFORM was set: the user's choice stands
    Offscreen, // the command draws no window, or no display is named
    DisplayOrOffscreen, // the named display, falling back to offscreen when it cannot be opened
};

// Chooses Qt's platform for a command (before the application is made, which is when Qt opens
// the display): only preview and design show windows, so every other command draws offscreen
// and runs whatever DISPLAY names (a closed SSH session's, cron's none). Preview and design ask
// for the display with offscreen as the fallback, so an unreachable display is an error the
// command reports instead of Qt aborting the process.
PlatformChoice chooseQtPlatform(const char *command);

// True when a display was asked for and Qt fell back to offscreen: the display named could
// not be opened. Call after the application is made.
bool displayCouldNotOpen();

// While it lives, Qt's own platform warnings (an unreachable display, a plugin that could not
// load) are dropped: they come before the fallback, and preview says what happened in its own
// words. Lives around the making of the application.
class PlatformWarningsMuted
{
public:
    PlatformWarningsMuted();
    ~PlatformWarningsMuted();
    PlatformWarningsMuted(const PlatformWarningsMuted &) = delete;
    PlatformWarningsMuted &operator=(const PlatformWarningsMuted &) = delete;
};

// The display the environment names ("DISPLAY", else "WAYLAND_DISPLAY"), or empty.
QString namedDisplay();

} // namespace vexlin::cli
