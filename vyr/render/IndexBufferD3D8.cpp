/*
 * Wraps a device index buffer for writing: Lock maps its memory once, SetIndex stores values into
 * it in the device buffer's own width, and Unlock releases the mapping.
 */
#include "vyr/render/IndexBufferD3D8.h"

#include <cstdint>

namespace render
{

IndexBufferD3D8::IndexBufferD3D8(std::unique_ptr<port::d3d8::IndexBuffer> deviceBuffer,
                                 unsigned capacity)
    : m_deviceBuffer(std::move(deviceBuffer)), m_capacity(capacity)
{
}

unsigned IndexBufferD3D8::GetIndexSize() const
{
    return m_deviceBuffer ? static_cast<unsigned>(m_deviceBuffer->GetIndexSize()) : 0;
}

void IndexBufferD3D8::Lock()
{
    if (!m_deviceBuffer || m_locked)
    {
        return;
    }
    m_lockedData = m_deviceBuffer->Lock();
    m_locked = true;
}

void IndexBufferD3D8::Unlock()
{
    if (!m_locked)
    {
        return;
    }
    m_deviceBuffer->Unlock();
    m_lockedData = nullptr;
    m_locked = false;
}

// A write is dropped unless the buffer is locked and index is below the device buffer's own count;
// 16-bit buffers keep only the low bits, so 70000 is stored as 4464.
void IndexBufferD3D8::SetIndex(unsigned index, int value)
{
    if (!m_locked || index >= m_deviceBuffer->GetCount())
    {
        return;
    }
    if (m_deviceBuffer->GetFormat() == port::d3d8::IndexFormat::Index16)
    {
        static_cast<std::uint16_t*>(m_lockedData)[index] = static_cast<std::uint16_t>(value);
    }
    else
    {
        static_cast<std::uint32_t*>(m_lockedData)[index] = static_cast<std::uint32_t>(value);
    }
}

} // namespace render
