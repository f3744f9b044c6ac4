/*
 * Turns a value of the icon enumeration into a QIcon by way of SVG text. DesignerIcon puts the
 * fragment chosen by Body between a common header and footer, then has Render paint that text once
 * for each pixel size the icon carries. Nothing is cached or shared, so each call parses and
 * paints afresh. Pixmaps are involved, so the GUI application object has to exist first.
 */
#include "designer/TksDesignerIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// The view box makes a body's coordinates run from 0 to 24 whatever the pixel size. Edges often
// sit on halves: a stroke of width 1 centred on 2.5 covers 2 to 3, one whole pixel at size 24.
constexpr const char kHeader[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)";
constexpr const char kFooter[] = "</svg>";

// Returns a string literal, which lives as long as the program, so the caller frees nothing. The
// line breaks inside the literals are part of the SVG; they fall between attributes or elements,
// where XML takes them as white space.
const char *Body(TksDesignerIcon icon)
{
    switch (icon) {
    case TksDesignerIcon::New:
        return R"(<path d="M5.5 2.5h9l4 4v15h-13z" fill="#ffffff" stroke="#3c3c3c" stroke-width="1.5"
stroke-linejoin="round"/><path d="M14.5 2.5v4h4" fill="none" stroke="#3c3c3c" stroke-width="1.5"/>)";
    case TksDesignerIcon::Undo:
        return R"(<path d="M9 5l-5 5 5 5" fill="none" stroke="#3c3c3c" stroke-width="2.2"
stroke-linecap="round" stroke-linejoin="round"/><path d="M4.5 10h9a6 6 0 0 1 0 12h-3" fill="none"
stroke="#3c3c3c" stroke-width="2.2" stroke-linecap="round"/>)";
    // Undo mirrored about x = 12: each x becomes 24 - x (9 to 15, 4.5 to 19.5), and the arc's
    // sweep flag turns from 1 to 0 so that it bends the other way.
    case TksDesignerIcon::Redo:
        return R"(<path d="M15 5l5 5-5 5" fill="none" stroke="#3c3c3c" stroke-width="2.2"
stroke-linecap="round" stroke-linejoin="round"/><path d="M19.5 10h-9a6 6 0 0 0 0 12h3" fill="none"
stroke="#3c3c3c" stroke-width="2.2" stroke-linecap="round"/>)";
    case TksDesignerIcon::Preview:
        return R"(<rect x="4.5" y="2.5" width="13" height="18" fill="#ffffff" stroke="#3c3c3c"
stroke-width="1.5"/><path d="M7 6h8M7 9h8M7 12h5" stroke="#8a8f96"/><path d="M13 13l8 4.5-8 4.5z"
fill="#2d6fc1"/>)";
    case TksDesignerIcon::Select:
        return R"(<path d="M6 3l12 10h-6l3.5 7-2.5 1.2-3.5-7.2-3.5 4z" fill="#ffffff" stroke="#3c3c3c"
stroke-width="1.5" stroke-linejoin="round"/>)";
    case TksDesignerIcon::Band:
        return R"(<rect x="2.5" y="8.5" width="19" height="9" fill="#e6e6e6" stroke="#3c3c3c"/><path
d="M2.5 8.5l9 9M7.5 8.5l9 9M12.5 8.5l9 9" stroke="#b0b0b0"/><rect x="2.5" y="4.5" width="9" height="4"
fill="#c8d8ee" stroke="#3c3c3c"/>)";
    case TksDesignerIcon::Memo:
        return R"(<rect x="2.5" y="5.5" width="19" height="13" fill="#ffffff" stroke="#3c3c3c"
stroke-width="1.5"/><path d="M7 15.5l3-8h1l3 8M8.2 12.5h4.6" fill="none" stroke="#2d6fc1"
stroke-width="1.6"/><path d="M16 9v6.5" stroke="#3c3c3c"/>)";
    case TksDesignerIcon::Picture:
        return R"(<rect x="2.5" y="4.5" width="19" height="15" fill="#eef3fa" stroke="#3c3c3c"
stroke-width="1.5"/><path d="M3 18l6-7 4 5 3-3 5 5z" fill="#5a9e4b"/><circle cx="16.5" cy="8.5"
r="2" fill="#f2c14e"/>)";
    case TksDesignerIcon::Line:
        return R"(<path d="M3 19L21 5" stroke="#3c3c3c" stroke-width="2.5" stroke-linecap="round"/>)";
    case TksDesignerIcon::SubReport:
        return R"(<rect x="2.5" y="3.5" width="19" height="17" fill="#ffffff" stroke="#3c3c3c"
stroke-width="1.5"/><rect x="6.5" y="9.5" width="11" height="7" fill="#c8d8ee" stroke="#2d4f7c"/>
<path d="M5 6.5h8" stroke="#8a8f96"/>)";
    case TksDesignerIcon::AddIn:
        return R"(<rect x="3.5" y="6.5" width="17" height="11" rx="2" fill="#f4f4f4" stroke="#3c3c3c"
stroke-width="1.5"/><path d="M8 12h8M12 8v8" stroke="#2d6fc1" stroke-width="2"/>)";
    case TksDesignerIcon::AlignLefts:
        return R"(<path d="M4 3v18" stroke="#2d6fc1" stroke-width="2"/><rect x="6.5" y="5.5" width="13"
height="5" fill="#ffffff" stroke="#3c3c3c"/><rect x="6.5" y="13.5" width="8" height="5" fill="#ffffff"
stroke="#3c3c3c"/>)";
    // The boxes share their right edge: 4.5 + 13 and 9.5 + 8 both give 17.5. AlignBottoms does the
    // same with y and height.
    case TksDesignerIcon::AlignRights:
        return R"(<path d="M20 3v18" stroke="#2d6fc1" stroke-width="2"/><rect x="4.5" y="5.5" width="13"
height="5" fill="#ffffff" stroke="#3c3c3c"/><rect x="9.5" y="13.5" width="8" height="5" fill="#ffffff"
stroke="#3c3c3c"/>)";
    case TksDesignerIcon::AlignTops:
        return R"(<path d="M3 4h18" stroke="#2d6fc1" stroke-width="2"/><rect x="5.5" y="6.5" width="5"
height="13" fill="#ffffff" stroke="#3c3c3c"/><rect x="13.5" y="6.5" width="5" height="8" fill="#ffffff"
stroke="#3c3c3c"/>)";
    case TksDesignerIcon::AlignBottoms:
        return R"(<path d="M3 20h18" stroke="#2d6fc1" stroke-width="2"/><rect x="5.5" y="4.5" width="5"
height="13" fill="#ffffff" stroke="#3c3c3c"/><rect x="13.5" y="9.5" width="5" height="8" fill="#ffffff"
stroke="#3c3c3c"/>)";
    case TksDesignerIcon::SameSize:
        return R"(<rect x="3.5" y="4.5" width="8" height="8" fill="#ffffff" stroke="#3c3c3c"/><rect
x="12.5" y="11.5" width="8" height="8" fill="#ffffff" stroke="#3c3c3c"/><path d="M7.5 15v4.5h3"
fill="none" stroke="#2d6fc1" stroke-width="1.5"/>)";
    case TksDesignerIcon::Grid:
        return R"(<path d="M6 3v18M12 3v18M18 3v18M3 6h18M3 12h18M3 18h18" stroke="#8a8f96"/>)";
    // The lines of Grid in a paler grey, so that the filled cell stands out.
    case TksDesignerIcon::Snap:
        return R"(<path d="M6 3v18M12 3v18M18 3v18M3 6h18M3 12h18M3 18h18" stroke="#c8c8c8"/><rect
x="6" y="6" width="6" height="6" fill="#2d6fc1"/>)";
    }
    // Reached only by a value outside the enumeration; the SVG then has no shapes and the pixmaps
    // stay transparent.
    return "";
}

QPixmap Render(const QByteArray &svg, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, and the drawing leaves parts uncovered, so it is
    // cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Without a target rectangle the drawing is stretched over the whole pixmap: at size 48 one
    // unit covers two pixels.
    QSvgRenderer(svg).render(&painter);
    return pixmap;
}

} // namespace

QIcon DesignerIcon(TksDesignerIcon icon)
{
    // Starting with a QByteArray makes each + a concatenation; two plain character pointers cannot
    // be added.
    const QByteArray svg = QByteArray(kHeader) + Body(icon) + kFooter;
    QIcon result;
    // The sizes tool bars ask for on ordinary and on doubled displays.
    for (int size : {16, 24, 32, 48})
        result.addPixmap(Render(svg, size));
    return result;
}
