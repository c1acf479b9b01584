/*
 * Tests for math::Color, which holds float r, g, b, a components. A colour is read from hex text
 * as pairs of digits scaled by 1/255. Text shorter than six characters gives the default
 * transparent colour, alpha is read only when eight characters are present, and characters that
 * are not hex digits count as zero. ToString writes eight lowercase digits, with blanks for
 * out-of-range digits. Lerp extrapolates without clamping, and *= multiplies component by
 * component.
 */
#include "vyr/math/Color.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

using math::Color;

void ExpectColorEq(const Color& actual, const Color& expected)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Maps a byte 0..255 to the 0..1 float that the parser should produce for it.
constexpr float Byte(int value)
{
    return static_cast<float>(value) / 255.0f;
}

struct HexCase
{
    const char* text;
    Color expected;
};

// Digits are read in pairs from the start. For "g0 0Gff", "g0" is 0, " 0" is 0, "Gf" is 15, and
// the seventh 'f' alone is ignored.
const HexCase HexCases[] = {
    {"ff8000", {1.0f, Byte(128), 0.0f, 1.0f}},
    {"FF800080", {1.0f, Byte(128), 0.0f, Byte(128)}},
    {"123456", {Byte(0x12), Byte(0x34), Byte(0x56), 1.0f}},
    {"aBcDeF9a", {Byte(0xab), Byte(0xcd), Byte(0xef), Byte(0x9a)}},
    {"000000", {0.0f, 0.0f, 0.0f, 1.0f}},
    // Too short: transparent, not opaque black.
    {"fff", {}},
    {"", {}},
    {"ff80f", {}},
    // A seventh character alone does not make an alpha; characters past eight are ignored.
    {"ff80001", {1.0f, Byte(128), 0.0f, 1.0f}},
    {"00000000ff", {0.0f, 0.0f, 0.0f, 0.0f}},
    // No prefix: "#" is a zero digit and shifts every pair.
    {"#ff8000", {Byte(15), Byte(248), 0.0f, 1.0f}},
    {"zz0000", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"g0 0Gff", {0.0f, 0.0f, Byte(15), 1.0f}},
};

TEST(ColorTest, ReadsHexadecimalText)
{
    for (const HexCase& test : HexCases)
    {
        SCOPED_TRACE(test.text);
        ExpectColorEq(Color(test.text), test.expected);
        // The const char* and std::string constructors must agree on every case.
        ExpectColorEq(Color(std::string(test.text)), test.expected);
    }
}

TEST(ColorTest, NullTextIsTransparent)
{
    ExpectColorEq(Color(static_cast<const char*>(nullptr)), Color());
}

TEST(ColorTest, TextLengthCountsEveryByte)
{
    // The length comes from the string's size, not the first zero. This gives six digits, and the
    // zero bytes count as zero digits.
    ExpectColorEq(Color(std::string("ff\0\0\0\0", 6)), {1.0f, 0.0f, 0.0f, 1.0f});
}

struct ToStringCase
{
    Color color;
    const char* expected;
};

// 0.5 * 255 = 127.5 is written as "7f", so the fraction is dropped. {1, 1, 1} gets alpha 1,
// written as "ff".
const ToStringCase ToStringCases[] = {
    {{1.0f, 0.5f, 0.0f, 1.0f}, "ff7f00ff"},
    {{}, "00000000"},
    {{1.0f, 1.0f, 1.0f}, "ffffffff"},
    {{Byte(0x0a), Byte(0xb0), Byte(0x3c), Byte(0x01)}, "0ab03c01"},
    // Digits out of 0..15 are blanks: 510 is 31 and 14, -2 is 0 and -2.
    {{2.0f, -0.01f, 0.0f, 1.0f}, " e0 00ff"},
    {{1e30f, std::numeric_limits<float>::quiet_NaN(), -1e30f, 1.0f}, "      ff"},
};

TEST(ColorTest, WritesEightLowercaseDigits)
{
    for (const ToStringCase& test : ToStringCases)
    {
        SCOPED_TRACE(test.expected);
        EXPECT_EQ(test.color.ToString(), test.expected);
    }
}

TEST(ColorTest, EveryByteSurvivesTextRoundTrip)
{
    const char* digits = "0123456789abcdef";
    for (int value = 0; value < 256; ++value)
    {
        // Every value 0..255 appears as red, blue and alpha, with green held at "00".
        const std::string pair{digits[value / 16], digits[value % 16]};
        const std::string text = pair + "00" + pair + pair;
        EXPECT_EQ(Color(text).ToString(), text);
    }
}

// Each component is from + (to - from) * t. At t = 2, red is 0.2 + 0.8 * 2 = 1.8, and at t = -1,
// alpha is 1 - 1 * -1 = 2.
TEST(ColorTest, LerpIsNotClamped)
{
    const struct
    {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, {0.2f, 0.4f, 0.0f, 1.0f}},    {0.5f, {0.6f, 0.2f, 0.5f, 0.5f}},
        {1.0f, {1.0f, 0.0f, 1.0f, 0.0f}},    {2.0f, {1.8f, -0.4f, 2.0f, -1.0f}},
        {-1.0f, {-0.6f, 0.8f, -1.0f, 2.0f}},
    };
    const Color from(0.2f, 0.4f, 0.0f, 1.0f);
    const Color to(1.0f, 0.0f, 1.0f, 0.0f);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.t);
        ExpectColorEq(Color::Lerp(from, to, test.t), test.expected);
    }
}

TEST(ColorTest, ModulatesComponentWise)
{
    Color color(0.5f, 1.0f, 0.25f, 0.8f);
    // Each component is multiplied by its partner with no clamp. For example, blue is 0.25 * 2 =
    // 0.5.
    color *= Color(0.5f, 0.2f, 2.0f, 0.5f);
    ExpectColorEq(color, {0.25f, 0.2f, 0.5f, 0.4f});
}

} // namespace
