#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"
#include "vyr/math/Point.h"
#include "vyr/math/Vector3.h"
#include "vyr/render/IIndexBuffer.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IVertexBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace render
{

// A picture stretched over a grid of columns x rows cells whose corners can
// be moved one by one to bend it. Vertex (column, row) is number
// row * (columns + 1) + column; positions are relative to the mesh's origin.
class GridMesh
{
public:
    // A grid without cells (0 columns or rows) draws nothing, and neither
    // does one without texture. A grid whose corners or indices would not fit
    // the buffers' 32-bit counts gets no cells and no buffers.
    GridMesh(std::uint32_t columns, std::uint32_t rows, core::ptr<ITexture> texture,
             const math::Point& size);

    GridMesh(const GridMesh&) = delete;
    GridMesh& operator=(const GridMesh&) = delete;

    void Lock();
    // Sends the moved vertices to the device.
    void Unlock();
    // While locked: the vertex's undeformed position moved by the offset, in
    // the colour. Corners outside the grid are ignored.
    void SetVertex(std::uint32_t column, std::uint32_t row, const math::Vector3& offset,
                   const math::Color& color);
    static constexpr int kLinearFilter = 2;

    // Draws with the filter, linear unless named; the filter stays set.
    void Draw(int filter = kLinearFilter);

private:
    struct BaseVertex
    {
        float u = 0.0f;
        float v = 0.0f;
        math::Vector3 position;
    };

    void BuildVertices();
    void BuildIndices();

    std::uint32_t m_columns;
    std::uint32_t m_rows;
    std::unique_ptr<IVertexBuffer> m_vertices;
    std::unique_ptr<IIndexBuffer> m_indices;
    core::ptr<ITexture> m_texture;
    bool m_locked = false;
    math::Point m_size;
    std::vector<BaseVertex> m_base;
};

} // namespace render
