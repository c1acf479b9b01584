#include "vyr/render/TexturePageList.h"

#include "vyr/core/Log.h"
#include "vyr/io/IStream.h"
#include "vyr/render/BaseTextureD3D8.h"
#include "vyr/render/Image.h"
#include "vyr/render/ProxyTexture.h"

#include <cstdio>
#include <string>

namespace render
{

TexturePageList::TexturePageList(port::d3d8::Device* device) : m_device(device) {}

TexturePageList::~TexturePageList() = default;

std::unique_ptr<ITexture> TexturePageList::CreatePageTexture(const Image& image)
{
    return CreatePageTexture(image, std::string());
}

std::unique_ptr<ITexture> TexturePageList::CreatePageTexture(const Image& image,
                                                             const std::string& name)
{
    for (const auto& page : m_pages)
    {
        if (auto texture = PlaceOn(*page, image))
        {
            return texture;
        }
    }
    auto page = NewPageFor(image);
    if (m_device && !page->GetDeviceTexture())
    {
        // A page without its device texture would show none of its pictures.
        const std::string picture = !name.empty()
                                        ? name
                                        : "a " + std::to_string(image.GetWidth()) + " x " +
                                              std::to_string(image.GetHeight()) + " image";
        core::Log::Instance()->Write("Can't create a texture page for " + picture);
        return nullptr;
    }
    m_pages.push_back(std::move(page));
    return PlaceOn(*m_pages.back(), image);
}

std::unique_ptr<ITexture> TexturePageList::LoadTexture(const core::ptr<io::IStream>& stream)
{
    if (!stream)
    {
        return nullptr;
    }
    // Only a picture that fits a page with its border is decoded at all.
    const Image image(stream, kPageSize - 2);
    if (!image.HasPixels())
    {
        core::Log::Instance()->Printf("not texture file");
        return nullptr;
    }
    core::Log::Instance()->Printf("seems like texture file");
    return CreatePageTexture(image, stream->Name());
}

void TexturePageList::ReleaseUnusedPages()
{
    while (ReleaseFirstEmptyPage())
    {
    }
}

// A picture wider or taller than half a page gets a page of its own size:
// beside or below it a shared page would keep little that other pictures fit.
std::unique_ptr<BaseTextureD3D8> TexturePageList::NewPageFor(const Image& image) const
{
    const std::uint32_t width = image.GetWidth();
    const std::uint32_t height = image.GetHeight();
    const bool large = width > kPageSize / 2 || height > kPageSize / 2;
    if (large && width <= kPageSize && height <= kPageSize)
    {
        return std::make_unique<BaseTextureD3D8>(m_device, width, height);
    }
    return std::make_unique<BaseTextureD3D8>(m_device, kPageSize, kPageSize);
}

std::unique_ptr<ITexture> TexturePageList::PlaceOn(BaseTextureD3D8& page, const Image& image)
{
    BaseTexture::Region* region = page.Allocate(image.GetWidth(), image.GetHeight());
    if (!region)
    {
        return nullptr;
    }
    page.Upload(*region, image);
    return std::make_unique<ProxyTexture>(&page, region);
}

// Every page drops its unused regions on the way; true when a page was deleted.
bool TexturePageList::ReleaseFirstEmptyPage()
{
    for (auto page = m_pages.begin(); page != m_pages.end(); ++page)
    {
        (*page)->ReleaseUnusedRegions();
        if ((*page)->IsEmpty())
        {
            m_pages.erase(page);
            std::printf("removing base texture. %zu textures currently allocated\n",
                        m_pages.size());
            return true;
        }
    }
    return false;
}

} // namespace render
