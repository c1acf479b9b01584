/*
 * Holds vertex bytes in a vector sized once at construction; Lock returns the start of that
 * storage and sets a flag that Unlock clears.
 */
#include "port/d3d8/VertexBuffer.h"

namespace port::d3d8
{

VertexBuffer::VertexBuffer(std::size_t byteSize, std::uint32_t vertexFormat)
    : m_bytes(byteSize), m_vertexFormat(vertexFormat)
{
}

void* VertexBuffer::Lock()
{
    m_locked = true;
    return m_bytes.data();
}

void VertexBuffer::Unlock()
{
    m_locked = false;
}

} // namespace port::d3d8
