/*
 * Checks zlib packing of prepared-report files, first on bare streams and then through saving and
 * loading whole page stores. The fixture puts its compressor into the global ksCompressor, so
 * FZlib.Enabled decides whether Save packs the page data. The damage cases take a good compressed
 * file, alter the first page's data, repair the record offsets and expect loading to fail with an
 * exact message. The last test covers the environment setting and puts the variable back
 * afterwards.
 */
#include "output/TksZlibCompressor.h"

#include "model/EVexlinException.h"
#include "output/TksEMFPages.h"
#include "platform/MemoryStream.h"
#include "tests/CaseName.h"
#include "tests/output/PreparedReportFixture.h"

#include <QtEndian>
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <utility>

namespace {

using vexlin::test::PrintTo;

using testing::HasSubstr;

// The first page record of a prepared-report file with the default printer name: flag, name
// (2 + 15 + 1 bytes), page count, then the record's end offset and 12 bytes of paper fields.
constexpr int kFirstRecord = 1 + 2 + 15 + 1 + 4;
// With a first record at 23, the end offset takes 4 bytes and the paper fields 12, so the page
// data starts at 39. Both constants hold only for the default printer name, whose length is
// counted in.
constexpr int kFirstPageData = kFirstRecord + 4 + 2 + 4 + 4 + 1 + 1;

// Works on a compressor of its own, so the result does not depend on the Enabled value a test has
// given FZlib.
QByteArray Packed(const QByteArray &plain)
{
    vexlin::MemoryStream source(plain);
    vexlin::MemoryStream dest;
    TksZlibCompressor().Compress(source, dest);
    return dest.data();
}

QByteArray Unpacked(const QByteArray &packed)
{
    vexlin::MemoryStream source(packed);
    vexlin::MemoryStream dest;
    TksZlibCompressor().Decompress(source, dest);
    return dest.data();
}

class TksZlibCompressorTest : public PreparedReportFixture
{
protected:
    // The global receives a pointer into the fixture, so it is valid only while the fixture lives.
    // Saving and loading page stores reach FZlib through it.
    TksZlibCompressorTest() { ksCompressor = &FZlib; }

    QByteArray Save()
    {
        vexlin::MemoryStream stream;
        FPages.SaveToStream(stream);
        return stream.data();
    }

    static void Load(TksEMFPages &pages, const QByteArray &file)
    {
        vexlin::MemoryStream stream(file);
        pages.LoadFromStream(stream);
    }

    // The bytes of page 1's data in a saved file.
    static std::pair<int, int> FirstPageData(const QByteArray &file)
    {
        // The record begins with the offset of its end, counted from the start of the file and not
        // from the record, so it can serve directly as the end of the page data.
        const int end = qFromLittleEndian<qint32>(file.constData() + kFirstRecord);
        return {kFirstPageData, end};
    }

    TksZlibCompressor FZlib;
};

TEST_F(TksZlibCompressorTest, PacksAndUnpacksFromTheSourcePosition)
{
    const QByteArray text = QByteArray("header:") + QByteArray(5000, 'x');
    vexlin::MemoryStream source(text);
    // The seek skips the 7 bytes of "header:", and dest already holds 4 bytes. Compress must start
    // at the current position of both streams, so the packed data begins at offset 4 and unpacks
    // to the 5000 letters without the header.
    source.seek(7);
    vexlin::MemoryStream dest;
    dest.writeBytes(QByteArray("kept"));
    FZlib.Compress(source, dest);
    EXPECT_TRUE(source.atEnd());
    EXPECT_TRUE(dest.data().startsWith("kept"));
    EXPECT_LT(dest.size(), 200);
    EXPECT_EQ(Unpacked(dest.data().mid(4)), QByteArray(5000, 'x'));
    EXPECT_EQ(Unpacked(Packed(QByteArray())), QByteArray());
}

TEST_F(TksZlibCompressorTest, CompressedFilesCarryTheFlagAndLoadBack)
{
    AddNumberedPages(3);
    const QByteArray plain = Save();
    FZlib.Enabled = true;
    const QByteArray compressed = Save();
    EXPECT_EQ(plain.at(0), 0);
    EXPECT_EQ(compressed.at(0), 1);
    EXPECT_NE(compressed, plain);
    const auto [start, end] = FirstPageData(compressed);
    // The first page's range unpacks by itself to the raw bytes of that page, so each page can be
    // read without its neighbours and the fields around the data stay unpacked.
    EXPECT_EQ(Unpacked(compressed.mid(start, end - start)), FPages.Entries(0).Stream.Bytes());

    // Whether writing compresses or not, both files read back to the same pages.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        FZlib.Enabled = enabled;
        // The flag byte in the file, not the current Enabled value, has to decide how a file is
        // read. All four pairings of setting and file are tried.
        for (const QByteArray &file : {compressed, plain}) {
            TksEMFPages loaded;
            Load(loaded, file);
            ASSERT_EQ(loaded.Count(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(loaded.Entries(i).Stream.Bytes(), FPages.Entries(i).Stream.Bytes()) << i;
        }
    }
}

TEST_F(TksZlibCompressorTest, RepeatedPagesTakeMuchLessRoom)
{
    for (int i = 0; i < 20; ++i) {
        AddPage([](TksPage &page) {
            for (int row = 0; row < 40; ++row)
                AddMemo(page, "Cell", 40, 60 + 20 * row, {"Name " + std::to_string(row)});
        });
    }
    const qint64 plainSize = Save().size();
    FZlib.Enabled = true;
    const qint64 compressedSize = Save().size();
    // Multiplying the compressed size keeps the check in whole numbers: the packed file must be
    // smaller than a quarter of the plain one.
    EXPECT_LT(compressedSize * 4, plainSize) << plainSize << " -> " << compressedSize;
}

struct DamageCase
{
    const char *name;
    std::function<QByteArray(QByteArray file, int start, int end)> damage;
    const char *message;
};

// The page record keeps its own length, so each fault stays inside page 1's data.
QByteArray WithPageData(QByteArray file, int start, int end, const QByteArray &data)
{
    file.replace(start, end - start, data);
    const int newEnd = start + int(data.size());
    // Example: data from 39 to 139 replaced by 10 bytes gives newEnd 49 and shift -90. If the
    // second record ended at 239, it now starts at 49 and its offset becomes 149, which is where
    // the next one starts.
    qToLittleEndian<qint32>(newEnd, file.data() + kFirstRecord);
    // The records after the first one move with it.
    const int shift = newEnd - end;
    // Each stored offset is still the old one when it is read, so it must be shifted before it
    // leads to the next record. The walk relies on the last record ending at the end of the file.
    for (int record = newEnd; record < file.size();) {
        const int next = qFromLittleEndian<qint32>(file.constData() + record) + shift;
        qToLittleEndian<qint32>(next, file.data() + record);
        record = next;
    }
    return file;
}

// Each message names one stage of reading. "plain text" fails at once, since zlib wants its first
// two bytes, read as a big-endian number, to be a multiple of 31, and 0x706C is 28780 = 31 * 928 +
// 12. The half stream runs out of input, and the one with "more" is complete but leaves 4 bytes
// over.
const DamageCase kDamageCases[] = {
    {"NotZlib",
     [](QByteArray f, int s, int e) { return WithPageData(f, s, e, QByteArray("plain text")); },
     "page 1: compressed page data is damaged (incorrect header check)"},
    {"CutShort",
     [](QByteArray f, int s, int e) { return WithPageData(f, s, e, f.mid(s, (e - s) / 2)); },
     "page 1: compressed page data is damaged (the data ends inside the page)"},
    {"FlippedByte",
     [](QByteArray f, int s, int e) {
         QByteArray data = f.mid(s, e - s);
         // A zlib stream ends with a 4-byte checksum, so the second-last byte belongs to it. The
         // data still inflates in full and only the final comparison fails.
         data[data.size() - 2] = char(data[data.size() - 2] ^ 0x55); // inside the checksum
         return WithPageData(f, s, e, data);
     },
     "page 1: compressed page data is damaged (incorrect data check)"},
    {"TrailingBytes",
     [](QByteArray f, int s, int e) { return WithPageData(f, s, e, f.mid(s, e - s) + "more"); },
     "page 1: compressed page data is damaged (bytes follow the end of the page)"},
    // 65 MB of nothing packs into a few kilobytes and must not be unpacked.
    {"UnpacksTooFar",
     [](QByteArray f, int s, int e) {
         return WithPageData(f, s, e, Packed(QByteArray(65 << 20, '\0')));
     },
     "page 1: compressed page data is damaged (the page unpacks to more than 64 MB)"},
};

class TksZlibCompressorDamageTest : public TksZlibCompressorTest,
                                    public testing::WithParamInterface<DamageCase>
{
};

TEST_P(TksZlibCompressorDamageTest, ADamagedPageIsAClearErrorAndTheStoreStays)
{
    AddNumberedPages(2);
    FZlib.Enabled = true;
    const QByteArray file = Save();
    const auto [start, end] = FirstPageData(file);
    const QByteArray damaged = GetParam().damage(file, start, end);
    TksEMFPages loaded;
    // The good file is loaded first so that the store has something to lose; after the failed load
    // the count must still be 2.
    Load(loaded, file);
    EXPECT_THAT([&] { Load(loaded, damaged); },
                testing::ThrowsMessage<EVexlinException>(testing::StrEq(
                    std::string("The prepared report file is damaged: ") + GetParam().message)));
    EXPECT_EQ(loaded.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, TksZlibCompressorDamageTest, testing::ValuesIn(kDamageCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksZlibCompressorSettingTest, ReadsTheEnvironmentSetting)
{
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The isNull() check at the end relies on this to restore either state.
    const QByteArray saved = qgetenv("VEXLIN_COMPRESS_KSP");

    const struct
    {
        const char *value;
        bool compress;
    } cases[] = {{"1", true},  {"yes", true}, {" ON ", true}, {"true", true},
                 {"0", false}, {"", false},   {"no", false},  {"2", false}};

    // " ON " shows that blanks and case are ignored, and "2" that a nonzero number alone does not
    // switch compression on.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        qputenv("VEXLIN_COMPRESS_KSP", c.value);
        EXPECT_EQ(CompressPreparedFilesSetting(), c.compress);
    }
    qunsetenv("VEXLIN_COMPRESS_KSP");
    EXPECT_FALSE(CompressPreparedFilesSetting());
    if (!saved.isNull())
        qputenv("VEXLIN_COMPRESS_KSP", saved);
}

} // namespace
