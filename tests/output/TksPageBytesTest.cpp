/*
 * Checks a page's byte stream on its way from written, through sealed against a shared spill, to
 * read back. A sealed page takes one of two forms, packed in memory or held in a file, and the
 * budget given to the spill decides which; the parameterised tests run the same body for both.
 * Writing to a sealed page unseals it and takes its share off the spill's memory count, so Seal
 * has to be called again afterwards. Separate tests cover the point where the budget runs out and
 * the environment variable that sets it.
 */
#include "output/TksPageBytes.h"

#include "output/TksPageSpill.h"
#include "tests/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using vexlin::test::PrintTo;

// A page stream as views make it: the same few records again and again.
QByteArray PageOfRecords(int records)
{
    // The first byte is one that no record starts with, so reading 31 back shows that a stream
    // begins at the page's start.
    QByteArray bytes(1, char(31));
    // The length is given because the literal holds zero bytes, and a plain C string would end at
    // the first one: 1 + 1 + 15 + 1 + 8 = 26. The number added at the end makes each record differ
    // slightly.
    for (int i = 0; i < records; ++i)
        bytes += QByteArray("\0\x10Liberation Sans\0MemoName", 26) + QByteArray::number(i);
    return bytes;
}

void Fill(TksPageBytes &page, const QByteArray &bytes)
{
    page.Writable().writeBytes(bytes);
}

struct FormCase
{
    const char *name;
    std::int64_t budgetBytes;
    bool inMemory; // packed bytes kept in memory rather than in the file
};

const FormCase kFormCases[] = {
    {"Packed", std::int64_t(1) << 30, true},
    // No room at all: every page goes to the file.
    {"Spilled", 0, false},
};

class TksPageBytesFormTest : public testing::TestWithParam<FormCase>
{
protected:
    TksPageSpill FSpill {GetParam().budgetBytes};
};

TEST_P(TksPageBytesFormTest, ReadersGetTheBytesWrittenWhateverTheForm)
{
    const QByteArray bytes = PageOfRecords(500);
    TksPageBytes page;
    Fill(page, bytes);
    // Before Seal the bytes lie unpacked, so the memory count is their plain size.
    EXPECT_EQ(page.MemoryBytes(), bytes.size());
    page.Seal(FSpill);
    EXPECT_TRUE(page.IsSealed());
    EXPECT_EQ(page.Size(), bytes.size());
    EXPECT_EQ(page.Bytes(), bytes);
    vexlin::MemoryStream stream = page.Read();
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.readByte(), 31);
    if (GetParam().inMemory) {
        EXPECT_GT(page.MemoryBytes(), 0);
        EXPECT_LT(page.MemoryBytes() * 4, bytes.size()) << "records this alike pack far smaller";
        // This is the one page sealed into FSpill, so the spill's total must equal the page's own
        // count.
        EXPECT_EQ(FSpill.MemoryBytes(), page.MemoryBytes());
    } else {
        EXPECT_EQ(page.MemoryBytes(), 0);
        EXPECT_EQ(FSpill.MemoryBytes(), 0);
    }
}

TEST_P(TksPageBytesFormTest, WritingASealedPageUnpacksItAndGivesItsRoomBack)
{
    TksPageBytes page;
    Fill(page, PageOfRecords(50));
    page.Seal(FSpill);
    page.Writable().writeBytes(std::string_view("tail"));
    EXPECT_FALSE(page.IsSealed());
    // The room is given back as soon as the page is unpacked, not at the next Seal.
    EXPECT_EQ(FSpill.MemoryBytes(), 0);
    EXPECT_EQ(page.Bytes(), PageOfRecords(50) + "tail");
    page.Seal(FSpill);
    EXPECT_EQ(page.Bytes(), PageOfRecords(50) + "tail");
}

TEST_P(TksPageBytesFormTest, PagesReadOnManyThreadsAtOnceReadTheSame)
{
    std::vector<std::unique_ptr<TksPageBytes>> pages;
    // Page i gets 100 + i records, so a read that returned another page's bytes would show up. All
    // pages are sealed before the first thread starts, which leaves the threads nothing but
    // reading.
    for (int i = 0; i < 8; ++i) {
        pages.push_back(std::make_unique<TksPageBytes>());
        Fill(*pages.back(), PageOfRecords(100 + i));
        pages.back()->Seal(FSpill);
    }
    // Each thread adds to its own element, so the counts need no lock; they are compared after the
    // joins.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        readers.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 8; ++i)
                    wrong[std::size_t(t)] +=
                        pages[std::size_t(i)]->Bytes() != PageOfRecords(100 + i);
            }
        });
    }
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

INSTANTIATE_TEST_SUITE_P(Forms, TksPageBytesFormTest, testing::ValuesIn(kFormCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksPageSpillTest, PagesStayInMemoryUntilTheBudgetAndGoToTheFileAfter)
{
    const QByteArray bytes = PageOfRecords(400);
    TksPageBytes probe;
    Fill(probe, bytes);
    // An ample budget keeps the probe in memory, so its packed size can be measured and the real
    // budget set to exactly twice that.
    TksPageSpill measure(std::int64_t(1) << 30);
    probe.Seal(measure);
    const std::int64_t packed = probe.MemoryBytes();

    // Room for two packed pages: the third goes to the file.
    TksPageSpill spill(2 * packed);
    std::vector<std::unique_ptr<TksPageBytes>> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(std::make_unique<TksPageBytes>());
        Fill(*pages.back(), bytes);
        pages.back()->Seal(spill);
    }
    EXPECT_EQ(pages[0]->MemoryBytes(), packed);
    EXPECT_EQ(pages[1]->MemoryBytes(), packed);
    EXPECT_EQ(pages[2]->MemoryBytes(), 0);
    EXPECT_EQ(spill.MemoryBytes(), 2 * packed);
    EXPECT_EQ(pages[2]->Bytes(), bytes);
    // Destroying a page gives its room back too: the count falls from 2 * packed to packed.
    pages.erase(pages.begin());
    EXPECT_EQ(spill.MemoryBytes(), packed);
}

TEST(TksPageSpillTest, TheBudgetIsASettingInMegabytes)
{
    // A null result means the variable was unset, which differs from set but empty; the restoring
    // code below needs that difference.
    const QByteArray saved = qgetenv("VEXLIN_PAGE_MEMORY_MB");
    qputenv("VEXLIN_PAGE_MEMORY_MB", "12");
    const std::int64_t twelve = TksPageSpill::BudgetSetting();
    qputenv("VEXLIN_PAGE_MEMORY_MB", "many");
    const std::int64_t fallback = TksPageSpill::BudgetSetting();
    if (saved.isNull())
        qunsetenv("VEXLIN_PAGE_MEMORY_MB");
    else
        qputenv("VEXLIN_PAGE_MEMORY_MB", saved);
    EXPECT_EQ(twelve, 12 << 20);
    // Text that is not a number falls back to 256 MB.
    EXPECT_EQ(fallback, std::int64_t(256) << 20);
}

} // namespace
