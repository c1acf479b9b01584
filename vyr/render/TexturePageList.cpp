#include "vyr/render/TexturePageList.h"

#include "vyr/core/Log.h"
#include "vyr/io/IStream.h"
#include "vyr/render/BaseTextureD3D8.h"
#include "vyr/render/Image.h"
#include "vyr/render/ProxyTexture.h"

#include <cstdio>

namespace render
{

TexturePageList::TexturePageList(port::d3d8::Device* device) : m_device(device) {}

TexturePageList::~TexturePageList() = default;

std::unique_ptr<ITexture> TexturePageList::CreatePageTexture(const Image& image)
{
    for (const auto& page : m_pages)
    {
        if (auto texture = PlaceOn(*page, image))
        {
            return texture;
        }
    }
    m_pages.push_back(std::make_unique<BaseTextureD3D8>(m_device, kPageSize));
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
    return CreatePageTexture(image);
}

void TexturePageList::ReleaseUnusedPages()
{
    while (ReleaseFirstEmptyPage())
    {
    }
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
