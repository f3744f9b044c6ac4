#pragma once

#include "platform/Exception.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vexlin {

// A read past the end of a stream, or a seek outside it. Readers of outside data rely on this:
// every read is checked against the bytes really there, so a corrupt length ends in this error
// instead of an over-read or a huge allocation.
class StreamError : public Exception
{
public:
    using Exception::Exception;
};

// A growable byte stream with a position, read and written little-endian: the prepared pages'
// streams, the binary template records and the picture data. Writes overwrite at the position
// and extend the stream past its end.
class MemoryStream
{
public:
    MemoryStream() = default;

    explicit MemoryStream(QByteArray data)
        : m_data(std::move(data))
        , m_size(m_data.size())
    {
    }

    qint64 position() const { return m_position; }

    qint64 size() const { return m_size; }

    qint64 remaining() const { return m_size - m_position; }

    bool atEnd() const { return m_position >= m_size; }

    void seek(qint64 position); // 0 .. size(), else StreamError

    void seekToEnd() { m_position = m_size; }

    void clear();

    // Exactly the stream's bytes.
    const QByteArray &data() const;

    // The same bytes without touching the buffer: safe while other threads read the stream.
    std::string_view bytes() const
    {
        return std::string_view(m_data.constData(), std::size_t(m_size));
    }

    QByteArray takeData();

    // Inline, as the writes: reading a page back is as many small reads.
    std::uint8_t readByte()
    {
        require(1);
        return std::uint8_t(m_data.constData()[m_position++]);
    }

    std::uint16_t readWord()
    {
        require(2);
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.constData() + m_position);
        m_position += 2;
        return std::uint16_t(p[0] | (p[1] << 8));
    }

    std::int32_t readInt32() { return std::int32_t(readUInt32()); }

    std::uint32_t readUInt32()
    {
        require(4);
        const auto *p = reinterpret_cast<const unsigned char *>(m_data.constData() + m_position);
        m_position += 4;
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
            | (std::uint32_t(p[3]) << 24);
    }

    float readSingle()
    {
        const std::uint32_t bits = readUInt32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::string readBytes(qint64 count); // count must be 0 .. remaining()
    QByteArray readByteArray(qint64 count);
    void skip(qint64 count);
    // The byte at position() + offset without moving; -1 past the end.
    int peekByte(qint64 offset = 0) const;

    // Inline, as write is: a view record is some twenty writes of a few bytes each.
    void writeByte(std::uint8_t value)
    {
        const char c = char(value);
        write(&c, 1);
    }

    void writeWord(std::uint16_t value)
    {
        const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
        write(bytes, 2);
    }

    void writeInt32(std::int32_t value)
    {
        const auto u = std::uint32_t(value);
        const char bytes[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                               char(u >> 24)};
        write(bytes, 4);
    }

    void writeSingle(float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        writeInt32(std::int32_t(bits));
    }

    void writeBytes(std::string_view bytes) { write(bytes.data(), qint64(bytes.size())); }

    void writeBytes(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }

private:
    void require(qint64 count) const
    {
        if (count < 0 || count > remaining())
            throwReadError();
    }

    [[noreturn]] static void throwReadError();

    // Inline: a page record is dozens of writes of a few bytes each.
    void write(const char *bytes, qint64 count)
    {
        const qint64 end = m_position + count;
        if (end > m_data.size())
            grow(end);
        std::memcpy(m_data.data() + m_position, bytes, std::size_t(count));
        m_position = end;
        if (end > m_size)
            m_size = end;
    }

    void grow(qint64 end);
    // The buffer grows ahead of the stream, so that the many small writes of a page record are
    // plain copies; its bytes past m_size are cut off whenever the data is handed out.
    mutable QByteArray m_data;
    qint64 m_size = 0;
    qint64 m_position = 0;
};

// The fixed fields of a record gathered little-endian on the stack and written to a stream with
// one write, in the order they were added: the same bytes as a write per field, for a record
// written thousands of times. Adding past Capacity is a bug of the caller.
template <std::size_t Capacity> class PackedBytes
{
public:
    void addByte(std::uint8_t value) { m_bytes[take(1)] = char(value); }

    void addWord(std::uint16_t value)
    {
        const std::size_t at = take(2);
        m_bytes[at] = char(value & 0xFF);
        m_bytes[at + 1] = char(value >> 8);
    }

    void addInt32(std::int32_t value)
    {
        const auto u = std::uint32_t(value);
        const std::size_t at = take(4);
        m_bytes[at] = char(u & 0xFF);
        m_bytes[at + 1] = char((u >> 8) & 0xFF);
        m_bytes[at + 2] = char((u >> 16) & 0xFF);
        m_bytes[at + 3] = char(u >> 24);
    }

    void addSingle(float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        addInt32(std::int32_t(bits));
    }

    void writeTo(MemoryStream &stream)
    {
        stream.writeBytes(std::string_view(m_bytes, m_size));
        m_size = 0;
    }

private:
    std::size_t take(std::size_t count)
    {
        Q_ASSERT_X(m_size + count <= Capacity, "PackedBytes", "more fields than room");
        const std::size_t at = m_size;
        m_size += count;
        return at;
    }

    char m_bytes[Capacity];
    std::size_t m_size = 0;
};

} // namespace vexlin
