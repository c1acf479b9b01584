/*
 * Builds and draws a textured grid. The constructor checks the size, creates buffers, stores each
 * corner's undeformed position and texture coordinates in m_base, writes them, then writes the
 * indices. Callers then Lock, move corners with SetVertex relative to m_base, Unlock and Draw.
 */
#include "vyr/render/GridMesh.h"

#include "vyr/render/Render.h"

#include <climits>

namespace render
{
namespace
{

constexpr math::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Whether the buffers can hold the grid's corners and indices.
bool Fits(std::uint32_t columns, std::uint32_t rows)
{
    // A 2 x 3 grid needs 12 corners and 36 indices. Indices are held to int because
    // CreateIndexBuffer takes an int count.
    const std::uint64_t vertexCount = (std::uint64_t(columns) + 1) * (std::uint64_t(rows) + 1);
    const std::uint64_t indexCount = std::uint64_t(columns) * rows * 6;
    return vertexCount <= UINT_MAX && indexCount <= INT_MAX;
}

float Step(float extent, std::uint32_t count)
{
    // A zero count gives step 0 instead of dividing by zero.
    return count > 0 ? extent / float(count) : 0.0f;
}

} // namespace

// A grid beyond the buffers' range is left without cells.
GridMesh::GridMesh(std::uint32_t columns, std::uint32_t rows, core::ptr<ITexture> texture,
                   const math::Point& size)
    : m_columns(columns), m_rows(rows), m_texture(std::move(texture)), m_size(size)
{
    const bool fits = Fits(columns, rows);
    if (!fits)
    {
        m_columns = 0;
        m_rows = 0;
    }
    IRender* renderer = Render::Instance()->GetImplementation();
    // An oversized grid gets no buffers; BuildVertices then keeps one corner, and every write is
    // skipped because Lock never locks.
    if (renderer && fits)
    {
        const unsigned vertexCount = (m_columns + 1) * (m_rows + 1);
        const unsigned indexCount = m_columns * m_rows * 6;
        m_vertices = renderer->CreateVertexBuffer(vertexCount);
        m_indices = renderer->CreateIndexBuffer(int(indexCount));
        if (m_vertices)
        {
            m_vertices->SetCount(vertexCount);
        }
        if (m_indices)
        {
            m_indices->SetCount(indexCount);
        }
    }
    BuildVertices();
    BuildIndices();
}

// Texture coordinates cover the picture, mapped into the texture that
// holds it, so a picture on a shared page works as well as one of its own.
void GridMesh::BuildVertices()
{
    const float scaleU = m_texture ? m_texture->GetScaleU() : 1.0f;
    const float scaleV = m_texture ? m_texture->GetScaleV() : 1.0f;
    // Texture coordinates run from 0 to the scale before mapping: with 4 columns and scale 0.5,
    // column 2 gets u = 0.25 * 2 * 0.5 = 0.25.
    const float stepU = Step(1.0f, m_columns), stepV = Step(1.0f, m_rows);
    const float cellWidth = Step(m_size.x, m_columns), cellHeight = Step(m_size.y, m_rows);
    m_base.resize((std::size_t(m_columns) + 1) * (std::size_t(m_rows) + 1));
    // SetVertex writes only while locked, so the lock must come before the loop.
    Lock();
    for (std::uint32_t j = 0, k = 0; j <= m_rows; ++j)
    {
        for (std::uint32_t i = 0; i <= m_columns; ++i, ++k)
        {
            const math::Point uv(stepU * float(i) * scaleU, stepV * float(j) * scaleV);
            const math::Point mapped = m_texture ? m_texture->MapUV(uv.x, uv.y) : uv;
            // Positions step evenly: width 100 over 4 columns puts corners at x 0, 25, 50, 75,
            // 100.
            m_base[k] = {mapped.x, mapped.y, {float(i) * cellWidth, float(j) * cellHeight, 0.0f}};
            SetVertex(i, j, {}, kWhite);
        }
    }
    Unlock();
}

// Each cell is two triangles: top-left, top-right, bottom-right and
// bottom-right, bottom-left, top-left.
void GridMesh::BuildIndices()
{
    if (!m_indices)
    {
        return;
    }
    m_indices->Lock();
    unsigned next = 0;
    for (std::uint32_t r = 0; r < m_rows; ++r)
    {
        for (std::uint32_t c = 0; c < m_columns; ++c)
        {
            // With 3 columns, cell (row 1, column 2) has topLeft 6 and bottomLeft 10, giving 6, 7,
            // 11, 11, 10, 6.
            const int topLeft = int(r * (m_columns + 1) + c);
            const int bottomLeft = topLeft + int(m_columns) + 1;
            for (int index :
                 {topLeft, topLeft + 1, bottomLeft + 1, bottomLeft + 1, bottomLeft, topLeft})
            {
                m_indices->SetIndex(next++, index);
            }
        }
    }
    m_indices->Unlock();
}

void GridMesh::Lock()
{
    // A second Lock does nothing; the flag also tells SetVertex that writes are allowed.
    if (!m_locked && m_vertices)
    {
        m_vertices->Lock();
        m_locked = true;
    }
}

void GridMesh::Unlock()
{
    if (m_locked)
    {
        m_vertices->Unlock();
        m_locked = false;
    }
}

void GridMesh::SetVertex(std::uint32_t column, std::uint32_t row, const math::Vector3& offset,
                         const math::Color& color)
{
    // Column may equal m_columns, since a row has columns + 1 corners.
    if (!m_locked || column > m_columns || row > m_rows)
    {
        return;
    }
    const std::uint32_t k = row * (m_columns + 1) + column;
    const BaseVertex& base = m_base[k];
    const math::Vector3 position(base.position.x + offset.x, base.position.y + offset.y,
                                 base.position.z + offset.z);
    m_vertices->SetVertex(k, position, base.u, base.v, color);
}

void GridMesh::Draw(int filter)
{
    IRender* renderer = Render::Instance()->GetImplementation();
    // An untextured or empty grid is skipped before the filter is changed.
    if (!renderer || !m_vertices || !m_indices || !m_texture || m_columns == 0 || m_rows == 0)
    {
        return;
    }
    renderer->SetFilter(filter);
    renderer->DrawIndexed(m_vertices.get(), m_indices.get(), m_texture.Get());
}

} // namespace render
