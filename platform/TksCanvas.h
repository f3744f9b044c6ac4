#pragma once

#include "platform/Colors.h"
#include "platform/TRect.h"
#include "platform/TksFont.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlin {
class Graphic;
} // namespace vexlin

enum class TksPenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class TksBrushStyle : std::uint8_t { Solid, Clear, DiagCross, Cross, Horizontal, Vertical };
// The base direction of the texts drawn: Auto takes each text's first strong character; the
// others order mixed runs within a paragraph of that direction. A text is always drawn from
// its x to the right, whatever its direction.
enum class TksTextDirection : std::uint8_t { Auto, LeftToRight, RightToLeft };

struct TksPen
{
    vexlin::TColor Color = vexlin::clBlack;
    int Width = 1; // device pixels; 0 draws as 1
    TksPenStyle Style = TksPenStyle::Solid;
    friend bool operator==(const TksPen &, const TksPen &) = default;
};

struct TksBrush
{
    vexlin::TColor Color = vexlin::clWhite;
    TksBrushStyle Style = TksBrushStyle::Solid;
    friend bool operator==(const TksBrush &, const TksBrush &) = default;
};

// The drawing target of views, with the engine's conventions: the current pen, brush and font
// are state set before a call; a line from MoveTo to LineTo leaves out its end point; FillRect
// and Rectangle leave out the right and bottom edge; text is placed by the top-left corner of
// its cell, rotated about that corner by the font's Orientation, and gets the brush as background
// unless the brush is clear. Coordinates are device pixels. Two implementations: a painter canvas
// over QPainter and a recording canvas for tests.
class TksCanvas
{
public:
    virtual ~TksCanvas() = default;

    TksPen Pen;
    TksBrush Brush;
    TksFont Font;
    int CharacterSpacing = 0; // extra pixels after each character
    TksTextDirection TextDirection = TksTextDirection::Auto;

    void MoveTo(int x, int y)
    {
        FPenX = x;
        FPenY = y;
    }

    void LineTo(int x, int y);

    int PenX() const { return FPenX; }

    int PenY() const { return FPenY; }

    virtual void Line(int x1, int y1, int x2, int y2) = 0; // end point left out
    virtual void Rectangle(const TRect &rect) = 0; // pen outline, brush inside
    virtual void FillRect(const TRect &rect) = 0; // brush only
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Text at (x, y) clipped to rect; a solid brush fills rect first.
    virtual void TextRect(const TRect &rect, int x, int y, std::string_view text) = 0;
    virtual void StretchDraw(const TRect &rect, const QImage &image) = 0;
    // A picture stretched into rect; a canvas that can keep the picture's own data (a PDF page
    // embeds JPEG data as it is) takes it from the graphic, the others draw its image.
    virtual void DrawGraphic(const TRect &rect, const vexlin::Graphic &graphic);

    virtual int TextWidth(std::string_view text) const; // with CharacterSpacing
    virtual int TextHeight(std::string_view text) const;
    // The rectangle multi-line text needs inside rect's width (word-wrapped when asked): the
    // calculate-only text measurement. Left and Top stay those of rect.
    virtual TRect MeasureText(const TRect &rect, std::string_view text, bool wordBreak) const;

    // Clipping: nullopt means no clip at all.
    virtual std::optional<QRegion> ClipRegion() const = 0;
    virtual void SetClipRegion(const std::optional<QRegion> &region) = 0;
    void IntersectClipRect(const TRect &rect);
    // Whether any part of rect is inside the clip region (everything is without a clip).
    bool RectVisible(const TRect &rect) const;

    // How opaque everything drawn from now on is: 1 paints over, 0 leaves the ground as it is.
    // A page writer that knows transparency keeps it (a PDF graphics state, an image's alpha).
    virtual void SetOpacity(double opacity) { FOpacity = opacity; }

    double Opacity() const { return FOpacity; }

    // True on the printer's canvas: memos keep their font size there.
    virtual bool IsPrinterCanvas() const { return false; }

private:
    int FPenX = 0;
    int FPenY = 0;
    double FOpacity = 1;
};

// Keeps a canvas's clip region for a scope and puts it back afterwards.
class TksClipGuard
{
public:
    explicit TksClipGuard(TksCanvas &canvas)
        : FCanvas(canvas)
        , FSaved(canvas.ClipRegion())
    {
    }

    ~TksClipGuard() { FCanvas.SetClipRegion(FSaved); }

    TksClipGuard(const TksClipGuard &) = delete;
    TksClipGuard &operator=(const TksClipGuard &) = delete;

private:
    TksCanvas &FCanvas;
    std::optional<QRegion> FSaved;
};
