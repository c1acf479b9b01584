/*
 * Free helpers for single-line text: one parses an alignment attribute, one places a text-sized
 * box against an anchor, and one draws a mesh at an offset inside its own pushed world, leaving
 * the caller's transform unchanged.
 */
#include "vyr/gui/TextLayout.h"

#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"
#include "vyr/render/TextMesh.h"

#include <string>

namespace gui
{
std::int32_t ReadTextAlign(const char* text)
{
    const std::string align = text ? text : "";
    if (align == "right")
    {
        return TEXT_RIGHT;
    }
    return align == "center" ? TEXT_CENTER : TEXT_LEFT;
}

math::Rect PlaceText(const math::Rect& anchor, float width, float height, std::int32_t align)
{
    math::Rect box = anchor;
    box.SetSize(width, height);
    if (align == TEXT_RIGHT)
    {
        // Example: with the anchor's left at 100 and a width of 40, right alignment gives left 60,
        // so the text ends at the anchor; centre gives left 80.
        box.MoveTo(anchor.left - width, anchor.top);
    }
    else if (align == TEXT_CENTER)
    {
        box.Offset(-width * 0.5f, 0.0f);
    }
    return box;
}

void DrawTextAt(render::IRender& renderer, const render::TextMesh* mesh, float x, float y)
{
    renderer.PushWorld();
    renderer.MultiplyWorld(math::Matrix::Translation(x, y, 0.0f));
    if (mesh && mesh->GetBuffer())
    {
        renderer.DrawVertexBuffer(mesh->GetBuffer(), mesh->GetTexture());
    }
    renderer.PopWorld();
}

} // namespace gui
