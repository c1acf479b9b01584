#pragma once

#include <string>

namespace math
{

// An RGBA colour, each component 0 (none) to 1 (full); nothing clamps.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Hexadecimal RRGGBB (opaque) or RRGGBBAA, no prefix. A text shorter than six characters
    // gives (0, 0, 0, 0); a character that is not a hexadecimal digit counts as 0.
    explicit Color(const char* hex);
    explicit Color(const std::string& hex);

    Color& operator*=(const Color& other);

    // a + t * (b - a) per component; t is not clamped.
    static Color Lerp(const Color& a, const Color& b, float t);

    // Eight lowercase digits rrggbbaa; a digit of a component outside 0..1 is a blank.
    std::string ToString() const;
};

} // namespace math
