#include "export/TksHtmlExportFilter.h"

#include "device/TksPaperUnits.h"
#include "model/TksReportDocument.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "output/TksStagedFiles.h"
#include "output/TksViewLink.h"
#include "platform/TksPainterCanvas.h"
#include "platform/WellFormedText.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

// CSS pixels are 96 to the inch; report pixels a little fewer.
constexpr double kCssPerPixelX = 96.0 / TksPaperUnits::kReportPixelsPerInchX;
constexpr double kCssPerPixelY = 96.0 / TksPaperUnits::kReportPixelsPerInchY;
// Pictures are drawn at twice the screen's resolution, so they stay sharp when zoomed.
constexpr double kPictureScale = 2.0;
constexpr double kMaxPictureSidePx = 8000; // beyond any paper; geometry from a file may be anything
// ViewFinished flushes once FOut holds more than this, so a page full of pictures does not stay in
// memory whole.
constexpr size_t kFlushBytes = 1 << 20;

// StartExport puts the title in place of %1. The class names here are repeated in the markup
// written below, so the two must change together.
constexpr char kHead[] =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n"
    "body{margin:0;padding:16px 0;background:#808080}\n"
    ".p{position:relative;overflow:hidden;margin:0 auto 16px auto;background:#fff;"
    "box-shadow:0 0 6px #000}\n"
    ".v{position:absolute;box-sizing:border-box}\n"
    ".m{position:absolute;box-sizing:border-box;overflow:hidden}\n"
    ".l{position:absolute;white-space:pre;line-height:normal}\n"
    ".r{position:absolute;white-space:pre;line-height:normal;transform-origin:0 0;"
    "transform:rotate(-90deg)}\n"
    "</style>\n</head>\n<body>\n";
constexpr char kTail[] = "</body>\n</html>\n";

// Two decimals at most, with a point whatever the locale: 12.50 becomes "12.5", 100.00 becomes
// "100" and -0.001 becomes "0". The decimals are there from the start, so the loop stops at the
// point and never eats the zeros of a whole number.
QByteArray Number(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray PxX(double reportPixels)
{
    return Number(reportPixels * kCssPerPixelX) + "px";
}

QByteArray PxY(double reportPixels)
{
    return Number(reportPixels * kCssPerPixelY) + "px";
}

QByteArray Colour(vexlin::TColor color)
{
    return vexlin::toQColor(color).name(QColor::HexRgb).toLatin1();
}

QByteArray BorderStyle(int frameStyle)
{
    // CSS has no mixed dash and dot borders, so each mixed style takes one of the plain ones.
    switch (frameStyle) {
    case kssDash:
    case kssDashDot:
        return "dashed";
    case kssDot:
    case kssDashDotDot:
        return "dotted";
    case kssDouble:
        return "double";
    }
    return "solid";
}

// left, top, width and height of the view, then its fill and frames.
QByteArray BoxStyle(TksView &view)
{
    // Negative sizes are raised to 0, because CSS drops a negative width or height and the box
    // would then size itself.
    QByteArray style = "left:" + PxX(view.FPixelLeft) + ";top:" + PxY(view.FPixelTop) + ";width:"
        + PxX(std::max(view.FPixelWidth, 0)) + ";height:" + PxY(std::max(view.FPixelHeight, 0));
    if (view.FillColor != vexlin::clNone)
        style += ";background:" + Colour(view.FillColor);
    const std::uint8_t frames = view.EffectiveFrames();
    if (frames == 0)
        return style;
    // A double frame is three lines of the frame's width.
    const double width =
        std::max(1.0, std::round(view.FrameWidth)) * (view.FrameStyle == kssDouble ? 3 : 1);
    // A frame width of 0.3 gives a 1px border, and a double frame of width 2 gives 6px.
    const QByteArray border =
        ":" + Number(width) + "px " + BorderStyle(view.FrameStyle) + " " + Colour(view.FrameColor);
    const std::pair<TksFrameBorder, const char *> sides[] = {
        {ksbLeft, ";border-left"},
        {ksbTop, ";border-top"},
        {ksbRight, ";border-right"},
        {ksbBottom, ";border-bottom"},
    };
    for (const auto &[bit, name] : sides) {
        if (frames & bit)
            style += name + border;
    }
    return style;
}

// The font's family as a CSS name, with a generic family after it for a machine without it.
QByteArray Family(const std::string &name)
{
    QByteArray family = "'";
    for (char c : name) {
        // Quotes and backslashes would end the name; angle brackets the style attribute.
        if (c == '\'' || c == '\\' || c == '"' || c == '<' || c == '>' || c == ';')
            continue;
        family += c;
    }
    return family + "',sans-serif";
}

QByteArray FontStyle(const TksFont &font)
{
    // The size the engine measured and wrapped the lines at: whole pixels (13 for 10 points),
    // not the exact 13.33, whose lines would be wider than the room they were wrapped for.
    const int measuredPx = std::abs(TksFont::PixelHeightForSize(font.Size));
    QByteArray style = "font-family:" + Family(font.Name)
        + ";font-size:" + Number(measuredPx * kCssPerPixelY) + "px;color:" + Colour(font.Color);
    if (font.Style & fsBold)
        style += ";font-weight:bold";
    if (font.Style & fsItalic)
        style += ";font-style:italic";
    if (font.Style & (fsUnderline | fsStrikeOut)) {
        style += ";text-decoration:";
        style += (font.Style & fsUnderline) ? "underline" : "";
        style += (font.Style & fsUnderline) && (font.Style & fsStrikeOut) ? " " : "";
        style += (font.Style & fsStrikeOut) ? "line-through" : "";
    }
    return style;
}

// Whether a memo paints at all: a repeated value under HideDuplicates shows nothing.
bool Paints(const TksCustomMemoView &memo)
{
    return !(memo.HasFlag(ksFlagHideDuplicates) && memo.HasFlag(ksFlagRepeatedValue));
}

// A view's place on the page grown by its frame, drawn at twice the screen's resolution: where
// a picture or a drawing of the view goes.
class DrawingArea
{
public:
    explicit DrawingArea(const TksView &view)
        : FMargin(std::ceil(std::max(view.FrameWidth, 1.0) * 1.5) + 2)
        , FLeft(view.FPixelLeft - FMargin)
        , FTop(view.FPixelTop - FMargin)
        , FWidth(std::max(view.FPixelWidth, 0) + 2 * FMargin)
        , FHeight(std::max(view.FPixelHeight, 0) + 2 * FMargin)
    {
    }

    bool Fits() const
    {
        return std::ceil(FWidth * kScaleX) <= kMaxPictureSidePx
            && std::ceil(FHeight * kScaleY) <= kMaxPictureSidePx;
    }

    int DeviceWidth() const { return int(std::ceil(FWidth * kScaleX)); }

    int DeviceHeight() const { return int(std::ceil(FHeight * kScaleY)); }

    void Draw(TksView &view, TksCanvas &canvas) const
    {
        const int offsetX = int(std::lround(-FLeft * kScaleX));
        const int offsetY = int(std::lround(-FTop * kScaleY));
        TksEMFPages::DrawView(view, canvas, kScaleX, kScaleY,
                              {offsetX, offsetY, offsetX + DeviceWidth(), offsetY + DeviceHeight()},
                              false);
    }

    QByteArray Style() const
    {
        return "left:" + PxX(FLeft) + ";top:" + PxY(FTop) + ";width:" + PxX(FWidth)
            + ";height:" + PxY(FHeight);
    }

private:
    static constexpr double kScaleX = kPictureScale * kCssPerPixelX;
    static constexpr double kScaleY = kPictureScale * kCssPerPixelY;
    double FMargin;
    double FLeft;
    double FTop;
    double FWidth;
    double FHeight;
};

} // namespace

TksHtmlExportFilter::TksHtmlExportFilter(QIODevice *stream)
    : TksExportFilter(stream)
{
}

QByteArray TksHtmlExportFilter::Escaped(const std::string &text)
{
    QByteArray escaped;
    escaped.reserve(qsizetype(text.size()));
    for (char c : vexlin::wellFormedText(text)) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void TksHtmlExportFilter::StartExport()
{
    const TksReportDocument *report = FPages ? FPages->Report() : nullptr;
    std::string title = report ? report->Title() : std::string();
    // An untitled report is named after its file without the last suffix: "sales.may.html" gives
    // "sales.may".
    if (title.empty())
        title = QFileInfo(QString::fromStdString(FFileName)).completeBaseName().toStdString();
    // Assigning rather than appending drops whatever an earlier export left in the buffer.
    FOut = QByteArray(kHead).replace("%1", Escaped(title));
}

void TksHtmlExportFilter::FinishExport()
{
    FOut += kTail;
    Flush();
}

void TksHtmlExportFilter::StartExportPage()
{
    const TksPreparedPage &page = FPages->Entries(FPageIndex);
    // Each page can be linked to as #page-N, N its number in the report.
    FOut += "<div class=\"p\" id=\"page-" + QByteArray::number(FPageIndex + 1)
        + "\" style=\"width:" + PxX(page.PrinterInfo.ScrPageWidth)
        + ";height:" + PxY(page.PrinterInfo.ScrPageHeight) + "\">\n";
}

void TksHtmlExportFilter::FinishExportPage()
{
    FOut += "</div>\n";
    Flush();
}

void TksHtmlExportFilter::ViewStarted(int X, int Y, TksView &View)
{
    OpenLink(View);
    if (auto *memo = dynamic_cast<TksCustomMemoView *>(&View)) {
        if (Paints(*memo))
            OpenMemo(*memo);
        return;
    }
    switch (View.Typ) {
    case gtBand:
    case gtSubReport:
        // Markers of the template: they print nothing.
        return;
    case gtLine:
        WriteBox(View);
        return;
    default:
        // A view of no size (an outline mark) shows nothing.
        if (View.FPixelWidth <= 0 && View.FPixelHeight <= 0)
            return;
        if (View.DrawsShapesOnly())
            WriteShapes(View);
        else
            WritePicture(View);
    }
}

void TksHtmlExportFilter::ViewTextLine(int X, int Y, const std::string &Text, TksView &View)
{
    auto *memo = dynamic_cast<TksCustomMemoView *>(&View);
    if (!memo || !FInMemo)
        return;
    // Inside the memo's box; the box is where the memo clips its text.
    const double left = double(X) - memo->FPixelLeft;
    const double top = double(Y) - memo->FPixelTop;
    if (memo->IsVertical()) {
        FOut += "<div class=\"r\" style=\"left:" + PxX(left) + ";top:" + PxY(top) + "\">"
            + Escaped(Text) + "</div>\n";
        return;
    }
    // The line spans the memo's inner width, where its alignment places it.
    const double innerLeft = left + memo->FInnerGapX;
    const double innerRight = double(memo->FPixelWidth) - 1 - memo->FInnerGapX;
    QByteArray style = "left:" + PxX(innerLeft) + ";top:" + PxY(top)
        + ";width:" + PxX(std::max(innerRight - innerLeft, 0.0));
    // A right-to-left line keeps its characters in reading order; the browser orders its runs
    // in the paragraph's direction, as the page does.
    const bool rightToLeft = memo->LineIsRightToLeft();
    const TAlignment alignment = memo->DrawnAlignment(rightToLeft);
    if (alignment == taRightJustify)
        style += ";text-align:right";
    else if (alignment == taCenter)
        style += ";text-align:center";
    FOut += QByteArray(rightToLeft ? "<div class=\"l\" dir=\"rtl\" style=\""
                                   : "<div class=\"l\" style=\"")
        + style + "\">" + Escaped(Text) + "</div>\n";
}

void TksHtmlExportFilter::ViewFinished(int X, int Y, TksView &View)
{
    if (FInMemo) {
        FOut += "</div>\n";
        FInMemo = false;
    }
    if (FInLink) {
        FOut += "</a>\n";
        FInLink = false;
    }
    if (FOut.size() > qsizetype(kFlushBytes))
        Flush();
}

void TksHtmlExportFilter::OpenLink(TksView &view)
{
    const std::optional<TksViewLink> link = ViewLinkOf(view.URLInfo);
    if (!link)
        return;
    const QByteArray href =
        link->IsPage() ? "#page-" + QByteArray::number(link->PageNumber) : Escaped(link->Uri);
    FOut += "<a href=\"" + href + "\">\n";
    FInLink = true;
}

void TksHtmlExportFilter::OpenMemo(TksCustomMemoView &memo)
{
    // The font is set on the box, and the text lines inside inherit it.
    FOut += "<div class=\"m\" style=\"" + BoxStyle(memo) + ";" + FontStyle(memo.Font) + "\">\n";
    FInMemo = true;
}

void TksHtmlExportFilter::WriteBox(TksView &view)
{
    FOut += "<div class=\"v\" style=\"" + BoxStyle(view) + "\"></div>\n";
}

void TksHtmlExportFilter::WritePicture(TksView &view)
{
    // The view draws itself onto an image of its place on the page, grown by its frame.
    const DrawingArea area(view);
    if (!area.Fits())
        return;
    QImage image(area.DeviceWidth(), area.DeviceHeight(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        TksPainterCanvas canvas(painter);
        area.Draw(view, canvas);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    FOut += "<img class=\"v\" alt=\"\" style=\"" + area.Style() + "\" src=\"data:image/png;base64,"
        + png.toBase64() + "\"/>\n";
}

void TksHtmlExportFilter::WriteShapes(TksView &view)
{
    const DrawingArea area(view);
    if (!area.Fits())
        return;
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(area.DeviceWidth(), area.DeviceHeight()));
        generator.setViewBox(QRect(0, 0, area.DeviceWidth(), area.DeviceHeight()));
        QPainter painter(&generator);
        TksPainterCanvas canvas(painter);
        area.Draw(view, canvas);
    }
    // The drawing goes inline: its XML declaration and the generator's title stay out, and the
    // page places the element as it places an image.
    const qsizetype start = svg.indexOf("<svg");
    if (start < 0)
        return;
    svg.remove(0, start);
    svg.replace("<title>Qt SVG Document</title>", "");
    svg.replace("<desc>Generated with Qt</desc>", "");
    svg.insert(4, " class=\"v\" style=\"" + area.Style() + "\"");
    FOut += svg.trimmed() + "\n";
}

void TksHtmlExportFilter::Flush()
{
    // Without a target the markup stays in FOut.
    if (FOut.isEmpty() || !FTarget)
        return;
    // A write that takes fewer bytes than given counts as a failure too.
    if (FTarget->write(FOut) != FOut.size())
        TksOutputFiles::ThrowCannotWrite(QString::fromStdString(FFileName), FTarget->errorString());
    FOut.clear();
}
