#pragma once

namespace math
{

// A point in space.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    bool operator==(const Vector3&) const = default;
};

} // namespace math
