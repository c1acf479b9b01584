/*
 * Gives googletest PrintTo overloads for Point, Rect and Vector3, so failed expectations and
 * PrintToString show coordinates. They sit in namespace math so argument-dependent lookup finds
 * them.
 */
#pragma once

#include "vyr/math/Point.h"
#include "vyr/math/Rect.h"
#include "vyr/math/Vector3.h"

#include <ostream>

// Readable failure messages for the maths value types.
namespace math
{

inline void PrintTo(const Point& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

inline void PrintTo(const Vector3& vector, std::ostream* out)
{
    *out << "(" << vector.x << ", " << vector.y << ", " << vector.z << ")";
}

} // namespace math
