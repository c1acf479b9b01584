#pragma once

#include <cstdint>

namespace math
{

// The value truncated toward zero, held within the 32-bit range: beyond it
// (infinities included) the nearest end, and 0 for NaN. A plain cast of such
// a value is undefined.
std::int32_t TruncateToInt(float value);

} // namespace math
