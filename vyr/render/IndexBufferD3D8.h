#pragma once

#include "port/d3d8/IndexBuffer.h"
#include "vyr/render/IIndexBuffer.h"

#include <memory>

namespace render
{

// Indices of 16 bits (values keep their low 16 bits) or 32 bits, as the device buffer
// was made. Without a device buffer locking and writing do nothing.
class IndexBufferD3D8 : public IIndexBuffer
{
public:
    IndexBufferD3D8(std::unique_ptr<port::d3d8::IndexBuffer> deviceBuffer, unsigned capacity);

    void SetCount(unsigned count) override { m_count = count; }
    unsigned GetCount() const override { return m_count; }
    unsigned GetCapacity() const override { return m_capacity; }

    void Lock() override;
    void Unlock() override;

    void SetIndex(unsigned index, int value) override;

    const port::d3d8::IndexBuffer* GetDeviceBuffer() const { return m_deviceBuffer.get(); }
    // Bytes per index: 2 or 4.
    unsigned GetIndexSize() const;

private:
    std::unique_ptr<port::d3d8::IndexBuffer> m_deviceBuffer;
    bool m_locked = false;
    void* m_lockedData = nullptr;
    unsigned m_count = 0;
    unsigned m_capacity;
};

} // namespace render
