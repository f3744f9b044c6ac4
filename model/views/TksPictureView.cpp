/*
 * Draws an image inside a view's rectangle and stores it as part of the view's record. The image
 * can arrive through Assign, LoadFromBlob or LoadFromStream, which all fill the same Picture
 * member. Draw then asks PlaceImage for a target and paints the image between the inherited
 * background and frame. Placement uses the scaled geometry, so it has to happen while the results
 * of PrepareDrawRect are in force. The stretch, centre and aspect options are bits of the
 * inherited Flags and have no fields of their own.
 */
#include "model/views/TksPictureView.h"

#include "model/TksGlobals.h"
#include "model/internal/ModelGeometry.h"
#include "model/internal/ModelText.h"
#include "model/views/TksViewProperties.h"
#include "model/views/TksViewScopes.h"
#include "platform/MemoryStream.h"
#include "platform/Rounding.h"
#include "platform/StreamText.h"
#include "platform/TksCanvas.h"
#include "resources/vx_const_model.h"

namespace {

// From this record version on, SharedName, and an extension for type 255, stand between the type
// code and the end position.
constexpr int kVersionNewPictureRecord = 24;

using model_internal::Clamp;
using model_internal::Round;

// Shifts all four edges by the same amount, so the size is kept unless Clamp limits an edge. The
// sums are made in 64 bits and cannot overflow before they are clamped.
TRect Moved(const TRect &r, std::int64_t dx, std::int64_t dy)
{
    return {Clamp(r.Left + dx), Clamp(r.Top + dy), Clamp(r.Right + dx), Clamp(r.Bottom + dy)};
}

} // namespace

TksPictureView::TksPictureView(TksPage *owner)
    : TksView(owner)
{
    // The assignment to Flags replaces the base default, so a new picture starts with 1 | 4 = 5:
    // stretched, aspect kept, not centred.
    FBaseName = "Picture";
    Typ = gtPicture;
    Flags = ksFlagStretched | ksPictureKeepAspect;
}

const vexlin::PublishedClass &TksPictureView::StaticPublishedClass()
{
    // Built once, on the first call, and shared by all picture views. Properties not listed here
    // come from the TksView class passed as the parent.
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksPictureView> table;
        table.object("Picture", "TPicture",
                     [](TksPictureView &) -> vexlin::PublishedObject * { return nullptr; });
        table.boolean(
            "KeepAspect", [](const TksPictureView &v) { return v.KeepAspect(); },
            [](TksPictureView &v, std::int64_t on) { v.SetKeepAspect(on != 0); });
        table.boolean(
            "Centered", [](const TksPictureView &v) { return v.Centered(); },
            [](TksPictureView &v, std::int64_t on) { v.SetCentered(on != 0); });
        // DataField has no storage of its own: it reads and writes the view's Memo lines as one
        // string.
        table.string(
            "DataField", [](const TksPictureView &v) { return vexlin::joinLines(v.Memo); },
            [](TksPictureView &v, const std::string &s) { v.SetText(s); });
        view_properties::MemoAndScript(table);
        view_properties::Frames(table);
        view_properties::FrameLook(table);
        view_properties::Stretched(table);
        table.string(
            "SharedName", [](const TksPictureView &v) { return v.SharedName; },
            [](TksPictureView &v, const std::string &s) { v.SharedName = s; });
        view_properties::FillColor(table);
        view_properties::Restrictions(table);
        return vexlin::PublishedClass("TksPictureView", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksPictureView::publishedClass() const
{
    return StaticPublishedClass();
}

void TksPictureView::SetCentered(bool value)
{
    // Integer promotion turns both results into int, hence the casts back to 16 bits. Other
    // options stay as they are: Flags 5 becomes 7 when centring is set and 5 again when it is
    // cleared.
    Flags = value ? std::uint16_t(Flags | ksPictureCentered)
                  : std::uint16_t(Flags & ~ksPictureCentered);
}

void TksPictureView::SetKeepAspect(bool value)
{
    Flags = value ? std::uint16_t(Flags | ksPictureKeepAspect)
                  : std::uint16_t(Flags & ~ksPictureKeepAspect);
}

// Replaces the base list instead of adding to it, so the shared Stretched and HookView names are
// repeated. The array is static because the returned span only points to it.
std::span<const TksFlagName> TksPictureView::FlagNames() const
{
    static constexpr TksFlagName kNames[] = {
        {"Stretched", ksFlagStretched},
        {"Centered", ksPictureCentered},
        {"KeepAspect", ksPictureKeepAspect},
        {"HookView", ksFlagHookView},
    };
    return kNames;
}

void TksPictureView::Assign(const TksObject &source)
{
    // The base copies Flags, and with it Centered and KeepAspect. A source that is not a picture
    // view leaves Picture and SharedName unchanged.
    TksView::Assign(source);
    if (auto *picture = dynamic_cast<const TksPictureView *>(&source); picture && picture != this) {
        Picture = picture->Picture;
        SharedName = picture->SharedName;
    }
}

std::optional<vexlin::GraphicKind> TksPictureView::KindForTypeCode(std::uint8_t typeCode)
{
    switch (typeCode) {
    case ksPictureTypeBitmap:
        return vexlin::GraphicKind::Bitmap;
    case ksPictureTypeIcon:
        return vexlin::GraphicKind::Icon;
    case ksPictureTypeJpeg:
        return vexlin::GraphicKind::Jpeg;
    case ksPictureTypePng:
        return vexlin::GraphicKind::Png;
    // Codes 0, 2 and 255 end here along with unknown ones. LoadFromStream then skips the image
    // data, except for 255, which it resolves by extension before coming here.
    default:
        return std::nullopt;
    }
}

TksPictureView::Placement TksPictureView::PlaceImage(int imageWidth, int imageHeight) const
{
    // FDrawRect ends one pixel past the last column and row, so the 1 is taken off again: a
    // rectangle from 0 to 101 gives w = 100.
    const std::int64_t w = std::int64_t(FDrawRect.Right) - FDrawRect.Left - 1;
    const std::int64_t h = std::int64_t(FDrawRect.Bottom) - FDrawRect.Top - 1;
    TRect r {FDrawRect.Left, FDrawRect.Top, FDrawRect.Right - 1, FDrawRect.Bottom - 1};
    Placement placement;
    if (Stretched()) {
        // An image without width or height has no ratio to keep and gets the whole rectangle,
        // which also avoids a division by zero.
        if (KeepAspect() && imageWidth > 0 && imageHeight > 0) {
            const double kx = double(FPixelWidth) / imageWidth;
            const double ky = double(FPixelHeight) / imageHeight;
            // The smaller factor wins so that the image fits both ways. A 200 x 50 image in a 100
            // x 50 view has kx = 0.5 and ky = 1, so the width stays 100 and the height becomes 25;
            // centring then moves it down by (50 - 25) / 2 = 12.
            if (kx < ky)
                r.Bottom = Clamp(std::int64_t(r.Top) + Round(imageHeight * kx));
            else
                r.Right = Clamp(std::int64_t(r.Left) + Round(imageWidth * ky));
            if (Centered())
                r = Moved(r, (w - (std::int64_t(r.Right) - r.Left)) / 2,
                          (h - (std::int64_t(r.Bottom) - r.Top)) / 2);
        }
        placement.target = r;
        return placement;
    }
    // Without stretching, the view's size has no influence on the image's: one image pixel becomes
    // FScaleX by FScaleY device pixels.
    const std::int64_t iw = Round(imageWidth * FScaleX);
    const std::int64_t ih = Round(imageHeight * FScaleY);
    if (Centered())
        r = Moved(r, (w - iw) / 2, (h - ih) / 2);
    // Must come before r takes the image's size, since the clip keeps the view's size. An
    // uncentred 120 x 30 image in a 100 x 50 view gets a target 120 wide and a clip 100 wide.
    if (h < ih || w < iw)
        placement.clip = r;
    r.Right = Clamp(r.Left + iw);
    r.Bottom = Clamp(r.Top + ih);
    placement.target = r;
    return placement;
}

void TksPictureView::Draw(TksCanvas &canvas)
{
    AttachCanvas(canvas);
    // A named local, so it lives until Draw returns and covers the background, the placement and
    // the frame alike.
    const TksScaledGeometry geometry(*this);
    PaintBackground();
    if (Picture.hasGraphic()) {
        const vexlin::Graphic &graphic = *Picture.graphic();
        const Placement placement = PlaceImage(graphic.width(), graphic.height());
        if (placement.clip) {
            // The guard's scope ends with this branch, before PaintFrame runs, because the clip is
            // meant for the image alone.
            TksClipGuard guard(canvas);
            canvas.IntersectClipRect(*placement.clip);
            canvas.DrawGraphic(placement.target, graphic);
        } else {
            canvas.DrawGraphic(placement.target, graphic);
        }
    } else if (ksDocumentMode == 0) {
        canvas.Font = TksFont {};
        canvas.Font.Size = 8;
        canvas.Brush.Style = TksBrushStyle::Clear;
        canvas.TextOut(Clamp(std::int64_t(FPixelLeft) + 2), Clamp(std::int64_t(FPixelTop) + 2),
                       vx_const::spicture);
        canvas.Brush.Style = TksBrushStyle::Solid;
    }
    PaintFrame();
}

void TksPictureView::LoadFromBlob(const std::optional<QByteArray> &blob)
{
    // Clearing first means that a null or empty field leaves no image from the previous record
    // behind.
    Picture.clear();
    if (!blob || blob->isEmpty())
        return;
    // A blob may start with its graphic class as a length-prefixed extension ("png"); the length
    // is only believed when it fits the blob and names a known class.
    vexlin::MemoryStream stream(*blob);
    std::optional<vexlin::GraphicKind> kind;
    try {
        kind = vexlin::Graphic::kindForExtension(vexlin::readLongString(stream));
    } catch (const vexlin::StreamError &) {
        // Data too short for the length it seems to announce is not an error here, only a sign
        // that there is no extension prefix.
        kind.reset();
    }
    if (kind) {
        Picture.setGraphic(
            vexlin::Graphic::fromData(*kind, stream.readByteArray(stream.remaining())));
        return;
    }
    // Detection gets the whole blob and not the rest of the stream, because the bytes tried as a
    // name belong to the image.
    if (!Picture.loadDetecting(*blob))
        Picture.clear();
}

void TksPictureView::LoadFromStream(vexlin::MemoryStream &stream)
{
    TksView::LoadFromStream(stream);
    const int version = ksVersion;
    const std::uint8_t typeCode = stream.readByte();
    // Only older records are refused for a metafile; in newer ones the code gives no kind and the
    // data is skipped.
    if (typeCode == ksPictureTypeMetafile && version < kVersionNewPictureRecord)
        throw vexlin::Exception(vx_const::snometafile);
    std::string extension;
    std::int32_t end = 0;
    if (version < kVersionNewPictureRecord) {
        // Older records hold no SharedName, so the member keeps the value it had.
        end = stream.readInt32();
    } else {
        if (typeCode == ksPictureTypeByExtension)
            extension = vexlin::readLongString(stream);
        SharedName = vexlin::readLongString(stream);
        end = stream.readInt32();
    }
    // The end position must lie between here and the end of the data: a corrupt one must not
    // make the reader jump back (and loop) or past the data.
    if (end < stream.position() || end > stream.size())
        throw vexlin::StreamError(
            model_internal::FillText(vx_const::spictureendinvalid, {std::to_string(end)}));
    std::optional<vexlin::GraphicKind> kind = typeCode == ksPictureTypeByExtension
        ? vexlin::Graphic::kindForExtension(extension)
        : KindForTypeCode(typeCode);
    Picture.clear();
    if (kind) {
        const QByteArray data = stream.readByteArray(end - stream.position());
        Picture.setGraphic(vexlin::Graphic::fromData(*kind, data));
    }
    // Brings the reader to the next record even when the type was not recognised and no image data
    // was read.
    stream.seek(end);
}

void TksPictureView::SaveToStream(vexlin::MemoryStream &stream)
{
    TksView::SaveToStream(stream);
    const vexlin::Graphic *graphic = Picture.hasGraphic() ? Picture.graphic() : nullptr;
    stream.writeByte(graphic ? ksPictureTypeByExtension : ksPictureTypeNone);
    if (graphic)
        vexlin::writeLongString(stream, graphic->defaultExtension());
    vexlin::writeLongString(stream, SharedName);
    // The end position is unknown until the data is written, so a zero holds its place and is
    // overwritten below. It is an absolute stream position, not a length: with the field at 100
    // and 20 bytes of data, 124 is stored.
    const qint64 placeholder = stream.position();
    stream.writeInt32(0);
    if (graphic)
        stream.writeBytes(graphic->data());
    const qint64 end = stream.position();
    stream.seek(placeholder);
    stream.writeInt32(std::int32_t(end));
    // Patching left the position just after the end field; without this step the next write would
    // overwrite the image data.
    stream.seekToEnd();
}
