#pragma once

#include "port/d3d8/Types.h"

namespace port::d3d8
{

// A device texture of one level. Texels are in the texture's format; for
// A8R8G8B8 each is a 32-bit 0xAARRGGBB value (blue byte first in memory).
// Made by Device::CreateTexture and bound with Device::SetTexture; the filter and
// addressing of the stage it is bound to apply when it is drawn.
class Texture
{
public:
    virtual ~Texture() = default;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual Format GetFormat() const = 0;

    // Copies a width x height rectangle of texels to (x, y); rows of the source are
    // pitch bytes apart. A rectangle that does not lie inside the texture is ignored.
    virtual void Write(int x, int y, int width, int height, const void* texels, int pitch) = 0;

    // Copies the rectangle at (x, y) out of the texture, the same way round.
    virtual void Read(int x, int y, int width, int height, void* texels, int pitch) const = 0;
};

} // namespace port::d3d8
