/*
 * Maps a window of another stream onto positions from 0. Seek and Tell shift by the offset, and
 * Read cuts each request to what is left in the window, reading straight from the shared inner
 * stream.
 */
#include "vyr/io/ProxyStream.h"

namespace io
{

ProxyStream::ProxyStream(const core::ptr<IStream>& inner, std::uint32_t offset,
                         std::uint32_t length, const std::string& name)
    : m_inner(inner), m_offset(offset), m_length(length), m_name(name)
{
}

bool ProxyStream::IsOpen() const
{
    return m_inner && m_inner->IsOpen();
}

bool ProxyStream::CanRead() const
{
    return m_inner && m_inner->CanRead();
}

bool ProxyStream::Eof() const
{
    // The end is also reported when the inner stream is itself at its end, even inside the window.
    return !m_inner || m_inner->Eof() || Tell() >= m_length;
}

std::uint32_t ProxyStream::Seek(std::uint32_t position)
{
    // With offset 50, Seek(10) moves the inner stream to 60 and returns 10.
    return m_inner->Seek(position + m_offset) - m_offset;
}

// A position before the window wraps around to a large one and reads nothing.
std::uint32_t ProxyStream::Tell() const
{
    return m_inner->Tell() - m_offset;
}

std::uint32_t ProxyStream::Read(void* buffer, std::uint32_t count)
{
    const std::uint32_t position = Tell();
    if (position >= m_length)
    {
        return 0;
    }
    const std::uint32_t left = m_length - position;
    // With length 100 at position 90, a request for 50 reads only 10 bytes.
    return m_inner->Read(buffer, count > left ? left : count);
}

} // namespace io
