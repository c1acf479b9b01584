/*
 * Builds and draws the board's frame and pictures as vertex buffers. Build clears the old batches,
 * then AddBatch turns each position list of a FrameLayout into one buffer, two triangles per
 * position, paired with a picture from FramePictures. Draw replays the batches in build order with
 * point sampling. CellRect places each position as a local quad. The picture either covers each
 * quad whole or is spread over the grid through GridPart.
 */
#include "zk/screens/BoardFrame.h"

#include "vyr/math/Vector3.h"
#include "vyr/render/IRender.h"
#include "vyr/render/Render.h"

namespace zk
{
namespace
{

// Two separate triangles of three vertices each, with no index buffer.
constexpr unsigned VerticesPerQuad = 6;
constexpr int PointSampling = 1;
// The renderer puts pixel centres on whole positions. Corners half a pixel up
// and left of the cell's keep every pixel's sample inside a texel: on the
// cell's own corners a pixel samples the edge between two texels, where
// rounding picks either, or the picture's transparent border.
constexpr float PixelCentre = 0.5f;

render::IRender* Renderer()
{
    return render::Render::Instance()->GetImplementation();
}

// Two triangles from the top-left corner clockwise, texture coordinates in
// the texture that holds the picture.
void WriteQuad(render::IVertexBuffer& buffer, unsigned first, const math::Rect& position,
               const render::ITexture& picture, const math::Rect& part, const math::Color& color)
{
    // The picture maps the part rect, and its U and V scales then give coordinates within the
    // holding texture.
    const math::Rect mapped = picture.MapRect(part);
    const float scaleU = picture.GetScaleU();
    const float scaleV = picture.GetScaleV();
    const float left = mapped.left * scaleU;
    const float right = mapped.right * scaleU;
    const float top = mapped.top * scaleV;
    const float bottom = mapped.bottom * scaleV;
    // Both triangles share the diagonal from the top-right corner to the bottom-right corner's
    // opposite, top-left; vertices 2 and 3 repeat bottom-right and 5 repeats top-left.
    buffer.SetVertex(first + 0, {position.left, position.top, 0}, left, top, color);
    buffer.SetVertex(first + 1, {position.right, position.top, 0}, right, top, color);
    buffer.SetVertex(first + 2, {position.right, position.bottom, 0}, right, bottom, color);
    buffer.SetVertex(first + 3, {position.right, position.bottom, 0}, right, bottom, color);
    buffer.SetVertex(first + 4, {position.left, position.bottom, 0}, left, bottom, color);
    buffer.SetVertex(first + 5, {position.left, position.top, 0}, left, top, color);
}

float Share(float whole, int parts)
{
    // No columns or rows give cells of size 0 instead of dividing by zero.
    return parts > 0 ? whole / float(parts) : 0.0f;
}

} // namespace

// For example, an area 320 wide with 10 columns gives cells 32 wide.
BoardFrame::BoardFrame(const math::Rect& area, int columns, int rows)
    : m_columns(columns), m_rows(rows), m_cellWidth(Share(area.right - area.left, columns)),
      m_cellHeight(Share(area.bottom - area.top, rows))
{
}

void BoardFrame::Build(const FrameLayout& layout, const FramePictures& pictures, float alpha)
{
    // Without clearing, a second Build would draw on top of the first build's batches.
    Clear();
    for (int piece = 0; piece < FramePictures::PieceCount; ++piece)
    {
        // Build order is draw order: pieces first, then the board, the plated boards, and finally
        // the plate tiles on top.
        AddBatch(layout.PiecePositions(piece), pictures.pieces[piece], Part::Whole, alpha);
    }
    AddBatch(layout.Cells(), pictures.board, Part::OfGrid, alpha);
    for (int plates = 1; plates <= FramePictures::MaxPlates; ++plates)
    {
        // A count of n plates takes picture n - 1, so index 0 serves single-plated cells.
        AddBatch(layout.PlatedCells(plates), pictures.plateBoards[plates - 1], Part::OfGrid, alpha);
    }
    for (int plates = 1; plates <= FramePictures::MaxPlates; ++plates)
    {
        AddBatch(layout.PlatedCells(plates), pictures.plateTiles[plates - 1], Part::Whole, alpha);
    }
}

void BoardFrame::Clear()
{
    m_batches.clear();
}

void BoardFrame::Draw() const
{
    render::IRender* renderer = Renderer();
    if (!renderer)
    {
        return;
    }
    renderer->SetFilter(PointSampling);
    for (const Batch& batch : m_batches)
    {
        renderer->DrawVertexBuffer(batch.buffer.get(), batch.picture.Get());
    }
}

void BoardFrame::AddBatch(const FrameLayout::Positions& positions,
                          const core::ptr<render::ITexture>& picture, Part part, float alpha)
{
    render::IRender* renderer = Renderer();
    // An empty list, a missing picture or a missing renderer drops that batch silently.
    if (positions.empty() || !picture || !renderer)
    {
        return;
    }
    const unsigned count = unsigned(positions.size()) * VerticesPerQuad;
    std::unique_ptr<render::IVertexBuffer> buffer = renderer->CreateVertexBuffer(count);
    if (!buffer)
    {
        return;
    }
    // The count is set before locking; vertices are written only between Lock and Unlock.
    buffer->SetCount(count);
    buffer->Lock();
    const math::Color color{1.0f, 1.0f, 1.0f, alpha};
    unsigned first = 0;
    for (const FrameLayout::Position& position : positions)
    {
        // The unit rect puts the whole picture on each quad.
        const math::Rect texture = part == Part::OfGrid ? GridPart(position) : math::Rect::Unit;
        WriteQuad(*buffer, first, CellRect(position), *picture, texture, color);
        first += VerticesPerQuad;
    }
    buffer->Unlock();
    // The batch keeps the picture pointer, so the texture lasts as long as its buffer.
    m_batches.push_back({std::move(buffer), picture});
}

// Each edge comes from its own index, so that neighbours place the edge they
// share at the same float.
math::Rect BoardFrame::CellRect(const FrameLayout::Position& position) const
{
    // With cell width 32, cell x = 3 spans 95.5 to 127.5, and cell x = 4 starts at that same
    // 127.5.
    auto column = [this](int x) { return float(x) * m_cellWidth - PixelCentre; };
    auto row = [this](int y) { return float(y) * m_cellHeight - PixelCentre; };
    return {column(position.x), row(position.y), column(position.x + 1), row(position.y + 1)};
}

math::Rect BoardFrame::GridPart(const FrameLayout::Position& position) const
{
    const float columns = float(m_columns);
    const float rows = float(m_rows);
    // With 10 columns, x = 3 takes 0.3 to 0.4 of the picture's width, so neighbouring cells join
    // into one picture.
    return {float(position.x) / columns, float(position.y) / rows, float(position.x + 1) / columns,
            float(position.y + 1) / rows};
}

} // namespace zk
