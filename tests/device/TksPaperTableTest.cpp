/*
 * Checks the paper table and its two lookups, by code and by size, with sizes in tenths of a
 * millimetre. The lookup tests compare chosen rows and gaps, while the last test walks the whole
 * table for the rules every row has to keep. Codes rise strictly and the custom row, which has no
 * name or size, comes last.
 */
#include "device/TksPaperTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CodeCase
{
    int code;
    const char *name;
    int width;
    int height;
};

// Names are the exact texts, double blanks and inch signs included.
const CodeCase kCodeCases[] = {
    {1, "Letter, 8 1/2 x 11\"", 2159, 2794},
    {9, "A4 210 x 297 mm", 2100, 2970},
    {20, "#10 Envelope, 4 1/8  x 9 1/2\"", 1048, 2413},
    {29, "C3 Envelope,  324 x 458 mm", 3240, 4580},
    {35, "B6 Envelope,  176 x 125 mm", 1760, 1250},
    {57, "SuperASuperAA4 227 x 356 mm", 2270, 3560},
    {70, "A6 105x148 mm", 1050, 1480},
    {118, "DMPAPER_PENV_10_ROTATED 458X324", 4580, 3240},
    {256, "", 0, 0},
};

TEST(TksPaperTableTest, FindsRowsByCode)
{
    for (const CodeCase &c : kCodeCases) {
        SCOPED_TRACE(c.code);
        const TksPaperInfo *paper = FindPaperByCode(c.code);
        // ASSERT rather than EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(paper, nullptr);
        EXPECT_STREQ(paper->Name, c.name);
        EXPECT_EQ(paper->Width, c.width);
        EXPECT_EQ(paper->Height, c.height);
    }
    // 48 and 49 are a gap inside the table; 119 and 255 are the two ends of the gap between the
    // last ordinary row and the custom row 256.
    for (int missing : {0, 48, 49, 119, 255, 1000, -1}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(FindPaperByCode(missing), nullptr);
    }
}

TEST(TksPaperTableTest, FindsTheFirstRowOfASize)
{
    // Several rows share a size, so the row order decides which code is found. A size must match
    // exactly: 2101 x 2970, a tenth of a millimetre off A4, finds nothing.
    const struct
    {
        int width;
        int height;
        int code;
    } cases[] = {
        {2100, 2970, 9}, // A4 before A4 small sheet and A4 Transverse
        {2159, 2794, 1}, // Letter before Letter small and Note
        {4318, 2794, 4}, {2970, 2100, 77}, // the rotated A4
        {2101, 2970, 0}, {0, 0, 0}, // the custom row is no size
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const TksPaperInfo *paper = FindPaperByTableSize(c.width, c.height);
        // 0 can stand for "not found" because table codes start above 0.
        EXPECT_EQ(paper ? paper->Code : 0, c.code);
    }
}

TEST(TksPaperTableTest, RowsAreInCodeOrderWithNamesAndSizes)
{
    // Starting at 0 with a strict comparison also rules out duplicates and codes of 0 or less.
    int previous = 0;
    const TksPaperInfo *largest = nullptr;
    for (const TksPaperInfo &paper : ksPaperTable) {
        SCOPED_TRACE(paper.Code);
        EXPECT_GT(paper.Code, previous);
        previous = paper.Code;
        // The order check above still covers the custom row; only the name and size rules do not
        // apply to it.
        if (paper.Code == kCustomPaperCode)
            continue;
        EXPECT_FALSE(std::string(paper.Name).empty());
        EXPECT_GT(paper.Width, 0);
        EXPECT_GT(paper.Height, 0);
        // The rotated rows lie on their side, except the double postcard, stored upright.
        if (std::string(paper.Name).find("ROTATED") != std::string::npos && paper.Code != 82)
            EXPECT_GT(paper.Width, paper.Height);
        if (!largest || paper.Width * paper.Height > largest->Width * largest->Height)
            largest = &paper;
    }
    EXPECT_EQ(ksPaperTable.back().Code, kCustomPaperCode);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->Code, 26); // E Sheet
}

} // namespace
