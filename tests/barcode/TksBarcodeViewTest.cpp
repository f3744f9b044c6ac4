/*
 * Checks barcode views mostly by drawing them and having an outside reader program decode the
 * picture, so that encoding, placement and painting are tested together. Values a symbology
 * refuses are tested by the reason text, both as returned by the encoder and as drawn in place of
 * the symbol. The fixture puts the global ksDocumentMode at 1 for prepared pages; the template
 * tests switch it to 0 before drawing. Decoding is left out when the reader is not installed. The
 * layout tests at the end check the turning and scaling arithmetic on its own.
 */
#include "barcode/TksBarcodeView.h"

#include "barcode/TksBarcodeLayout.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "output/TksEMFPages.h"
#include "platform/MemoryStream.h"
#include "platform/PublishedProperties.h"
#include "platform/TksPainterCanvas.h"
#include "platform/TksRecordingCanvas.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/barcode/BarcodeReader.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

// Every text the canvas was given, in drawing order.
std::vector<std::string> TextsOn(const TksRecordingCanvas &canvas)
{
    std::vector<std::string> texts;
    for (const TksRecordingCanvas::Call &call : canvas.Calls())
        if (call.op == TksRecordingCanvas::Op::TextOut
            || call.op == TksRecordingCanvas::Op::TextRect)
            texts.push_back(call.text);
    return texts;
}

class TksBarcodeViewTest : public TksRunStateFixture
{
protected:
    // The old mode is saved in the initialiser list, which runs before the body overwrites the
    // global. The destructor restores that saved value even if a test has set the mode to 0
    // meanwhile.
    TksBarcodeViewTest()
        : FSavedDocumentMode(ksDocumentMode)
    {
        ksDocumentMode = 1;
    }

    ~TksBarcodeViewTest() override { ksDocumentMode = FSavedDocumentMode; }

    // A barcode of a prepared page showing value, width by height report pixels.
    TksBarcodeView &Barcode(TksBarcodeSymbology symbology, const std::string &value, int width,
                            int height)
    {
        TksBarcodeView &view = FPage.AddNew<TksBarcodeView>();
        view.SetName("Barcode1");
        view.Symbology = symbology;
        // An empty value still gives one empty line; the template tests then replace the memo with
        // their own text.
        view.Memo = {value};
        view.FPixelLeft = 10;
        view.FPixelTop = 10;
        view.FPixelWidth = width;
        view.FPixelHeight = height;
        return view;
    }

    // The view drawn as the PNG writer draws it, three device pixels to a report pixel.
    static QImage Render(TksBarcodeView &view, double scale = 3)
    {
        // The view starts at (10, 10), so the extra 20 pixels leave a margin of 10 on each side. A
        // 260 by 60 view at scale 3 gives an image of 840 by 240.
        QImage image(int((view.FPixelWidth + 20) * scale), int((view.FPixelHeight + 20) * scale),
                     QImage::Format_RGB32);
        // A new QImage has undefined pixels. Without the fill the reader would see noise around
        // the symbol.
        image.fill(Qt::white);
        QPainter painter(&image);
        TksPainterCanvas canvas(painter);
        TksEMFPages::DrawView(view, canvas, scale, scale, {0, 0, image.width(), image.height()},
                              false);
        return image;
    }

    TksPageReport FPage;
    // DecodeImage writes under fixed file names, so each test has a directory of its own, removed
    // when the fixture is destroyed.
    QTemporaryDir FDir;

private:
    int FSavedDocumentMode;
};

struct DecodeCase
{
    const char *name;
    TksBarcodeSymbology symbology;
    const char *value;
    // The box is given as it lies on the page and does not turn with the symbol. Code128TurnedUp
    // is therefore 70 wide and 260 high.
    int width;
    int height;
    int rotation;
    // What the reader gives back: the value with its check digit, a GS1 string without
    // its parentheses ...; empty means the value itself.
    const char *decoded;
};

// Where the value lacks its check digit, the decoded text shows the digit that was added: 9638507
// comes back as 96385074.
const DecodeCase kDecodeCases[] = {
    {"Code128", bcCode128, "Vexlin-2024/07", 260, 60, 0, ""},
    // The reader gives the element string with the group separator rules applied: the fixed-
    // length AI 01 needs none.
    {"GS1_128", bcGS1_128, "(01)09501101530003(17)250101", 330, 70, 0, "010950110153000317250101"},
    {"EAN13WithoutCheckDigit", bcEAN13, "590123412345", 200, 80, 0, "5901234123457"},
    {"EAN13WithCheckDigit", bcEAN13, "4006381333931", 200, 80, 0, ""},
    {"EAN8", bcEAN8, "9638507", 150, 70, 0, "96385074"},
    // The reader takes a UPC-A symbol for the EAN-13 symbol it also is, with a leading 0.
    {"UPCA", bcUPCA, "03600029145", 200, 80, 0, "0036000291452"},
    {"Code39", bcCode39, "VEXLIN 39", 300, 60, 0, ""},
    {"ITF14", bcITF14, "1540014128876", 330, 80, 0, "15400141288763"},
    {"QRCode", bcQRCode, "https://example.com/invoice?id=42", 120, 120, 0, ""},
    {"QRCodeUtf8", bcQRCode, "Prix: 12,50 €", 120, 120, 0, ""},
    {"DataMatrix", bcDataMatrix, "INV-2024-0042", 90, 90, 0, ""},
    {"PDF417", bcPDF417, "Vexlin PDF417", 300, 90, 0, ""},
    {"Code128TurnedUp", bcCode128, "ROTATED 90", 70, 260, 90, ""},
    {"EAN13UpsideDown", bcEAN13, "590123412345", 200, 80, 180, "5901234123457"},
    {"QRCodeTurnedDown", bcQRCode, "turned", 100, 100, 270, ""},
};

class BarcodeDecodeTest : public TksBarcodeViewTest, public testing::WithParamInterface<DecodeCase>
{
};

TEST_P(BarcodeDecodeTest, ReaderDecodesTheDrawnSymbol)
{
    const DecodeCase &c = GetParam();
    TksBarcodeView &view = Barcode(c.symbology, c.value, c.width, c.height);
    view.Rotation = c.rotation;
    // A symbology not named here goes to zbarimg. One that zbarimg cannot read needs its own
    // branch, or its cases will fail with an empty text.
    const BarcodeReader reader = c.symbology == bcDataMatrix ? BarcodeReader::Dmtx
        : c.symbology == bcPDF417                            ? BarcodeReader::Zxing
                                                             : BarcodeReader::Zbar;
    const std::optional<std::string> decoded = DecodeImage(Render(view), FDir.path(), reader);
    // A missing reader gives nullopt and skips the test. A reader that finds no symbol gives an
    // empty string, which goes on to fail the comparison.
    if (!decoded)
        GTEST_SKIP() << "no barcode reader installed";
    // Tests the first character of decoded: an empty string selects the value itself as the
    // expected text.
    EXPECT_EQ(*decoded, *c.decoded ? c.decoded : c.value);
    // The record check must agree with the drawing: a value that decodes has no refusal reason.
    EXPECT_EQ(BarcodeRefusal({c.symbology}, c.value), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeDecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char *name;
    TksBarcodeSymbology symbology;
    const char *value;
    // Matched as a part of the message, so an entry may give just the symbology's prefix and leave
    // the encoder's wording open.
    const char *reason;
};

// EAN-13 weights its digits 1 and 3 in turn: 590123412345 sums to 83, and 7 more reach 90, so a
// final 8 is refused. The letter cases have an accepted length and fail on their content alone.
const RefusalCase kRefusalCases[] = {
    {"EAN13TooShort", bcEAN13, "12345", "EAN-13 takes 12 or 13 digits"},
    {"EAN13Letters", bcEAN13, "59012341234A", "EAN-13 takes 12 or 13 digits"},
    {"EAN13WrongCheckDigit", bcEAN13, "5901234123458", "EAN-13: the check digit 8 should be 7"},
    {"EAN8TooLong", bcEAN8, "123456789", "EAN-8 takes 7 or 8 digits"},
    {"UPCATooShort", bcUPCA, "123", "UPC-A takes 11 or 12 digits"},
    {"ITF14Letters", bcITF14, "ABCDEFGHIJKLM", "ITF-14 takes 13 or 14 digits"},
    // The encoder's own reason, after the symbology's name.
    {"Code39Lowercase", bcCode39, "a~b", "Code 39: "},
    {"GS1WithoutAI", bcGS1_128, "0109501101530003", "GS1-128: "},
    {"QRCodeTooLong", bcQRCode, "", "QR Code: "},
};

class BarcodeRefusalTest : public TksBarcodeViewTest,
                           public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(BarcodeRefusalTest, NamesTheReason)
{
    const RefusalCase &c = GetParam();
    // The longest QR Code holds 7089 digits: anything past the limit is refused unread.
    const std::string value = *c.value ? c.value : std::string(5000, '7');
    const auto encoded = EncodeBarcode({c.symbology}, value);
    // The result holds either a symbol or a reason. This stops the test before std::get would
    // throw on the wrong one.
    ASSERT_TRUE(std::holds_alternative<std::string>(encoded));
    EXPECT_THAT(std::get<std::string>(encoded), HasSubstr(c.reason));
    // The check a report makes for every record gives the same reason.
    EXPECT_EQ(BarcodeRefusal({c.symbology}, value), std::get<std::string>(encoded));
}

TEST_P(BarcodeRefusalTest, DrawsTheReasonInsteadOfASymbol)
{
    const RefusalCase &c = GetParam();
    // An empty value marks the case whose text is generated in the test above. It is not drawn,
    // and the test passes here.
    if (!*c.value)
        return;
    TksBarcodeView &view = Barcode(c.symbology, c.value, 200, 60);
    // Records the drawing calls, so the message can be checked as text without an image or a
    // reader.
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    EXPECT_THAT(TextsOn(canvas), testing::Contains(HasSubstr(c.reason)));
}

INSTANTIATE_TEST_SUITE_P(Values, BarcodeRefusalTest, testing::ValuesIn(kRefusalCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksBarcodeViewTest, TemplateWithAnExpressionShowsASampleSymbol)
{
    // Scale 1 is used below, where the decode cases use 3. The box is twice their 200 pixels wide
    // to keep the bars broad enough to read.
    TksBarcodeView &view = Barcode(bcEAN13, "", 400, 120);
    view.Memo = {"[Invoice.EAN]"};
    ksDocumentMode = 0;
    // A template has no record to evaluate the expression against, so the view shows twelve sample
    // digits. The symbol adds the check digit 7, as the decoded text shows.
    EXPECT_EQ(view.ShownValue(), "590123412345");
    // Templates draw at one device pixel to a report pixel.
    const std::optional<std::string> decoded =
        DecodeImage(Render(view, 1), FDir.path(), BarcodeReader::Zbar);
    // Not a skip: the check of ShownValue above counts even where no reader is installed.
    if (decoded)
        EXPECT_EQ(*decoded, "5901234123457");
}

TEST_F(TksBarcodeViewTest, TemplateWithALiteralRefusedValueShowsTheReason)
{
    TksBarcodeView &view = Barcode(bcEAN8, "", 200, 80);
    // Without an expression the text is final, so it is judged as it stands and no sample takes
    // its place.
    view.Memo = {"12"};
    ksDocumentMode = 0;
    TksRecordingCanvas canvas;
    view.Draw(canvas);
    EXPECT_THAT(TextsOn(canvas), testing::Contains(std::string("EAN-8 takes 7 or 8 digits")));
}

TEST_F(TksBarcodeViewTest, LinearBarsFillTheHeightTheTextLeaves)
{
    // The view covers y 10 to 110. At scale 1 image pixels equal report pixels, so the rows below
    // can be read straight from those numbers.
    TksBarcodeView &view = Barcode(bcCode128, "FILL", 200, 100);
    view.ShowText = false;
    view.QuietZones = false;
    const QImage image = Render(view, 1);
    // Without text or quiet zones the bars reach from the view's top to its bottom edge, less
    // the one-pixel inner rectangle's right and bottom edges.
    const int x = [&] {
        // Scans row 60, the middle of the view, from the left for the first fully black pixel,
        // which lies in the first bar.
        for (int i = 0; i < image.width(); ++i)
            if (image.pixelColor(i, 60) == Qt::black)
                return i;
        return -1;
    }();
    // Stops when no bar was found, as -1 is no valid column for the pixel reads below.
    ASSERT_GE(x, 0);
    // Rows 11 and 109 lie just inside the view, 9 and 111 just outside. The edge rows 10 and 110
    // are not tested.
    EXPECT_EQ(image.pixelColor(x, 11), Qt::black);
    EXPECT_EQ(image.pixelColor(x, 109), Qt::black);
    EXPECT_EQ(image.pixelColor(x, 9), Qt::white);
    EXPECT_EQ(image.pixelColor(x, 111), Qt::white);
}

TEST_F(TksBarcodeViewTest, ModuleSizeFixesTheSymbolsWidth)
{
    TksBarcodeView &view = Barcode(bcQRCode, "size", 200, 200);
    // Quiet zones would add to the symbol's width, and the sum of 21 modules would no longer hold.
    view.QuietZones = false;
    view.ModuleSize = 3;
    const auto encoded = view.EncodeFor("size", QRectF(0, 0, 200, 200));
    // Refers into encoded, which must stay alive as long as symbol is used. If encoding was
    // refused, std::get throws and the test fails.
    const auto &symbol = std::get<TksBarcodeSymbol>(encoded);
    // A version 1 QR Code is 21 modules wide: 63 pixels at 3 pixels a module, centred.
    const TksBarcodePlacement placement = PlaceBarcode(symbol, QRectF(0, 0, 200, 200), 0, 3);
    EXPECT_DOUBLE_EQ(symbol.Width * placement.Scale, 63);
    // The space left over is split evenly: 200 less 63 is 137, so the symbol starts at 68.5.
    EXPECT_DOUBLE_EQ(placement.OffsetX, (200 - 63) / 2.0);
}

TEST_F(TksBarcodeViewTest, SettingsTravelThroughThePreparedRecord)
{
    TksBarcodeView &view = Barcode(bcPDF417, "record", 200, 60);
    view.ShowText = false;
    view.QuietZones = false;
    view.Rotation = 270;
    view.ModuleSize = 1.5;
    view.BarColor = vexlin::clNavy;
    // Set to the same value on the copy before it loads, so that writer and reader work in the
    // same mode.
    view.StreamMode = 1;
    // Both line lists hold the same text, so the check of copy.Memo does not depend on which of
    // them is written.
    view.Memo1 = view.Memo;
    // Global state, put back on the last line. The checks in between are EXPECTs on purpose of
    // that line: an ASSERT would return early and leave 31 behind for later tests.
    const int savedVersion = ksVersion;
    ksVersion = 31;
    vexlin::MemoryStream stream;
    view.SaveToStream(stream);
    // Saving leaves the position at the end, so loading needs it back at the start.
    stream.seek(0);
    TksBarcodeView copy(nullptr);
    copy.StreamMode = 1;
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.Symbology, bcPDF417);
    EXPECT_FALSE(copy.ShowText);
    EXPECT_FALSE(copy.QuietZones);
    EXPECT_EQ(copy.Rotation, 270);
    EXPECT_DOUBLE_EQ(copy.ModuleSize, 1.5);
    EXPECT_EQ(copy.BarColor, vexlin::clNavy);
    EXPECT_EQ(copy.Memo, view.Memo);
    // Loading must use up exactly what saving wrote. A setting added to one side alone shows up
    // here.
    EXPECT_EQ(stream.position(), stream.size());
    ksVersion = savedVersion;
}

TEST_F(TksBarcodeViewTest, AnUnknownSymbologyNameIsAnError)
{
    TksBarcodeView &view = Barcode(bcCode128, "x", 100, 40);
    EXPECT_THROW(vexlin::setPropertyText(view, "Symbology", "bcAztec"), vexlin::PropertyError);
    // Names match without regard to case. The view began as Code 128, so the new value proves that
    // the property was assigned.
    vexlin::setPropertyText(view, "Symbology", "BCQRCODE");
    EXPECT_EQ(view.Symbology, bcQRCode);
}

struct TurnCase
{
    int degrees;
    int turn;
};

TEST(TksBarcodeLayoutTest, QuarterTurns)
{
    // Angles drop to the quarter turn below and wrap into 0 to 270: 135 gives 90, 450 less 360
    // gives 90, and -90 becomes 270.
    const TurnCase cases[] = {{0, 0},     {45, 0},  {90, 90},   {135, 90}, {180, 180},
                              {270, 270}, {360, 0}, {-90, 270}, {450, 90}};
    for (const TurnCase &c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(QuarterTurn(c.degrees), c.turn);
    }
}

TEST(TksBarcodeLayoutTest, TurnsTheSymbolAboutTheBox)
{
    // Only the size is set, because placement is worked out from the dimensions and needs no bars.
    TksBarcodeSymbol symbol;
    symbol.Width = 100;
    symbol.Height = 50;
    // Box 50 wide, 100 high: a quarter turn makes the 100-unit-wide symbol fit exactly.
    const TksBarcodePlacement placement = PlaceBarcode(symbol, QRectF(10, 20, 50, 100), 90, 0);
    // After the turn the symbol's width of 100 runs along the box's height of 100, and its height
    // of 50 along the width of 50, so both ratios are 1.
    EXPECT_DOUBLE_EQ(placement.Scale, 1);
    // The symbol's top-left corner goes to the box's bottom-left, its top-right to the top-left.
    EXPECT_EQ(placement.Map(0, 0), QPointF(10, 120));
    EXPECT_EQ(placement.Map(100, 0), QPointF(10, 20));
    // Here a point (x, y) maps to (10 + y, 120 - x). The bar's corners (0, 0) and (2, 50) go to
    // (10, 120) and (60, 118), and the result is ordered so that top stays above bottom.
    EXPECT_EQ(placement.MapRect(0, 0, 2, 50), (TRect {10, 118, 60, 120}));
}

} // namespace
