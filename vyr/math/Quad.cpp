/*
 * Tests a quadrilateral against points, segments and rectangles by walking its four edges in
 * order. Each edge runs from one corner to the next, and the last one wraps back to corner 0.
 */
#include "vyr/math/Quad.h"

#include "vyr/math/Rect.h"
#include "vyr/math/Segment.h"

namespace math
{
namespace
{

Segment Edge(const Quad& quad, std::size_t index)
{
    // The modulo wraps index 3 to corner 0, which closes the outline.
    return {quad.corners[index], quad.corners[(index + 1) % quad.corners.size()]};
}

} // namespace

Quad::Quad(const Rect& rect)
    : corners{Point(rect.left, rect.top), Point(rect.right, rect.top),
              Point(rect.right, rect.bottom), Point(rect.left, rect.bottom)}
{
}

Quad::Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
    : corners{Point(x0, y0), Point(x1, y1), Point(x2, y2), Point(x3, y3)}
{
}

bool Quad::Contains(const Point& point) const
{
    // Each edge adds +1 or -1, so the sum is 4 or -4 only when all four agree. A point outside a
    // convex quad lies beyond at least one edge, which gives 2, 0 or -2.
    int sides = 0;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        sides += Edge(*this, i).Side(point);
    }
    return sides == 4 || sides == -4;
}

bool Quad::Intersects(const Segment& segment) const
{
    // Only edge crossings count, so a segment lying wholly inside the quad gives false.
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        if (Edge(*this, i).Intersects(segment))
        {
            return true;
        }
    }
    return false;
}

bool Quad::Intersects(const Rect& rect) const
{
    // Each edge test also tries the edge's end points, which covers the corners.
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        if (rect.Intersects(Edge(*this, i)))
        {
            return true;
        }
    }
    return false;
}

} // namespace math
