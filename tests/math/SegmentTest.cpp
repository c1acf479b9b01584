#include "vyr/math/Segment.h"

#include "tests/math/Printers.h"

#include <gtest/gtest.h>

namespace
{

using math::Point;
using math::Segment;

struct IntersectCase
{
    Segment first;
    Segment second;
    bool expected;
};

const IntersectCase IntersectCases[] = {
    {{0, 0, 10, 0}, {5, 0, 5, 5}, true},     // an end point touching counts
    {{0, 0, 10, 0}, {5, -5, 5, 5}, true},    // crossing
    {{0, 0, 10, 0}, {10, 0, 20, 7}, true},   // sharing an end point
    {{0, 0, 10, 10}, {0, 10, 10, 0}, true},  // diagonals
    {{0, 0, 10, 0}, {5, 1, 5, 5}, false},    // stops short
    {{0, 0, 10, 0}, {11, -5, 11, 5}, false}, // beyond the end
    {{0, 0, 10, 0}, {-1, -5, -1, 5}, false}, // before the start
    {{0, 0, 10, 0}, {0, 1, 10, 1}, false},   // parallel
    {{0, 0, 10, 0}, {0, 0, 10, 0}, false},   // collinear, even overlapping
    {{0, 0, 10, 0}, {5, 0, 15, 0}, false},   // collinear, overlapping in part
    {{0, 0, 10, 0}, {5, 0, 5, 0}, false},    // zero length on the segment
    {{3, 3, 3, 3}, {0, 0, 10, 10}, false},   // zero length on the other
    {{0, 0, 4, 8}, {0, 8, 4, 0}, true},      // crossing at (2, 4)
    {{0, 0, 4, 8}, {5, 8, 9, 0}, false},     // the lines cross outside both
};

TEST(SegmentTest, IntersectsWhenCrossingOrTouching)
{
    for (const IntersectCase& test : IntersectCases)
    {
        const Segment& p = test.first;
        const Segment& q = test.second;
        SCOPED_TRACE(testing::Message()
                     << p.x1 << "," << p.y1 << "-" << p.x2 << "," << p.y2 << " with " << q.x1 << ","
                     << q.y1 << "-" << q.x2 << "," << q.y2);
        EXPECT_EQ(p.Intersects(q), test.expected);
        EXPECT_EQ(q.Intersects(p), test.expected);
    }
}

struct SideCase
{
    Segment segment;
    Point point;
    int expected;
};

const SideCase SideCases[] = {
    // Right of the direction on the screen (y growing downwards) is -1, left is +1.
    {{0, 0, 10, 0}, {5, 3}, -1},
    {{0, 0, 10, 0}, {5, -3}, 1},
    {{10, 0, 0, 0}, {5, 3}, 1},
    {{10, 0, 0, 0}, {5, -3}, -1},
    {{0, 0, 0, 10}, {-2, 5}, -1},
    {{0, 0, 0, 10}, {2, 5}, 1},
    {{0, 0, 10, 10}, {9, 1}, 1},
    // Degenerate cases all give -1.
    {{0, 0, 10, 0}, {20, 0}, -1},
    {{0, 0, 10, 0}, {10, 0}, -1},
    {{4, 4, 4, 4}, {0, 9}, -1},
    {{4, 4, 4, 4}, {4, 4}, -1},
};

TEST(SegmentTest, SideTellsTheTwoHalfPlanesApart)
{
    for (const SideCase& test : SideCases)
    {
        SCOPED_TRACE(testing::Message() << test.point.x << "," << test.point.y);
        EXPECT_EQ(test.segment.Side(test.point), test.expected);
    }
}

TEST(SegmentTest, MeasuresDirectionAndLength)
{
    const Segment segment(Point(1, 2), Point(4, -2));
    EXPECT_EQ(segment.Direction(), Point(3, -4));
    EXPECT_FLOAT_EQ(segment.LengthSquared(), 25.0f);
    EXPECT_FLOAT_EQ(segment.Length(), 5.0f);
}

} // namespace
