/*
 * Texture factory methods of the renderer: page textures and stream loading go through m_pages and
 * give null when there is none, while single textures are built by TextureD3D8 on the current
 * device with the renderer's texel size.
 */
#include "vyr/render/RenderD3D8.h"
#include "vyr/render/TextureD3D8.h"
#include "vyr/render/TexturePageList.h"

namespace render
{

std::unique_ptr<ITexture> RenderD3D8::CreatePageTexture(const Image& image)
{
    return m_pages ? m_pages->CreatePageTexture(image) : nullptr;
}

std::unique_ptr<ITexture> RenderD3D8::LoadTexture(core::ptr<io::IStream> stream)
{
    return m_pages ? m_pages->LoadTexture(stream) : nullptr;
}

void RenderD3D8::ReleaseUnusedPages()
{
    if (m_pages)
    {
        m_pages->ReleaseUnusedPages();
    }
}

std::unique_ptr<ITexture> RenderD3D8::CreateTexture(int width, int height)
{
    // With no device, Create still returns an object, just without a device texture.
    return TextureD3D8::Create(m_device.get(), width, height);
}

std::unique_ptr<ITexture> RenderD3D8::CreateTextureFromImageFile(core::ptr<io::IStream> stream)
{
    return TextureD3D8::CreateFromImageFile(m_device.get(), stream, m_texelBytes);
}

} // namespace render
