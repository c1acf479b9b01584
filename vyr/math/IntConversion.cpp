#include "vyr/math/IntConversion.h"

#include <cmath>
#include <limits>

namespace math
{

std::int32_t TruncateToInt(float value)
{
    // 2^31, exactly representable; every float below it truncates into range.
    constexpr float kLimit = 2147483648.0f;
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= kLimit)
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -kLimit)
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace math
