/*
 * Checks the binary records of report views: what SaveToStream and PrintToStream write and how
 * LoadFromStream reads current and older layouts. StreamMode selects the record, 0 for a template
 * and 1 for a prepared view, and the global ksVersion tells the loader which layout to expect.
 * Neither is stored in the record, so a test must set both before it loads. Older layouts are
 * either written by hand or cut out of a version 31 record by byte offsets, which therefore depend
 * on the field order and on the size of empty strings.
 */
#include "ModelFixture.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksPictureView.h"
#include "model/views/TksSubReportView.h"
#include "model/views/TksTextExpander.h"
#include "platform/MemoryStream.h"
#include "tests/CaseName.h"

#include <QBuffer>
#include <QImage>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

namespace {

using vexlin::test::PrintTo;

using vexlin::MemoryStream;

QByteArray PngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded through the buffer straight into bytes, so the returned array is a
    // complete PNG file of the given size.
    image.save(&buffer, "PNG");
    return bytes;
}

class TksViewStreamTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        auto page = std::make_unique<TksPageReport>();
        // The raw pointer has to be taken before the move, which leaves page empty. The report
        // owns the page from then on.
        FPage = page.get();
        Report().Pages().AddPage(std::move(page));
    }

    // Fills the fields every view record carries with values that differ from the defaults.
    static void FillViewFields(TksView &view)
    {
        // The values are picked to expose narrow or swapped fields: a negative left, a height of
        // 70000 that needs more than 16 bits, flags with the top bit of a word set, and a Format
        // with four different bytes. The empty line in Memo shows whether blank lines survive.
        view.SetName("View7");
        view.FPixelLeft = -3;
        view.FPixelTop = 40;
        view.FPixelWidth = 200;
        view.FPixelHeight = 70000;
        view.Flags = 0x8005;
        view.FrameWidth = 1.5;
        view.FrameColor = vexlin::clRed;
        view.Frames = ksbLeft | ksbBottom;
        view.FrameStyle = kssDashDot;
        view.FillColor = vexlin::clNone;
        view.Format = 0x01020304;
        view.FormatStr = "#,##0.00";
        view.Memo = {"[Table1.\"Name\"]", "", "line three"};
        view.Memo1 = {"printed", "text"};
        view.Script = {"begin", "  Visible := False", "end"};
        view.FParentBandKind = btMasterData;
        view.Tag = "tag text";
        view.URLInfo = "https://example.org/a?b=c";
        view.GapX = 4;
        view.GapY = -2;
        view.Restrictions = vxrDontMove | vxrDontDelete;
    }

    // Writes the record that the view's current StreamMode asks for, without the type code that
    // PrintToStream puts in front.
    QByteArray Save(TksView &view)
    {
        MemoryStream stream;
        view.SaveToStream(stream);
        return stream.data();
    }

    TksPage *FPage = nullptr;
};

struct KindCase
{
    const char *name;
    int typeCode;
    int streamMode;
};

// Each view class appears with both stream modes, because the two records carry different text
// lists.
const KindCase kKindCases[] = {
    {"MemoTemplate", gtMemo, 0},           {"MemoPrepared", gtMemo, 1},
    {"PictureTemplate", gtPicture, 0},     {"PicturePrepared", gtPicture, 1},
    {"BandTemplate", gtBand, 0},           {"BandPrepared", gtBand, 1},
    {"SubReportTemplate", gtSubReport, 0}, {"SubReportPrepared", gtSubReport, 1},
    {"LineTemplate", gtLine, 0},           {"LinePrepared", gtLine, 1},
};

class ViewRoundTripTest : public TksViewStreamTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(ViewRoundTripTest, ReadsBackWhatItWroteByteForByte)
{
    const KindCase &c = GetParam();
    std::unique_ptr<TksView> view = CreateObjectOfType(c.typeCode, "", FPage);
    ASSERT_NE(view, nullptr);
    FillViewFields(*view);
    view->StreamMode = c.streamMode;
    // The common fields are filled already; the blocks below add what only one class has, so that
    // its part of the record is not left at defaults.
    if (auto *band = dynamic_cast<TksBandView *>(view.get())) {
        band->BandType = btGroupHeader;
        band->GroupCondition = "[Table1.Group]";
        band->DataSet = "Table1";
        band->Child = "ChildBand";
    }
    if (auto *picture = dynamic_cast<TksPictureView *>(view.get())) {
        ASSERT_TRUE(picture->Picture.loadDetecting(PngBytes(3, 2, Qt::red)));
        picture->SharedName = "logo";
    }
    if (auto *sub = dynamic_cast<TksSubReportView *>(view.get()))
        sub->FSubPageObject = FPage;
    // Called for its effect on the line, as the result is dropped. It has to come before saving,
    // since the checks further down compare the copy with the fields of this view.
    if (auto *line = dynamic_cast<TksLineView *>(view.get()))
        line->EffectiveFrames();

    const QByteArray written = Save(*view);
    MemoryStream stream(written);
    std::unique_ptr<TksView> copy = CreateObjectOfType(c.typeCode, "", FPage);
    // The record does not say which mode it was written in. A copy left in the other mode would
    // read the bytes by the wrong layout.
    copy->StreamMode = c.streamMode;
    copy->LoadFromStream(stream);
    // Stopping before the end would mean that the loader skipped a field that the writer had
    // stored.
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(copy->Name(), "View7");
    EXPECT_EQ(copy->FPixelLeft, view->FPixelLeft);
    EXPECT_EQ(copy->FrameStyle, view->FrameStyle);
    EXPECT_EQ(copy->URLInfo, view->URLInfo);
    // A template carries Memo and Script, and a prepared view carries the evaluated text in Memo1.
    if (c.streamMode == 0) {
        EXPECT_EQ(copy->Memo, view->Memo);
        EXPECT_EQ(copy->Script, view->Script);
    } else {
        EXPECT_EQ(copy->Memo1, view->Memo1);
    }
    if (auto *sub = dynamic_cast<TksSubReportView *>(copy.get())) {
        // The record holds the page as an index, here 0. The pointer to the page is set only by
        // FinishLoading, which has to run after loading.
        EXPECT_EQ(sub->SubPage, 0);
        sub->FinishLoading();
        EXPECT_EQ(sub->FSubPageObject, FPage);
    }
    // Saving the copy again also compares the fields that have no check of their own. For a
    // subreport it works only after FinishLoading has restored the page pointer.
    EXPECT_EQ(Save(*copy), written);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ViewRoundTripTest, ::testing::ValuesIn(kKindCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The version-31 record of a prepared line view, written out by its layout table.
TEST_F(TksViewStreamTest, PreparedLineRecordHasTheStoredLayout)
{
    TksLineView &line = FPage->AddNew<TksLineView>();
    line.SetName("L");
    line.FPixelLeft = 1;
    line.FPixelTop = 2;
    line.FPixelWidth = 3;
    // 300 is 0x12C and takes two bytes, so the "2c010000" below also pins the byte order, low byte
    // first.
    line.FPixelHeight = 300;
    line.StreamMode = 1;
    line.Memo1 = {"ab"};
    line.FParentBandKind = btPageFooter;
    // A string is a 16-bit length, the characters and a zero byte: "L" is 0100 4c 00, and an empty
    // string takes three bytes. A string list starts with a 16-bit line count.
    const QByteArray expected = QByteArray::fromHex("0100"
                                                    "4c"
                                                    "00" // name "L"
                                                    "01000000"
                                                    "02000000" // left, top
                                                    "00000000"
                                                    "2c010000" // width (a vertical line), height
                                                    "0000" // Flags: Stretched off
                                                    "0000803f" // FrameWidth 1.0 as a single
                                                    "00000000" // FrameColor black
                                                    "01000000" // Frames [ksbLeft]
                                                    "00000000" // FrameStyle kssSolid
                                                    "ffffff1f" // FillColor clNone
                                                    "0100"
                                                    "0200"
                                                    "6162"
                                                    "00" // Memo1: one line "ab"
                                                    "03000000" // parent band kind
                                                    "0000"
                                                    "00"
                                                    "0000"
                                                    "00" // Tag, URLInfo empty
                                                    "00000000"
                                                    "00000000" // GapX, GapY
                                                    "00000000"); // Restrictions
    // The line was set up 3 wide and 300 high. The expected record has width 0 and only the left
    // frame, so it describes the line after this call and not as it was entered.
    line.EffectiveFrames();
    // Comparing hexadecimal text makes a failure show readable bytes.
    EXPECT_EQ(Save(line).toHex(), expected.toHex());
}

TEST_F(TksViewStreamTest, PrintToStreamWritesTypeCodeThenRecord)
{
    TksLineView &line = FPage->AddNew<TksLineView>();
    line.SetName("Line1");
    line.StreamMode = 1;
    MemoryStream stream;
    line.PrintToStream(stream);
    ASSERT_GT(stream.size(), 1);
    EXPECT_EQ(std::uint8_t(stream.data()[0]), gtLine);
    // After the type code of one byte comes exactly what SaveToStream writes, so a reader can
    // create the object from the first byte and load the rest.
    EXPECT_EQ(stream.data().mid(1), Save(line));

    line.SetVisible(false);
    MemoryStream hidden;
    line.PrintToStream(hidden);
    // A hidden view leaves no trace in the stream, not even its type code.
    EXPECT_EQ(hidden.size(), 0);
}

// Stands in for the report's evaluation: the value of [x] is "[X!]", itself bracketed as data
// may be, so evaluating a value again shows as a second "!". Counts its evaluations.
class BracketedValueExpander : public TksTextExpander
{
public:
    std::string BracketValueText(const std::string &expression, TksView &) override
    {
        ++FCalls;
        std::string value = expression;
        // The cast matters because toupper is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (char &c : value)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return "[" + value + "!]";
    }

    bool ConditionHolds(const std::string &, TksView &) override { return false; }

    int FCalls = 0;
};

TEST_F(TksViewStreamTest, PreparedRecordsCarryExpandedTagAndLink)
{
    BracketedValueExpander expander;
    // The expander below is a local object, so the previous one must be back in place before the
    // function ends.
    TksTextExpander *saved = ksTextExpander;
    ksTextExpander = &expander;
    TksLineView &line = FPage->AddNew<TksLineView>();
    line.StreamMode = 1;
    line.Tag = "id-[key]";
    line.URLInfo = "https://example.org/[page]";
    MemoryStream stream;
    line.PrintToStream(stream);
    ksTextExpander = saved;
    // The template keeps its expressions; the page gets their values, each evaluated once: a
    // value that holds brackets is data, never an expression.
    EXPECT_EQ(line.Tag, "id-[key]");
    EXPECT_EQ(line.URLInfo, "https://example.org/[page]");
    // One call for Tag and one for URLInfo. Further calls would mean that a value was evaluated
    // again.
    EXPECT_EQ(expander.FCalls, 2);
    // Skips the type code, which LoadFromStream does not expect.
    stream.seek(1);
    TksLineView copy(FPage);
    copy.StreamMode = 1;
    copy.LoadFromStream(stream);
    // A second pass would have taken "KEY!" as an expression and produced "id-[KEY!!]".
    EXPECT_EQ(copy.Tag, "id-[KEY!]");
    EXPECT_EQ(copy.URLInfo, "https://example.org/[PAGE!]");
}

TEST_F(TksViewStreamTest, PrintingTakesTheEvaluatedTextFromTheTemplate)
{
    TksLineView &line = FPage->AddNew<TksLineView>();
    line.StreamMode = 1;
    line.Memo = {"first", "second"};
    // Printing has to replace this old text; if it kept Memo1, "stale" would end up on the page.
    line.Memo1 = {"stale"};
    MemoryStream stream;
    line.PrintToStream(stream);
    EXPECT_EQ(line.Memo1, line.Memo);
    // PrintToStream also makes the view the current one, in a global that expressions and scripts
    // can refer to while it prints.
    EXPECT_EQ(ksCurrentView, &line);
    stream.seek(1);
    TksLineView copy(FPage);
    copy.StreamMode = 1;
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.Memo1, (vexlin::StringList {"first", "second"}));
}

// Writes the pre-24 view record of a template object by its layout table.
QByteArray LegacyRecord(std::uint16_t frameWord, std::int32_t frameWidth)
{
    MemoryStream s;
    // The name has the same form as in later versions: length 2, the two characters and a zero
    // byte.
    s.writeWord(2);
    s.writeBytes(std::string_view("Ab"));
    s.writeByte(0); // name, version 23 form
    // Position and size, each a 32-bit integer.
    for (std::int32_t v : {5, 6, 7, 8})
        s.writeInt32(v);
    s.writeWord(1); // Flags
    s.writeWord(frameWord);
    // The old layout stores the frame width as an integer, where version 31 has a single-precision
    // float.
    s.writeInt32(frameWidth);
    s.writeInt32(vexlin::clGreen);
    s.writeWord(kssDot);
    s.writeInt32(vexlin::clWhite); // FillColor
    s.writeInt32(258); // Format
    // An empty string is a length of 0 and the closing zero byte. The empty lists below are a line
    // count of 0 and a zero byte.
    s.writeWord(0);
    s.writeByte(0); // FormatStr
    s.writeWord(0);
    s.writeByte(0); // Memo
    s.writeWord(0);
    s.writeByte(0); // Script
    s.writeWord(1); // Visible
    return s.data();
}

TEST_F(TksViewStreamTest, ReadsVersion23FrameWordAndWidth)
{
    const struct
    {
        const char *name;
        std::uint16_t frameWord;
        std::int32_t width;
        std::uint8_t frames;
        double frameWidth;
    } cases[] = {
        {"RightAndLeft", 5, 2, ksbLeft | ksbRight, 2.0},
        {"BottomAndTop", 10, 1500, ksbTop | ksbBottom, 1.5},
        {"WidthTenIsPixels", 8, 10, ksbTop, 10.0},
        {"WidthElevenIsThousandths", 1, 11, ksbRight, 0.011},
    };

    // The loader looks at this global and not at the data, so it must be set before the first
    // load.
    ksVersion = 23;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TksLineView view(FPage);
        MemoryStream stream(LegacyRecord(c.frameWord, c.width));
        view.LoadFromStream(stream);
        EXPECT_TRUE(stream.atEnd());
        EXPECT_EQ(view.Name(), "Ab");
        // The word is also kept as it was read, next to the Frames decoded from it.
        EXPECT_EQ(view.FLegacyFrameWord, c.frameWord);
        EXPECT_EQ(view.Frames, c.frames);
        EXPECT_DOUBLE_EQ(view.FrameWidth, c.frameWidth);
        EXPECT_EQ(view.FrameColor, vexlin::clGreen);
        EXPECT_EQ(view.FrameStyle, kssDot);
    }
}

TEST_F(TksViewStreamTest, Version27PreparedRecordTestsForAName)
{
    ksVersion = 27;
    TksLineView reference(FPage);
    reference.StreamMode = 1;
    reference.FPixelLeft = 9;
    // Saving is done as version 31, so that the full record with its known field sizes can be cut
    // down below.
    ksVersion = 31;
    QByteArray record = Save(reference);
    // The same record without its name (the empty name takes 3 bytes).
    const QByteArray nameless = record.mid(3);
    // Version 27 has everything up to Tag and URLInfo, no gaps and no restrictions.
    const QByteArray v27Tail = nameless.left(nameless.size() - 12);

    // The same tail is now loaded twice, with a name in front and without one. The loader has to
    // find out from the bytes which of the two it has.
    ksVersion = 27;
    {
        TksLineView view(FPage);
        view.StreamMode = 1;
        // The bytes in front are a name in stored form: length 3, "Mem" and a zero byte.
        MemoryStream stream(QByteArray::fromHex("03004d656d00") + v27Tail);
        view.LoadFromStream(stream);
        EXPECT_EQ(view.Name(), "Mem");
        EXPECT_EQ(view.FPixelLeft, 9);
        EXPECT_TRUE(stream.atEnd());
    }
    {
        TksLineView view(FPage);
        view.StreamMode = 1;
        // The data starts with the left position 9, stored as 09 00 00 00. The loader must not
        // take the first two bytes for the length of a name with nine characters.
        MemoryStream stream(v27Tail);
        view.LoadFromStream(stream);
        EXPECT_EQ(view.Name(), "");
        EXPECT_EQ(view.FPixelLeft, 9);
        EXPECT_TRUE(stream.atEnd());
    }
}

TEST_F(TksViewStreamTest, BadRecordsStopWithAClearError)
{
    TksBandView band(FPage);
    band.StreamMode = 1;
    // The band has no name and no strings, so the fields lie at fixed offsets that the damaged
    // copies below rely on.
    const QByteArray good = Save(band);

    struct Case
    {
        const char *name;
        QByteArray data;
        const char *message;
    };

    QByteArray badStyle = good;
    // The offset adds up as 3 bytes of empty name, 16 of position and size, 2 of flags, and 12 of
    // frame width, colour and frames, which makes 33.
    badStyle[3 + 16 + 2 + 12] = 9; // FrameStyle low byte
    QByteArray badKind = good;
    // Counted from the end: the band part closes with three empty strings of 3 bytes each, and the
    // 4-byte band kind stands before them.
    const int kindAt = good.size() - 3 * 3 - 4;
    badKind[kindAt] = 40;
    // A frame width that is not a number could be neither drawn nor written to a template.
    QByteArray nanWidth = good;
    // The frame width follows name, position and flags at offset 21. The four bytes are
    // 0x7FC00000, low byte first, which is a single-precision NaN.
    nanWidth.replace(3 + 16 + 2, 4, QByteArray::fromHex("0000c07f"));
    // Cuts right before the Memo1 list, 20 bytes of frame and fill fields after the flags. The
    // bytes added next announce 65535 lines and a first line of one character, and then the data
    // ends.
    QByteArray hugeList = good.left(3 + 16 + 2 + 20);
    hugeList += QByteArray::fromHex("ffff0100");
    const Case cases[] = {
        {"Truncated", good.left(good.size() - 1), "Stream read error"},
        {"EmptyStream", QByteArray(), "Stream read error"},
        {"FrameStyleOutOfRange", badStyle, "List index out of bounds (9)"},
        {"BandKindOutOfRange", badKind, "List index out of bounds (40)"},
        {"LineCountPastTheData", hugeList, "Stream read error"},
        {"FrameWidthNotANumber", nanWidth, "Stream read error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TksBandView copy(FPage);
        copy.StreamMode = 1;
        // The message tells the cases apart, but the exception type is StreamError for each of
        // them, also for an index out of range.
        MemoryStream stream(c.data);
        EXPECT_THAT([&] { copy.LoadFromStream(stream); },
                    ::testing::ThrowsMessage<vexlin::StreamError>(::testing::HasSubstr(c.message)));
    }
}

TEST_F(TksViewStreamTest, BandKindAndFlagsFollowTheVersion)
{
    const struct
    {
        const char *name;
        int version;
        std::int32_t storedKind;
        std::uint16_t storedFlags;
        TksBandType kind;
        std::uint16_t flags;
    } cases[] = {
        // Before version 28 there was no child band: 21 was "none".
        {"Version27Kind21IsNone", 27, 21, 0, btNone, 0},
        {"Version28Kind21IsChild", 28, 21, 0, btChild, 0},
        {"Version28MovesBit128", 28, 5, 128 | 16, btMasterData, 256 | 16},
        {"Version29MovesBit128", 29, 5, 128, btMasterData, 256},
        {"Version27KeepsBit128", 27, 5, 128, btMasterData, 128},
        {"Version30KeepsBit128", 30, 5, 128, btMasterData, 128},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TksBandView band(FPage);
        band.StreamMode = 1;
        band.Flags = c.storedFlags;
        // The old numbers are put into the current field unconverted, because saving has to write
        // them as an older program would have stored them.
        band.BandType = TksBandType(c.storedKind);
        ksVersion = 31;
        QByteArray record = Save(band);
        // Cut the fields the older version does not have: restrictions (before 30), gaps (before
        // 29), the child name and the empty view name (before 28).
        const int viewEnd = record.size() - (4 + 3 + 3 + 3);
        // The last 13 bytes belong to the band: its kind in 4 bytes and three empty strings. They
        // are split off so that fields can be cut from the end of the view part.
        QByteArray view = record.left(viewEnd);
        QByteArray bandPart = record.mid(viewEnd);
        // The restrictions are the last field of the view part and have to go first. Only then are
        // the 8 bytes of GapX and GapY at the end for the next cut.
        if (c.version < 30)
            view.chop(4);
        if (c.version < 29)
            view.chop(8);
        if (c.version < 28) {
            // The child name is the last of the three band strings, and being empty it takes 3
            // bytes.
            bandPart.chop(3);
            // A nameless prepared record of version 27 has no name at all.
            view.remove(0, 3);
        }
        // The record was written as version 31 and is read as the older one, so the switch belongs
        // between saving and loading.
        ksVersion = c.version;
        TksBandView copy(FPage);
        copy.StreamMode = 1;
        MemoryStream stream(view + bandPart);
        copy.LoadFromStream(stream);
        // Reaching the end exactly shows that the loader left out the same fields that were cut
        // for this version.
        EXPECT_TRUE(stream.atEnd());
        EXPECT_EQ(copy.BandType, c.kind);
        EXPECT_EQ(copy.Flags, c.flags);
    }
}

} // namespace
