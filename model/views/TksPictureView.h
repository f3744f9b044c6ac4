#pragma once

#include "model/views/TksView.h"
#include "platform/Picture.h"

#include <cstdint>
#include <string>

// Picture view option bits (Flags).
inline constexpr std::uint16_t ksPictureCentered = 2;
inline constexpr std::uint16_t ksPictureKeepAspect = 4;

// Picture type codes of the picture records.
inline constexpr std::uint8_t ksPictureTypeNone = 0;
inline constexpr std::uint8_t ksPictureTypeBitmap = 1;
inline constexpr std::uint8_t ksPictureTypeMetafile = 2;
inline constexpr std::uint8_t ksPictureTypeIcon = 3;
inline constexpr std::uint8_t ksPictureTypeJpeg = 4;
inline constexpr std::uint8_t ksPictureTypePng = 5;
inline constexpr std::uint8_t ksPictureTypeByExtension = 255;

// Shows an image held in the template or loaded per record from a binary field; stretched
// (keeping the aspect ratio or not), centred or at one image pixel per report pixel.
class TksPictureView : public TksView
{
public:
    explicit TksPictureView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;
    void LoadFromBlob(const std::optional<QByteArray> &blob) override;
    void Draw(TksCanvas &canvas) override;
    // The view's entries, "Center picture" and "Keep aspect ratio" (only when stretched).
    void FillDesignMenu(TksDesignMenu &menu) override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;
    std::span<const TksFlagName> FlagNames() const override;

    bool Centered() const { return (Flags & ksPictureCentered) != 0; }

    bool KeepAspect() const { return (Flags & ksPictureKeepAspect) != 0; }

    void SetCentered(bool value);
    void SetKeepAspect(bool value);

    // Where the image goes in device pixels, and whether it must be clipped to the returned
    // clip rectangle: the placement decision of Draw, apart from the painting. Call between
    // PrepareDrawRect and RestoreGeometry.
    struct Placement
    {
        TRect target;
        std::optional<TRect> clip;
    };

    Placement PlaceImage(int imageWidth, int imageHeight) const;

    // The class for a picture type code of the records (255 needs an extension).
    static std::optional<vexlin::GraphicKind> KindForTypeCode(std::uint8_t typeCode);

    vexlin::Picture Picture;
    std::string SharedName;
};
