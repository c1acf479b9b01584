/*
 * Checks that math::Lerp moves each coordinate by from + (to - from) * t, with t outside 0..1
 * extrapolating: t = 2 from (0,0) to (10,20) gives (20,40).
 */
#include "vyr/math/Point.h"

#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using math::Point;

TEST(PointTest, LerpMovesEachCoordinateWithoutClampingT)
{
    const struct
    {
        Point from;
        Point to;
        float t;
        Point expected;
    } cases[] = {
        {{0, 0}, {10, 20}, 0.5f, {5, 10}},     {{0, 0}, {10, 20}, 2.0f, {20, 40}},
        {{0, 0}, {10, 20}, -1.0f, {-10, -20}}, {{4, -2}, {8, 6}, 0.0f, {4, -2}},
        {{4, -2}, {8, 6}, 1.0f, {8, 6}},       {{4, -2}, {8, 6}, 0.25f, {5, 0}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.t);
        EXPECT_EQ(math::Lerp(test.from, test.to, test.t), test.expected);
    }
}

} // namespace
