#pragma once

#include "vyr/math/Color.h"
#include "vyr/math/Vector3.h"

namespace render
{

// Vertices drawn as a triangle list by IRender::DrawVertexBuffer. Writes take
// effect between Lock and Unlock only; indices must be below the capacity.
class IVertexBuffer
{
public:
    virtual ~IVertexBuffer() = default;

    // The number of vertices a draw uses.
    virtual void SetCount(unsigned count) = 0;
    virtual unsigned GetCount() const = 0;
    virtual unsigned GetCapacity() const = 0;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    virtual void SetVertex(unsigned index, const math::Vector3& position, float u, float v,
                           const math::Color& color) = 0;
    virtual void SetColor(unsigned index, const math::Color& color) = 0;
    virtual void SetAlpha(unsigned index, float alpha) = 0;
};

} // namespace render
