#pragma once

#include "model/views/TksView.h"

#include <utility>

// Scales a view's geometry to device pixels (PrepareDrawRect) for as long as it lives and puts the
// design geometry back (RestoreGeometry) when it ends, also when an error leaves the scope: a
// failed draw or measurement must not leave the template scaled for the next record.
class TksScaledGeometry
{
public:
    explicit TksScaledGeometry(TksView &view)
        : FView(view)
    {
        FView.PrepareDrawRect();
    }

    ~TksScaledGeometry() { Restore(); }

    TksScaledGeometry(const TksScaledGeometry &) = delete;
    TksScaledGeometry &operator=(const TksScaledGeometry &) = delete;

    // Puts the geometry back before the scope ends; the end then does nothing more.
    void Restore()
    {
        if (!FScaled)
            return;
        FScaled = false;
        FView.RestoreGeometry();
    }

private:
    TksView &FView;
    bool FScaled = true;
};

// Runs an action when the scope ends, also when an error leaves it: for the state a view sets
// for the length of one operation (its print mode, its export flag). The action must not throw.
template <class TAction> class TksScopeExit
{
public:
    explicit TksScopeExit(TAction action)
        : FAction(std::move(action))
    {
    }

    ~TksScopeExit() { FAction(); }

    TksScopeExit(const TksScopeExit &) = delete;
    TksScopeExit &operator=(const TksScopeExit &) = delete;

private:
    TAction FAction;
};
