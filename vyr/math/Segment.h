#pragma once

#include "vyr/math/Point.h"

namespace math
{

// The line segment from (x1, y1) to (x2, y2).
struct Segment
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;

    constexpr Segment() = default;
    constexpr Segment(float x1, float y1, float x2, float y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
    constexpr Segment(const Point& from, const Point& to) : Segment(from.x, from.y, to.x, to.y) {}

    Point Direction() const;
    float LengthSquared() const;
    float Length() const;

    // True when the segments cross or touch; end points count. Parallel segments, collinear
    // overlapping ones and zero-length ones never intersect.
    bool Intersects(const Segment& other) const;

    // +1 or -1 for the two sides of the line; a point on the line, the end point itself and
    // a zero-length segment all give -1.
    int Side(const Point& point) const;
};

} // namespace math
