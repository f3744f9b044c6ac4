#pragma once

#include "platform/TksCanvas.h"

#include <string>
#include <vector>

// A canvas for tests: every drawing call is recorded with its exact geometry and the pen, brush
// and font in effect, so tests assert what a view drew instead of comparing pixels. Text is
// measured like on a painter canvas (Qt font metrics of the installed fonts).
class TksRecordingCanvas : public TksCanvas
{
public:
    enum class Op : std::uint8_t {
        Line,
        Rectangle,
        FillRect,
        TextOut,
        TextRect,
        StretchDraw,
        Clip
    };

    struct Call
    {
        Op op;
        TRect rect; // Rectangle, FillRect, TextRect (its clip), StretchDraw; Line: x1, y1, x2, y2
        int x = 0; // text position
        int y = 0;
        std::string text;
        TksPen pen;
        TksBrush brush;
        TksFont font;
        QSize imageSize; // StretchDraw
        std::optional<QRegion> clip; // the clip in effect (Clip: the new one)
        TksTextDirection direction = TksTextDirection::Auto;
    };

    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(const TRect &rect) override;
    void FillRect(const TRect &rect) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextRect(const TRect &rect, int x, int y, std::string_view text) override;
    void StretchDraw(const TRect &rect, const QImage &image) override;

    std::optional<QRegion> ClipRegion() const override { return FClip; }

    void SetClipRegion(const std::optional<QRegion> &region) override;

    bool IsPrinterCanvas() const override { return FPrinterCanvas; }

    void SetPrinterCanvas(bool value) { FPrinterCanvas = value; }

    const std::vector<Call> &Calls() const { return FCalls; }

    std::vector<Call> CallsOf(Op op) const;

    void ClearCalls() { FCalls.clear(); }

private:
    Call MakeCall(Op op) const;
    std::vector<Call> FCalls;
    std::optional<QRegion> FClip;
    bool FPrinterCanvas = false;
};
