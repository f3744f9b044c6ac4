#include "platform/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

using vexlin::MemoryStream;

// The buffer grows ahead of the stream; what is handed out is always exactly the bytes written.
TEST(MemoryStreamTest, DataHoldsExactlyTheBytesWrittenWhileTheBufferGrowsAhead)
{
    MemoryStream stream;
    for (int i = 0; i < 1000; ++i)
        stream.writeInt32(i);
    EXPECT_EQ(stream.size(), 4000);
    EXPECT_EQ(stream.data().size(), 4000);
    stream.writeByte(7);
    EXPECT_EQ(stream.size(), 4001);
    EXPECT_EQ(stream.data().size(), 4001);
    EXPECT_EQ(stream.data().back(), 7);
}

TEST(MemoryStreamTest, OverwritingInsideKeepsTheSizeAndReadingStopsAtTheEnd)
{
    MemoryStream stream;
    stream.writeInt32(1);
    stream.writeInt32(2);
    stream.seek(0);
    stream.writeWord(0xFFFF);
    EXPECT_EQ(stream.size(), 8);
    EXPECT_EQ(stream.remaining(), 6);
    stream.seek(4);
    EXPECT_EQ(stream.readInt32(), 2);
    EXPECT_TRUE(stream.atEnd());
    // The room the buffer keeps past the end is not part of the stream.
    EXPECT_THROW(stream.readByte(), vexlin::StreamError);
    EXPECT_THROW(stream.seek(9), vexlin::StreamError);
    EXPECT_EQ(stream.peekByte(), -1);
}

TEST(MemoryStreamTest, TakeDataHandsOverTheBytesAndEmptiesTheStream)
{
    MemoryStream stream;
    stream.writeBytes(std::string_view("abc"));
    const QByteArray taken = stream.takeData();
    EXPECT_EQ(taken, QByteArray("abc"));
    EXPECT_EQ(stream.size(), 0);
    stream.writeByte('x');
    EXPECT_EQ(stream.data(), QByteArray("x"));
}

TEST(MemoryStreamTest, PackedFieldsAreTheBytesOfAWritePerField)
{
    MemoryStream perField;
    perField.writeInt32(-2);
    perField.writeWord(0xBEEF);
    perField.writeByte(0x80);
    perField.writeSingle(2.5f);
    perField.writeInt32(0x7FFFFFFF);
    MemoryStream packed;
    vexlin::PackedBytes<15> fields;
    fields.addInt32(-2);
    fields.addWord(0xBEEF);
    fields.addByte(0x80);
    fields.addSingle(2.5f);
    fields.writeTo(packed);
    // Written fields leave the packer empty for the next run.
    fields.addInt32(0x7FFFFFFF);
    fields.writeTo(packed);
    EXPECT_EQ(packed.data(), perField.data());
    packed.seek(0);
    EXPECT_EQ(packed.readInt32(), -2);
    EXPECT_EQ(packed.readWord(), 0xBEEF);
    EXPECT_EQ(packed.readByte(), 0x80);
    EXPECT_EQ(packed.readSingle(), 2.5f);
}

} // namespace
