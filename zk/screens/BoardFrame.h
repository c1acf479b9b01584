#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Rect.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IVertexBuffer.h"
#include "zk/screens/FrameLayout.h"
#include "zk/screens/FramePictures.h"

#include <memory>
#include <vector>

namespace zk
{

// The board's pictures and its frame as one textured triangle list per
// picture, each drawn with one call. Coordinates are local: cell (x, y)
// covers x to x + 1 cell widths and y to y + 1 cell heights from the origin,
// so the frame's ring reaches one cell beyond the area on every side. Quads
// lie half a pixel up and left of their cells, as the renderer's rectangles
// do, so that pictures land texel for pixel.
class BoardFrame
{
public:
    // Cells of the area's size divided by the grid's columns and rows.
    BoardFrame(const math::Rect& area, int columns, int rows);

    float CellWidth() const { return m_cellWidth; }
    float CellHeight() const { return m_cellHeight; }

    // Replaces every list by the quads of the layout, all in white with the
    // alpha. A picture without a texture gets no list, so its quads are left
    // out. Without a renderer nothing is built.
    void Build(const FrameLayout& layout, const FramePictures& pictures, float alpha);
    void Clear();

    // Switches the renderer to point sampling and draws the pieces 0 to 16,
    // the board, the plated boards and the plate tiles, in that order.
    void Draw() const;

private:
    struct Batch
    {
        std::unique_ptr<render::IVertexBuffer> buffer;
        core::ptr<render::ITexture> picture;
    };
    enum class Part
    {
        Whole, // the whole picture on every quad
        OfGrid // the picture spread over the whole grid
    };

    void AddBatch(const FrameLayout::Positions& positions,
                  const core::ptr<render::ITexture>& picture, Part part, float alpha);
    math::Rect CellRect(const FrameLayout::Position& position) const;
    math::Rect GridPart(const FrameLayout::Position& position) const;

    int m_columns;
    int m_rows;
    float m_cellWidth;
    float m_cellHeight;
    std::vector<Batch> m_batches;
};

} // namespace zk
