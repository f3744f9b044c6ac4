#pragma once

#include "model/views/TksView.h"

// A horizontal or vertical line drawn with the view's frame settings. Frames carries the
// direction: [ksbLeft] vertical along the left edge, [ksbTop] horizontal along the top edge.
class TksLineView : public TksView
{
public:
    explicit TksLineView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // Normalises the line: wider than high becomes horizontal (height 0), otherwise vertical
    // (width 0); ties go vertical.
    std::uint8_t EffectiveFrames() override;
    void Draw(TksCanvas &canvas) override;
    QRegion GetClipRegion(bool expanded) override;
    bool ContainsPoint(int x, int y) override;
};
