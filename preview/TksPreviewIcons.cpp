/*
 * Turns an icon name into a QIcon that draws itself from SVG text. PreviewIcon joins the shared
 * header, the shapes chosen by Body and the closing tag into one document, and hands it to an
 * SvgIconEngine owned by the icon. The engine keeps just that text and parses it again at each
 * paint, whether Qt paints directly or asks for a pixmap.
 */
#include "preview/TksPreviewIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace {

// Every picture is drawn on a 24 x 24 grid in the tool bar's dark grey, with one accent colour.
constexpr const char kHeader[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)";
constexpr const char kFooter[] = "</svg>";

// Returns just the inner shapes; the svg element around them comes from PreviewIcon. Later shapes
// cover earlier ones, so their order matters. Line breaks in the raw strings count as whitespace,
// so they may separate numbers but not split one.
const char *Body(TksPreviewIcon icon)
{
    switch (icon) {
    case TksPreviewIcon::Open:
        return R"(<path d="M2.5 6.5v12h16l3-8h-16l-3 8" fill="none" stroke="#3c3c3c"
stroke-width="1.5" stroke-linejoin="round"/><path d="M2.5 6.5v-2h6l2 2h7v4" fill="#f2c14e"
stroke="#3c3c3c" stroke-width="1.5" stroke-linejoin="round"/><path d="M5.5 10.5h16l-3 8h-16z"
fill="#f7d67a" stroke="#3c3c3c" stroke-width="1.5" stroke-linejoin="round"/>)";
    case TksPreviewIcon::Save:
        return R"(<path d="M3.5 3.5h14l3 3v14h-17z" fill="#4a7fc1" stroke="#2d4f7c" stroke-width="1.5"
stroke-linejoin="round"/><rect x="7" y="4" width="9" height="5" fill="#ffffff"/><rect x="6.5"
y="13" width="11" height="7" fill="#eef3fa" stroke="#2d4f7c"/>)";
    case TksPreviewIcon::ToolMenu:
        // The path runs from (7,10) to (17,10) to (12,16) and closes, a triangle pointing down.
        return R"(<path d="M7 10h10l-5 6z" fill="#3c3c3c"/>)";
    case TksPreviewIcon::Print:
        return R"(<rect x="6.5" y="2.5" width="11" height="7" fill="#ffffff" stroke="#3c3c3c"
stroke-width="1.5"/><rect x="2.5" y="8.5" width="19" height="9" rx="2" fill="#8a8f96"
stroke="#3c3c3c" stroke-width="1.5"/><rect x="6.5" y="14.5" width="11" height="7" fill="#ffffff"
stroke="#3c3c3c" stroke-width="1.5"/><circle cx="18" cy="11.5" r="1" fill="#5fd35f"/>)";
    case TksPreviewIcon::ZoomOut:
        return R"(<circle cx="10" cy="10" r="6.5" fill="#ffffff" stroke="#3c3c3c" stroke-width="2"/>
<path d="M15 15l6 6" stroke="#3c3c3c" stroke-width="3" stroke-linecap="round"/><path d="M6.5
10h7" stroke="#2d6fc1" stroke-width="2"/>)";
    case TksPreviewIcon::ZoomIn:
        // Same lens and handle as ZoomOut; the extra upright stroke turns the minus into a plus,
        // so a change to one belongs in both.
        return R"(<circle cx="10" cy="10" r="6.5" fill="#ffffff" stroke="#3c3c3c" stroke-width="2"/>
<path d="M15 15l6 6" stroke="#3c3c3c" stroke-width="3" stroke-linecap="round"/><path d="M6.5
10h7M10 6.5v7" stroke="#2d6fc1" stroke-width="2"/>)";
    case TksPreviewIcon::FirstPage:
        return R"(<path d="M6 5v14" stroke="#3c3c3c" stroke-width="2.5"/><path d="M18 5l-9 7 9 7z"
fill="#3c3c3c"/>)";
    case TksPreviewIcon::PreviousPage:
        return R"(<path d="M16 5l-9 7 9 7z" fill="#3c3c3c"/>)";
    case TksPreviewIcon::NextPage:
        return R"(<path d="M8 5l9 7-9 7z" fill="#3c3c3c"/>)";
    case TksPreviewIcon::LastPage:
        // FirstPage mirrored about x = 12: the bar moves from 6 to 18 and the arrow's tip from 9
        // to 15.
        return R"(<path d="M18 5v14" stroke="#3c3c3c" stroke-width="2.5"/><path d="M6 5l9 7-9 7z"
fill="#3c3c3c"/>)";
    case TksPreviewIcon::Find:
        // The lens is slightly see-through, so the sheet's edge shows behind it.
        return R"(<rect x="3.5" y="2.5" width="12" height="16" fill="#ffffff" stroke="#8a8f96"/><path
d="M6 6h7M6 9h7M6 12h4" stroke="#8a8f96"/><circle cx="14" cy="14" r="4.5" fill="#fff4c2"
fill-opacity="0.8" stroke="#3c3c3c" stroke-width="2"/><path d="M17.5 17.5l4 4" stroke="#3c3c3c"
stroke-width="3" stroke-linecap="round"/>)";
    case TksPreviewIcon::Outline:
        return R"(<rect x="2.5" y="2.5" width="19" height="19" rx="1.5" fill="#ffffff" stroke="#3c3c3c"
stroke-width="1.5"/><path d="M5 7h3M5 12h3M5 17h3" stroke="#2d6fc1" stroke-width="2"/><path
d="M10 7h9M12 12h7M12 17h7" stroke="#8a8f96" stroke-width="2"/>)";
    case TksPreviewIcon::Close:
        return R"(<rect x="3.5" y="3.5" width="17" height="17" rx="2" fill="#d9534f" stroke="#a33a36"
stroke-width="1.5"/><path d="M8 8l8 8M16 8l-8 8" stroke="#ffffff" stroke-width="2.5"
stroke-linecap="round"/>)";
    }
    // Reached just for a value outside the enumeration, which gives an empty, fully transparent
    // picture.
    return "";
}

// Renders the drawing at whatever size and pixel ratio the button asks for, so no picture is
// ever scaled from a smaller bitmap.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(QByteArray svg)
        : m_svg(std::move(svg))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QSvgRenderer renderer(m_svg);
        // Disabled is the one mode drawn differently, by fading the same picture; the on/off state
        // has no effect.
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        renderer.render(painter, QRectF(rect));
        // Opacity stays set on a painter, so without this later drawing with it would be faded
        // too.
        painter->setOpacity(1.0);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // size is in device pixels already.
        QPixmap image(size);
        // A new pixmap's contents are undefined, and the drawing leaves much of the grid
        // uncovered.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is changed further and returned.
            QPainter painter(&image);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        // Set after painting, because a painter on a pixmap with ratio 2 would treat the 48 x 48
        // rectangle as logical units and draw it twice too large. Set here, 48 x 48 device pixels
        // simply show as a sharp 24 x 24 icon.
        image.setDevicePixelRatio(scale);
        return image;
    }

    // The caller owns the copy; the byte array is implicitly shared, so the text itself is not
    // duplicated.
    QIconEngine *clone() const override { return new SvgIconEngine(m_svg); }

private:
    QByteArray m_svg;
};

} // namespace

QIcon PreviewIcon(TksPreviewIcon icon)
{
    QByteArray svg(kHeader);
    svg += Body(icon);
    svg += kFooter;
    // QIcon takes the engine over.
    return QIcon(std::make_unique<SvgIconEngine>(std::move(svg)).release());
}
