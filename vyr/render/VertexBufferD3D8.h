#pragma once

#include "port/d3d8/VertexBuffer.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/Vertex.h"

#include <memory>
#include <vector>

namespace render
{

// Vertices written to a copy in memory and converted to the device layout at Unlock.
// Without a device buffer (its creation failed) locking and writing do nothing.
class VertexBufferD3D8 : public IVertexBuffer
{
public:
    VertexBufferD3D8(std::unique_ptr<port::d3d8::VertexBuffer> deviceBuffer, unsigned capacity);

    void SetCount(unsigned count) override { m_count = count; }
    unsigned GetCount() const override { return m_count; }
    unsigned GetCapacity() const override { return m_capacity; }

    void Lock() override;
    // Converts the vertices written since Lock; the device keeps the others.
    void Unlock() override;

    void SetVertex(unsigned index, const math::Vector3& position, float u, float v,
                   const math::Color& color) override;
    void SetColor(unsigned index, const math::Color& color) override;
    void SetAlpha(unsigned index, float alpha) override;

    const port::d3d8::VertexBuffer* GetDeviceBuffer() const { return m_deviceBuffer.get(); }

    // The last tint the renderer wrote into the vertices, if any.
    bool HasTint() const { return m_hasTint; }
    const math::Color& GetTint() const { return m_tint; }
    void SetTint(const math::Color& tint);

private:
    bool IsWritable() const { return m_deviceBuffer && m_locked; }
    // Whether the vertex can be written, widening the range to convert.
    bool Touch(unsigned index);

    bool m_hasTint = false;
    math::Color m_tint;
    std::unique_ptr<port::d3d8::VertexBuffer> m_deviceBuffer;
    bool m_locked = false;
    void* m_lockedData = nullptr;
    unsigned m_count = 0;
    unsigned m_capacity;
    std::vector<Vertex> m_vertices;
    unsigned m_writtenBegin = 0;
    unsigned m_writtenEnd = 0;
};

} // namespace render
