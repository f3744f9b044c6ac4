#pragma once

#include "platform/Exception.h"

#include <QByteArray>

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

    QByteArray takeData();

    std::uint8_t readByte();
    std::uint16_t readWord();
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    float readSingle();
    std::string readBytes(qint64 count); // count must be 0 .. remaining()
    QByteArray readByteArray(qint64 count);
    void skip(qint64 count);
    // The byte at position() + offset without moving; -1 past the end.
    int peekByte(qint64 offset = 0) const;

    void writeByte(std::uint8_t value);
    void writeWord(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeSingle(float value);
    void writeBytes(std::string_view bytes);
    void writeBytes(const QByteArray &bytes);

private:
    void require(qint64 count) const;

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

} // namespace vexlin
