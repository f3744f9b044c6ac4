#pragma once

#include "platform/TksCanvas.h"

// The canvas memos measure and count lines on: it keeps the font and measures text like any
// canvas, and drawing on it leaves no trace. Printing into prepared pages and exporting run on
// it, so they never need a paint device.
class TksMeasureCanvas : public TksCanvas
{
public:
    void Line(int, int, int, int) override { }
    void Rectangle(const TRect &) override { }
    void FillRect(const TRect &) override { }
    void TextOut(int, int, std::string_view) override { }
    void TextRect(const TRect &, int, int, std::string_view) override { }
    void StretchDraw(const TRect &, const QImage &) override { }
    std::optional<QRegion> ClipRegion() const override { return FClip; }
    void SetClipRegion(const std::optional<QRegion> &region) override { FClip = region; }

private:
    std::optional<QRegion> FClip;
};
