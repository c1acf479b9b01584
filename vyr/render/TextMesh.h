#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/IVertexBuffer.h"

#include <memory>

namespace render
{

// A laid-out text: a triangle list of glyph quads with its top-left corner at
// the origin, drawn with the font's texture.
class TextMesh
{
public:
    TextMesh(core::ptr<ITexture> texture, std::unique_ptr<IVertexBuffer> buffer, float width,
             float height);

    // Null when the font has no texture.
    ITexture* GetTexture() const { return m_texture.Get(); }
    // Null when no renderer was installed to make it.
    IVertexBuffer* GetBuffer() const { return m_buffer.get(); }
    float GetWidth() const { return m_width; }
    // The tallest glyph's height.
    float GetHeight() const { return m_height; }

private:
    core::ptr<ITexture> m_texture;
    std::unique_ptr<IVertexBuffer> m_buffer;
    float m_width;
    float m_height;
};

} // namespace render
