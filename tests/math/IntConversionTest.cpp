/*
 * Checks that math::TruncateToInt drops the fraction toward zero, clamps floats beyond the int32
 * range and both infinities to kMax or kMin, and gives 0 for NaN of either sign.
 */
#include "vyr/math/IntConversion.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace
{

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(IntConversionTest, TruncatesTowardZeroWithinTheRangeAndHoldsToItsEnds)
{
    // 2147483648 is exactly 2^31, one past kMax, so it must clamp, while -2^31 is kMin itself and
    // converts exactly.
    const struct
    {
        float value;
        std::int32_t expected;
    } cases[] = {
        {0.0f, 0},
        {12.75f, 12},
        {-12.75f, -12},
        {-0.5f, 0},
        {2147483520.0f, 2147483520}, // the largest float below 2^31
        {2147483648.0f, kMax},
        {-2147483648.0f, kMin},
        {-2147483904.0f, kMin}, // the next float below -2^31
        {1e30f, kMax},
        {-1e30f, kMin},
        {kInfinity, kMax},
        {-kInfinity, kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(math::TruncateToInt(c.value), c.expected) << c.value;
    }
}

} // namespace
