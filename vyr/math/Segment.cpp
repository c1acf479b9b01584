/*
 * Measures a segment and tests it against another segment or a point, using 2-D cross products of
 * directions.
 */
#include "vyr/math/Segment.h"

#include <cmath>

namespace math
{

Point Segment::Direction() const
{
    return {x2 - x1, y2 - y1};
}

float Segment::LengthSquared() const
{
    const Point direction = Direction();
    return direction.x * direction.x + direction.y * direction.y;
}

float Segment::Length() const
{
    return std::sqrt(LengthSquared());
}

bool Segment::Intersects(const Segment& other) const
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float ex = other.x2 - other.x1;
    const float ey = other.y2 - other.y1;
    // The cross product of the two directions is zero for parallel, collinear or zero-length
    // segments.
    const float denominator = dy * ex - dx * ey;
    if (denominator == 0.0f)
    {
        return false;
    }
    // The inverse is computed in double and narrowed.
    const float inverse = static_cast<float>(1.0 / denominator);
    // The parameter along other where the two lines meet, 0 at its start and 1 at its end. For
    // (0,0)-(2,0) against (1,-1)-(1,1), the denominator is -4 and both parameters are 0.5.
    const float alongOther = (dx * (other.y1 - y1) - dy * (other.x1 - x1)) * inverse;
    if (alongOther < 0.0f || alongOther > 1.0f)
    {
        return false;
    }
    // The parameter along this segment, with the same 0..1 rule; both must hold for a hit.
    const float alongThis = (ey * (x1 - other.x1) - (y1 - other.y1) * ex) * inverse;
    return alongThis >= 0.0f && alongThis <= 1.0f;
}

int Segment::Side(const Point& point) const
{
    // Only a strictly positive cross gives +1. For the segment (0,0)-(1,0), the point (0,-1) gives
    // +1 and (0,1) gives -1.
    const float cross = (y2 - y1) * (point.x - x2) - (x2 - x1) * (point.y - y2);
    return cross > 0.0f ? 1 : -1;
}

} // namespace math
