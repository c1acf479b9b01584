/*
 * Tests math::Plane, whose coefficients a, b, c, d make a*x + b*y + c*z + d zero on the plane.
 * Three points must all lie on the plane they build. Two screen points build a vertical plane (c =
 * 0) that is positive to the right of the direction, with the value one unit away equal to ten
 * times the segment's length.
 */
#include "vyr/math/Plane.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using math::Plane;
using math::Point;
using math::Vector3;

// The plane equation at a point: zero on the plane, and its sign tells the side.
float Evaluate(const Plane& plane, const Vector3& point)
{
    return plane.a * point.x + plane.b * point.y + plane.c * point.z + plane.d;
}

TEST(PlaneTest, ThreePointPlaneHoldsItsPoints)
{
    const struct
    {
        Vector3 p1, p2, p3;
        Vector3 off; // a point off the plane
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{1, 2, 3}, {-4, 0, 2}, {5, 5, -1}, {0, 0, 0}},
        {{0, 0, 7}, {3, 0, 7}, {0, 2, 7}, {1, 1, 0}},
    };
    for (const auto& test : cases)
    {
        const Plane plane(test.p1, test.p2, test.p3);
        EXPECT_NEAR(Evaluate(plane, test.p1), 0.0f, 1e-4f);
        EXPECT_NEAR(Evaluate(plane, test.p2), 0.0f, 1e-4f);
        EXPECT_NEAR(Evaluate(plane, test.p3), 0.0f, 1e-4f);
        // The point off the plane must give a clearly nonzero value, so an all-zero plane would
        // fail here.
        EXPECT_GT(std::abs(Evaluate(plane, test.off)), 1e-2f);
    }
}

TEST(PlaneTest, TwoPointPlaneIsVerticalWithNormalToTheRightOnScreen)
{
    const struct
    {
        Point from, to;
        Plane expected;
        Point right; // right of the direction on screen, 1 away from the line
    } cases[] = {
        {{0, 0}, {1, 0}, {0, 10, 0, 0}, {0.5f, 1}},
        {{0, 0}, {0, 1}, {-10, 0, 0, 0}, {-1, 0.5f}},
        {{2, 3}, {2, -5}, {80, 0, 0, -160}, {3, 0}},
        {{1, 1}, {4, 5}, {-40, 30, 0, 10}, {0.2f, 1.6f}},
    };
    for (const auto& test : cases)
    {
        const Plane plane(test.from, test.to);
        EXPECT_FLOAT_EQ(plane.a, test.expected.a);
        EXPECT_FLOAT_EQ(plane.b, test.expected.b);
        EXPECT_FLOAT_EQ(plane.c, test.expected.c);
        EXPECT_FLOAT_EQ(plane.d, test.expected.d);
        const float length = std::hypot(test.to.x - test.from.x, test.to.y - test.from.y);
        // For (1,1) to (4,5) the length is 5, and the right point (0.2, 1.6) gives -40*0.2 +
        // 30*1.6 + 10 = 50.
        const float expectedSide = 10.0f * length;
        // The value must not change with z, since the plane is vertical.
        for (const float z : {0.0f, -3.0f, 8.0f})
        {
            EXPECT_NEAR(Evaluate(plane, {test.from.x, test.from.y, z}), 0.0f, 1e-3f);
            EXPECT_NEAR(Evaluate(plane, {test.to.x, test.to.y, z}), 0.0f, 1e-3f);
            EXPECT_NEAR(Evaluate(plane, {test.right.x, test.right.y, z}), expectedSide, 1e-3f);
        }
    }
}

} // namespace
