/*
 * Pins down the byte layout that MemoryStream and the text helpers built on it read and write,
 * mostly by comparing whole streams with literal hex. Reads and writes share one position, so each
 * round trip seeks back to 0 before reading. The reading helpers take a format version: in 22 a
 * text just runs to a zero byte, while from 23 on word lengths come first. Damaged input has to
 * end in a StreamError.
 */
#include "platform/StreamText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using vexlin::MemoryStream;
using vexlin::StreamError;

TEST(MemoryStreamTest, ReadsAndWritesLittleEndian)
{
    MemoryStream s;
    s.writeWord(0x1234);
    s.writeInt32(-2);
    // 1.5f is 0x3fc00000, so its low byte comes first as 00 00 c0 3f.
    s.writeSingle(1.5f);
    EXPECT_EQ(s.data().toHex(), QByteArray("3412feffffff0000c03f"));
    s.seek(0);
    EXPECT_EQ(s.readWord(), 0x1234);
    EXPECT_EQ(s.readInt32(), -2);
    EXPECT_EQ(s.readSingle(), 1.5f);
    EXPECT_TRUE(s.atEnd());
}

TEST(MemoryStreamTest, OverwritesInPlaceAndExtendsAtTheEnd)
{
    // A stream made from bytes starts at position 0, so the four bytes of 7 replace the zeros and
    // aa stays.
    MemoryStream s(QByteArray::fromHex("00000000aa"));
    s.writeInt32(7);
    EXPECT_EQ(s.data().toHex(), QByteArray("07000000aa"));
    s.seekToEnd();
    s.writeByte(0xbb);
    EXPECT_EQ(s.data().toHex(), QByteArray("07000000aabb"));
}

TEST(MemoryStreamTest, NeverReadsPastTheEnd)
{
    MemoryStream s(QByteArray::fromHex("010203"));
    EXPECT_THAT([&] { s.readInt32(); },
                ::testing::ThrowsMessage<StreamError>(::testing::StrEq("Stream read error")));
    // The failed four-byte read takes none of the three bytes there are.
    EXPECT_EQ(s.position(), 0);
    EXPECT_THROW(s.readBytes(4), StreamError);
    EXPECT_THROW(s.readBytes(-1), StreamError);
    EXPECT_THROW(s.seek(4), StreamError);
    EXPECT_THROW(s.seek(-1), StreamError);
    // Peeking beyond the data answers -1 instead of throwing.
    EXPECT_EQ(s.peekByte(2), 3);
    EXPECT_EQ(s.peekByte(3), -1);
}

TEST(StreamTextTest, StringFormsByVersion)
{
    MemoryStream s;
    vexlin::writeStreamString(s, "ab");
    // Word length 2, the two characters, then a zero that the length does not count.
    EXPECT_EQ(s.data().toHex(), QByteArray("0200616200"));
    s.seek(0);
    EXPECT_EQ(vexlin::readStreamString(s, 23), "ab");

    // The size is passed because the text holds a zero, at which QByteArray would otherwise stop.
    MemoryStream old(QByteArray("xyz\0rest", 8));
    EXPECT_EQ(vexlin::readStreamString(old, 22), "xyz");
    EXPECT_EQ(old.position(), 4);
    MemoryStream unterminated(QByteArray("xyz"));
    EXPECT_THROW(vexlin::readStreamString(unterminated, 22), StreamError);
}

TEST(StreamTextTest, StringListsOfVersion23AndLater)
{
    // After the count, each line is a word length, its bytes and a separator: 13 when another line
    // follows, 0 after the last. So "ab" and "" give 0200, 0200 6162 0d, 0000 00.
    const struct
    {
        const char *name;
        vexlin::StringList lines;
        const char *hex;
    } cases[] = {
        // An empty list takes three bytes: count 0 and a byte 0.
        {"Empty", {}, "000000"},
        {"One",
         {"a"},
         "0100010061"
         "00"},
        {"TwoWithEmptyLast",
         {"ab", ""},
         "0200020061620d"
         "000000"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream s;
        vexlin::writeStreamStringList(s, c.lines);
        EXPECT_EQ(s.data().toHex(), QByteArray(c.hex));
        s.seek(0);
        EXPECT_EQ(vexlin::readStreamStringList(s, 31), c.lines);
        EXPECT_TRUE(s.atEnd());
    }
}

TEST(StreamTextTest, StringListStopsAtTheZeroSeparator)
{
    // The count says three but the first separator is 0: the list ends there.
    MemoryStream s(QByteArray::fromHex("03000100610001006200"));
    EXPECT_EQ(vexlin::readStreamStringList(s, 31), vexlin::StringList {"a"});
    // Count 2 bytes, length 2, "a" 1 and separator 1 make 6; the "b" entry stays unread.
    EXPECT_EQ(s.position(), 6);
}

TEST(StreamTextTest, Version23LinesComeFromWindows1252)
{
    MemoryStream s(QByteArray::fromHex("0100"
                                       "0300"
                                       "e98041"
                                       "00"));
    // Byte e9 becomes c3 a9 and 80 becomes e2 82 ac. The literal is split before "A" because the
    // compiler would take that letter as another hex digit of \xac.
    EXPECT_EQ(vexlin::readStreamStringList(s, 23),
              vexlin::StringList {"\xc3\xa9\xe2\x82\xac"
                                  "A"});
    MemoryStream utf8(QByteArray::fromHex("0100"
                                          "0200"
                                          "c3a9"
                                          "00"));
    EXPECT_EQ(vexlin::readStreamStringList(utf8, 24), vexlin::StringList {"\xc3\xa9"});
}

TEST(StreamTextTest, OldStringListsEndAtZero)
{
    // The old form has neither count nor lengths: 13 parts the lines and 0 ends the list. A lone 0
    // still gives one empty line, not an empty list.
    const struct
    {
        const char *name;
        QByteArray bytes;
        vexlin::StringList lines;
    } cases[] = {
        {"TwoLines", QByteArray("a\rb\0", 4), {"a", "b"}},
        // A final 0 right after 13 adds no empty line.
        {"TrailingBreak", QByteArray("a\r\0", 3), {"a"}},
        {"EmptyText", QByteArray("\0", 1), {""}},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream s(c.bytes);
        EXPECT_EQ(vexlin::readStreamStringList(s, 22), c.lines);
        EXPECT_TRUE(s.atEnd());
    }
}

TEST(StreamTextTest, CorruptCountsAndLengthsStopWithAnError)
{
    // In turn: 65535 lines announced but data for one, a length of 255 with three bytes left, and
    // no byte after the last line.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"HugeCount", QByteArray::fromHex("ffff0100610d")},
        {"LineLongerThanData", QByteArray::fromHex("0100ff00616200")},
        {"MissingSeparator",
         QByteArray::fromHex("01000100"
                             "61")},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream s(c.bytes);
        EXPECT_THROW(vexlin::readStreamStringList(s, 31), StreamError);
    }
    MemoryStream negative(QByteArray::fromHex("ffffffff41"));
    EXPECT_THROW(vexlin::readLongString(negative), StreamError);
    // The length is 0x40000000, with a single byte behind it.
    MemoryStream huge(QByteArray::fromHex("00000040"
                                          "41"));
    EXPECT_THROW(vexlin::readLongString(huge), StreamError);
}

TEST(StreamTextTest, IdentifierStringTestReadsNothing)
{
    // True needs a word length, that many identifier characters and a closing zero. "Geometry"
    // reads as length 10, but only four bytes follow.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool identifier;
    } cases[] = {
        {"Name", QByteArray::fromHex("03004d656d00"), true},
        {"Underscore", QByteArray::fromHex("0200615f00"), true},
        {"Empty", QByteArray::fromHex("000000"), false},
        {"Space", QByteArray::fromHex("0200612000"), false},
        {"NoZero", QByteArray::fromHex("03004d656d01"), false},
        {"Geometry", QByteArray::fromHex("0a0000001400"), false},
        {"Short", QByteArray::fromHex("03"), false},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream s(c.bytes);
        EXPECT_EQ(vexlin::nextIsIdentifierString(s), c.identifier);
        // The test only looks ahead, so whatever reads next must still find the length word.
        EXPECT_EQ(s.position(), 0);
    }
}

} // namespace
