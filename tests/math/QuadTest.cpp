/*
 * Tests math::Quad, a shape given by four corners, built from a Rect or from eight coordinates. A
 * Rect yields its corners clockwise on screen from the top-left. Contains tests the inner side of
 * each edge, and that side depends on the winding. Intersects counts a segment or rectangle that
 * crosses or touches an edge, or a rectangle that holds a corner.
 */
#include "vyr/math/Quad.h"

#include "tests/math/Printers.h"
#include "vyr/math/Rect.h"
#include "vyr/math/Segment.h"

#include <gtest/gtest.h>

namespace
{

using math::Point;
using math::Quad;
using math::Rect;
using math::Segment;

TEST(QuadTest, RectangleCornersRunClockwiseOnScreen)
{
    // Rect(1, 2, 3, 4) is left, top, right, bottom, so the corners run top-left, top-right,
    // bottom-right, bottom-left.
    const Quad quad(Rect(1, 2, 3, 4));
    EXPECT_EQ(quad.corners[0], Point(1, 2));
    EXPECT_EQ(quad.corners[1], Point(3, 2));
    EXPECT_EQ(quad.corners[2], Point(3, 4));
    EXPECT_EQ(quad.corners[3], Point(1, 4));
}

// Expected Contains results for one point against the same square wound both ways.
struct ContainsCase
{
    Point point;
    bool clockwise;
    bool counterClockwise;
};

// A point on an edge is inside only for the clockwise winding.
const ContainsCase ContainsCases[] = {
    {{5, 5}, true, true},    {{0, 5}, true, false},      {{10, 10}, true, false},
    {{11, 5}, false, false}, {{5, -0.5f}, false, false}, {{-1, -1}, false, false},
};

TEST(QuadTest, ContainsPointsOnTheInnerSideOfEveryEdge)
{
    const Quad clockwise(Rect(0, 0, 10, 10));
    // The same square as clockwise, with the corners listed in the opposite order.
    const Quad counterClockwise(0, 0, 0, 10, 10, 10, 10, 0);
    for (const ContainsCase& test : ContainsCases)
    {
        SCOPED_TRACE(testing::Message() << test.point.x << "," << test.point.y);
        EXPECT_EQ(clockwise.Contains(test.point), test.clockwise);
        EXPECT_EQ(counterClockwise.Contains(test.point), test.counterClockwise);
    }
}

TEST(QuadTest, ContainsInRotatedQuad)
{
    // Corners run top, right, bottom, left around (5, 5); (1,1) and (9,9) lie in the bounding box
    // but outside the diamond.
    const Quad diamond(5, 0, 10, 5, 5, 10, 0, 5);
    EXPECT_TRUE(diamond.Contains({5, 5}));
    EXPECT_TRUE(diamond.Contains({7, 4}));
    EXPECT_FALSE(diamond.Contains({1, 1}));
    EXPECT_FALSE(diamond.Contains({9, 9}));
}

TEST(QuadTest, IntersectsSegmentsThatCrossAnEdge)
{
    const Quad diamond(5, 0, 10, 5, 5, 10, 0, 5);
    const struct
    {
        Segment segment;
        bool expected;
    } cases[] = {
        {{-1, 5, 11, 5}, true}, {{5, 5, 20, 5}, true},
        {{4, 4, 6, 6}, false},                           // wholly inside touches no edge
        {{0, 0, 1, 1}, false},  {{10, 0, 10, 10}, true}, // touches the corner (10, 5)
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(diamond.Intersects(test.segment), test.expected)
            << test.segment.x1 << "," << test.segment.y1;
    }
}

struct RectCase
{
    Rect rect;
    bool expected;
};

// Against the square from (0,0) to (100,100): a rectangle that touches no edge does not count, and
// moving the left side from 100 to 101 loses the shared edge.
const RectCase RectCases[] = {
    {{40, 40, 60, 60}, false},    // wholly inside the quad, touching no edge
    {{-10, -10, 110, 110}, true}, // the quad wholly inside the rectangle
    {{90, 90, 120, 120}, true},   // holds a corner
    {{-10, 40, 110, 60}, true},   // crossed by two edges, holding no corner
    {{100, 0, 120, 100}, true},   // shares an edge
    {{101, 0, 120, 100}, false},
};

TEST(QuadTest, IntersectsRectanglesHoldingACornerOrTouchingAnEdge)
{
    const Quad quad(Rect(0, 0, 100, 100));
    for (const RectCase& test : RectCases)
    {
        SCOPED_TRACE(testing::PrintToString(test.rect));
        EXPECT_EQ(quad.Intersects(test.rect), test.expected);
    }
}

} // namespace
