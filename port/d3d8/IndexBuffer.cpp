/*
 * Keeps indices in a byte vector of count times two or four bytes; Lock and Unlock only set the
 * locked flag.
 */
#include "port/d3d8/IndexBuffer.h"

namespace port::d3d8
{

IndexBuffer::IndexBuffer(std::size_t count, IndexFormat format)
    : m_format(format), m_bytes(count * (format == IndexFormat::Index16 ? 2 : 4))
{
}

void* IndexBuffer::Lock()
{
    m_locked = true;
    return m_bytes.data();
}

void IndexBuffer::Unlock()
{
    m_locked = false;
}

} // namespace port::d3d8
