#pragma once

#include <functional>
#include <string>

// One entry of a view's design-time context menu.
struct TksDesignMenuItem
{
    std::string Text;
    bool Checkable = false;
    bool Checked = false;
    bool Enabled = true;
    std::function<void()> Action; // runs when the entry is chosen
};

// The design-time context menu a view fills (FillDesignMenu): the designer shows it in its own
// widgets, and tests read it back.
class TksDesignMenu
{
public:
    virtual ~TksDesignMenu() = default;

    virtual void AddSeparator() = 0;
    virtual void AddItem(TksDesignMenuItem item) = 0;
};
