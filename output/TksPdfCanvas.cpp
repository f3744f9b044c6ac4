/*
 * Turns canvas drawing calls into the content of one PDF page at a time, between StartPage and
 * FinishPage. Drawing reaches the page through Content, which first puts a waiting clip in place.
 * Text is laid out into reusable glyph runs by LayOut and then written run by run by DrawRun, as
 * embedded glyphs or as filled outlines. Fonts, faces and converted images are kept in small lists
 * that outlive a page, while the indices that name them in the content are asked of the current
 * page's resources.
 */
#include "output/TksPdfCanvas.h"

#include "pdf/PdfContent.h"
#include "pdf/PdfFontFace.h"
#include "pdf/PdfFontRegistry.h"
#include "pdf/PdfImage.h"
#include "pdf/PdfPage.h"
#include "platform/Picture.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

// These limits bound lists that are searched from front to back. A full list drops its oldest
// entry, and a hit does not move an entry, so frequent use does not protect it.
constexpr std::size_t kMaxKeptFonts = 8;
constexpr std::size_t kMaxKeptFaces = 32;
constexpr std::size_t kMaxKeptImages = 8;
// A bold made from an upright face is the glyphs twice, the second a fortieth of an em aside;
// an italic made from it leans a fifth of the height.
constexpr double kEmboldenShiftPerEm = 1.0 / 40;
constexpr double kSynthesizedSlant = 0.2;

constexpr int kBoldWeightClass = 600;

QRgb RgbOf(vexlin::TColor color)
{
    // rgb() gives an opaque value, so transparency in the colour does not pass through here.
    return vexlin::toQColor(color).rgb();
}

// Dash and gap lengths of a pen style in pen widths, as Qt's painter draws them.
std::vector<double> DashPattern(TksPenStyle style, double width)
{
    // Widths below 1 count as 1, so a pattern never shrinks to nothing. A dashed pen of width 3
    // gives 12 on, 6 off; an empty list means an unbroken line.
    const double unit = std::max(1.0, width);
    switch (style) {
    case TksPenStyle::Solid:
    case TksPenStyle::Clear:
        return {};
    case TksPenStyle::Dash:
        return {4 * unit, 2 * unit};
    case TksPenStyle::Dot:
        return {1 * unit, 2 * unit};
    case TksPenStyle::DashDot:
        return {4 * unit, 2 * unit, 1 * unit, 2 * unit};
    case TksPenStyle::DashDotDot:
        return {4 * unit, 2 * unit, 1 * unit, 2 * unit, 1 * unit, 2 * unit};
    }
    return {};
}

// Turns a point given relative to origin counterclockwise by angle degrees, with y growing
// downwards. At 90 degrees the local point (10, 0) lands 10 above origin and (0, 10) lands 10 to
// its right.
QPointF Turned(QPointF origin, double angle, QPointF local)
{
    if (angle == 0)
        return origin + local;
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {origin.x() + local.x() * c + local.y() * s, origin.y() - local.x() * s + local.y() * c};
}

} // namespace

// What is derived from one font and letter spacing, kept so that measuring and drawing the same
// font do not rebuild it. The members are initialised in the order they are declared: QtFont must
// stay before the metrics, and IntMetrics before Ascent and Height, which are read from it.
struct TksPdfCanvas::FontState
{
    FontState(const TksFont &font, int spacing)
        : Font(font)
        , Spacing(spacing)
        , QtFont(MakeFont(font, spacing))
        , Metrics(QtFont)
        , IntMetrics(QtFont)
        , Ascent(IntMetrics.ascent())
        , Height(IntMetrics.height())
        , Ascii(QtFont)
    {
    }

    static QFont MakeFont(const TksFont &font, int spacing)
    {
        QFont qfont = font.ToQFont();
        if (spacing != 0)
            qfont.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        return qfont;
    }

    TksFont Font;
    int Spacing;
    QFont QtFont;
    QFontMetricsF Metrics;
    QFontMetrics IntMetrics;
    int Ascent;
    int Height;
    vexlin::AsciiTextLayout Ascii;
};

// Glyphs of one font with their positions from the text's cell corner (x along the baseline,
// y downwards), and what each stands for when the layout knows it.
struct TksPdfCanvas::GlyphRun
{
    // Glyph numbers mean something only in this font, so text that falls back to a second font
    // needs a second run.
    QRawFont Raw;
    double EmSize = 0;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
    std::u32string Chars; // one per glyph for plain text; empty for shaped text
    std::vector<std::u32string> Texts; // per glyph for shaped text
};

// A converted picture kept for reuse, from either StretchDraw or DrawGraphic. Both share one list,
// and an empty Source tells the first kind from the second.
struct TksPdfCanvas::ImageEntry
{
    // A hash that rules out most entries cheaply; a match is still confirmed by comparing the full
    // data.
    std::size_t Key = 0;
    QByteArray Source; // the picture's data, or empty for an image drawn by itself
    QImage Image;
    std::shared_ptr<const vexlin::PdfImage> Pdf;
};

TksPdfCanvas::TksPdfCanvas(vexlin::PdfFontRegistry &fonts, vexlin::PdfDeflater &deflater)
    : FFonts(fonts)
    , FDeflater(deflater)
{
}

TksPdfCanvas::~TksPdfCanvas() = default;

void TksPdfCanvas::StartPage(vexlin::PdfPageBuilder &page)
{
    // The page is not owned and must live until FinishPage. A clip from the page before does not
    // carry over.
    FPage = &page;
    FClip.reset();
    FClipApplied = false;
    FOpacityApplied = false;
}

void TksPdfCanvas::FinishPage()
{
    // Balances the save made by ApplyClip, so the page does not end with a graphics state left
    // open.
    if (FPage && FClipApplied)
        FPage->content().restore();
    FClipApplied = false;
    FPage = nullptr;
}

// The way to the page's content for drawing. Taking it may write a save and a clip, so it has to
// be called before a method opens a save of its own. The page must have been started.
vexlin::PdfContent &TksPdfCanvas::Content()
{
    ApplyClip();
    vexlin::PdfContent &content = FPage->content();
    // Pages drawn opaque name no graphics state at all.
    if (Opacity() < 1 || FOpacityApplied) {
        content.setOpacity(Opacity(), Opacity());
        FOpacityApplied = Opacity() < 1;
    }
    return content;
}

void TksPdfCanvas::SetOpacity(double opacity)
{
    // A value that is not finite counts as opaque, since clamping would let NaN through. Others
    // are held to the range: 2.5 becomes 1 and -1 becomes 0.
    TksCanvas::SetOpacity(std::clamp(std::isfinite(opacity) ? opacity : 1.0, 0.0, 1.0));
}

void TksPdfCanvas::SetClipRegion(const std::optional<QRegion> &region)
{
    // Setting the same region again keeps the clip already written and avoids a needless restore
    // and save.
    if (region == FClip)
        return;
    FClip = region;
    // The clip reaches the content with the next drawing: clips set and reset around nothing
    // cost the page nothing.
    if (FPage && FClipApplied) {
        // A PDF clip can only be narrowed within a graphics state, so the old one is removed by
        // going back to the state saved before it. Colours and line settings made since then go
        // with it, which is why the drawing methods set their own again.
        FPage->content().restore();
        FClipApplied = false;
    }
}

void TksPdfCanvas::ApplyClip()
{
    if (FClipApplied || !FClip)
        return;
    vexlin::PdfContent &content = FPage->content();
    content.save();
    // An empty region must hide everything, but it has no rectangles to add. A rectangle without
    // area gives the clip a path that lets nothing through.
    if (FClip->isEmpty())
        content.appendRect(QRectF(0, 0, 0, 0));
    // The rectangles go into one path, so the clip is their union; clipping to them one after
    // another would leave only their intersection.
    for (const QRect &rect : *FClip)
        content.appendRect(QRectF(rect));
    content.clip();
    FClipApplied = true;
}

// Finds or makes the state for the current Font and CharacterSpacing. The states are held by
// pointer, so a reference survives growth of the list, but a later call with another font may drop
// the state it refers to.
const TksPdfCanvas::FontState &TksPdfCanvas::CurrentFont() const
{
    for (const std::unique_ptr<FontState> &state : FFontStates) {
        if (state->Font == Font && state->Spacing == CharacterSpacing)
            return *state;
    }
    if (FFontStates.size() >= kMaxKeptFonts)
        FFontStates.erase(FFontStates.begin());
    FFontStates.push_back(std::make_unique<FontState>(Font, CharacterSpacing));
    return *FFontStates.back();
}

int TksPdfCanvas::TextWidth(std::string_view text) const
{
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const FontState &font = CurrentFont();
    // Plain text is measured from the font's tables, as the metrics would measure it.
    if (const std::optional<double> width = font.Ascii.width(qtext))
        return int(std::lround(*width));
    return font.IntMetrics.horizontalAdvance(qtext);
}

int TksPdfCanvas::TextHeight(std::string_view) const
{
    // The height of one line in the current font, whatever the text holds.
    return CurrentFont().Height;
}

// Finds or asks for the embeddable face of a raw font. A null answer is kept as well, so a font
// that cannot be embedded is not asked about again while it stays in the list; DrawRun then uses
// outlines.
std::shared_ptr<const vexlin::PdfFontFace> TksPdfCanvas::FaceOf(const QRawFont &font)
{
    for (const auto &[raw, face] : FFaces) {
        if (raw == font)
            return face;
    }
    if (FFaces.size() >= kMaxKeptFaces)
        FFaces.erase(FFaces.begin());
    FFaces.emplace_back(font, FFonts.faceFor(font));
    return FFaces.back().second;
}

int TksPdfCanvas::FontIndex(const std::shared_ptr<const vexlin::PdfFontFace> &face)
{
    return FPage->resources().font(face);
}

// Hands out the next run of the current text, emptied. FRunCount tells how many are in use and may
// be less than FRuns holds: after a text of three runs, a text of one reuses the first and leaves
// two idle.
TksPdfCanvas::GlyphRun &TksPdfCanvas::NextRun()
{
    // Runs are kept from text to text, so their lists keep the room they grew.
    if (FRunCount == FRuns.size())
        FRuns.push_back(std::make_unique<GlyphRun>());
    GlyphRun &run = *FRuns[FRunCount++];
    run.Glyphs.clear();
    run.Positions.clear();
    run.Chars.clear();
    run.Texts.clear();
    return run;
}

// The result refers to the member FText and is overwritten by the next call.
const QString &TksPdfCanvas::ToQString(std::string_view text)
{
    // Plain ASCII, the most of what reports print, goes into the kept string without decoding.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        FText = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return FText;
    }
    FText.resize(qsizetype(text.size()));
    QChar *out = FText.data();
    // An ASCII byte has the same value as its UTF-16 unit, so a plain widening is enough and the
    // lengths agree.
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = QChar(char16_t(text[i]));
    return FText;
}

// Fills the first FRunCount runs with the glyphs of text and answers its width. Positions are
// measured from the top left corner of the text cell, unturned; DrawText supplies the place and
// the angle.
double TksPdfCanvas::LayOut(const FontState &font, const QString &text)
{
    FRunCount = 0;
    double width = 0;
    GlyphRun &plain = NextRun();
    // ASCII laid out from the font's tables stands in logical order: a right-to-left base
    // direction moves its neutrals, so such text is shaped below.
    if (TextDirection != TksTextDirection::RightToLeft
        && font.Ascii.appendGlyphs(text, QPointF(0, font.Ascent), plain.Glyphs, plain.Positions,
                                   &width)) {
        plain.Raw = font.Ascii.rawFont();
        plain.EmSize = plain.Raw.pixelSize();
        // One character is stored for each glyph, in the same order, because DrawRun reads both
        // lists with one index.
        for (const QChar c : text)
            plain.Chars.push_back(c.unicode());
        return width;
    }
    // Takes back the run claimed for the quick way, which would otherwise be drawn along with the
    // shaped ones.
    FRunCount = 0;
    // Anything else is shaped as the painter would shape it: fallback fonts, joining scripts,
    // right-to-left runs in visual order.
    QTextLayout layout(text, font.QtFont);
    QTextOption option;
    // The painter's rules: the text's first strong character decides its direction, and the
    // line starts at the given point whatever that direction.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(TextDirection == TksTextDirection::RightToLeft ? Qt::RightToLeft
                                : TextDirection == TksTextDirection::LeftToRight
                                ? Qt::LeftToRight
                                : Qt::LayoutDirectionAuto);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return 0;
    // The width comes from the same metrics TextWidth falls back on, so measured and drawn widths
    // of shaped text agree.
    width = font.IntMetrics.horizontalAdvance(text);
    // A fallback font can make the line's ascent differ from the font's own. The shift puts the
    // baseline back where plain text has it: with an ascent of 12 and a line ascent of 15, glyphs
    // move up by 3.
    const double baselineShift = font.Ascent - line.ascent();
    for (const QGlyphRun &glyphRun : layout.glyphRuns()) {
        GlyphRun &run = NextRun();
        run.Raw = glyphRun.rawFont();
        run.EmSize = run.Raw.pixelSize();
        run.Glyphs = glyphRun.glyphIndexes();
        for (const QPointF &p : glyphRun.positions())
            run.Positions.push_back(QPointF(p.x(), p.y() + baselineShift));
        // What each glyph stands for, from the characters that make it.
        std::unordered_map<std::uint32_t, std::u32string> texts;
        for (qsizetype i = 0; i < text.size();) {
            // A surrogate pair is one character in two units and must be looked up whole.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const char32_t c = QStringView(text).mid(i, length).toUcs4().value(0);
            for (const QGlyphRun &part : layout.glyphRuns(int(i), int(length))) {
                // The same number names another glyph in another font, so only parts in this run's
                // font may add to its texts.
                if (part.rawFont() != run.Raw)
                    continue;
                for (const quint32 glyph : part.glyphIndexes()) {
                    std::u32string &known = texts[glyph];
                    if (known.empty() || known.back() != c)
                        known.push_back(c);
                }
            }
            i += length;
        }
        for (const quint32 glyph : run.Glyphs)
            run.Texts.push_back(texts[glyph]);
    }
    return width;
}

// Writes one run with its cell corner at origin, turned by angle. The fill colour must already be
// set, as DrawText does before its loop.
void TksPdfCanvas::DrawRun(const FontState &font, const GlyphRun &run, QPointF origin, double angle)
{
    vexlin::PdfContent &content = Content();
    const std::shared_ptr<const vexlin::PdfFontFace> face = FaceOf(run.Raw);
    if (!face) {
        // A font without embeddable outlines is drawn as its outlines: seen, not selectable.
        QPainterPath path;
        for (qsizetype i = 0; i < run.Glyphs.size(); ++i)
            path.addPath(run.Raw.pathForGlyph(run.Glyphs[i]).translated(run.Positions[i]));
        bool open = false;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p = Turned(origin, angle, QPointF(e.x, e.y));
            if (e.isMoveTo()) {
                // A new contour starts here, so the one before it is closed first; the last is
                // closed after the loop.
                if (open)
                    content.closePath();
                content.moveTo(p);
                open = true;
            } else if (e.isLineTo()) {
                content.lineTo(p);
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                const QPointF c2 = Turned(origin, angle, path.elementAt(i + 1));
                const QPointF end = Turned(origin, angle, path.elementAt(i + 2));
                content.curveTo(p, c2, end);
                i += 2;
            }
        }
        // Stays false when no glyph has an outline, as with blanks alone, and then there is
        // nothing to fill.
        if (open) {
            content.closePath();
            content.fill(path.fillRule() == Qt::OddEvenFill ? vexlin::PdfFillRule::EvenOdd
                                                            : vexlin::PdfFillRule::NonZero);
        }
        return;
    }
    const int index = FontIndex(face);
    // Bold or italic asked of a face that has neither is made here, as the painter makes it.
    const QFont &asked = font.QtFont;
    // Only a face lighter than the limit is thickened: bold asked of a face of class 400 is made
    // here, while one of class 700 is already bold and is drawn once.
    const bool embolden =
        asked.weight() >= QFont::Bold && face->metrics().weightClass < kBoldWeightClass;
    const double slant = asked.italic() && !face->metrics().italic ? kSynthesizedSlant : 0;
    vexlin::PdfPageResources &resources = FPage->resources();
    for (qsizetype i = 0; i < run.Glyphs.size(); ++i) {
        // Characters are present only for plain runs; shaped runs carry a text for each glyph
        // instead.
        if (!run.Chars.empty())
            resources.useGlyph(index, run.Glyphs[i],
                               std::u32string_view(&run.Chars[std::size_t(i)], 1));
        else
            resources.useGlyph(index, run.Glyphs[i], run.Texts[std::size_t(i)]);
    }
    const vexlin::PdfTextStyle style {angle, slant};
    const std::span<const std::uint32_t> glyphs(run.Glyphs.constData(), run.Glyphs.size());
    const std::span<const QPointF> positions(run.Positions.constData(), run.Positions.size());
    content.showGlyphs(index, run.EmSize, origin, style, glyphs, positions);
    if (embolden) {
        // The shift is turned with the text so that it follows the baseline. An em of 40 moves the
        // second copy by 1, to the left when the angle is 0.
        const QPointF shifted =
            Turned(origin, angle, QPointF(-run.EmSize * kEmboldenShiftPerEm, 0));
        content.beginHiddenText();
        content.showGlyphs(index, run.EmSize, shifted, style, glyphs, positions);
        content.endHiddenText();
    }
}

// Fills a box given in the text cell's own coordinates. Its corners are turned one by one because
// a turned box is no longer an upright rectangle. The fill colour is left changed.
void TksPdfCanvas::FillRotated(const QRectF &box, QPointF origin, double angle, QRgb color)
{
    vexlin::PdfContent &content = Content();
    content.setFillColor(color);
    content.moveTo(Turned(origin, angle, box.topLeft()));
    content.lineTo(Turned(origin, angle, box.topRight()));
    content.lineTo(Turned(origin, angle, box.bottomRight()));
    content.lineTo(Turned(origin, angle, box.bottomLeft()));
    content.closePath();
    content.fill();
}

// Draws background, glyphs and then line decorations, for TextOut without a clip and for TextRect
// with one.
void TksPdfCanvas::DrawText(int x, int y, std::string_view text, const TRect *clip)
{
    if (!FPage || text.empty())
        return;
    const FontState &font = CurrentFont();
    const bool opaque = Brush.Style != TksBrushStyle::Clear && Brush.Color != vexlin::clNone;
    // Orientation is in tenths of a degree: 900 gives 90.
    const double angle = Font.Orientation / 10.0;
    const double width = LayOut(font, ToQString(text));
    // With a clip the background covers the whole clip rectangle, upright even for turned text.
    // Without one, only the text's own cell is filled further down, and that cell turns with the
    // text.
    if (clip && opaque) {
        Content().setFillColor(RgbOf(Brush.Color));
        Content().fillRect(clip->ToQRect());
    }
    // Text that lies inside the rectangle needs no clip of its own. With x 10 and width 50 it fits
    // up to a right edge of 60, but not 59. Turned text is not tested and is clipped whenever a
    // rectangle is given.
    const bool fits = !clip
        || (angle == 0 && x >= clip->Left && y >= clip->Top && x + width <= clip->Right
            && y + font.Height <= clip->Bottom);
    // Taking the content here writes a waiting region clip before the save below. Were it written
    // after that save, the closing restore would undo it while FClipApplied still said it was in
    // place.
    vexlin::PdfContent &content = Content();
    if (!fits) {
        content.save();
        content.appendRect(clip->ToQRect());
        content.clip();
    }
    const QPointF origin(x, y);
    if (opaque && !clip)
        FillRotated(QRectF(0, 0, width, font.Height), origin, angle, RgbOf(Brush.Color));
    const QRgb color = RgbOf(Font.Color);
    // Set after the background, which leaves its own colour behind.
    content.setFillColor(color);
    for (std::size_t i = 0; i < FRunCount; ++i)
        DrawRun(font, *FRuns[i], origin, angle);
    // Lines as the painter draws them: the underline a whole pixel or more below the baseline
    // (but inside the descent), the strike-out a third of the ascent above it.
    const double baseline = font.Ascent;
    const double thickness =
        (Font.Style & (fsUnderline | fsStrikeOut)) ? font.Metrics.lineWidth() : 0;
    const double length = std::floor(width);
    if (Font.Style & fsUnderline) {
        const double offset = font.Metrics.underlinePos();
        // An offset of 1.3 gives 2.5. With a descent of 4 that stands, since the limit is 3.5;
        // with a descent of 2 it is pulled up to 1.5.
        double adjusted = std::ceil(offset) + 0.5;
        if (offset <= font.Metrics.descent())
            adjusted = std::min(adjusted, font.Metrics.descent() - 0.5);
        const double centre = baseline + adjusted;
        FillRotated(QRectF(0, centre - thickness / 2, length, thickness), origin, angle, color);
    }
    if (Font.Style & fsStrikeOut) {
        const double centre = baseline - font.Metrics.ascent() / 3;
        FillRotated(QRectF(0, centre - thickness / 2, length, thickness), origin, angle, color);
    }
    if (!fits)
        content.restore();
}

void TksPdfCanvas::TextOut(int x, int y, std::string_view text)
{
    DrawText(x, y, text, nullptr);
}

void TksPdfCanvas::TextRect(const TRect &rect, int x, int y, std::string_view text)
{
    DrawText(x, y, text, &rect);
}

// Writes all the pen's settings each time, because hatching, a restore or an earlier pen may have
// changed them. An empty dash list is written too, so a solid pen ends an earlier dash pattern.
void TksPdfCanvas::ApplyPen()
{
    vexlin::PdfContent &content = Content();
    content.setStrokeColor(RgbOf(Pen.Color));
    // A one-pixel pen is the thinnest line the device draws (width 0), one pixel at any
    // resolution, as on screen; its dashes are measured in the page's pixels.
    const bool thin = Pen.Width <= 1;
    content.setLineWidth(thin ? 0 : Pen.Width);
    content.setLineCap(vexlin::PdfLineCap::Butt);
    content.setLineJoin(vexlin::PdfLineJoin::Bevel);
    const std::vector<double> dash = DashPattern(Pen.Style, thin ? 1 : Pen.Width);
    content.setDash(dash);
}

void TksPdfCanvas::Line(int x1, int y1, int x2, int y2)
{
    if (!FPage || Pen.Style == TksPenStyle::Clear || (x1 == x2 && y1 == y2))
        return;
    ApplyPen();
    // A wide line is centred on the pixel centres it runs through, a thin one on the grid.
    const double offset = Pen.Width <= 1 ? 0.0 : 0.5;
    Content().strokeLine(QPointF(x1 + offset, y1 + offset), QPointF(x2 + offset, y2 + offset));
}

// Fills an area with the current brush, solid or hatched. The callers have checked that a page is
// started.
void TksPdfCanvas::FillBrush(const QRectF &rect)
{
    if (Brush.Style == TksBrushStyle::Clear || Brush.Color == vexlin::clNone || rect.isEmpty())
        return;
    vexlin::PdfContent &content = Content();
    if (Brush.Style == TksBrushStyle::Solid) {
        content.setFillColor(RgbOf(Brush.Color));
        content.fillRect(rect);
        return;
    }
    // Hatching: lines of the brush's colour every eight pixels of a screen, inside the area.
    const double step = 8.0 * FPage->content().dotsPerInch() / 96.0;
    // The save keeps the hatch's clip, colour and line settings from reaching later drawing.
    content.save();
    content.appendRect(rect);
    content.clip();
    content.setStrokeColor(RgbOf(Brush.Color));
    content.setLineWidth(1);
    content.setDash({});
    const bool horizontal =
        Brush.Style == TksBrushStyle::Horizontal || Brush.Style == TksBrushStyle::Cross;
    const bool vertical =
        Brush.Style == TksBrushStyle::Vertical || Brush.Style == TksBrushStyle::Cross;
    if (horizontal) {
        // Starts on the top edge and stops short of the bottom one: a height of 20 with a step of
        // 8 gives lines at 0, 8 and 16.
        for (double y = rect.top(); y < rect.bottom(); y += step)
            content.strokeLine({rect.left(), y}, {rect.right(), y});
    }
    if (vertical) {
        for (double x = rect.left(); x < rect.right(); x += step)
            content.strokeLine({x, rect.top()}, {x, rect.bottom()});
    }
    if (Brush.Style == TksBrushStyle::DiagCross) {
        // A slanted line moves sideways by the full height on its way down, so the starts must run
        // over width plus height to reach the far bottom corner. The parts outside the area are
        // cut off by the clip.
        const double size = rect.width() + rect.height();
        for (double d = 0; d < size; d += step) {
            content.strokeLine({rect.left() + d, rect.top()},
                               {rect.left() + d - rect.height(), rect.bottom()});
            content.strokeLine({rect.right() - d, rect.top()},
                               {rect.right() - d + rect.height(), rect.bottom()});
        }
    }
    content.restore();
}

void TksPdfCanvas::Rectangle(const TRect &rect)
{
    if (!FPage || rect.IsEmpty())
        return;
    // Outline and fill leave out the right and bottom edge.
    const QRectF area(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
    // The fill goes first so that the outline lies on top of it.
    FillBrush(area);
    if (Pen.Style == TksPenStyle::Clear)
        return;
    ApplyPen();
    vexlin::PdfContent &content = Content();
    content.appendRect(area);
    content.stroke();
}

void TksPdfCanvas::FillRect(const TRect &rect)
{
    if (!FPage || rect.IsEmpty())
        return;
    // Unlike Rectangle, takes no pixel off the right and bottom, and uses no pen.
    FillBrush(QRectF(rect.ToQRect()));
}

void TksPdfCanvas::DrawImage(const TRect &rect,
                             const std::shared_ptr<const vexlin::PdfImage> &image)
{
    // A picture that gave no PDF image is left out and the rest of the page goes on.
    if (!image)
        return;
    vexlin::PdfContent &content = Content();
    content.drawImage(FPage->resources().image(image), QRectF(rect.ToQRect()));
}

void TksPdfCanvas::StretchDraw(const TRect &rect, const QImage &image)
{
    if (!FPage || rect.IsEmpty() || image.isNull())
        return;
    const std::size_t key =
        qHashBits(image.constBits(), std::size_t(image.sizeInBytes()), std::size_t(image.width()));
    for (const std::unique_ptr<ImageEntry> &entry : FImages) {
        // Entries made from encoded data are passed over, and the pixels are compared because
        // different images may share a hash.
        if (entry->Key == key && entry->Source.isEmpty() && entry->Image == image) {
            DrawImage(rect, entry->Pdf);
            return;
        }
    }
    auto entry = std::make_unique<ImageEntry>();
    entry->Key = key;
    entry->Image = image;
    entry->Pdf = vexlin::PdfImage::fromImage(image, FDeflater);
    DrawImage(rect, entry->Pdf);
    if (FImages.size() >= kMaxKeptImages)
        FImages.erase(FImages.begin());
    FImages.push_back(std::move(entry));
}

void TksPdfCanvas::DrawGraphic(const TRect &rect, const vexlin::Graphic &graphic)
{
    if (!FPage || rect.IsEmpty() || graphic.isEmpty())
        return;
    // Looked up by the encoded data, so a picture repeated on many pages is converted once while
    // it stays in the list.
    const QByteArray &data = graphic.data();
    const std::size_t key = qHash(data);
    for (const std::unique_ptr<ImageEntry> &entry : FImages) {
        if (entry->Key == key && entry->Source == data) {
            DrawImage(rect, entry->Pdf);
            return;
        }
    }
    auto entry = std::make_unique<ImageEntry>();
    entry->Key = key;
    entry->Source = data;
    if (graphic.kind() == vexlin::GraphicKind::Jpeg)
        entry->Pdf = vexlin::PdfImage::fromJpeg(
            std::string_view(data.constData(), std::size_t(data.size())), graphic.image().size());
    // Reached with no image when the picture is not a JPEG or its data gave none; the decoded
    // pixels are used instead.
    if (!entry->Pdf)
        entry->Pdf = vexlin::PdfImage::fromImage(graphic.image(), FDeflater);
    DrawImage(rect, entry->Pdf);
    if (FImages.size() >= kMaxKeptImages)
        FImages.erase(FImages.begin());
    FImages.push_back(std::move(entry));
}
