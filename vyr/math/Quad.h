#pragma once

#include "vyr/math/Point.h"

#include <array>

namespace math
{

struct Rect;
struct Segment;

// A quadrilateral; its edges run corner 0-1, 1-2, 2-3 and 3-0.
struct Quad
{
    std::array<Point, 4> corners;

    Quad() = default;
    // Corners (left, top), (right, top), (right, bottom), (left, bottom): clockwise on screen.
    explicit Quad(const Rect& rect);
    Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    // True when the point lies on the same side of all four edges (convex quads of either
    // winding). Border points count as inside only for the clockwise-on-screen winding.
    bool Contains(const Point& point) const;
    // True when an edge crosses or touches the segment.
    bool Intersects(const Segment& segment) const;
    // True when a corner lies in the rectangle or an edge touches it; a rectangle lying wholly
    // inside the quad does not count.
    bool Intersects(const Rect& rect) const;
};

} // namespace math
