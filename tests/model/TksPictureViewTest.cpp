/*
 * Exercises how a picture view places, draws, loads, saves and copies its image, and how the
 * graphic class recognises encoded bytes. Most images are encoded on the fly, so no picture files
 * are needed. Placement tests prepare the drawing rectangle and then ask for target and clip
 * directly, while drawing tests go through Draw and inspect the calls a recording canvas kept.
 * Stream tests save a real record or write one by hand, change it and load it into a fresh view.
 * The views hang on the page held by the fixture, and some tests switch the global document mode
 * or stream version before the step that depends on it.
 */
#include "model/views/TksPictureView.h"

#include "ModelFixture.h"
#include "model/pages/TksPageReport.h"
#include "platform/MemoryStream.h"
#include "platform/StreamText.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/CaseName.h"

#include <QBuffer>
#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using vexlin::Graphic;
using vexlin::GraphicKind;
using Op = TksRecordingCanvas::Op;

// QBuffer writes straight into the returned array. A format that Qt cannot write is reported
// without stopping the test, because EXPECT_TRUE is not fatal and a function returning a value
// cannot use ASSERT; the caller then goes on with whatever bytes were written.
QByteArray Encode(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

class TksPictureViewTest : public ModelFixture
{
protected:
    // A view whose drawing rectangle is (0, 0, 200, 200).
    TksPictureView &NewView(std::uint16_t flags)
    {
        // The size is 199 because the prepared rectangle ends one pixel further, at 200. The
        // placement rows below are therefore worked out from 199, not 200.
        TksPictureView &view = FPage.AddNew<TksPictureView>();
        view.FPixelWidth = 199;
        view.FPixelHeight = 199;
        view.Flags = flags;
        return view;
    }

    // Declared in the fixture so that it outlives the views which the tests create as locals with
    // a pointer to it.
    TksPageReport FPage;
};

// One row of the placement table. The rectangles are given by their edges (left, top, right,
// bottom), not by width and height, and an empty clip means that the image has to be drawn
// unclipped.
struct PlacementCase
{
    const char *name;
    std::uint16_t flags;
    int imageWidth;
    int imageHeight;
    TRect target;
    std::optional<TRect> clip;
};

// These have to stay constant expressions: or-ing two 16-bit values gives an int, and brace
// initialisation of the 16-bit flags field accepts that int only when it is a constant that fits.
constexpr std::uint16_t kStretched = ksFlagStretched;
constexpr std::uint16_t kCentered = ksPictureCentered;
constexpr std::uint16_t kAspect = ksPictureKeepAspect;

// Centring halves the room left over after scaling. In AspectWideCentered the height is 100, so
// the top is (199 - 100) div 2 = 49 and the bottom 149. In NotStretchedCentered the 100 x 50 image
// starts at 49 and (199 - 50) div 2 = 74. For a larger image the clip keeps the view's size of 199
// but starts at the corner of the target, hence 149 = -50 + 199 and 174 = -25 + 199.
const PlacementCase kPlacementCases[] = {
    // KX = 1.99 < KY = 3.98: the height follows, round(50 * 1.99) = 100.
    {"AspectWide", kStretched | kAspect, 100, 50, {0, 0, 199, 100}, std::nullopt},
    {"AspectWideCentered",
     kStretched | kAspect | kCentered,
     100,
     50,
     {0, 49, 199, 149},
     std::nullopt},
    {"AspectTall", kStretched | kAspect, 50, 100, {0, 0, 100, 199}, std::nullopt},
    {"AspectTallCentered",
     kStretched | kAspect | kCentered,
     50,
     100,
     {49, 0, 149, 199},
     std::nullopt},
    // Without the aspect ratio the image fills the view and centring has no effect.
    {"StretchedFills", kStretched | kCentered, 100, 50, {0, 0, 199, 199}, std::nullopt},
    {"NotStretched", 0, 100, 50, {0, 0, 100, 50}, std::nullopt},
    {"NotStretchedCentered", kCentered, 100, 50, {49, 74, 149, 124}, std::nullopt},
    {"LargerIsClipped", 0, 300, 250, {0, 0, 300, 250}, TRect {0, 0, 199, 199}},
    // (199 - 300) div 2 = -50 and (199 - 250) div 2 = -25: truncation towards zero.
    {"LargerCenteredIsClippedWhereMoved",
     kCentered,
     300,
     250,
     {-50, -25, 250, 225},
     TRect {-50, -25, 149, 174}},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class PlacementTest : public TksPictureViewTest, public ::testing::WithParamInterface<PlacementCase>
{
};

TEST_P(PlacementTest, PlacesTheImage)
{
    const PlacementCase &c = GetParam();
    TksPictureView &view = NewView(c.flags);
    view.PrepareDrawRect();
    // Fatal on purpose: with another rectangle the expected numbers of the table would mean
    // nothing.
    ASSERT_EQ(view.FDrawRect, (TRect {0, 0, 200, 200}));
    const TksPictureView::Placement placement = view.PlaceImage(c.imageWidth, c.imageHeight);
    EXPECT_EQ(placement.target, c.target);
    EXPECT_EQ(placement.clip, c.clip);
}

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Modes, PlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksPictureViewTest, NotStretchedFollowsTheDrawingScale)
{
    ksDocumentMode = 1;
    TksPictureView &view = NewView(0);
    view.FScaleX = 2;
    // Different factors per axis reveal a mix-up of the two: 100 * 2 = 200 wide and 50 * 0.5 = 25
    // high.
    view.FScaleY = 0.5;
    view.PrepareDrawRect();
    EXPECT_EQ(view.PlaceImage(100, 50).target, (TRect {0, 0, 200, 25}));
}

TEST_F(TksPictureViewTest, DrawStretchesTheGraphicAndRestoresTheClip)
{
    // Without flags the 300 x 250 image keeps its size and overhangs the view, which makes Draw
    // set a clip that it then has to take back.
    TksPictureView &view = NewView(0);
    ASSERT_TRUE(view.Picture.loadDetecting(Encode(300, 250, "PNG")));
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    const auto draws = canvas.CallsOf(Op::StretchDraw);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rect, (TRect {0, 0, 300, 250}));
    EXPECT_EQ(draws[0].imageSize, QSize(300, 250));
    ASSERT_TRUE(draws[0].clip.has_value());
    // QRect takes a width and a height, unlike TRect. Both read the same here only because the
    // corner is at 0, 0.
    EXPECT_EQ(draws[0].clip->boundingRect(), QRect(0, 0, 199, 199));
    EXPECT_FALSE(canvas.ClipRegion().has_value());
}

TEST_F(TksPictureViewTest, EmptyPictureShowsPlaceholderOnlyInDesignMode)
{
    // The document mode is left as the fixture set it, which is the design mode here. The text
    // starts 2 pixels inside the view's corner: 10 + 2 = 12 and 20 + 2 = 22.
    TksPictureView &view = NewView(kStretched);
    view.FPixelLeft = 10;
    view.FPixelTop = 20;
    TksRecordingCanvas design;
    view.Draw(design);
    const auto texts = design.CallsOf(Op::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "[Picture]");
    EXPECT_EQ(texts[0].x, 12);
    EXPECT_EQ(texts[0].y, 22);
    EXPECT_EQ(texts[0].font.Size, 8);

    // The same view is drawn again on a fresh canvas, so the mode is the only difference and no
    // earlier calls are counted.
    ksDocumentMode = 1;
    TksRecordingCanvas print;
    view.Draw(print);
    EXPECT_TRUE(print.CallsOf(Op::TextOut).empty());
    EXPECT_TRUE(print.CallsOf(Op::StretchDraw).empty());
}

TEST(GraphicTest, DetectsTheKindBySignature)
{
    // Several rows are near misses of their neighbours: IconWithoutImages differs from Icon in one
    // byte, PngCut lacks the last of the eight signature bytes, and JfifWithoutZero ends in
    // another byte than JpegJfif. The bitmap row passes its length because its data contains a
    // zero byte, at which a plain C string would end.
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<GraphicKind> kind;
    } cases[] = {
        {"Bitmap", QByteArray("BM\x36\x00", 4), GraphicKind::Bitmap},
        {"Icon", QByteArray::fromHex("000001000100"), GraphicKind::Icon},
        {"IconWithoutImages", QByteArray::fromHex("000001000000"), std::nullopt},
        {"Pixmap", QByteArray("/* XPM */\nstatic char *x[] = {"), GraphicKind::Pixmap},
        {"Png", QByteArray::fromHex("89504e470d0a1a0a0000000d"), GraphicKind::Png},
        {"PngCut", QByteArray::fromHex("89504e470d0a1a"), std::nullopt},
        {"JpegJfif", QByteArray::fromHex("ffd8ffe000104a46494600"), GraphicKind::Jpeg},
        // Only the JFIF marker counts: an Exif JPEG is left to the decoder.
        {"JpegExif", QByteArray::fromHex("ffd8ffe100104578696600"), std::nullopt},
        {"JfifWithoutZero", QByteArray::fromHex("ffd8ffe000104a46494678"), std::nullopt},
        {"Gif", QByteArray("GIF89a"), std::nullopt},
        {"Empty", QByteArray(), std::nullopt},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Graphic::detectKind(c.bytes), c.kind);
    }
}

TEST(GraphicTest, KeepsTheBytesItWasReadFrom)
{
    const struct
    {
        const char *format;
        GraphicKind kind;
    } cases[] = {{"PNG", GraphicKind::Png},
                 {"BMP", GraphicKind::Bitmap},
                 {"JPEG", GraphicKind::Jpeg},
                 {"ICO", GraphicKind::Icon},
                 {"XPM", GraphicKind::Pixmap}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // Width and height differ so that swapped dimensions are noticed. The later comparison of
        // data() with these bytes shows that loading keeps the input as it is and does not encode
        // it again.
        const QByteArray bytes = Encode(16, 8, c.format);
        vexlin::Picture picture;
        ASSERT_TRUE(picture.loadDetecting(bytes));
        EXPECT_EQ(picture.graphic()->kind(), c.kind);
        EXPECT_EQ(picture.graphic()->data(), bytes);
        EXPECT_EQ(picture.graphic()->width(), 16);
        EXPECT_EQ(picture.graphic()->height(), 8);
    }
}

TEST(GraphicTest, ExtensionsNameTheirClasses)
{
    // Letter case and a leading dot make no difference; an unknown or empty extension gives no
    // kind.
    EXPECT_EQ(Graphic::kindForExtension("PNG"), GraphicKind::Png);
    EXPECT_EQ(Graphic::kindForExtension(".jpeg"), GraphicKind::Jpeg);
    EXPECT_EQ(Graphic::kindForExtension("ico"), GraphicKind::Icon);
    EXPECT_EQ(Graphic::kindForExtension("wmf"), std::nullopt);
    EXPECT_EQ(Graphic::kindForExtension(""), std::nullopt);
}

// Builds a blob in its prefixed form: the extension as a long string, followed directly by the
// image bytes.
QByteArray Prefixed(const std::string &extension, const QByteArray &data)
{
    vexlin::MemoryStream s;
    vexlin::writeLongString(s, extension);
    s.writeBytes(data);
    return s.data();
}

TEST_F(TksPictureViewTest, LoadsBlobsWithOrWithoutAnExtensionPrefix)
{
    const QByteArray png = Encode(5, 4, "PNG");
    // Read as a little-endian 32-bit length this is 2147483647, while only four bytes follow.
    QByteArray hugeLength = QByteArray::fromHex("ffffff7f") + QByteArray("junk");

    const struct
    {
        const char *name;
        std::optional<QByteArray> blob;
        bool loaded;
    } cases[] = {
        {"PrefixedPng", Prefixed("png", png), true},
        {"RawPng", png, true},
        {"PrefixNamesWrongClass", Prefixed("bmp", png), false},
        {"LengthPastTheData", hugeLength, false},
        {"Garbage", QByteArray("not a picture at all"), false},
        {"NullField", std::nullopt, false},
        {"EmptyField", QByteArray(), false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TksPictureView &view = NewView(kStretched);
        // The view starts with another picture, so a row that expects none proves that
        // LoadFromBlob removed the old one, and a loaded row proves that it was replaced.
        // PrefixNamesWrongClass shows that a wrong prefix is not rescued by looking at the
        // signature.
        ASSERT_TRUE(view.Picture.loadDetecting(Encode(2, 2, "PNG")));
        view.LoadFromBlob(c.blob);
        EXPECT_EQ(view.Picture.hasGraphic(), c.loaded);
        if (c.loaded)
            EXPECT_EQ(view.Picture.graphic()->data(), png);
    }
}

TEST_F(TksPictureViewTest, RecordEndPositionIsHonouredAndChecked)
{
    TksPictureView view(&FPage);
    view.StreamMode = 1;
    ASSERT_TRUE(view.Picture.loadDetecting(Encode(3, 3, "BMP")));
    vexlin::MemoryStream out;
    view.SaveToStream(out);
    const QByteArray record = out.data();
    // The picture data closes the record and the four-byte end position stands right before it, so
    // its offset is counted back from the end.
    const qint64 endAt = record.size() - view.Picture.graphic()->data().size() - 4;

    // Bytes between the picture data and the end position are skipped.
    QByteArray padded = record + QByteArray("PAD") + QByteArray("\x04", 1);
    // The position is counted from the start of the stream. It covers the three padding bytes but
    // not the final byte, so a loader that reads to the end of the stream would stop one byte too
    // far.
    const std::int32_t paddedEnd = std::int32_t(record.size() + 3);
    std::memcpy(padded.data() + endAt, &paddedEnd, 4);
    {
        TksPictureView copy(&FPage);
        copy.StreamMode = 1;
        vexlin::MemoryStream in(padded);
        copy.LoadFromStream(in);
        EXPECT_EQ(in.position(), paddedEnd);
        EXPECT_TRUE(copy.Picture.hasGraphic());
        EXPECT_EQ(copy.Picture.graphic()->kind(), GraphicKind::Bitmap);
    }
    // In turn: one byte past the end of the stream, a position before the picture data begins, and
    // a negative one.
    for (std::int32_t badEnd : {std::int32_t(record.size() + 1), std::int32_t(endAt), -1}) {
        SCOPED_TRACE(badEnd);
        QByteArray bad = record;
        std::memcpy(bad.data() + endAt, &badEnd, 4);
        TksPictureView copy(&FPage);
        copy.StreamMode = 1;
        vexlin::MemoryStream in(bad);
        // The matcher calls the lambda itself, so the load must be passed unexecuted.
        EXPECT_THAT([&] { copy.LoadFromStream(in); },
                    ::testing::ThrowsMessage<vexlin::StreamError>(
                        ::testing::HasSubstr("Picture data end")));
    }
}

TEST_F(TksPictureViewTest, OldMetafileRecordIsRefused)
{
    // A prepared version-23 record: no name, the old frame fields, the evaluated text, then the
    // picture part with type 2 (metafile) and an end position.
    vexlin::MemoryStream s;
    for (std::int32_t v : {0, 0, 10, 10})
        s.writeInt32(v);
    s.writeWord(5); // Flags
    s.writeWord(0); // frame word
    s.writeInt32(1); // frame width
    s.writeInt32(vexlin::clBlack);
    s.writeWord(kssSolid);
    s.writeInt32(vexlin::clNone);
    vexlin::writeStreamStringList(s, {});
    s.writeByte(ksPictureTypeMetafile);
    // The position is taken before the write, so adding 4 points just behind this field. The
    // picture data is thus empty, and the refusal has to come from the type byte.
    s.writeInt32(std::int32_t(s.position() + 4));
    // Must be set before loading, since the hand-written fields above follow the layout of this
    // version.
    ksVersion = 23;
    TksPictureView copy(&FPage);
    copy.StreamMode = 1;
    vexlin::MemoryStream in(s.data());
    EXPECT_THAT([&] { copy.LoadFromStream(in); },
                ::testing::ThrowsMessage<vexlin::Exception>(
                    ::testing::StrEq("Vexlin does not support TMetafile")));
}

TEST_F(TksPictureViewTest, NewViewDefaults)
{
    TksPictureView view(&FPage);
    EXPECT_EQ(view.Typ, gtPicture);
    EXPECT_EQ(view.BaseName(), "Picture");
    // Compared with the plain number so that a change to the flag constants shows up here. The
    // value has two bits set, which the checks below identify as stretched and keep aspect.
    EXPECT_EQ(view.Flags, 5);
    EXPECT_TRUE(view.Stretched());
    EXPECT_TRUE(view.KeepAspect());
    EXPECT_FALSE(view.Centered());
    EXPECT_FALSE(view.Picture.hasGraphic());
}

TEST_F(TksPictureViewTest, AssignCopiesPictureAndSharedName)
{
    TksPictureView source(&FPage);
    ASSERT_TRUE(source.Picture.loadDetecting(Encode(4, 4, "PNG")));
    source.SharedName = "logo";
    TksPictureView copy(&FPage);
    copy.Assign(source);
    ASSERT_TRUE(copy.Picture.hasGraphic());
    EXPECT_EQ(copy.Picture.graphic()->data(), source.Picture.graphic()->data());
    // Compares the pointers: the bytes are equal, but each view holds a graphic object of its own,
    // so replacing one picture leaves the other alone.
    EXPECT_NE(copy.Picture.graphic(), source.Picture.graphic());
    EXPECT_EQ(copy.SharedName, "logo");
}

} // namespace
