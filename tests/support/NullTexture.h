#pragma once

#include "vyr/render/ITexture.h"

namespace testsupport
{

// A texture with nothing behind it: the whole picture at scale 1, and pixel
// access that reads 0 and writes nowhere. Fakes override what they supply.
class NullTexture : public render::ITexture
{
public:
    float GetScaleU() const override { return 1.0f; }
    float GetScaleV() const override { return 1.0f; }
    void Lock(bool) override {}
    void Unlock() override {}
    std::uint32_t GetPixel(int, int) override { return 0; }
    void SetPixel(int, int, const math::Color&) override {}
    void SetPixelRaw(int, int, std::uint32_t) override {}
    void Fill(const math::Color&) override {}
};

} // namespace testsupport
