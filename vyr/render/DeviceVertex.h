#pragma once

#include "port/d3d8/Types.h"
#include "vyr/math/Color.h"

#include <cstdint>

namespace render
{

// A colour as the device takes it: 0xAARRGGBB with each component times 255
// truncated toward zero, unclamped; red, green and blue keep their low 8 bits.
std::uint32_t ToDeviceColor(const math::Color& color);

// The vertex layout of the rectangle draws and of vertex buffers.
struct DeviceVertex
{
    static constexpr std::uint32_t Format =
        port::d3d8::fvf::Xyz | port::d3d8::fvf::Diffuse | port::d3d8::fvf::Tex1;

    float x;
    float y;
    float z;
    std::uint32_t color;
    float u;
    float v;
};
static_assert(sizeof(DeviceVertex) == 24);

// The vertex layout of the untextured quadrilateral.
struct ColorVertex
{
    static constexpr std::uint32_t Format = port::d3d8::fvf::Xyz | port::d3d8::fvf::Diffuse;

    float x;
    float y;
    float z;
    std::uint32_t color;
};
static_assert(sizeof(ColorVertex) == 16);

} // namespace render
