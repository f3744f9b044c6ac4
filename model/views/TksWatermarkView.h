#pragma once

#include "model/views/TksPictureView.h"
#include "platform/TksFont.h"

#include <string>

namespace vexlin {
class MemoryStream;
} // namespace vexlin

// A watermark of a report page: a text (its bracketed expressions evaluated for each page) in a
// font and colour, turned by an angle, or a picture, at an opacity, centred on the whole sheet
// behind every view. A template page may hold any number; each prints on every page the page
// template makes, or on the pages whose Condition holds when they start. Its place on the
// template does not matter: it belongs to no band. An add-in (type code 10) the engine enters
// in the add-in table itself, since prepared pages of any report may hold it.
class TksWatermarkView : public TksPictureView
{
public:
    explicit TksWatermarkView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;
    void Draw(TksCanvas &canvas) override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

    // Writes the watermark as the next view of a page starting now, covering the sheet of
    // sheetWidth by sheetHeight report pixels, when its condition holds (or it has none).
    // The template stays as it is: a copy of it is written.
    void PrintOnPage(vexlin::MemoryStream &stream, int sheetWidth, int sheetHeight);

    // Where a text of width by height device pixels starts (its cell's top-left corner, the
    // canvas turning text about it) so that its centre lies on the sheet's centre after the
    // turn by angleDegrees counter-clockwise.
    static QPointF TextCorner(QPointF centre, double width, double height, double angleDegrees);

    TksFont Font; // Size in points
    double Angle = 45; // degrees, counter-clockwise
    double Opacity = 0.25; // 0 invisible .. 1 opaque
    std::string Condition; // an expression; empty prints on every page

private:
    void DrawText(TksCanvas &canvas);
    void DrawPicture(TksCanvas &canvas);
};
