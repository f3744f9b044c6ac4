/*
 * Lets a page's margins be edited side by side by name, yet be replaced as a whole when a page is
 * loaded.
 */
#pragma once

#include "platform/PublishedProperties.h"
#include "platform/TRect.h"

#include <cstdint>

// A page's margins: four published integers, convertible to and from a plain rectangle.
class TksRect : public vexlin::PublishedObject
{
public:
    TksRect() = default;

    explicit TksRect(const TRect &rect)
        : Left(rect.Left)
        , Top(rect.Top)
        , Right(rect.Right)
        , Bottom(rect.Bottom)
    {
    }

    const vexlin::PublishedClass &publishedClass() const override;

    TRect ToRect() const { return {Left, Top, Right, Bottom}; }

    void SetRect(const TRect &rect) { *this = TksRect(rect); }

    // In TksPageReport, zero on a side selects the printer's own limit for that side while margins
    // are in use.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};
