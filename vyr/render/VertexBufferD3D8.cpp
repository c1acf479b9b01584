/*
 * Keeps a memory copy of the vertices and records the span of indices written between Lock and
 * Unlock. At Unlock, only that span is converted into the device layout.
 */
#include "vyr/render/VertexBufferD3D8.h"

#include "vyr/render/DeviceVertex.h"

#include <algorithm>

namespace render
{

VertexBufferD3D8::VertexBufferD3D8(std::unique_ptr<port::d3d8::VertexBuffer> deviceBuffer,
                                   unsigned capacity)
    : m_deviceBuffer(std::move(deviceBuffer)), m_capacity(capacity)
{
}

void VertexBufferD3D8::Lock()
{
    if (!m_deviceBuffer || m_locked)
    {
        return;
    }
    m_lockedData = m_deviceBuffer->Lock();
    m_locked = true;
    // An empty span, with begin past end, so an Unlock without writes converts nothing.
    m_writtenBegin = m_capacity;
    m_writtenEnd = 0;
    // Sized only at the first Lock; the copy keeps its values between locks, so SetColor or
    // SetAlpha change a vertex that was written earlier.
    if (m_vertices.empty())
    {
        m_vertices.resize(m_capacity);
    }
}

void VertexBufferD3D8::Unlock()
{
    if (!IsWritable())
    {
        return;
    }
    auto* out = static_cast<DeviceVertex*>(m_lockedData);
    // The whole span is converted, untouched indices included: writes to 3 and 7 convert 3 through
    // 7 from the copy.
    for (unsigned index = m_writtenBegin; index < m_writtenEnd; ++index)
    {
        const Vertex& vertex = m_vertices[index];
        out[index] = {vertex.x, vertex.y, vertex.z, ToDeviceColor(vertex.color),
                      vertex.u, vertex.v};
    }
    m_deviceBuffer->Unlock();
    m_lockedData = nullptr;
    m_locked = false;
}

bool VertexBufferD3D8::Touch(unsigned index)
{
    if (!IsWritable() || index >= m_capacity)
    {
        return false;
    }
    m_writtenBegin = std::min(m_writtenBegin, index);
    m_writtenEnd = std::max(m_writtenEnd, index + 1);
    return true;
}

void VertexBufferD3D8::SetVertex(unsigned index, const math::Vector3& position, float u, float v,
                                 const math::Color& color)
{
    if (Touch(index))
    {
        m_vertices[index] = {position.x, position.y, position.z, u, v, color};
    }
}

void VertexBufferD3D8::SetColor(unsigned index, const math::Color& color)
{
    if (Touch(index))
    {
        m_vertices[index].color = color;
    }
}

void VertexBufferD3D8::SetAlpha(unsigned index, float alpha)
{
    if (Touch(index))
    {
        m_vertices[index].color.a = alpha;
    }
}

void VertexBufferD3D8::SetTint(const math::Color& tint)
{
    // Only recorded; the vertices are not changed here.
    m_hasTint = true;
    m_tint = tint;
}

} // namespace render
