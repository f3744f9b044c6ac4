/*
 * Publishes the four margins by name through one table, built on the first call and shared by all
 * rectangles; a write narrows the value to 32 bits and changes one side only, without comparing it
 * to the opposite side, since margins are distances and not corners.
 */
#include "model/pages/TksRect.h"

const vexlin::PublishedClass &TksRect::publishedClass() const
{
    static const vexlin::PublishedClass info(
        "TksRect", nullptr,
        vexlin::PropertyTable<TksRect>()
            .integer(
                "Left", [](const TksRect &r) { return r.Left; },
                [](TksRect &r, std::int64_t v) { r.Left = std::int32_t(v); })
            .integer(
                "Top", [](const TksRect &r) { return r.Top; },
                [](TksRect &r, std::int64_t v) { r.Top = std::int32_t(v); })
            .integer(
                "Right", [](const TksRect &r) { return r.Right; },
                [](TksRect &r, std::int64_t v) { r.Right = std::int32_t(v); })
            .integer(
                "Bottom", [](const TksRect &r) { return r.Bottom; },
                [](TksRect &r, std::int64_t v) { r.Bottom = std::int32_t(v); })
            .take());
    return info;
}
