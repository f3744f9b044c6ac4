/*
 * Pins down the binary layout of a prepared report by comparing what TksEMFPages saves with bytes
 * assembled by hand, and by loading such bytes back. FileOf turns a list of PageLayout records
 * into a complete file, so one list serves both as input and as expectation. Damaged files come
 * from the same builder, with bytes overwritten at known offsets or the end cut off. Loads that
 * fail must raise EVexlinException and leave the pages already in the store untouched.
 */
#include "engine/TksReport.h"
#include "model/EVexlinException.h"
#include "model/pages/TksPageReport.h"
#include "output/TksEMFPages.h"
#include "tests/CaseName.h"
#include "tests/output/FakePrinterDevice.h"
#include "tests/output/PreparedPagesFixture.h"

#include <QFile>
#include <gmock/gmock.h>

#include <functional>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

// Little-endian bytes, written by hand from the prepared-report layout.
class Bytes
{
public:
    // Keeps the low eight bits only, which lets the wider writers pass a shifted value without
    // masking it. Returns the object so that calls chain in file order.
    Bytes &u8(int value)
    {
        FData.append(char(value & 0xFF));
        return *this;
    }

    Bytes &u16(int value) { return u8(value).u8(value >> 8); }

    // Takes a 64-bit value so that both -1 and 0x7FFFFFFF go in unchanged; the low half is written
    // first, so 43 becomes 2B 00 00 00.
    Bytes &i32(qint64 value) { return u16(int(value & 0xFFFF)).u16(int((value >> 16) & 0xFFFF)); }

    Bytes &raw(const QByteArray &bytes)
    {
        FData.append(bytes);
        return *this;
    }

    // The 16-bit length leaves out the closing zero byte: "Lab" becomes 03 00 4C 61 62 00.
    Bytes &text(const QByteArray &bytes) { return u16(int(bytes.size())).raw(bytes).u8(0); }

    int size() const { return int(FData.size()); }

    const QByteArray &data() const { return FData; }

private:
    QByteArray FData;
};

// One page record as the file holds it, apart from the end offset, which FileOf works out. Width
// and height are in tenths of a millimetre, so A4 is 2100 by 2970.
struct PageLayout
{
    int paper;
    int width;
    int height;
    int orientation;
    bool margins;
    // The page's stream before any packing; in kPages it begins with the version byte 31 (0x1f).
    QByteArray data;
};

// Three pages: A4 portrait with margins, A4 landscape without, a custom size.
const PageLayout kPages[] = {
    {9, 2100, 2970, 0, true,
     QByteArray("\x1f"
                "abc",
                4)},
    {9, 2970, 2100, 1, false, QByteArray(1, char(31))},
    {256, 1000, 500, 0, true, QByteArray("\x1fxyz\x00", 5)},
};

// Without pack the page data goes in as it is; flag is written as given and is not derived from
// pack, so a caller has to pass a matching pair.
QByteArray FileOf(int flag, const std::vector<PageLayout> &pages,
                  const std::function<QByteArray(const QByteArray &)> &pack = nullptr,
                  const QByteArray &printer = "Default printer")
{
    Bytes file;
    file.u8(flag).text(printer).i32(qint64(pages.size()));
    for (const PageLayout &page : pages) {
        const QByteArray data = pack ? pack(page.data) : page.data;
        // The end offset counts from the start of the file and includes the 16 header bytes of
        // this record, its own four among them. For the first of kPages with the default name it
        // is 23 + 16 + 4 = 43, which is also where the next record starts.
        const int end = file.size() + 4 + 2 + 4 + 4 + 1 + 1 + int(data.size());
        file.i32(end).u16(page.paper).i32(page.width).i32(page.height);
        file.u8(page.orientation).u8(page.margins ? 1 : 0).raw(data);
    }
    return file.data();
}

QByteArray Xor(const QByteArray &bytes)
{
    QByteArray result = bytes;
    for (char &c : result)
        c = char(c ^ 0x5A);
    return result;
}

// A compressor that only scrambles, so the test sees that page data went through it.
class XorCompressor : public TksCompressor
{
public:
    XorCompressor() { Enabled = true; }

    void Compress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) override
    {
        dest.writeBytes(Xor(source.readByteArray(source.remaining())));
    }

    void Decompress(vexlin::MemoryStream &source, vexlin::MemoryStream &dest) override
    {
        dest.writeBytes(Xor(source.readByteArray(source.remaining())));
    }

    bool Packs() const override { return true; }
};

class TksEMFPagesFileTest : public PreparedPagesFixture
{
protected:
    // The pages of kPages, made the way preparation makes them.
    void AddFixturePages(TksEMFPages &pages)
    {
        for (const PageLayout &layout : kPages) {
            TksPageReport page;
            page.CreateWithPaper(layout.paper, layout.width, layout.height,
                                 TPrinterOrientation(layout.orientation));
            page.UseMargins = layout.margins;
            TksPreparedPage &entry = pages.Add(page);
            // Replaces the stream instead of appending to it, because the layout data brings its
            // own version byte.
            entry.Stream.Assign(layout.data);
        }
    }

    void Load(TksEMFPages &pages, const QByteArray &bytes)
    {
        vexlin::MemoryStream stream(bytes);
        pages.LoadFromStream(stream);
    }

    QByteArray Save(const TksEMFPages &pages)
    {
        vexlin::MemoryStream stream;
        pages.SaveToStream(stream);
        return stream.data();
    }

    std::vector<PageLayout> AllPages() { return {std::begin(kPages), std::end(kPages)}; }
};

TEST_F(TksEMFPagesFileTest, SavesTheLayoutByteForByte)
{
    TksEMFPages pages;
    AddFixturePages(pages);
    EXPECT_EQ(Save(pages), FileOf(0, AllPages()));
}

TEST_F(TksEMFPagesFileTest, AnEmptyStoreIsFlagNameAndZero)
{
    TksEMFPages pages;
    // Lengths are passed explicitly because a plain C string would end at the first zero byte.
    // 0x0f is the length 15 of the name, and the last five zeros are the name's closing byte and
    // the four-byte page count.
    const QByteArray expected =
        QByteArray("\x00\x0f\x00", 3) + "Default printer" + QByteArray("\x00\x00\x00\x00\x00", 5);
    EXPECT_EQ(Save(pages), expected);
    // Filling the store first shows that loading replaces the pages rather than adding to them.
    AddFixturePages(pages);
    Load(pages, expected);
    EXPECT_EQ(pages.Count(), 0);
}

TEST_F(TksEMFPagesFileTest, LoadsEveryPageAndRecomputesItsGeometry)
{
    TksEMFPages pages;
    Load(pages, FileOf(0, AllPages()));
    ASSERT_EQ(pages.Count(), 3);
    // Screen widths are not in the file, so loading has to derive them from the paper width: 2100
    // gives 752 and 1000 gives 358, about 0.358 pixels per unit.
    const int expectedWidths[] = {752, 1064, 358};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TksPreparedPage &entry = pages.Entries(i);
        EXPECT_EQ(entry.PaperSize, kPages[i].paper);
        EXPECT_EQ(entry.PageWidth, kPages[i].width);
        EXPECT_EQ(entry.PageHeight, kPages[i].height);
        EXPECT_EQ(entry.Orientation, kPages[i].orientation);
        EXPECT_EQ(entry.UseMargins, kPages[i].margins);
        EXPECT_EQ(entry.Stream.Bytes(), kPages[i].data);
        EXPECT_EQ(entry.PrinterInfo.ScrPageWidth, expectedWidths[i]);
        EXPECT_EQ(entry.Page, nullptr);
        EXPECT_FALSE(entry.Visible);
    }
    // Saved again, the file is the same.
    EXPECT_EQ(Save(pages), FileOf(0, AllPages()));
}

TEST_F(TksEMFPagesFileTest, CompressedPagesGoThroughTheCompressor)
{
    XorCompressor compressor;
    ksCompressor = &compressor;
    TksEMFPages pages;
    AddFixturePages(pages);
    EXPECT_EQ(Save(pages), FileOf(1, AllPages(), Xor));
    // 255 is a compressed file too.
    TksEMFPages loaded;
    Load(loaded, FileOf(255, AllPages(), Xor));
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.Entries(0).Stream.Bytes(), kPages[0].data);
    EXPECT_EQ(loaded.Entries(2).Stream.Bytes(), kPages[2].data);
}

TEST_F(TksEMFPagesFileTest, ThePrinterNameTravelsWithTheFile)
{
    FPrinter.AttachPrinter(std::make_unique<FakePrinterDevice>()); // "Office", "Lab" (current)
    TksEMFPages pages;
    EXPECT_TRUE(Save(pages).startsWith(QByteArray("\x00\x03\x00Lab\x00", 7)));

    TksReport report;
    TksEMFPages owned(&report);

    const struct
    {
        const char *name;
        int selected;
    } cases[] = {
        {"Office", 0},
        {"Default printer", 2},
        // A printer this machine does not have selects the first one.
        {"Elsewhere", 0},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects index 1, so a load that left the selection alone would fail.
        FPrinter.SelectPrinter(1);
        Load(owned, FileOf(0, {kPages[0]}, nullptr, c.name));
        EXPECT_EQ(FPrinter.SelectedIndex(), c.selected);
    }
}

// Each bad file is a clear error, and the store keeps the pages it had.
struct BadFileCase
{
    const char *name;
    std::function<QByteArray()> make;
    const char *message;
};

// Works on its own copy and writes four bytes, low byte first; offset + 4 must not exceed the
// size. -1 becomes four FF bytes.
QByteArray WithInt32At(QByteArray bytes, int offset, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Offsets into FileOf(0, kPages): flag 1, name 2 + 15 + 1, count 4; page 1 starts at 23.
constexpr int kCountOffset = 19;
// Fields inside a record lie at +0 end offset, +4 paper, +6 width, +10 height, +14 orientation,
// +15 margins and +16 data.
constexpr int kFirstRecord = 23;
// This is 43, valid only for files whose first page is kPages[0] with its four data bytes.
constexpr int kSecondRecord = kFirstRecord + 16 + 4;

const BadFileCase kBadFiles[] = {
    {"HugeCount", [] { return WithInt32At(FileOf(0, {kPages[0]}), kCountOffset, 0x7FFFFFFF); },
     "page count 2147483647 is more than the file can hold"},
    {"NegativeCount", [] { return WithInt32At(FileOf(0, {kPages[0]}), kCountOffset, -1); },
     "page count -1"},
    {"CountBeyondRecords",
     [] {
         // The two records take 37 bytes after the count, too few for three headers of 16.
         return WithInt32At(FileOf(0, {kPages[0], kPages[1]}), kCountOffset, 3);
     },
     "page count 3 is more than the file can hold"},
    {"OffsetPastTheEnd",
     [] {
         // This file is 60 bytes long, so 61 is the smallest end offset that lies outside it.
         const QByteArray file = FileOf(0, {kPages[0], kPages[1]});
         return WithInt32At(file, kSecondRecord, file.size() + 1);
     },
     "page 2 ends at offset 61"},
    {"OffsetInsideTheRecord",
     [] { return WithInt32At(FileOf(0, {kPages[0]}), kFirstRecord, kFirstRecord + 8); },
     "page 1 ends at offset 31"},
    // An offset that ends the data of page 1 before its stream: the page would have no data.
    {"OffsetAtTheDataStart",
     [] { return WithInt32At(FileOf(0, {kPages[0]}), kFirstRecord, kFirstRecord + 16); },
     "page 1 ends at offset 39"},
    {"PrinterNamePastTheEnd",
     [] {
         QByteArray file = FileOf(0, {kPages[0]});
         file[1] = char(0xFF);
         file[2] = char(0xFF);
         return file;
     },
     "the file ends inside the printer name"},
    {"BadOrientation",
     [] {
         QByteArray file = FileOf(0, {kPages[0]});
         file[kFirstRecord + 14] = char(9);
         return file;
     },
     "page 1 has orientation 9"},
    {"NegativeWidth", [] { return WithInt32At(FileOf(0, {kPages[0]}), kFirstRecord + 6, -5); },
     "page 1 has paper size -5 x 2970"},
    {"LegacyLayout", [] { return QByteArray("\x07Printer\x00", 9); },
     "files of the old picture layout (first byte 7) are not supported"},
    {"CompressedWithoutCompressor", [] { return FileOf(1, {kPages[0]}, Xor); },
     "its pages are compressed and no compressor is installed"},
    {"Empty", [] { return QByteArray(); }, "the file ends inside the header"},
};

class TksEMFPagesBadFileTest : public TksEMFPagesFileTest,
                               public testing::WithParamInterface<BadFileCase>
{
};

TEST_P(TksEMFPagesBadFileTest, FailsClearlyAndKeepsTheStore)
{
    // Starts from kPages[2], which none of the bad files contains, so a leftover of a failed load
    // would show up in the second save.
    TksEMFPages pages;
    Load(pages, FileOf(0, {kPages[2]}));
    const QByteArray before = Save(pages);
    const QByteArray bad = GetParam().make();
    EXPECT_THAT(
        [&] { Load(pages, bad); },
        testing::ThrowsMessage<EVexlinException>(testing::AllOf(
            HasSubstr("The prepared report file is damaged: "), HasSubstr(GetParam().message))));
    EXPECT_EQ(Save(pages), before);
}

INSTANTIATE_TEST_SUITE_P(TksEMFPagesFileTest, TksEMFPagesBadFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksEMFPagesFileTest, EveryTruncationIsAClearError)
{
    const QByteArray file = FileOf(0, AllPages());
    TksEMFPages pages;
    Load(pages, FileOf(0, {kPages[1]}));
    const QByteArray before = Save(pages);
    // Runs from 0 to 80 of the 81 bytes; the full length is left out because it loads.
    for (int length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Load(pages, file.left(length)), EVexlinException);
        ASSERT_EQ(pages.Count(), 1);
    }
    EXPECT_EQ(Save(pages), before);
}

TEST_F(TksEMFPagesFileTest, FilesAreWrittenWholeAndReadBack)
{
    const std::string fileName = FDir.filePath("report.ksp").toStdString();
    TksEMFPages pages;
    AddFixturePages(pages);
    pages.SaveToFile(fileName);
    QFile file(QString::fromStdString(fileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), FileOf(0, AllPages()));
    file.close();

    TksEMFPages loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(loaded.Count(), 3);

    // A failed save leaves the old file as it was.
    const std::string missing = FDir.filePath("no-such-folder/report.ksp").toStdString();
    EXPECT_THAT([&] { pages.SaveToFile(missing); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr("Cannot save")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
    EXPECT_THAT([&] { loaded.LoadFromFile(missing); },
                testing::ThrowsMessage<EVexlinException>(HasSubstr("Cannot open")));
    // A file that cannot be opened leaves the loaded pages in place, like a damaged one.
    EXPECT_EQ(loaded.Count(), 3);
}

} // namespace
