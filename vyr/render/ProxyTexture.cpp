/*
 * Maps picture coordinates of a page region to page coordinates and keeps the region's use count,
 * asking the page to release unused regions when the count drops to zero.
 */
#include "vyr/render/ProxyTexture.h"

#include "vyr/render/BaseTextureD3D8.h"

namespace render
{
namespace
{

// Shrinks the span by one pixel at each end, then divides by the page size: region 10..42 on a
// 256-wide page maps t 0 to 11/256 and t 1 to 41/256.
float MapInside(float start, float end, float t, std::uint32_t pageExtent)
{
    return float((start + 1.0L + (end - start - 2.0L) * t) / pageExtent);
}

} // namespace

ProxyTexture::ProxyTexture(BaseTextureD3D8* page, BaseTexture::Region* region)
    : m_page(page), m_region(region)
{
    ++m_region->useCount;
}

ProxyTexture::~ProxyTexture()
{
    if (--m_region->useCount == 0)
    {
        m_page->ReleaseUnusedRegions();
    }
}

math::Point ProxyTexture::MapUV(float u, float v) const
{
    return {MapU(u), MapV(v)};
}

math::Rect ProxyTexture::MapRect(const math::Rect& rect) const
{
    return {MapU(rect.left), MapV(rect.top), MapU(rect.right), MapV(rect.bottom)};
}

port::d3d8::Texture* ProxyTexture::GetDeviceTexture() const
{
    return m_page->GetDeviceTexture();
}

float ProxyTexture::MapU(float u) const
{
    return MapInside(m_region->rect.left, m_region->rect.right, u, m_page->GetWidth());
}

float ProxyTexture::MapV(float v) const
{
    return MapInside(m_region->rect.top, m_region->rect.bottom, v, m_page->GetHeight());
}

} // namespace render
