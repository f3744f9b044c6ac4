/*
 * Draws the canvas's calls on a borrowed QPainter, turning pen, brush and font state into Qt's at
 * each call. With joined text runs, simple texts of one font and colour are not painted at once
 * but gathered in FPending and drawn as a single glyph run. Whatever paints something else or
 * changes the clip or opacity therefore calls Flush first, which keeps the painting order.
 * DrawText is the common path of TextOut and TextRect: it tries to join, and otherwise fills the
 * background, clips, turns or squeezes as needed and draws the text itself. Fonts with their
 * metrics and glyph tables are kept between calls.
 */
#include "platform/TksPainterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

Qt::PenStyle ToQtPenStyle(TksPenStyle style)
{
    switch (style) {
    case TksPenStyle::Solid:
        return Qt::SolidLine;
    case TksPenStyle::Dash:
        return Qt::DashLine;
    case TksPenStyle::Dot:
        return Qt::DotLine;
    case TksPenStyle::DashDot:
        return Qt::DashDotLine;
    case TksPenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case TksPenStyle::Clear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle ToQtBrushStyle(TksBrushStyle style)
{
    switch (style) {
    case TksBrushStyle::Solid:
        return Qt::SolidPattern;
    case TksBrushStyle::Clear:
        return Qt::NoBrush;
    case TksBrushStyle::DiagCross:
        return Qt::DiagCrossPattern;
    case TksBrushStyle::Cross:
        return Qt::CrossPattern;
    case TksBrushStyle::Horizontal:
        return Qt::HorPattern;
    case TksBrushStyle::Vertical:
        return Qt::VerPattern;
    }
    return Qt::SolidPattern;
}

} // namespace

TksPainterCanvas::TksPainterCanvas(QPainter &painter, bool printerCanvas, TksTextRuns textRuns)
    : FPainter(painter)
    , FPrinterCanvas(printerCanvas)
    , FTextRuns(textRuns)
{
}

TksPainterCanvas::~TksPainterCanvas()
{
    Flush();
}

// Paints the held texts and empties the lists. Code that uses the same painter directly must call
// this first, or its output lands beneath texts that were drawn earlier.
void TksPainterCanvas::Flush()
{
    if (!FPending.Font)
        return;
    // The painter may have ended before the canvas is destroyed; the held glyphs are then dropped,
    // since an inactive painter cannot draw.
    if (FPainter.isActive()) {
        QGlyphRun run;
        run.setRawFont(FPending.Font->Ascii.rawFont());
        run.setGlyphIndexes(FPending.Glyphs);
        run.setPositions(FPending.Positions);
        SetTextPen(FPending.Color);
        FPainter.drawGlyphRun(QPointF(0, 0), run);
    }
    FPending.Font = nullptr;
    FPending.Glyphs.clear();
    FPending.Positions.clear();
}

void TksPainterCanvas::SetTextPen(const QColor &color)
{
    // Only what changed goes to the painter: each change is a new graphics state on a PDF page.
    const QPen &pen = FPainter.pen();
    if (pen.style() != Qt::SolidLine || pen.color() != color
        || pen.brush().style() != Qt::SolidPattern)
        FPainter.setPen(color);
}

// Adds a text to the held run. True means the text is taken care of; on false the caller has to
// draw it.
bool TksPainterCanvas::JoinText(const FontState &font, const QColor &color, const QString &text,
                                QPoint topLeft, const TRect *clip)
{
    // A run has one font and one colour, so a change of either paints what is held. This must come
    // before glyphsBefore is read, because Flush empties the lists.
    if (FPending.Font && (FPending.Font != &font || FPending.Color != color))
        Flush();
    const qsizetype glyphsBefore = FPending.Glyphs.size();
    const QPoint baseline(topLeft.x(), topLeft.y() + font.Ascent);
    double width = 0;
    if (!font.Ascii.appendGlyphs(text, baseline, FPending.Glyphs, FPending.Positions, &width))
        return false;
    // The width is known only once the glyphs are appended, so a text that would need a clip is
    // taken out again by cutting both lists back to their former length.
    if (clip && !FitsInside(*clip, topLeft.x(), topLeft.y(), text, font, width)) {
        FPending.Glyphs.resize(glyphsBefore);
        FPending.Positions.resize(glyphsBefore);
        return false;
    }
    FPending.Font = &font;
    FPending.Color = color;
    return true;
}

void TksPainterCanvas::ApplyPen()
{
    QPen pen(vexlin::toQColor(Pen.Color));
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
    pen.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
    pen.setStyle(ToQtPenStyle(Pen.Style));
    pen.setCapStyle(Qt::FlatCap);
    FPainter.setPen(pen);
}

void TksPainterCanvas::ApplyBrush()
{
    if (Brush.Style == TksBrushStyle::Clear || Brush.Color == vexlin::clNone) {
        FPainter.setBrush(Qt::NoBrush);
        return;
    }
    FPainter.setBrush(QBrush(vexlin::toQColor(Brush.Color), ToQtBrushStyle(Brush.Style)));
}

void TksPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    Flush();
    // With its end point left out, a line of no length has no pixels.
    if (x1 == x2 && y1 == y2)
        return;
    ApplyPen();
    if (Pen.Width <= 1) {
        // A one-pixel line with a flat cap leaves out its end point.
        FPainter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
        return;
    }
    // A wide line is centred on the pixel centres it runs through, without caps.
    FPainter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void TksPainterCanvas::Rectangle(const TRect &rect)
{
    Flush();
    if (rect.IsEmpty())
        return;
    ApplyBrush();
    if (Pen.Style == TksPenStyle::Clear) {
        // Without a pen the filled area is one pixel smaller on the right and bottom.
        if (FPainter.brush().style() != Qt::NoBrush)
            FPainter.fillRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1),
                              FPainter.brush());
        return;
    }
    ApplyPen();
    // The one-pixel outline reaches one pixel past the QRect's size, hence the - 1: edges 10 to 20
    // give a width of 9 and an outline on columns 10 to 19.
    FPainter.drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void TksPainterCanvas::FillRect(const TRect &rect)
{
    Flush();
    if (rect.IsEmpty() || Brush.Style == TksBrushStyle::Clear || Brush.Color == vexlin::clNone)
        return;
    FPainter.fillRect(rect.ToQRect(),
                      QBrush(vexlin::toQColor(Brush.Color), ToQtBrushStyle(Brush.Style)));
}

// Ascent, Height and MaxWidth read Metrics, so Metrics must stay declared before them. Plain marks
// fonts whose texts can be drawn from the glyph tables alone; the runs built here carry neither
// letter spacing nor decoration lines.
TksPainterCanvas::FontState::FontState(const TksFont &font, int spacing, const QFont &qtFont)
    : Font(font)
    , Spacing(spacing)
    , QtFont(qtFont)
    , Metrics(qtFont)
    , Ascent(Metrics.ascent())
    , Height(Metrics.height())
    , MaxWidth(Metrics.maxWidth())
    , Ascii(qtFont)
    , Plain(spacing == 0 && !qtFont.underline() && !qtFont.strikeOut() && !qtFont.overline())
{
    // Bearings are measured at the first use of each character; until then the entry holds this
    // marker.
    FLeftBearing.fill(kUnmeasured);
    FRightBearing.fill(kUnmeasured);
}

const TksPainterCanvas::FontState &TksPainterCanvas::CurrentFont()
{
    // Making a QFont and its metrics costs a font-database lookup, and the glyph tables of a
    // font fill as it is used; a page draws few fonts many times, so each is kept.
    for (const std::unique_ptr<FontState> &state : FFonts) {
        if (state->Font == Font && state->Spacing == CharacterSpacing)
            return *state;
    }
    QFont font = Font.ToQFont();
    if (CharacterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, CharacterSpacing);
    // The entry made first goes first, however often it is used. The held run points to its
    // FontState, so it is painted before that one is destroyed. A returned reference holds only
    // until a later call drops its entry.
    if (FFonts.size() >= kMaxKeptFonts) {
        if (FPending.Font == FFonts.front().get())
            Flush();
        FFonts.erase(FFonts.begin());
    }
    FFonts.push_back(std::make_unique<FontState>(Font, CharacterSpacing, font));
    return *FFonts.back();
}

int TksPainterCanvas::FontState::LeftBearing(QChar c) const
{
    if (c.unicode() >= FLeftBearing.size())
        return Metrics.leftBearing(c);
    int &bearing = FLeftBearing[c.unicode()];
    if (bearing == kUnmeasured)
        bearing = Metrics.leftBearing(c);
    return bearing;
}

int TksPainterCanvas::FontState::RightBearing(QChar c) const
{
    if (c.unicode() >= FRightBearing.size())
        return Metrics.rightBearing(c);
    int &bearing = FRightBearing[c.unicode()];
    if (bearing == kUnmeasured)
        bearing = Metrics.rightBearing(c);
    return bearing;
}

// Gives the horizontal scale that makes a slightly too wide text end at the clip's right edge.
// With x 10, Right 110 and a text 102 wide, the room is 100 and the scale about 0.98, provided
// kMaxSqueeze allows that excess; beyond the limit the result is 1.0 and the clip cuts the text.
double TksPainterCanvas::SqueezeToFit(const TRect &clip, int x, const QString &text,
                                      const FontState &font, std::optional<double> width)
{
    if (text.isEmpty() || text.back().isSurrogate())
        return 1.0;
    // A negative right bearing means ink beyond the advance: -2 adds 2 pixels.
    const double textWidth = (width ? *width : double(font.Metrics.horizontalAdvance(text)))
        + std::max(0, -font.RightBearing(text.back()));
    const double room = double(clip.Right) - x;
    if (room <= 0 || textWidth <= room || textWidth > room * kMaxSqueeze)
        return 1.0;
    return room / textWidth;
}

// Tells whether an unrotated text surely stays within clip. False in doubt is harmless, as the
// caller then only sets a clip it might have spared.
bool TksPainterCanvas::FitsInside(const TRect &clip, int x, int y, const QString &text,
                                  const FontState &font, std::optional<double> width)
{
    const QFontMetrics &metrics = font.Metrics;
    if (text.isEmpty())
        return true;
    if (y < clip.Top || y + font.Height > clip.Bottom)
        return false;
    const QChar first = text.front();
    const QChar last = text.back();
    // Half of a surrogate pair has no bearing of its own to test.
    if (first.isSurrogate() || last.isSurrogate())
        return false;
    if (x + std::min(0, font.LeftBearing(first)) < clip.Left)
        return false;
    const int overhang = std::max(0, -font.RightBearing(last));
    if (width)
        return x + *width + overhang <= clip.Right;
    // No glyph is wider than maxWidth: when even that fits, the text need not be measured.
    const qint64 bound = qint64(x) + qint64(text.size()) * font.MaxWidth + overhang;
    // With x 10, five characters, MaxWidth 20 and no overhang the bound is 110, so a Right of 120
    // passes without measuring. The 64-bit sum keeps long texts from overflowing.
    if (bound <= clip.Right)
        return true;
    return x + metrics.horizontalAdvance(text) + overhang <= clip.Right;
}

void TksPainterCanvas::DrawText(int x, int y, std::string_view text, const TRect *clip)
{
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const FontState &font = CurrentFont();
    const QFontMetrics &metrics = font.Metrics;
    const bool opaque = Brush.Style != TksBrushStyle::Clear && Brush.Color != vexlin::clNone;
    const bool rotated = Font.Orientation != 0;
    const QColor color = vexlin::toQColor(Font.Color);
    // Clear text that stays inside its rectangle and is not turned needs neither a clip nor a
    // transformation: it can join the texts before it.
    // Laid out from the font's tables, ASCII stands in logical order: a right-to-left base
    // direction moves its neutrals, so such text is shaped.
    const bool plain = font.Plain && TextDirection != TksTextDirection::RightToLeft;
    if (FTextRuns == TksTextRuns::Joined && !opaque && !rotated && plain
        && JoinText(font, color, qtext, QPoint(x, y), clip))
        return;
    // The held texts were drawn earlier and must lie beneath this one and its background.
    Flush();
    // Filled before any turning, so the background covers the upright rectangle even for rotated
    // text.
    if (clip && opaque)
        FPainter.fillRect(clip->ToQRect(), vexlin::toQColor(Brush.Color));
    // Plain ASCII text is laid out from the font's tables: the glyphs shaping would place, where
    // it would place them, without shaping every line again.
    double runWidth = 0;
    const std::optional<QGlyphRun> run =
        plain ? font.Ascii.glyphRun(qtext, &runWidth) : std::nullopt;
    const std::optional<double> width = run ? std::optional<double>(runWidth) : std::nullopt;
    // A clip that cuts nothing off changes nothing but costs a graphics state on every device
    // (a PDF file records each one), so text that stays inside its rectangle goes without.
    const bool clipped = clip && (rotated || !FitsInside(*clip, x, y, qtext, font, width));
    // Rotated text is never squeezed, since the room to the right edge says nothing about its
    // length along the baseline.
    const double squeeze = clipped && !rotated ? SqueezeToFit(*clip, x, qtext, font, width) : 1.0;
    const bool transformed = rotated || clipped;
    if (transformed) {
        FPainter.save();
        // The rectangle is in the coordinates that hold before the translation, so the clip is set
        // first. It narrows a clip already there instead of replacing it.
        if (clipped)
            FPainter.setClipRect(clip->ToQRect(),
                                 FPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // Moving the origin to the text's top-left corner makes rotation and scaling work about
        // that corner; x and y then become 0.
        FPainter.translate(x, y);
        // Qt turns clockwise for positive angles, Orientation counter-clockwise: 900 becomes -90
        // degrees.
        if (rotated)
            FPainter.rotate(-Font.Orientation / 10.0);
        if (squeeze < 1.0)
            FPainter.scale(squeeze, 1.0);
        x = 0;
        y = 0;
    }
    // Without a rectangle the background is the text's own cell, and it turns with the text.
    if (opaque && !clip)
        FPainter.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), font.Height),
                          vexlin::toQColor(Brush.Color));
    SetTextPen(color);
    const QPoint baseline(x, y + font.Ascent);
    if (run) {
        FPainter.drawGlyphRun(baseline, *run);
    } else {
        if (FPainter.font() != font.QtFont)
            FPainter.setFont(font.QtFont);
        // The direction is put back by hand because save() was called only for transformed text.
        // Auto keeps the painter's own direction.
        const Qt::LayoutDirection saved = FPainter.layoutDirection();
        if (TextDirection != TksTextDirection::Auto)
            FPainter.setLayoutDirection(
                TextDirection == TksTextDirection::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        FPainter.drawText(baseline, qtext);
        FPainter.setLayoutDirection(saved);
    }
    // This also undoes the pen and font set since save(). SetTextPen and the font test compare
    // with the painter's actual state, so the next text sets them again if needed.
    if (transformed)
        FPainter.restore();
}

void TksPainterCanvas::TextOut(int x, int y, std::string_view text)
{
    DrawText(x, y, text, nullptr);
}

void TksPainterCanvas::TextRect(const TRect &rect, int x, int y, std::string_view text)
{
    DrawText(x, y, text, &rect);
}

void TksPainterCanvas::StretchDraw(const TRect &rect, const QImage &image)
{
    Flush();
    if (rect.IsEmpty() || image.isNull())
        return;
    // Saving keeps the smoothing hint from reaching later drawing.
    FPainter.save();
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    FPainter.drawImage(rect.ToQRect(), image);
    FPainter.restore();
}

int TksPainterCanvas::TextWidth(std::string_view text) const
{
    // The base class measures with a font of its own, leaving the kept fonts and the held run
    // alone.
    return TksCanvas::TextWidth(text);
}

int TksPainterCanvas::TextHeight(std::string_view text) const
{
    return TksCanvas::TextHeight(text);
}

std::optional<QRegion> TksPainterCanvas::ClipRegion() const
{
    if (!FPainter.hasClipping())
        return std::nullopt;
    return FPainter.clipRegion();
}

void TksPainterCanvas::SetClipRegion(const std::optional<QRegion> &region)
{
    // Held texts were accepted under the clip in force until now, so they are painted before it
    // changes.
    Flush();
    if (!region) {
        FPainter.setClipping(false);
        return;
    }
    FPainter.setClipRegion(*region);
}

void TksPainterCanvas::SetOpacity(double opacity)
{
    // Texts held for joining were drawn at the opacity before.
    Flush();
    // The finite test comes first because clamp would let NaN through: NaN becomes 1, 1.7 becomes
    // 1 and -0.5 becomes 0.
    TksCanvas::SetOpacity(std::clamp(std::isfinite(opacity) ? opacity : 1.0, 0.0, 1.0));
    FPainter.setOpacity(Opacity());
}
