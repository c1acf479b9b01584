/*
 * Reads and writes an owned byte string at a moving position. Reads are clamped to the end, and
 * writes past the end grow the string.
 */
#include "vyr/io/BufferStream.h"

#include <algorithm>
#include <cstring>

namespace io
{

std::uint32_t BufferStream::Seek(std::uint32_t position)
{
    m_position = std::min(position, Size());
    return m_position;
}

std::uint32_t BufferStream::Read(void* buffer, std::uint32_t count)
{
    // Seek keeps the position at most Size, so the difference cannot underflow. For example, size
    // 10, position 8 and count 5 read 2 bytes.
    const std::uint32_t done = std::min(count, Size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, done);
    m_position += done;
    return done;
}

void BufferStream::Write(const void* buffer, std::uint32_t count)
{
    // Summed in size_t so that position plus count cannot wrap in 32 bits.
    const std::size_t end = std::size_t{m_position} + count;
    if (end > m_bytes.size())
    {
        m_bytes.resize(end);
    }
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = static_cast<std::uint32_t>(end);
}

} // namespace io
