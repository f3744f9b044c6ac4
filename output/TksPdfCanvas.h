#pragma once

#include "platform/AsciiTextLayout.h"
#include "platform/TksCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QRawFont;

namespace vexlin {
class PdfContent;
class PdfDeflater;
class PdfFontFace;
class PdfFontRegistry;
class PdfImage;
class PdfPageBuilder;
} // namespace vexlin

// A canvas that draws into the content stream of a PDF page: texts become glyph runs of
// embedded fonts (selectable, searchable), frames, fills and lines become path operators,
// pictures become image objects (JPEG data as it is). One canvas draws page after page, keeping
// the fonts and images it has prepared; every thread that draws pages owns a canvas of its own.
class TksPdfCanvas : public TksCanvas
{
public:
    // The registry and the deflater are not owned and outlive the canvas; the deflater packs
    // the pictures this canvas draws.
    TksPdfCanvas(vexlin::PdfFontRegistry &fonts, vexlin::PdfDeflater &deflater);
    ~TksPdfCanvas() override;
    TksPdfCanvas(const TksPdfCanvas &) = delete;
    TksPdfCanvas &operator=(const TksPdfCanvas &) = delete;

    // Draws into page from now on, with no clip; page is not owned and outlives the drawing.
    void StartPage(vexlin::PdfPageBuilder &page);
    // Ends the drawing of the page started last.
    void FinishPage();

    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(const TRect &rect) override;
    void FillRect(const TRect &rect) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextRect(const TRect &rect, int x, int y, std::string_view text) override;
    void StretchDraw(const TRect &rect, const QImage &image) override;
    void DrawGraphic(const TRect &rect, const vexlin::Graphic &graphic) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    std::optional<QRegion> ClipRegion() const override { return FClip; }

    void SetClipRegion(const std::optional<QRegion> &region) override;

    bool IsPrinterCanvas() const override { return true; }

    // Reaches the content with the next drawing, as a graphics state of the page.
    void SetOpacity(double opacity) override;

private:
    struct FontState;
    struct GlyphRun;
    struct ImageEntry;

    const FontState &CurrentFont() const;
    // Lays text out in font into the first FRunCount of FRuns, positions from the text's cell
    // corner; answers its width.
    double LayOut(const FontState &font, const QString &text);
    GlyphRun &NextRun();
    // text as a QString kept by the canvas (valid until the next call).
    const QString &ToQString(std::string_view text);
    int FontIndex(const std::shared_ptr<const vexlin::PdfFontFace> &face);
    std::shared_ptr<const vexlin::PdfFontFace> FaceOf(const QRawFont &font);
    vexlin::PdfContent &Content();
    // Brings the content's clip to FClip.
    void ApplyClip();
    void ApplyPen();
    void FillBrush(const QRectF &rect);
    void FillRotated(const QRectF &box, QPointF origin, double angle, QRgb color);
    void DrawText(int x, int y, std::string_view text, const TRect *clip);
    void DrawRun(const FontState &font, const GlyphRun &run, QPointF origin, double angle);
    void DrawImage(const TRect &rect, const std::shared_ptr<const vexlin::PdfImage> &image);

    vexlin::PdfFontRegistry &FFonts; // not owned
    vexlin::PdfDeflater &FDeflater; // not owned
    vexlin::PdfPageBuilder *FPage = nullptr; // not owned; the page being drawn
    std::optional<QRegion> FClip;
    bool FClipApplied = false; // the content holds a saved state and the clip
    // The content may draw at an opacity below 1: the next drawing at 1 must set it back.
    bool FOpacityApplied = false;
    mutable std::vector<std::unique_ptr<FontState>> FFontStates; // lately used, oldest first
    std::vector<std::pair<QRawFont, std::shared_ptr<const vexlin::PdfFontFace>>> FFaces;
    std::vector<std::unique_ptr<ImageEntry>> FImages; // lately drawn pictures, oldest first
    // The text being drawn and its runs, kept from text to text with the room they grew.
    QString FText;
    std::vector<std::unique_ptr<GlyphRun>> FRuns;
    std::size_t FRunCount = 0;
};
