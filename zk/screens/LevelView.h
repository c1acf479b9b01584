#pragma once

#include "vyr/math/Rect.h"
#include "zk/screens/BoardFrame.h"
#include "zk/screens/BoardShape.h"

#include <string_view>

namespace render
{
class IRender;
}

namespace zk
{
class Board;
}

// The board view: draws a board inside its auto-tiled frame, with its plates,
// balls, lock marks and running effects. It owns none of the game state; the
// host keeps the board alive as long as the view, rebuilds the view in its
// update and draws it with the transform it wants (coordinates are local,
// cell (0, 0) at the origin).
class LevelView
{
public:
    // Cells of the area's size divided by the board's width and height; new
    // balls of the board get that cell size, their sprites are sized to one
    // cell, and their sprites' effects are hidden when asked.
    LevelView(const math::Rect& area, zk::Board* board, bool hideBallEffects);

    LevelView(const LevelView&) = delete;
    LevelView& operator=(const LevelView&) = delete;

    // Rebuilds the frame and board geometry from the board's cells when the
    // cells or their plates, the alpha or the renderer changed since the
    // last build.
    void Build();
    // Drops every buffer and builds them again.
    void Refresh();
    // The frame pieces, the board and plate pictures, the plate highlights
    // while the board shows them and runs, every ball (updated to the frame
    // clock) with the lock mark over a locked ball's cell, then the board's
    // running effects.
    void Draw();

    // Loads the frame pieces, the board pictures and the pattern registry
    // shared by every view; only the first call in the process does anything,
    // failed loads included.
    static void Preload();

    // Registers pieces under a neighbour pattern (see zk::PatternRegistry::Add).
    static void AddPiece(std::string_view pattern, int first, int second, int third, int fourth);

    // The alpha of every vertex of the frame and board pictures, from the
    // next build.
    float alpha = 1.0f;

private:
    void DrawHighlights();
    void DrawBalls();

    zk::Board* m_board;
    zk::BoardFrame m_frame;
    // What the frame was last built from.
    zk::BoardShape m_shape{0, 0};
    float m_builtAlpha = 1.0f;
    render::IRender* m_builtFor = nullptr;
    bool m_built = false;
};
