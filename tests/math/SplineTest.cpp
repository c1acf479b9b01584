/*
 * Tests math::Spline: points are added with AddPoint in any order, and Build fits a cubic spline
 * through them whose slope is 1 at both end points. Evaluate extends the end cubics beyond the
 * points and gives 0 with fewer than two points. It keeps using the last Build until Build runs
 * again, even after Clear or AddPoint.
 */
#include "vyr/math/Spline.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using math::Point;
using math::Spline;

// Adds the points in the given order and builds, which every case needs before Evaluate.
Spline Built(const std::vector<Point>& points)
{
    Spline spline;
    for (const Point& point : points)
    {
        spline.AddPoint(point);
    }
    spline.Build();
    return spline;
}

// x + k * (2x^3 - 3x^2): a cubic whose slope is 1 at 0 and at 1, so the spline through any
// of its points between 0 and 1, ends included, is the cubic itself.
float ClampedCubic(float k, float x)
{
    return x + k * (2.0f * x * x * x - 3.0f * x * x);
}

struct CubicCase
{
    float k;
    std::vector<float> xs;
};

// Every case includes x = 0 and x = 1, so the spline's end slopes of 1 match the cubic's; the last
// case also lists its points out of order.
const CubicCase CubicCases[] = {
    {0.0f, {0.0f, 1.0f}},
    {1.0f, {0.0f, 1.0f}},
    {-2.5f, {0.0f, 0.5f, 1.0f}},
    {4.0f, {0.0f, 0.1f, 0.35f, 0.4f, 0.9f, 1.0f}},
    {-1.0f, {1.0f, 0.25f, 0.0f, 0.75f}},
};

TEST(SplineTest, ReproducesCubicWithUnitEndSlopes)
{
    for (const CubicCase& test : CubicCases)
    {
        SCOPED_TRACE(test.k);
        std::vector<Point> points;
        for (const float x : test.xs)
        {
            points.emplace_back(x, ClampedCubic(test.k, x));
        }
        const Spline spline = Built(points);
        // Steps of 1/16 are exact in float, so x reaches 1.5 without drift, and the range runs
        // half a unit past each end to cover the extension.
        for (float x = -0.5f; x <= 1.5f; x += 0.0625f)
        {
            SCOPED_TRACE(x);
            EXPECT_NEAR(spline.Evaluate(x), ClampedCubic(test.k, x), 1e-4f);
        }
    }
}

TEST(SplineTest, TwoFlatPointsLeaveAndArriveAtSlopeOne)
{
    // With k = 1 the cubic x + 2x^3 - 3x^2 is zero at 0 and 1 with slope 1 at both, and at 0.25 it
    // gives 0.25 + 0.03125 - 0.1875 = 0.09375.
    const Spline spline = Built({{0.0f, 0.0f}, {1.0f, 0.0f}});
    const struct
    {
        float x;
        float y;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.09375f}, {0.5f, 0.0f}, {0.75f, -0.09375f}, {1.0f, 0.0f}};
    for (const auto& test : cases)
    {
        EXPECT_NEAR(spline.Evaluate(test.x), test.y, 1e-6f) << test.x;
    }
}

const std::vector<Point> Irregular = {{-3.0f, 2.0f}, {-1.0f, -4.0f}, {0.5f, 1.0f},
                                      {4.0f, 7.0f},  {4.5f, 6.0f},   {9.0f, -2.0f}};

TEST(SplineTest, PassesThroughEveryPointSmoothly)
{
    const Spline spline = Built(Irregular);
    const float step = 1e-3f;
    // Central-difference estimate of the slope at x.
    const auto slope = [&spline, step](float x)
    { return (spline.Evaluate(x + step) - spline.Evaluate(x - step)) / (2.0f * step); };
    for (const Point& point : Irregular)
    {
        SCOPED_TRACE(point.x);
        EXPECT_NEAR(spline.Evaluate(point.x), point.y, 1e-5f);
        // Values just either side of each point stay close and the one-sided slopes agree, so
        // neither value nor slope jumps at a join.
        EXPECT_NEAR(spline.Evaluate(point.x - step), spline.Evaluate(point.x + step), 0.05f);
        const float left = (spline.Evaluate(point.x) - spline.Evaluate(point.x - step)) / step;
        const float right = (spline.Evaluate(point.x + step) - spline.Evaluate(point.x)) / step;
        EXPECT_NEAR(left, right, 0.05f);
    }
    // At the outermost points the estimated slope must be the fixed end slope of 1.
    EXPECT_NEAR(slope(Irregular.front().x), 1.0f, 1e-2f);
    EXPECT_NEAR(slope(Irregular.back().x), 1.0f, 1e-2f);
}

TEST(SplineTest, InsertionOrderDoesNotMatter)
{
    const Spline sorted = Built({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}});
    const Spline shuffled = Built({{2.0f, 4.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
    for (float x = -1.0f; x <= 3.0f; x += 0.125f)
    {
        EXPECT_FLOAT_EQ(shuffled.Evaluate(x), sorted.Evaluate(x)) << x;
    }
}

TEST(SplineTest, ExtendsTheEndCubicsOutside)
{
    // The cubic through (0,0) and (1,1) with end slopes of 1 is the line y = x, so the extension
    // at -2 or 10 must follow it too.
    const Spline line = Built({{0.0f, 0.0f}, {1.0f, 1.0f}});
    const float xs[] = {-2.0f, 0.5f, 2.0f, 10.0f};
    for (const float x : xs)
    {
        EXPECT_FLOAT_EQ(line.Evaluate(x), x);
    }
}

TEST(SplineTest, FewerThanTwoPointsGiveZero)
{
    // A default Spline, one built empty, and one built from a single point.
    const Spline cases[] = {Spline(), Built({}), Built({{3.0f, 7.0f}})};
    for (const Spline& spline : cases)
    {
        for (const float x : {-1.0f, 0.0f, 3.0f, 5.0f})
        {
            EXPECT_EQ(spline.Evaluate(x), 0.0f) << x;
        }
    }
}

TEST(SplineTest, EvaluatesTheLastBuildUntilRebuilt)
{
    Spline spline = Built({{0.0f, 0.0f}, {1.0f, 0.0f}});
    // Clear empties the added points but leaves the built curve, so Evaluate still gives the k = 1
    // value.
    spline.Clear();
    EXPECT_NEAR(spline.Evaluate(0.25f), 0.09375f, 1e-6f);

    spline.AddPoint(0.0f, 2.0f);
    spline.AddPoint(1.0f, 3.0f);
    EXPECT_NEAR(spline.Evaluate(0.25f), 0.09375f, 1e-6f);
    spline.Build();
    // (0,2) and (1,3) with end slopes of 1 lie on y = x + 2, giving 2.25; the earlier points were
    // cleared.
    EXPECT_FLOAT_EQ(spline.Evaluate(0.25f), 2.25f);

    spline.Clear();
    // Building with no points gives a curve that evaluates to 0.
    spline.Build();
    EXPECT_EQ(spline.Evaluate(0.25f), 0.0f);
}

} // namespace
