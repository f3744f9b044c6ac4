/*
 * Prints, stores and draws a text or picture laid over a whole sheet. When a page starts,
 * PrintOnPage runs the script on a copy, tests the condition, expands the text and streams that
 * copy as a prepared view; LoadFromStream reads such a record back and Draw paints it. The
 * settings of its own follow the picture view's record as name and text pairs, converted through
 * the published property table. Loading must therefore read in the order saving writes: picture
 * record first, settings second.
 */
#include "model/views/TksWatermarkView.h"

#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/dialog/TksControlSettings.h"
#include "model/views/TksTextExpander.h"
#include "model/views/TksViewProperties.h"
#include "model/views/TksViewScopes.h"
#include "platform/MemoryStream.h"
#include "platform/PublishedProperties.h"
#include "platform/StreamText.h"
#include "platform/TksCanvas.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Each entry is both a key in the stored settings and a property name looked up in the published
// table, so a rename has to be made in both places.
constexpr std::array<const char *, 7> kSettingNames = {
    "Angle", "Opacity", "Condition", "FontName", "FontSize", "FontColor", "FontStyle",
};

constexpr int kMaxFontSizePt = 1638;

const vexlin::EnumInfo &FontStyleElement()
{
    static const vexlin::EnumInfo info {"TFontStyle",
                                        {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return info;
}

double Finite(double value, double fallback)
{
    // Needed before the range limits: std::clamp lets a NaN through, and std::fmod turns an
    // infinity into NaN.
    return std::isfinite(value) ? value : fallback;
}

// Puts the canvas's opacity back when the watermark is drawn, also after an error: the page's
// other views must not come out faded.
class OpacityScope
{
public:
    OpacityScope(TksCanvas &canvas, double opacity)
        : FCanvas(canvas)
        , FSaved(canvas.Opacity())
    {
        // The old opacity is already saved by the initializer list when this replaces it.
        canvas.SetOpacity(opacity);
    }

    ~OpacityScope() { FCanvas.SetOpacity(FSaved); }

    OpacityScope(const OpacityScope &) = delete;
    OpacityScope &operator=(const OpacityScope &) = delete;

private:
    TksCanvas &FCanvas;
    double FSaved;
};

} // namespace

TksWatermarkView::TksWatermarkView(TksPage *owner)
    : TksPictureView(owner)
{
    FBaseName = "Watermark";
    // The add-in type makes PrintToStream write the class name after the type byte, as PrintOnPage
    // also does.
    Typ = gtAddIn;
    Font.Size = 72;
    Font.Color = vexlin::clGray;
    Font.Style = fsBold;
    // A picture keeps its own size unless Stretched fits it to the sheet.
    SetStretched(false);
    SetCentered(true);
}

const vexlin::PublishedClass &TksWatermarkView::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksWatermarkView> table;
        // The remainder keeps its sign: 405 becomes 45, -405 becomes -45 and 360 becomes 0.
        table.floating(
            "Angle", [](const TksWatermarkView &v) { return v.Angle; },
            [](TksWatermarkView &v, double a) { v.Angle = std::fmod(Finite(a, 0), 360.0); });
        // Out-of-range values go to the nearer end, so 1.7 is stored as 1; a value that is not
        // finite becomes fully opaque, not the default 0.25.
        table.floating(
            "Opacity", [](const TksWatermarkView &v) { return v.Opacity; },
            [](TksWatermarkView &v, double o) { v.Opacity = std::clamp(Finite(o, 1), 0.0, 1.0); });
        table.string(
            "Condition", [](const TksWatermarkView &v) { return v.Condition; },
            [](TksWatermarkView &v, const std::string &c) { v.Condition = c; });
        table.string(
            "FontName", [](const TksWatermarkView &v) { return v.Font.Name; },
            [](TksWatermarkView &v, const std::string &n) { v.Font.Name = n; });
        table.integer(
            "FontSize", [](const TksWatermarkView &v) { return v.Font.Size; },
            [](TksWatermarkView &v, std::int64_t s) {
                // Limited while still 64 bits wide, so a huge number cannot wrap when narrowed to
                // int; 0 and negative sizes become 1.
                v.Font.Size = int(std::clamp<std::int64_t>(s, 1, kMaxFontSizePt));
            });
        table.colour(
            "FontColor", [](const TksWatermarkView &v) { return v.Font.Color; },
            [](TksWatermarkView &v, std::int64_t c) { v.Font.Color = vexlin::TColor(c); });
        table.set(
            "FontStyle", FontStyleElement(), "TFontStyles",
            [](const TksWatermarkView &v) { return int(v.Font.Style); },
            [](TksWatermarkView &v, std::int64_t bits) {
                // One bit for each of the four style names; higher bits are dropped, so 0x1F is
                // stored as 0x0F.
                v.Font.Style = std::uint8_t(bits & 0x0F);
            });
        return vexlin::PublishedClass("TksWatermarkView", &TksPictureView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksWatermarkView::publishedClass() const
{
    return StaticPublishedClass();
}

void TksWatermarkView::Assign(const TksObject &source)
{
    TksPictureView::Assign(source);
    // A source of another class gives only what the base Assign takes from it; the font, angle,
    // opacity and condition here stay as they were.
    const auto *watermark = dynamic_cast<const TksWatermarkView *>(&source);
    if (!watermark || watermark == this)
        return;
    Font = watermark->Font;
    Angle = watermark->Angle;
    Opacity = watermark->Opacity;
    Condition = watermark->Condition;
}

QPointF TksWatermarkView::TextCorner(QPointF centre, double width, double height,
                                     double angleDegrees)
{
    // Turning counter-clockwise on a canvas whose y runs down takes the text's own x axis to
    // (cos, -sin) and its y axis to (sin, cos).
    const double radians = angleDegrees * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double halfWidth = width / 2;
    const double halfHeight = height / 2;
    // Steps back from the centre by half the turned width and half the turned height. For a 200 by
    // 100 text at 90 degrees around (300, 400), c is 0 and s is 1, which gives (250, 500): the
    // text starts at the lower left and runs upwards.
    return {centre.x() - (halfWidth * c + halfHeight * s),
            centre.y() - (-halfWidth * s + halfHeight * c)};
}

void TksWatermarkView::Draw(TksCanvas &canvas)
{
    AttachCanvas(canvas);
    // Restored on each way out, including the early return of the first pass, which paints
    // nothing.
    const TksScaledGeometry geometry(*this);
    if (ksFirstPass)
        return;
    const OpacityScope opacity(canvas, Opacity);
    // A picture takes precedence: the text is drawn only when there is no graphic.
    if (Picture.hasGraphic())
        DrawPicture(canvas);
    else
        DrawText(canvas);
}

void TksWatermarkView::DrawText(TksCanvas &canvas)
{
    const std::string text = vexlin::joinLines(Memo);
    if (text.empty())
        return;
    canvas.Font = Font;
    // Points become pixels at 96 to the inch, times the vertical scale: 72 points give -96 at
    // scale 1 and -48 at 0.5. The max keeps tiny scales from rounding to 0. Only the canvas's copy
    // of the font changes.
    canvas.Font.Height = -std::max(1, int(std::lround(Font.Size * 96.0 / 72 * FScaleY)));
    // Orientation counts tenths of a degree, so 45 degrees is 450.
    canvas.Font.Orientation = int(std::lround(Angle * 10));
    canvas.Brush.Style = TksBrushStyle::Clear;
    const QFontMetricsF metrics(canvas.Font.ToQFont());
    const QPointF centre((FDrawRect.Left + FDrawRect.Right) / 2.0,
                         (FDrawRect.Top + FDrawRect.Bottom) / 2.0);
    // Measured after the font is set on the canvas, since the corner depends on the scaled size.
    const QPointF corner = TextCorner(centre, canvas.TextWidth(text), metrics.height(), Angle);
    canvas.TextOut(int(std::lround(corner.x())), int(std::lround(corner.y())), text);
    canvas.Brush.Style = TksBrushStyle::Solid;
}

void TksWatermarkView::DrawPicture(TksCanvas &canvas)
{
    // Dereferenced without a test: callers must have checked Picture.hasGraphic(), as Draw does.
    const vexlin::Graphic &graphic = *Picture.graphic();
    canvas.StretchDraw(PlaceImage(graphic.width(), graphic.height()).target, graphic.image());
}

void TksWatermarkView::PrintOnPage(vexlin::MemoryStream &stream, int sheetWidth, int sheetHeight)
{
    TksWatermarkView copy(nullptr);
    copy.Assign(*this);
    // The copy was constructed with no owner, so its page is set by hand before the script and the
    // expressions run.
    copy.FOwnerPage = FOwnerPage;
    ksCurrentView = &copy;
    copy.RunScript();
    // The script may have hidden the copy; nothing has been written yet, so the stream stays
    // untouched.
    if (!copy.Visible())
        return;
    // With a condition set but no text expander installed, the condition counts as not holding and
    // the watermark is left out.
    if (!Condition.empty() && !(ksTextExpander && ksTextExpander->ConditionHolds(Condition, copy)))
        return;
    // Set after the script, so the sheet's size replaces any position or size the script gave the
    // copy.
    copy.FPixelLeft = 0;
    copy.FPixelTop = 0;
    copy.FPixelWidth = sheetWidth;
    copy.FPixelHeight = sheetHeight;
    // Makes the view record carry Memo1 and the expanded Tag and URLInfo, without the script and
    // the format.
    copy.StreamMode = 1;
    // Lines are split after expansion, so an expression that yields line breaks adds lines.
    copy.Memo1 = vexlin::splitLines(ExpandBracketedText(vexlin::joinLines(Memo), copy));
    stream.writeByte(gtAddIn);
    vexlin::writeStreamString(stream, ClassName());
    copy.SaveToStream(stream);
}

void TksWatermarkView::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksPictureView::LoadFromStream(stream);
    // A prepared watermark draws its printed text through Memo, as a prepared memo does.
    if (StreamMode != 0 && Memo.empty())
        Memo = Memo1;
    LoadSettings(TksSettingsList::ReadFromStream(stream));
}

void TksWatermarkView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksPictureView::SaveToStream(stream);
    TksSettingsList settings;
    SaveSettings(settings);
    settings.WriteToStream(stream);
}

void TksWatermarkView::LoadSettings(const TksControlSettings &settings)
{
    for (const char *name : kSettingNames) {
        // A name absent from the settings leaves the property at its present value.
        if (const std::optional<std::string> text = settings.Value(name))
            vexlin::setPropertyText(*this, name, *text);
    }
}

void TksWatermarkView::SaveSettings(TksControlSettings &settings) const
{
    for (const char *name : kSettingNames)
        settings.SetValue(name, vexlin::propertyText(*this, name));
}
