#pragma once

#include "vyr/math/Rect.h"

#include <cstdint>

namespace render
{
class IRender;
class TextMesh;
} // namespace render

namespace gui
{

// How the widgets that show one line of text place it against an anchor.
enum TextAlign : std::int32_t
{
    TEXT_LEFT = 0,
    TEXT_RIGHT = 1,
    TEXT_CENTER = 2,
};

// "left", "right", "center", exactly; anything else, or none, is left.
std::int32_t ReadTextAlign(const char* text);

// A box of the text's size whose top is the anchor's top and whose left end,
// right end or centre is the anchor's left edge.
math::Rect PlaceText(const math::Rect& anchor, float width, float height, std::int32_t align);

// Draws the mesh with its top-left corner at (x, y) of the current world, in
// the filter in force; no mesh, or one without vertices, draws nothing.
void DrawTextAt(render::IRender& renderer, const render::TextMesh* mesh, float x, float y);

} // namespace gui
