#pragma once

#include "vyr/math/Rect.h"
#include "vyr/render/Tile.h"

#include <string>

// The game's own mouse pointer: a picture stretched to 32 by 32 units whose
// top-left corner, the hot spot, follows the mouse. It is drawn last in every
// frame, above the windows and the effects, while the pointer is inside the
// window; outside it the system pointer shows instead.
class MouseCursor
{
public:
    MouseCursor();

    // Back to 32 by 32 units at the origin.
    void ResetSize();
    // Takes the picture from the texture cache; the rectangle stays.
    void SetTexture(const std::string& name);
    // Moves to the mouse position of the last sample, keeping the size, and
    // hides while that sample is outside the window.
    void Update();
    void Draw();

private:
    math::Rect m_rect;
    render::Tile m_tile;
    bool m_hidden = false;
};
