/*
 * Reads from a borrowed byte range, keeping only a position that Seek clamps and Read advances.
 */
#include "vyr/io/MemoryStream.h"

#include <cstring>

namespace io
{

MemoryStream::MemoryStream(const void* data, std::uint32_t size)
    : m_data(static_cast<const std::uint8_t*>(data)), m_size(size)
{
}

std::uint32_t MemoryStream::Seek(std::uint32_t position)
{
    // For a size of 10, Seek(15) moves to 10 and returns 10.
    m_position = position > m_size ? m_size : position;
    return m_position;
}

std::uint32_t MemoryStream::Read(void* buffer, std::uint32_t count)
{
    // The end check comes first, so m_size - m_position below cannot wrap.
    if (Eof())
    {
        return 0;
    }
    const std::uint32_t left = m_size - m_position;
    // At position 7 of 10, a request for 5 bytes copies 3.
    const std::uint32_t done = count > left ? left : count;
    std::memcpy(buffer, m_data + m_position, done);
    m_position += done;
    return done;
}

} // namespace io
