#pragma once

#include "vyr/render/BaseTexture.h"

#include <memory>

namespace port::d3d8
{
class Device;
class Texture;
} // namespace port::d3d8

namespace render
{

// A texture page held in one A8R8G8B8 device texture.
class BaseTextureD3D8 : public BaseTexture
{
public:
    // Without a device, or when the device refuses, the page has no device
    // texture and uploads to it fail.
    BaseTextureD3D8(port::d3d8::Device* device, std::uint32_t width, std::uint32_t height);
    ~BaseTextureD3D8() override;

    port::d3d8::Texture* GetDeviceTexture() const { return m_texture.get(); }

    // Writes only the region's rectangle, so the other pictures stay.
    void Upload(const Region& region, const Image& image) override;

private:
    std::unique_ptr<port::d3d8::Texture> m_texture;
};

} // namespace render
