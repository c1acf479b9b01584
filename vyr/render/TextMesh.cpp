/*
 * Stores the given texture, vertex buffer and laid-out size; the buffer's ownership moves into the
 * mesh.
 */
#include "vyr/render/TextMesh.h"

namespace render
{

TextMesh::TextMesh(core::ptr<ITexture> texture, std::unique_ptr<IVertexBuffer> buffer, float width,
                   float height)
    : m_texture(std::move(texture)), m_buffer(std::move(buffer)), m_width(width), m_height(height)
{
}

} // namespace render
