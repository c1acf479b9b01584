/*
 * Backs a texture page with a Direct3D 8 texture in A8R8G8B8 format of the page's size and writes
 * image pixels into its regions.
 */
#include "vyr/render/BaseTextureD3D8.h"

#include "port/d3d8/Device.h"
#include "vyr/render/Image.h"

#include <cstdio>

namespace render
{

BaseTextureD3D8::BaseTextureD3D8(port::d3d8::Device* device, std::uint32_t width,
                                 std::uint32_t height)
    : BaseTexture(width, height)
{
    // Without a device no texture is made, and Upload only logs.
    if (device)
    {
        m_texture = device->CreateTexture(int(width), int(height), port::d3d8::Format::A8R8G8B8);
    }
}

BaseTextureD3D8::~BaseTextureD3D8()
{
    if (m_texture)
    {
        m_texture.reset();
        std::puts("REMOVING BaseTextureD3D8");
    }
}

void BaseTextureD3D8::Upload(const Region& region, const Image& image)
{
    if (!m_texture)
    {
        std::puts("Can't lock texture surface");
        return;
    }
    // Rows are four bytes a pixel wide, written at the region's top-left corner.
    m_texture->Write(int(region.rect.left), int(region.rect.top), int(image.GetWidth()),
                     int(image.GetHeight()), image.GetPixels(), int(image.GetWidth() * 4));
}

} // namespace render
