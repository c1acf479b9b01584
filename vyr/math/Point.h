#pragma once

class TiXmlElement;

namespace math
{

// A 2-D point, also used as a size (x = width, y = height).
struct Point
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float x, float y) : x(x), y(y) {}

    // Reads the attributes "x" and "y"; an absent attribute leaves 0.
    explicit Point(const TiXmlElement* element);

    bool operator==(const Point&) const = default;

    static const Point Zero;
    static const Point UnitX;
    static const Point UnitY;
    static const Point MinusUnitX;
    static const Point MinusUnitY;
    static const Point One;
};

inline constexpr Point Point::Zero{0.0f, 0.0f};
inline constexpr Point Point::UnitX{1.0f, 0.0f};
inline constexpr Point Point::UnitY{0.0f, 1.0f};
inline constexpr Point Point::MinusUnitX{-1.0f, 0.0f};
inline constexpr Point Point::MinusUnitY{0.0f, -1.0f};
inline constexpr Point Point::One{1.0f, 1.0f};

// a + t * (b - a) per coordinate; t is not clamped.
Point Lerp(const Point& a, const Point& b, float t);

} // namespace math
