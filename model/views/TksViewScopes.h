#pragma once

#include "model/views/TksView.h"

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
