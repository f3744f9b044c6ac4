#include "platform/MemoryStream.h"

#include "platform/internal/PlatformText.h"
#include "resources/vx_const_model.h"

#include <algorithm>
#include <cstring>

namespace vexlin {

void MemoryStream::seek(qint64 position)
{
    if (position < 0 || position > m_size)
        throw StreamError(internal::fillText(vx_const::sstreamseekerror,
                                             {std::to_string(position), std::to_string(m_size)}));
    m_position = position;
}

void MemoryStream::clear()
{
    m_data.clear();
    m_size = 0;
    m_position = 0;
}

const QByteArray &MemoryStream::data() const
{
    if (m_data.size() != m_size)
        m_data.truncate(m_size);
    return m_data;
}

QByteArray MemoryStream::takeData()
{
    data();
    m_position = 0;
    m_size = 0;
    return std::exchange(m_data, QByteArray());
}

void MemoryStream::require(qint64 count) const
{
    if (count < 0 || count > remaining())
        throw StreamError(vx_const::sstreamreaderror);
}

std::uint8_t MemoryStream::readByte()
{
    require(1);
    return std::uint8_t(m_data[m_position++]);
}

std::uint16_t MemoryStream::readWord()
{
    require(2);
    const auto *p = reinterpret_cast<const unsigned char *>(m_data.constData() + m_position);
    m_position += 2;
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t MemoryStream::readUInt32()
{
    require(4);
    const auto *p = reinterpret_cast<const unsigned char *>(m_data.constData() + m_position);
    m_position += 4;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}

std::int32_t MemoryStream::readInt32()
{
    return std::int32_t(readUInt32());
}

float MemoryStream::readSingle()
{
    const std::uint32_t bits = readUInt32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string MemoryStream::readBytes(qint64 count)
{
    require(count);
    std::string bytes(m_data.constData() + m_position, std::size_t(count));
    m_position += count;
    return bytes;
}

QByteArray MemoryStream::readByteArray(qint64 count)
{
    require(count);
    QByteArray bytes = m_data.mid(m_position, count);
    m_position += count;
    return bytes;
}

void MemoryStream::skip(qint64 count)
{
    require(count);
    m_position += count;
}

int MemoryStream::peekByte(qint64 offset) const
{
    const qint64 at = m_position + offset;
    if (offset < 0 || at >= m_size)
        return -1;
    return std::uint8_t(m_data[at]);
}

void MemoryStream::grow(qint64 end)
{
    constexpr qint64 kFirstCapacity = 256;
    m_data.resize(std::max({end, 2 * m_data.size(), kFirstCapacity}));
}

void MemoryStream::writeByte(std::uint8_t value)
{
    const char c = char(value);
    write(&c, 1);
}

void MemoryStream::writeWord(std::uint16_t value)
{
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    write(bytes, 2);
}

void MemoryStream::writeInt32(std::int32_t value)
{
    const auto u = std::uint32_t(value);
    const char bytes[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                           char(u >> 24)};
    write(bytes, 4);
}

void MemoryStream::writeSingle(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeInt32(std::int32_t(bits));
}

void MemoryStream::writeBytes(std::string_view bytes)
{
    write(bytes.data(), qint64(bytes.size()));
}

void MemoryStream::writeBytes(const QByteArray &bytes)
{
    write(bytes.constData(), bytes.size());
}

} // namespace vexlin
