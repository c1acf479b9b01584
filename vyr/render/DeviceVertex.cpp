#include "vyr/render/DeviceVertex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render
{

namespace
{

// trunc(value * 255) as 32 bits, wrapping like an integer; values beyond the range
// of int are held at its ends.
std::uint32_t Scaled(float value)
{
    if (value >= 0.0f && value <= 1.0f)
    {
        return static_cast<std::uint32_t>(static_cast<double>(value) * 255.0);
    }
    const double scaled = std::trunc(static_cast<double>(value) * 255.0);
    if (std::isnan(scaled))
    {
        return 0;
    }
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::clamp(scaled, low, high)));
}

} // namespace

std::uint32_t ToDeviceColor(const math::Color& color)
{
    return (Scaled(color.a) << 24) | ((Scaled(color.r) & 0xff) << 16) |
           ((Scaled(color.g) & 0xff) << 8) | (Scaled(color.b) & 0xff);
}

} // namespace render
