/*
 * Reads a point from the attributes of an XML element, and interpolates linearly between two
 * points.
 */
#include "vyr/math/Point.h"

#include "vyr/core/XmlAttribute.h"

namespace math
{

Point::Point(const TiXmlElement* element)
{
    // A null element leaves the point at (0, 0).
    if (element != nullptr)
    {
        core::ReadFloat(element, "x", x);
        core::ReadFloat(element, "y", y);
    }
}

Point Lerp(const Point& a, const Point& b, float t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

} // namespace math
