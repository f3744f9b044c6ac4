#pragma once

#include <QRect>

// A rectangle by its edges, the form the engine computes with: Right and Bottom are exclusive
// when a rectangle is filled or stretched into, so Width() is Right - Left.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }

    int Height() const { return Bottom - Top; }

    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }

    // Right and bottom exclusive: QRect(Left, Top, Width(), Height()).
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }

    static TRect FromQRect(const QRect &r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    friend bool operator==(const TRect &, const TRect &) = default;
};
