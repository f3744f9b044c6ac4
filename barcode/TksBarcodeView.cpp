/*
 * Shows a barcode in a report view and writes its printed value to the prepared pages. Draw picks
 * the text, has it encoded and placed, and paints either the symbol or the reason for its refusal.
 * PrintToStream works out the text for the current record and raises an exception instead of
 * storing a value that the symbology refuses. The barcode's own settings are stored as names with
 * texts and pass through the published properties both ways, so loading applies the same setters
 * as any other change by name.
 */
#include "barcode/TksBarcodeView.h"

#include "barcode/TksBarcodeLayout.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TksUtils.h"
#include "model/dialog/TksControlSettings.h"
#include "model/pages/TksBandState.h"
#include "model/views/TksViewProperties.h"
#include "model/views/TksViewScopes.h"
#include "platform/MemoryStream.h"
#include "platform/MessageText.h"
#include "platform/PublishedProperties.h"
#include "platform/StreamText.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_barcode.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The settings a barcode keeps beyond the view's keys, by their published names.
constexpr std::array<const char *, 6> kSettingNames = {
    "Symbology", "ShowText", "QuietZones", "Rotation", "ModuleSize", "BarColor",
};

constexpr double kLargestModulePx = 1000;
constexpr int kRefusalFontSizePt = 8;
constexpr std::size_t kLongestQuotedValue = 40; // characters of a value a message repeats

// The names are added in ordinal order, so a name's position is the symbology's number.
const vexlin::EnumInfo &SymbologyEnum()
{
    static const vexlin::EnumInfo info = [] {
        vexlin::EnumInfo enumInfo {"TksBarcodeSymbology", {}};
        for (int i = 0; i < ksBarcodeSymbologyCount; ++i)
            enumInfo.names.push_back(SymbologyInfo(TksBarcodeSymbology(i)).Name);
        return enumInfo;
    }();
    return info;
}

// A value that shows what a template's symbol looks like while its text is still an expression.
const char *SampleValue(TksBarcodeSymbology symbology)
{
    // The numeric samples leave out their check digit, which PrecheckValue allows. The GS1 sample
    // has its AI in parentheses, as the encoder's input mode expects.
    switch (symbology) {
    case bcGS1_128:
        return "(01)09501101530003";
    case bcEAN13:
        return "590123412345";
    case bcEAN8:
        return "9638507";
    case bcUPCA:
        return "03600029145";
    case bcCode39:
        return "CODE39";
    case bcITF14:
        return "1540014128876";
    case bcCode128:
    case bcQRCode:
    case bcDataMatrix:
    case bcPDF417:
        return "Vexlin";
    }
    return "Vexlin";
}

// The first characters of a value, for a message: a whole QR payload would bury the reason.
std::string Quoted(const std::string &value)
{
    std::size_t end = 0;
    std::size_t characters = 0;
    // Each round takes one UTF-8 character: its first byte, then the continuation bytes, whose top
    // bits are 10. The cut therefore never splits a character.
    while (end < value.size() && characters < kLongestQuotedValue) {
        ++end;
        while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return end < value.size() ? value.substr(0, end) + "..." : value;
}

// Device pixels per module, or 0 to let the symbol fit its box. A size of 2 at scale 1.5 gives 3,
// while 800 at scale 2 is held to 1000.
double ModulePx(double moduleSize, double scale)
{
    if (!std::isfinite(moduleSize) || moduleSize <= 0)
        return 0;
    return std::min(moduleSize * scale, kLargestModulePx);
}

} // namespace

TksBarcodeView::TksBarcodeView(TksPage *owner)
    : TksView(owner)
{
    FBaseName = "Barcode";
    Typ = gtAddIn;
    FillColor = vexlin::clWhite;
    SetStretched(false);
}

// Built once, on first use. The first six names must match kSettingNames, because LoadSettings and
// SaveSettings reach the properties by those names.
const vexlin::PublishedClass &TksBarcodeView::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksBarcodeView> table;
        table.enumeration(
            "Symbology", SymbologyEnum(), [](const TksBarcodeView &v) { return int(v.Symbology); },
            [](TksBarcodeView &v, std::int64_t s) { v.Symbology = TksBarcodeSymbology(s); });
        table.boolean(
            "ShowText", [](const TksBarcodeView &v) { return v.ShowText; },
            [](TksBarcodeView &v, std::int64_t on) { v.ShowText = on != 0; });
        table.boolean(
            "QuietZones", [](const TksBarcodeView &v) { return v.QuietZones; },
            [](TksBarcodeView &v, std::int64_t on) { v.QuietZones = on != 0; });
        table.integer(
            "Rotation", [](const TksBarcodeView &v) { return v.Rotation; },
            [](TksBarcodeView &v, std::int64_t degrees) {
                // Reduced while still 64 bits wide, so that narrowing to int cannot change the
                // angle: 450 becomes 90.
                v.Rotation = QuarterTurn(int(degrees % 360));
            });
        table.floating(
            "ModuleSize", [](const TksBarcodeView &v) { return v.ModuleSize; },
            [](TksBarcodeView &v, double size) {
                // NaN would pass through clamp unchanged, so a size that is not finite becomes 0,
                // which means fit to the box.
                v.ModuleSize = std::isfinite(size) ? std::clamp(size, 0.0, kLargestModulePx) : 0;
            });
        table.colour(
            "BarColor", [](const TksBarcodeView &v) { return v.BarColor; },
            [](TksBarcodeView &v, std::int64_t c) { v.BarColor = vexlin::TColor(c); });
        view_properties::MemoAndScript(table);
        view_properties::Frames(table);
        view_properties::FrameLook(table);
        view_properties::FillColor(table);
        view_properties::Restrictions(table);
        return vexlin::PublishedClass("TksBarcodeView", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksBarcodeView::publishedClass() const
{
    return StaticPublishedClass();
}

void TksBarcodeView::Assign(const TksObject &source)
{
    // The base part is copied from any source; the barcode settings follow only when the source is
    // a barcode too.
    TksView::Assign(source);
    const auto *barcode = dynamic_cast<const TksBarcodeView *>(&source);
    if (!barcode || barcode == this)
        return;
    Symbology = barcode->Symbology;
    ShowText = barcode->ShowText;
    QuietZones = barcode->QuietZones;
    Rotation = barcode->Rotation;
    ModuleSize = barcode->ModuleSize;
    BarColor = barcode->BarColor;
}

// The bar height stays 0, the encoder's own, which suits both the trial encoding and the check in
// PrintToStream.
TksBarcodeOptions TksBarcodeView::Options() const
{
    TksBarcodeOptions options;
    options.Symbology = Symbology;
    options.ShowText = ShowText;
    options.QuietZones = QuietZones;
    return options;
}

std::string TksBarcodeView::ShownValue() const
{
    const std::string text = vexlin::joinLines(Memo);
    // In this mode a memo such as "[Code]" is not expanded, and its raw text would be refused by
    // the numeric symbologies.
    if (ksDocumentMode == 0 && text.find('[') != std::string::npos)
        return SampleValue(Symbology);
    return text;
}

// Encodes a linear code twice: the first symbol shows how much height the text and quiet zones
// need, and the second has bars that fill the rest.
std::variant<TksBarcodeSymbol, std::string> TksBarcodeView::EncodeFor(const std::string &value,
                                                                      const QRectF &box) const
{
    TksBarcodeOptions options = Options();
    auto probe = EncodeBarcode(options, value);
    const auto *symbol = std::get_if<TksBarcodeSymbol>(&probe);
    // A refusal has nothing to measure, and a matrix code takes no bar height, so the first answer
    // stands.
    if (!symbol || SymbologyInfo(Symbology).Matrix)
        return probe;
    // A linear code's bars take the height its text and quiet zones leave.
    options.BarHeightModules =
        BarHeightToFill(*symbol, box, Rotation, ModulePx(ModuleSize, FScaleX));
    return EncodeBarcode(options, value);
}

QRectF TksBarcodeView::SymbolBox() const
{
    // One pixel less than the drawing rectangle each way, and never negative: a width of 100 gives
    // 99, and 0 stays 0.
    return QRectF(FDrawRect.Left, FDrawRect.Top, std::max(FDrawRect.Width() - 1, 0),
                  std::max(FDrawRect.Height() - 1, 0));
}

void TksBarcodeView::Draw(TksCanvas &canvas)
{
    // DrawSymbol and DrawRefusal paint through FCanvas, so the canvas is attached before anything
    // is drawn.
    AttachCanvas(canvas);
    const TksScaledGeometry geometry(*this);
    PaintBackground();
    const std::string value = ShownValue();
    // An empty value is left blank here instead of being shown as a refusal; the background and
    // frame are painted all the same.
    if (!value.empty() && !ksFirstPass) {
        const QRectF box = SymbolBox();
        const auto encoded = EncodeFor(value, box);
        // The box, rotation and module size must equal those EncodeFor used, or the bar height it
        // chose would not fit this placement.
        if (const auto *symbol = std::get_if<TksBarcodeSymbol>(&encoded))
            DrawSymbol(*symbol,
                       PlaceBarcode(*symbol, box, Rotation, ModulePx(ModuleSize, FScaleX)));
        else
            DrawRefusal(std::get<std::string>(encoded));
    }
    // Painted last so that the symbol cannot cover the frame.
    PaintFrame();
}

void TksBarcodeView::DrawSymbol(const TksBarcodeSymbol &symbol,
                                const TksBarcodePlacement &placement)
{
    TksCanvas &canvas = *FCanvas;
    TksClipGuard guard(canvas);
    // With a fixed module size the symbol may be larger than the view, and the overhang is cut off
    // here.
    canvas.IntersectClipRect(FDrawRect);
    canvas.Brush = {BarColor, TksBrushStyle::Solid};
    for (const TksBarcodeSymbol::Bar &bar : symbol.Bars)
        canvas.FillRect(placement.MapRect(bar.X, bar.Y, bar.Width, bar.Height));
    // The text is measured by dividing by the scale, so a scale of 0 must stop here.
    if (symbol.Texts.empty() || placement.Scale <= 0)
        return;
    // The text is drawn without a ground of its own, so that it does not paint over what lies
    // behind it.
    canvas.Brush.Style = TksBrushStyle::Clear;
    for (const TksBarcodeSymbol::Text &text : symbol.Texts) {
        canvas.Font = TksFont {};
        canvas.Font.Color = BarColor;
        // The font size is in symbol units and grows with the bars: 14 at scale 1.5 gives 21
        // pixels. The lower limit keeps a tiny symbol's font from a height of 0.
        canvas.Font.Height = -std::max(1, int(std::lround(text.FontSize * placement.Scale)));
        // The orientation is in tenths of a degree, so 90 becomes 900.
        canvas.Font.Orientation = placement.Rotation * 10;
        const QFontMetricsF metrics(canvas.Font.ToQFont());
        // Taken back to symbol units, so that alignment is worked out before the turn. At scale 2
        // a text 60 pixels wide is 30 units, and centred on 50 it starts at 35.
        const double width = canvas.TextWidth(text.Value) / placement.Scale;
        double left = text.X;
        if (text.Align == TksBarcodeSymbol::Text::Anchor::Centre)
            left -= width / 2;
        else if (text.Align == TksBarcodeSymbol::Text::Anchor::End)
            left -= width;
        // The text's Y is its baseline while the output point is its top left corner, so the
        // ascent is taken off before Map turns the point.
        const QPointF corner = placement.Map(left, text.Y - metrics.ascent() / placement.Scale);
        canvas.TextOut(int(std::lround(corner.x())), int(std::lround(corner.y())), text.Value);
    }
    canvas.Brush.Style = TksBrushStyle::Solid;
}

void TksBarcodeView::DrawRefusal(const std::string &reason)
{
    TksCanvas &canvas = *FCanvas;
    canvas.Font = TksFont {};
    canvas.Font.Size = kRefusalFontSizePt;
    // Points become pixels at 96 to the inch, then follow the view's vertical scale: 8 points give
    // 11 pixels at scale 1 and 21 at scale 2.
    canvas.Font.Height = -std::max(1, int(std::lround(kRefusalFontSizePt * 96.0 / 72 * FScaleY)));
    canvas.Font.Color = vexlin::clRed;
    canvas.Brush.Style = TksBrushStyle::Clear;
    canvas.TextRect(FDrawRect, FDrawRect.Left + 2, FDrawRect.Top + 2, reason);
    canvas.Brush.Style = TksBrushStyle::Solid;
}

// Works out the text in Memo1 and leaves Memo as the template has it, ready for the next record.
void TksBarcodeView::PrintToStream(vexlin::MemoryStream &stream)
{
    // A view can be printed before it was ever given a canvas; it must still be the current view
    // when its script runs.
    if (FCanvas)
        AttachCanvas(*FCanvas);
    else
        ksCurrentView = this;
    Memo1 = Memo;
    if (ksCurrentReport)
        ksCurrentReport->EnterRect(Memo1, this);
    // Runs before the visibility test, so that the script can still hide the view for this record.
    RunScript();
    if (!Visible())
        return;
    // A text the report's event gave stays as it is, as a memo's does.
    if (Memo1 == Memo)
        Memo1 = vexlin::splitLines(ExpandBracketedText(vexlin::joinLines(Memo), *this));
    const std::string value = vexlin::joinLines(Memo1);
    if (!value.empty()) {
        // Checked before the first byte is written, so a refused value leaves no half-written view
        // in the stream.
        if (const std::optional<std::string> reason = BarcodeRefusal(Options(), value)) {
            // The band's line number helps to find the record; a view without a parent band
            // reports "-".
            const std::string record = FParentBand ? std::to_string(FParentBand->LineNo) : "-";
            throw vexlin::Exception(vexlin::formatMessage(
                vx_const::sbarcoderefused, {Name(), Quoted(value), record, *reason}));
        }
    }
    // The type and class name go ahead of the view's data. LoadFromStream reads neither, so they
    // must be consumed before it is called.
    stream.writeByte(Typ);
    vexlin::writeStreamString(stream, ClassName());
    SaveToStream(stream);
}

void TksBarcodeView::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksView::LoadFromStream(stream);
    // A prepared barcode draws its printed value through Memo, as a prepared memo does.
    if (StreamMode != 0 && Memo.empty())
        Memo = Memo1;
    // Read after the base part, in the order SaveToStream writes them.
    LoadSettings(TksSettingsList::ReadFromStream(stream));
}

void TksBarcodeView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksView::SaveToStream(stream);
    TksSettingsList settings;
    SaveSettings(settings);
    settings.WriteToStream(stream);
}

void TksBarcodeView::LoadSettings(const TksControlSettings &settings)
{
    for (const char *name : kSettingNames) {
        // A setting that is absent from the list keeps its present value.
        if (const std::optional<std::string> text = settings.Value(name))
            vexlin::setPropertyText(*this, name, *text);
    }
}

void TksBarcodeView::SaveSettings(TksControlSettings &settings) const
{
    // Each value is written as its property's text, the form LoadSettings hands back to the
    // setters.
    for (const char *name : kSettingNames)
        settings.SetValue(name, vexlin::propertyText(*this, name));
}
