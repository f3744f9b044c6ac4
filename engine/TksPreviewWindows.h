#pragma once

#include <string>

class TksReport;

// Opens the preview window for a report. The window lives above the engine, so a program
// installs an opener in ksPreviewWindows (TksPreviewInstaller does it with one object); without
// one, a report shows its prepared pages nowhere.
class TksPreviewWindowOpener
{
public:
    virtual ~TksPreviewWindowOpener() = default;

    // A new window without owner, captioned `caption`, shows the report's prepared pages: modal
    // when the report's ModalPreview is set (the call then returns when the window closes).
    virtual void ShowPreviewWindow(TksReport &report, const std::string &caption) = 0;
};
