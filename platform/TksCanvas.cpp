/*
 * Supplies the parts of a canvas that depend on no particular drawing target: text measuring
 * through Qt's font metrics, the pen position, and clip arithmetic on top of the virtual
 * ClipRegion and SetClipRegion. Measuring builds its font from Font and CharacterSpacing at each
 * call, so both must be set beforehand.
 */
#include "platform/TksCanvas.h"

#include "platform/Picture.h"

#include <QFontMetrics>
#include <QString>

namespace {

QFont MeasuringFont(const TksFont &font, int characterSpacing)
{
    QFont qfont = font.ToQFont();
    if (characterSpacing != 0)
        qfont.setLetterSpacing(QFont::AbsoluteSpacing, characterSpacing);
    return qfont;
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

void TksCanvas::LineTo(int x, int y)
{
    // Line leaves out its end point; the pen moves there, so a following LineTo starts with that
    // pixel.
    Line(FPenX, FPenY, x, y);
    FPenX = x;
    FPenY = y;
}

int TksCanvas::TextWidth(std::string_view text) const
{
    return QFontMetrics(MeasuringFont(Font, CharacterSpacing)).horizontalAdvance(ToQString(text));
}

int TksCanvas::TextHeight(std::string_view text) const
{
    return QFontMetrics(MeasuringFont(Font, CharacterSpacing)).height();
}

TRect TksCanvas::MeasureText(const TRect &rect, std::string_view text, bool wordBreak) const
{
    const QFontMetrics metrics(MeasuringFont(Font, CharacterSpacing));
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordBreak ? Qt::TextWordWrap : 0);
    // Unwrapped text gets 1 << 20 (1048576) pixels so that rect's width does not limit it;
    // wrapping needs at least 1.
    const int width = wordBreak ? std::max(1, rect.Width()) : 1 << 20;
    const QRect bounds =
        metrics.boundingRect(QRect(rect.Left, rect.Top, width, 1 << 20), flags, ToQString(text));
    return {rect.Left, rect.Top, rect.Left + bounds.width(), rect.Top + bounds.height()};
}

void TksCanvas::DrawGraphic(const TRect &rect, const vexlin::Graphic &graphic)
{
    StretchDraw(rect, graphic.image());
}

void TksCanvas::IntersectClipRect(const TRect &rect)
{
    const QRegion region(rect.ToQRect());
    const std::optional<QRegion> current = ClipRegion();
    // An empty intersection is still a clip and hides everything, unlike nullopt.
    SetClipRegion(current ? current->intersected(region) : region);
}

bool TksCanvas::RectVisible(const TRect &rect) const
{
    const std::optional<QRegion> clip = ClipRegion();
    return !clip || clip->intersects(rect.ToQRect());
}
