#pragma once

#include "engine/TksPreviewWindows.h"
#include "preview/TksPreviewForm.h"

#include <functional>
#include <optional>

// Lets reports open preview windows: publishes itself in ksPreviewWindows for its lifetime and
// puts the previous opener back afterwards. A program makes one after its report core.
class TksPreviewInstaller : public TksPreviewWindowOpener
{
public:
    TksPreviewInstaller();
    ~TksPreviewInstaller() override;
    TksPreviewInstaller(const TksPreviewInstaller &) = delete;
    TksPreviewInstaller &operator=(const TksPreviewInstaller &) = delete;

    void ShowPreviewWindow(TksReport &report, const std::string &caption) override;

    // Called with every window this opener makes, before it is shown (tests look at it there).
    std::function<void(TksPreviewForm &)> OnWindowCreated;

private:
    TksPreviewWindowOpener *FPrevious; // not owned
};
