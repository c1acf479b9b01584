/*
 * Computes plane coefficients from three points, using the edge cross product as the normal. The
 * 2-D form adds a third point 10 units down the z axis.
 */
#include "vyr/math/Plane.h"

namespace math
{

Plane::Plane(const Vector3& p1, const Vector3& p2, const Vector3& p3)
    : a(p1.y * (p2.z - p3.z) + p2.y * (p3.z - p1.z) + p3.y * (p1.z - p2.z)),
      b(p1.z * (p2.x - p3.x) + p2.z * (p3.x - p1.x) + p3.z * (p1.x - p2.x)),
      c(p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y)),
      d(-(p1.x * (p2.y * p3.z - p3.y * p2.z) + p2.x * (p3.y * p1.z - p1.y * p3.z) +
          p3.x * (p1.y * p2.z - p2.y * p1.z)))
{
}

// From (0, 0) to (1, 0): a = 0, b = 10, c = 0 and d = 0, that is 10y = 0 with the normal pointing
// to +y.
Plane::Plane(const Point& from, const Point& to)
    : Plane(Vector3(from.x, from.y, 0.0f), Vector3(to.x, to.y, 0.0f),
            Vector3(from.x, from.y, -10.0f))
{
}

} // namespace math
