#pragma once

#include "vyr/math/Color.h"
#include "vyr/math/Point.h"
#include "vyr/math/Rect.h"

#include <cstdint>

namespace port::d3d8
{
class Texture;
}

namespace render
{

// A picture the renderer can draw. Texture coordinates run 0..1 over the picture;
// MapUV and MapRect turn them into coordinates of the device texture holding it.
class ITexture
{
public:
    virtual ~ITexture() = default;

    virtual math::Point MapUV(float u, float v) const { return {u, v}; }
    virtual math::Rect MapRect(const math::Rect& rect) const { return rect; }
    virtual std::uint32_t GetByteSize() const { return 0; }
    virtual std::uint32_t GetWidth() const { return 0; }
    virtual std::uint32_t GetHeight() const { return 0; }
    virtual std::uint32_t GetDepth() const { return 0; }
    // Share of the device texture's width and height covered by the picture.
    virtual float GetScaleU() const = 0;
    virtual float GetScaleV() const = 0;

    // Pixel access, effective between Lock and Unlock only.
    virtual void Lock(bool readOnly) = 0;
    virtual void Unlock() = 0;
    virtual std::uint32_t GetPixel(int x, int y) = 0;
    virtual void SetPixel(int x, int y, const math::Color& color) = 0;
    virtual void SetPixelRaw(int x, int y, std::uint32_t value) = 0;
    virtual void Fill(const math::Color& color) = 0;

    // The device texture the renderer binds to draw this picture; null for none.
    virtual port::d3d8::Texture* GetDeviceTexture() const { return nullptr; }
};

} // namespace render
