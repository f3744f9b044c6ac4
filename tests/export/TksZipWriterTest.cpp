#include "export/internal/TksZipWriter.h"

#include "tests/export/ExportFixture.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <random>

namespace {

using testing::HasSubstr;

// An archive written through the zip writer into memory.
struct Archive
{
    std::string bytes;
    TksZipWriter writer;

    explicit Archive(std::int64_t time = 1700000000)
        : writer([this](std::string_view piece) { bytes.append(piece); },
                 [](const std::string &reason) { throw std::runtime_error(reason); }, time)
    {
    }
};

// Bytes that do not compress: the deflated stream is as long as the data and leaves the
// writer's output buffer several times.
std::string NoiseOf(std::size_t size)
{
    std::mt19937 random(7);
    std::string noise(size, '\0');
    for (char &c : noise)
        c = char(random() & 0xFF);
    return noise;
}

class TksZipWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!RunTool("unzip", {"-v"}))
            GTEST_SKIP() << "unzip is not installed (scripts/setup.sh installs it)";
    }

    std::string Save(const std::string &bytes)
    {
        const QString path = FDir.filePath(QStringLiteral("test.zip"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path.toStdString();
    }

    static std::string Entry(const std::string &zip, const char *name)
    {
        return RunTool("unzip", {"-p", QString::fromStdString(zip), QString::fromLatin1(name)})
            .value_or("(no unzip)");
    }

    QTemporaryDir FDir;
};

// Every way an entry can come: whole or in pieces, empty or larger than a deflate buffer; the
// reader checks each CRC against the data it inflates.
TEST_F(TksZipWriterTest, EntriesReadBackWholeWithTheirChecksums)
{
    const std::string noise = NoiseOf(700 * 1024);
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "<row r=\"" + std::to_string(i) + "\"/>";
    Archive archive;
    archive.writer.AddEntry("empty.txt", "");
    archive.writer.AddEntry("small.xml", "<a>&amp;</a>");
    archive.writer.StartEntry("noise.bin");
    for (std::size_t at = 0; at < noise.size(); at += 100000)
        archive.writer.WriteEntry(std::string_view(noise).substr(at, 100000));
    archive.writer.FinishEntry();
    archive.writer.StartEntry("streamed-empty.xml");
    archive.writer.FinishEntry();
    archive.writer.StartEntry("dir/text.xml");
    archive.writer.WriteEntry(text);
    archive.writer.FinishEntry();
    archive.writer.AddEntry("last.xml", "<z/>");
    archive.writer.Finish();
    const std::string zip = Save(archive.bytes);

    const auto test = RunTool("unzip", {"-t", QString::fromStdString(zip)});
    ASSERT_TRUE(test);
    EXPECT_THAT(*test, HasSubstr("No errors detected"));
    EXPECT_EQ(Entry(zip, "empty.txt"), "");
    EXPECT_EQ(Entry(zip, "small.xml"), "<a>&amp;</a>");
    EXPECT_EQ(Entry(zip, "noise.bin"), noise);
    EXPECT_EQ(Entry(zip, "streamed-empty.xml"), "");
    EXPECT_EQ(Entry(zip, "dir/text.xml"), text);
    EXPECT_EQ(Entry(zip, "last.xml"), "<z/>");
    // Compressible text is deflated, not stored.
    EXPECT_LT(archive.bytes.size(), noise.size() + text.size() / 4);
    EXPECT_EQ(archive.writer.Offset(), archive.bytes.size());
}

TEST_F(TksZipWriterTest, TheSameEntriesAndTimeGiveTheSameBytes)
{
    const auto write = [](std::int64_t time) {
        Archive archive(time);
        archive.writer.AddEntry("a.xml", "<a/>");
        archive.writer.StartEntry("b.xml");
        archive.writer.WriteEntry("<b>");
        archive.writer.WriteEntry("</b>");
        archive.writer.FinishEntry();
        archive.writer.Finish();
        return archive.bytes;
    };
    EXPECT_EQ(write(1700000000), write(1700000000));
    EXPECT_NE(write(1700000000), write(1700000002));
    // The entries carry the time: unzip shows it in UTC, as it is stored.
    const std::string zip = Save(write(1700000000));
    const auto listing = RunTool("unzip", {"-l", QString::fromStdString(zip)});
    ASSERT_TRUE(listing);
    EXPECT_THAT(*listing, HasSubstr("2023-11-14 22:13"));
}

TEST(TksZipWriterLimitsTest, MoreEntriesThanTheFormatCountsIsAnError)
{
    Archive archive;
    for (int i = 0; i < 0xFFFF; ++i)
        archive.writer.AddEntry("e", "");
    EXPECT_THAT([&] { archive.writer.AddEntry("one too many", ""); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("more than 65535 files")));
}

struct DosTimeCase
{
    const char *name;
    std::int64_t seconds;
    int year, month, day, hour, minute, second;
};

const DosTimeCase kDosTimeCases[] = {
    {"Moment", 1700000000, 2023, 11, 14, 22, 13, 20},
    // Two-second steps: an odd second is stored as the even one before it.
    {"OddSecond", 1700000001, 2023, 11, 14, 22, 13, 20},
    {"LeapDay", 951782400, 2000, 2, 29, 0, 0, 0},
    // Before 1980 and after 2107 the format has no date: the nearest it has.
    {"BeforeTheFormat", 0, 1980, 1, 1, 0, 0, 0},
    {"AfterTheFormat", 9000000000, 2107, 12, 31, 23, 59, 58},
};

TEST(TksZipWriterDosTimeTest, PacksTheUtcMomentWithinTheFormatsYears)
{
    for (const DosTimeCase &c : kDosTimeCases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t packed = TksZipWriter::DosDateTime(c.seconds);
        const std::uint32_t date = packed >> 16;
        const std::uint32_t time = packed & 0xFFFF;
        EXPECT_EQ(int(date >> 9) + 1980, c.year);
        EXPECT_EQ(int((date >> 5) & 0x0F), c.month);
        EXPECT_EQ(int(date & 0x1F), c.day);
        EXPECT_EQ(int(time >> 11), c.hour);
        EXPECT_EQ(int((time >> 5) & 0x3F), c.minute);
        EXPECT_EQ(int(time & 0x1F) * 2, c.second);
    }
}

} // namespace
