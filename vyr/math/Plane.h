#pragma once

#include "vyr/math/Point.h"
#include "vyr/math/Vector3.h"

namespace math
{

// The points (x, y, z) with a*x + b*y + c*z + d = 0; coefficients are never normalised.
struct Plane
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(float a, float b, float c, float d) : a(a), b(b), c(c), d(d) {}
    // The plane through three points.
    Plane(const Vector3& p1, const Vector3& p2, const Vector3& p3);
    // The plane through the 2-D line from `from` to `to` and the z direction. Its normal (a, b)
    // is the direction turned a quarter to the right on screen; the coefficients carry a
    // factor 10.
    Plane(const Point& from, const Point& to);
};

} // namespace math
