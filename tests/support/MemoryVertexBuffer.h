#pragma once

#include "vyr/math/Vector3.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/Vertex.h"

#include <vector>

namespace testsupport
{

// A vertex buffer kept in memory, so tests read back what was written. Like
// the device's, it stores writes only while locked and counts its locks.
class MemoryVertexBuffer : public render::IVertexBuffer
{
public:
    explicit MemoryVertexBuffer(unsigned capacity) : vertices(capacity) {}

    void SetCount(unsigned newCount) override { count = newCount; }
    unsigned GetCount() const override { return count; }
    unsigned GetCapacity() const override { return unsigned(vertices.size()); }

    void Lock() override
    {
        locked = true;
        ++locks;
    }
    void Unlock() override { locked = false; }

    void SetVertex(unsigned index, const math::Vector3& position, float u, float v,
                   const math::Color& color) override
    {
        if (locked && index < vertices.size())
        {
            vertices[index] = {position.x, position.y, position.z, u, v, color};
        }
    }
    void SetColor(unsigned index, const math::Color& color) override
    {
        if (locked && index < vertices.size())
        {
            vertices[index].color = color;
        }
    }
    void SetAlpha(unsigned index, float alpha) override
    {
        if (locked && index < vertices.size())
        {
            vertices[index].color.a = alpha;
        }
    }

    // The position written at index.
    math::Vector3 Position(unsigned index) const
    {
        const render::Vertex& vertex = vertices[index];
        return {vertex.x, vertex.y, vertex.z};
    }

    std::vector<render::Vertex> vertices;
    unsigned count = 0;
    bool locked = false;
    int locks = 0;
};

} // namespace testsupport
