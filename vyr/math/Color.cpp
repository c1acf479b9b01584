/*
 * Converts colours to and from hexadecimal text and combines them component by component. Each
 * pair of digits is one component, scaled from 0..255 to 0..1. ToString writes each component back
 * as two digits, truncating rather than rounding.
 */
#include "vyr/math/Color.h"

#include <string_view>

namespace math
{
namespace
{

int DigitValue(char digit)
{
    if (digit >= '1' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    // Any other character, '0' included, gives 0.
    return 0;
}

float Component(std::string_view hex, std::size_t index)
{
    // Two digits form one byte over 255: "80" gives 128 / 255, about 0.502.
    return static_cast<float>(16 * DigitValue(hex[index]) + DigitValue(hex[index + 1])) / 255.0f;
}

Color FromHex(std::string_view hex)
{
    if (hex.size() < 6)
    {
        return {};
    }
    // The alpha pair is read only when eight or more characters are present, so a seven-character
    // text stays opaque.
    const float alpha = hex.size() >= 8 ? Component(hex, 6) : 1.0f;
    return {Component(hex, 0), Component(hex, 2), Component(hex, 4), alpha};
}

char HexDigit(int value)
{
    return value >= 0 && value < 16 ? "0123456789abcdef"[value] : ' ';
}

void AppendComponent(std::string& text, float component)
{
    const float scaled = component * 255.0f;
    // Outside the range of int (or NaN) the truncation is undefined; both digits are blanks.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
    {
        text.append(2, ' ');
        return;
    }
    // Truncates: 0.5 gives 127.5, then 127, written "7f".
    const int value = static_cast<int>(scaled);
    text += HexDigit(value / 16);
    text += HexDigit(value % 16);
}

} // namespace

// A null pointer is read as an empty text, so it gives (0, 0, 0, 0).
Color::Color(const char* hex) : Color(FromHex(hex != nullptr ? hex : "")) {}

Color::Color(const std::string& hex) : Color(FromHex(hex)) {}

Color& Color::operator*=(const Color& other)
{
    r *= other.r;
    g *= other.g;
    b *= other.b;
    a *= other.a;
    return *this;
}

Color Color::Lerp(const Color& a, const Color& b, float t)
{
    return {a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b),
            a.a + t * (b.a - a.a)};
}

std::string Color::ToString() const
{
    std::string text;
    text.reserve(8);
    // The order r, g, b, a matches the RRGGBBAA that the constructors read.
    for (const float component : {r, g, b, a})
    {
        AppendComponent(text, component);
    }
    return text;
}

} // namespace math
