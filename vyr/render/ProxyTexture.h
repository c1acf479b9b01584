#pragma once

#include "vyr/render/BaseTexture.h"
#include "vyr/render/ITexture.h"

namespace render
{

class BaseTextureD3D8;

// A picture held in a region of a shared texture page. The region counts the
// proxies that name it; the last one to go frees it in the page. A proxy
// must not outlive its page.
class ProxyTexture : public ITexture
{
public:
    ProxyTexture(BaseTextureD3D8* page, BaseTexture::Region* region);
    ~ProxyTexture() override;

    ProxyTexture(const ProxyTexture&) = delete;
    ProxyTexture& operator=(const ProxyTexture&) = delete;

    // Picture coordinates 0..1 map inside the region's one-pixel border.
    math::Point MapUV(float u, float v) const override;
    math::Rect MapRect(const math::Rect& rect) const override;

    float GetScaleU() const override { return 1.0f; }
    float GetScaleV() const override { return 1.0f; }

    // A page region has no pixel access.
    void Lock(bool) override {}
    void Unlock() override {}
    std::uint32_t GetPixel(int, int) override { return 0; }
    void SetPixel(int, int, const math::Color&) override {}
    void SetPixelRaw(int, int, std::uint32_t) override {}
    void Fill(const math::Color&) override {}

    port::d3d8::Texture* GetDeviceTexture() const override;

    BaseTextureD3D8* GetPage() const { return m_page; }
    const BaseTexture::Region* GetRegion() const { return m_region; }

private:
    float MapU(float u) const;
    float MapV(float v) const;

    BaseTextureD3D8* m_page;
    BaseTexture::Region* m_region;
};

} // namespace render
