#pragma once

#include "model/TksGlobals.h"
#include "model/views/TksFontMeasure.h"
#include "platform/TksCanvas.h"

#include <QString>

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

    // Split parts and exports measure many lines in few fonts: the shared cache serves them.
    int TextWidth(std::string_view text) const override
    {
        if (ksFontMeasures == nullptr)
            return TksCanvas::TextWidth(text);
        return ksFontMeasures->Measure(Font, CharacterSpacing)
            .TextWidth(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }

private:
    std::optional<QRegion> FClip;
};
