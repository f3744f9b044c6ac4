/*
 * Holds the stream's less frequent operations; the small reads and writes are inline in the
 * header. The buffer may be longer than the stream, so the end is m_size, not m_data.size(), and
 * data() trims the spare bytes. Counted reads call require() before moving, so a refused read
 * leaves the position unchanged.
 */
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
    // Trims while m_size still holds the real length, so it must come before the reset.
    data();
    m_position = 0;
    m_size = 0;
    return std::exchange(m_data, QByteArray());
}

void MemoryStream::throwReadError()
{
    throw StreamError(vx_const::sstreamreaderror);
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
    // Doubling keeps small writes cheap: passing 256 bytes gives 512, while one larger write gets
    // the end it needs.
    m_data.resize(std::max({end, 2 * m_data.size(), kFirstCapacity}));
}

} // namespace vexlin
