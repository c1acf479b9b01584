/*
 * Specifies Value, which carries a type code from UNSET to BOOL together with either a string or a
 * numeric payload. Reads of a STRING parse the text with stream rules. Reads and conversions
 * between numeric types reinterpret the payload bytes rather than converting the number. One test
 * each covers text forms, in-place conversion, ordering that converts the right operand to the
 * left's type, equality that needs matching types, type names, and independence from the global
 * locale.
 */
#include "vyr/core/Value.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <string>

namespace
{

Value Text(const char* text)
{
    return Value(std::string(text));
}

// Converts a copy; the tests use it to make INT8 values.
Value OfType(Value value, std::uint32_t type)
{
    value.ConvertTo(type);
    return value;
}

TEST(Value, DefaultIsUnsetAndReadsAsZero)
{
    const Value value;
    EXPECT_EQ(value.GetType(), Value::UNSET);
    EXPECT_EQ(value.ToString(), "");
    EXPECT_EQ(value.AsUInt32(), 0u);
    EXPECT_EQ(value.AsInt16(), 0);
    EXPECT_FALSE(value.AsBool());
    EXPECT_EQ(value.AsFloat(), 0.0f);
    EXPECT_EQ(value.AsDouble(), 0.0);
}

// Get<bool> reads the text as a number, while AsBool accepts the words true and yes as well as 1.
// AsUInt8 gives the first character of the text, or 0 for an empty one.
struct TextReading
{
    const char* text;
    int asInt32;
    unsigned asUInt32;
    float asFloat;
    bool getBool;
    bool asBool;
    unsigned char asUInt8;
};

TEST(Value, StringsAreParsedWithStreamRules)
{
    // A number that overflows its target reads as 0: "99999999999" is 0 as an int but parses as a
    // float. "1e60" overflows float to 0, while the int read stops after the leading 1, which
    // Get<bool> also reads as true. Unsigned reads of "-1" wrap to 4294967295.
    const TextReading cases[] = {
        {"12abc", 12, 12u, 12.0f, false, false, '1'},
        {" 7", 7, 7u, 7.0f, false, false, '7'},
        {"abc", 0, 0u, 0.0f, false, false, 'a'},
        {"", 0, 0u, 0.0f, false, false, 0},
        {"-1", -1, 4294967295u, -1.0f, false, false, '-'},
        {"1", 1, 1u, 1.0f, true, true, '1'},
        {"0", 0, 0u, 0.0f, false, false, '0'},
        {"2", 2, 2u, 2.0f, false, false, '2'},
        {"true", 0, 0u, 0.0f, false, true, 't'},
        {"yes", 0, 0u, 0.0f, false, true, 'y'},
        {"false", 0, 0u, 0.0f, false, false, 'f'},
        {"True", 0, 0u, 0.0f, false, false, 'T'},
        {"65", 65, 65u, 65.0f, false, false, '6'},
        {"2.5x", 2, 2u, 2.5f, false, false, '2'},
        {"99999999999", 0, 0u, 99999999999.0f, false, false, '9'},
        {"1e60", 1, 1u, 0.0f, true, false, '1'},
    };
    for (const TextReading& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Value value = Text(c.text);
        EXPECT_EQ(value.AsInt32(), c.asInt32);
        EXPECT_EQ(value.AsUInt32(), c.asUInt32);
        EXPECT_EQ(value.AsFloat(), c.asFloat);
        EXPECT_EQ(value.Get<bool>(), c.getBool);
        EXPECT_EQ(value.AsBool(), c.asBool);
        EXPECT_EQ(value.AsUInt8(), c.asUInt8);
    }
}

TEST(Value, SmallIntegerTypesRejectTextsThatDoNotFit)
{
    // Texts outside a small type's range read as 0 rather than being cut down, as 40000 does for
    // INT16 and 70000 for UINT16.
    EXPECT_EQ(Text("40000").AsInt16(), 0);
    EXPECT_EQ(Text("-32768").AsInt16(), -32768);
    EXPECT_EQ(Text("65535").AsUInt16(), 65535);
    EXPECT_EQ(Text("70000").AsUInt16(), 0);
    EXPECT_EQ(Text("0.1").AsDouble(), 0.1);
}

TEST(Value, OtherTypesReinterpretThePayloadBytes)
{
    // Value(5).AsFloat is the float whose bits are those of the int 5, not 5.0.
    EXPECT_EQ(Value(5).AsFloat(), std::bit_cast<float>(5));
    EXPECT_EQ(Value(-1).AsUInt32(), 4294967295u);
    EXPECT_EQ(Value(1.5f).AsInt32(), std::bit_cast<int>(1.5f));
    // A FLOAT read as DOUBLE takes its four bytes, with the other four zero.
    EXPECT_EQ(Value(1.5f).AsDouble(),
              std::bit_cast<double>(std::uint64_t{std::bit_cast<std::uint32_t>(1.5f)}));
    EXPECT_EQ(Value(short(-2)).AsUInt32(), 0xFFFEu) << "bytes beyond the width are zero";
    // 256 has a zero first byte, so AsBool is false, while 257 gives true.
    EXPECT_FALSE(Value(256).AsBool()) << "only the first byte counts";
    EXPECT_FALSE(Value(1.0f).AsBool());
    EXPECT_TRUE(Value(257).AsBool());
    EXPECT_TRUE(Value(true).Get<bool>());
    EXPECT_EQ(Value(true).AsUInt32(), 1u);
}

TEST(Value, AssigningANumberKeepsTheHigherPayloadBytes)
{
    Value value(-1);
    // Only the first payload byte is written, so the other three bytes of -1 stay 0xFF and an
    // unsigned read gives 0xFFFFFF00.
    value = static_cast<unsigned char>(0);
    EXPECT_EQ(value.GetType(), Value::UINT8);
    EXPECT_EQ(value.Get<unsigned>(), 0xFFFFFF00u);

    value = 2.5;
    EXPECT_EQ(value.GetType(), Value::DOUBLE);
    EXPECT_EQ(value.AsDouble(), 2.5);
    value = true;
    EXPECT_EQ(value.GetType(), Value::BOOL);
    EXPECT_EQ(value.ToString(), "true");
}

TEST(Value, ClearEmptiesEverything)
{
    Value value = Text("abc");
    value.Clear();
    EXPECT_EQ(value.GetType(), Value::UNSET);
    EXPECT_EQ(value.ToString(), "");
    value.ConvertTo(Value::STRING);
    EXPECT_EQ(value.ToString(), "");

    Value number(-1);
    number.Clear();
    // Clear zeroes every payload byte, so a cleared -1 reads as 0.0 even as an eight-byte double.
    EXPECT_EQ(number.AsDouble(), 0.0);
}

struct TextForm
{
    Value value;
    std::string text;
};

TEST(Value, TextFormOfEachType)
{
    // INT8 has no text form. A UINT8 writes the single character with its code, so 65 is "A" and 0
    // is one NUL character. Floats and doubles use at most six significant digits:
    // 3.14159265358979 gives "3.14159" and 2000000 gives "2e+06".
    const TextForm cases[] = {
        {Value(), ""},
        {OfType(Value(7), Value::INT8), ""},
        {Value(short(-5)), "-5"},
        {Value(-12), "-12"},
        {Value(static_cast<unsigned char>(65)), "A"},
        {Value(static_cast<unsigned char>(0)), std::string(1, '\0')},
        {Value(static_cast<unsigned short>(65535)), "65535"},
        {Value(4294967295u), "4294967295"},
        {Value(0.1f), "0.1"},
        {Value(2.5f), "2.5"},
        {Value(1.0f), "1"},
        {Value(2000000.0), "2e+06"},
        {Value(123456.0), "123456"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1e-05"},
        {Value(3.14159265358979), "3.14159"},
        {Value(-0.5), "-0.5"},
        {Text("a b"), "a b"},
        {Value(true), "true"},
        {Value(false), "false"},
    };
    for (const TextForm& c : cases)
    {
        SCOPED_TRACE(c.value.TypeName() + " " + c.text);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(Value, TextThatWasWrittenReadsBack)
{
    EXPECT_TRUE(Text(Value(true).ToString().c_str()).AsBool());
    // "true" is not a number, so Get<bool> reads it as false even though AsBool reads it as true.
    EXPECT_FALSE(Text(Value(true).ToString().c_str()).Get<bool>());
    // 200 is written as one character and read back as that character's code.
    EXPECT_EQ(Text(Value(static_cast<unsigned char>(200)).ToString().c_str()).AsUInt8(), 200);
    EXPECT_EQ(Text(Value(-123456).ToString().c_str()).AsInt32(), -123456);
    EXPECT_EQ(Text(Value(0.25f).ToString().c_str()).AsFloat(), 0.25f);
}

// target is the requested type code; type is what GetType must report afterwards.
struct Conversion
{
    Value from;
    std::uint32_t target;
    std::uint32_t type;
    std::string text;
};

TEST(Value, ConvertToChangesTheValueInPlace)
{
    // A STRING converts by its read rules: "300" to UINT8 keeps the first character '3', code 51,
    // and "yes" to BOOL is false. Numbers keep their low bytes, so 70000 to INT16 is 70000 - 65536
    // = 4464. Code 11 names no type in the TypeNames list, and the value stays INT32.
    const Conversion cases[] = {
        {Text("300"), Value::UINT8, Value::UINT8, "3"},
        {Text("2.5"), Value::FLOAT, Value::FLOAT, "2.5"},
        {Text("abc"), Value::INT32, Value::INT32, "0"},
        {Text("1"), Value::BOOL, Value::BOOL, "true"},
        {Text("yes"), Value::BOOL, Value::BOOL, "false"},
        {Value(true), Value::STRING, Value::STRING, "true"},
        {Value(static_cast<unsigned char>(65)), Value::STRING, Value::STRING, "A"},
        {Value(-1), Value::UINT32, Value::UINT32, "4294967295"},
        {Value(-1), Value::UINT16, Value::UINT16, "65535"},
        {Value(70000), Value::INT16, Value::INT16, "4464"},
        {Value(42), Value::INT32, Value::INT32, "42"},
        {Value(42), 11, Value::INT32, "42"},
        {Value(42), Value::UNSET, Value::UNSET, ""},
        {Value(2.5f), Value::DOUBLE, Value::DOUBLE,
         Value(std::bit_cast<double>(std::uint64_t{std::bit_cast<std::uint32_t>(2.5f)}))
             .ToString()},
    };
    for (const Conversion& c : cases)
    {
        SCOPED_TRACE(c.from.TypeName() + " " + c.from.ToString() + " to " +
                     std::to_string(c.target));
        Value value = c.from;
        value.ConvertTo(c.target);
        EXPECT_EQ(value.GetType(), c.type);
        EXPECT_EQ(value.ToString(), c.text);
    }
    EXPECT_EQ(OfType(Text("300"), Value::UINT8).AsUInt8(), 51);
    // The FLOAT keeps the bit pattern of the int 5, so it is not 5.0.
    EXPECT_NE(OfType(Value(5), Value::FLOAT).AsFloat(), 5.0f) << "numbers are reinterpreted";
}

struct Ordering
{
    Value left;
    Value right;
    bool less;
    bool lessEqual;
    bool greater;
    bool greaterEqual;
};

TEST(Value, OrderingConvertsTheRightOperandToTheLeftType)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The left type decides the comparison. Value(3) against "10" compares 3 with the number 10,
    // but "10" against 9 compares strings, where "10" sorts before "9". An UNSET right operand
    // reads as 0, and -1 made UINT32 is 4294967295, so 0u is less. Any NaN makes all four
    // comparisons false, and strings compare byte by byte with a shorter prefix first.
    const Ordering cases[] = {
        {Value(3), Text("10"), true, true, false, false},
        {Text("10"), Value(9), true, true, false, false},
        {Text("abc"), Value(5), false, false, true, true},
        {Value(1), Value(), false, false, true, true},
        {Value(0), Value(), false, true, false, true},
        {Value(-1), Value(0), true, true, false, false},
        {Value(-1), Value(0u), true, true, false, false},
        {Value(0u), Value(-1), true, true, false, false},
        {Value(short(-3)), Value(short(2)), true, true, false, false},
        {Value(static_cast<unsigned short>(65535)), Value(static_cast<unsigned short>(1)), false,
         false, true, true},
        {Value(static_cast<unsigned char>(200)), Value(static_cast<unsigned char>(100)), false,
         false, true, true},
        {Value(false), Value(true), true, true, false, false},
        {Value(2.5f), Value(2.5f), false, true, false, true},
        {Value(nan), Value(1.0f), false, false, false, false},
        {Value(1.0), Value(static_cast<double>(nan)), false, false, false, false},
        {Text("a"), Text("\xff"), true, true, false, false},
        {Text("ab"), Text("abc"), true, true, false, false},
        {Text("b"), Text("abc"), false, false, true, true},
        {Value(2.0f), Text("10"), true, true, false, false},
    };
    for (const Ordering& c : cases)
    {
        SCOPED_TRACE(c.left.TypeName() + " " + c.left.ToString() + " vs " + c.right.TypeName() +
                     " " + c.right.ToString());
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.left <= c.right, c.lessEqual);
        EXPECT_EQ(c.left > c.right, c.greater);
        EXPECT_EQ(c.left >= c.right, c.greaterEqual);
    }
}

TEST(Value, OrderingAnUnsetOrInt8LeftOperandThrows)
{
    // Each pair must throw the C string "wrong Value::type" and leave both operands unchanged, so
    // converting the right operand must not alter the original.
    const Value lefts[] = {Value(), OfType(Value(1), Value::INT8)};
    const Value rights[] = {Value(1), Value(), Text("x")};
    for (const Value& left : lefts)
    {
        for (const Value& right : rights)
        {
            const Value leftBefore = left;
            const Value rightBefore = right;
            // Catches only const char*, so any other exception leaves the test and fails it.
            const auto expectThrow = [](auto compare)
            {
                try
                {
                    compare();
                    ADD_FAILURE() << "no exception";
                }
                catch (const char* what)
                {
                    EXPECT_STREQ(what, "wrong Value::type");
                }
            };
            expectThrow([&] { return left < right; });
            expectThrow([&] { return left <= right; });
            expectThrow([&] { return left > right; });
            expectThrow([&] { return left >= right; });
            EXPECT_EQ(left.GetType(), leftBefore.GetType());
            EXPECT_EQ(right.GetType(), rightBefore.GetType());
            EXPECT_EQ(right.ToString(), rightBefore.ToString());
        }
    }
}

struct Equality
{
    Value left;
    Value right;
    bool equal;
};

TEST(Value, EqualityNeedsTheSameTypeAndComparesOnlyItsWidth)
{
    // An INT16 5 whose higher payload bytes still hold those of -1.
    Value int16WithHighBytes(-1);
    int16WithHighBytes = short(5);
    // Types must match, so INT32 3 and UINT32 3 differ, and UNSET and INT8 never compare equal,
    // even to themselves. Only the type's width is compared, so leftover high bytes are ignored.
    // Floating values compare as numbers, so NaN differs from itself and 0.0 equals -0.0.
    const Equality cases[] = {
        {Value(3), Value(3u), false},
        {Value(3), Value(3), true},
        {Value(), Value(), false},
        {OfType(Value(1), Value::INT8), OfType(Value(1), Value::INT8), false},
        {Text("a"), Text("a"), true},
        {Text("a"), Text("a "), false},
        {Text("3"), Value(3), false},
        {int16WithHighBytes, Value(short(5)), true},
        {Value(std::numeric_limits<float>::quiet_NaN()),
         Value(std::numeric_limits<float>::quiet_NaN()), false},
        {Value(0.0), Value(-0.0), true},
        {Value(true), Value(true), true},
        {Value(true), Value(false), false},
    };
    for (const Equality& c : cases)
    {
        SCOPED_TRACE(c.left.TypeName() + " " + c.left.ToString() + " vs " + c.right.TypeName() +
                     " " + c.right.ToString());
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(Value, TypeNames)
{
    const char* const names[] = {"UNSET",  "INT8",  "INT16",  "INT32",  "UINT8", "UINT16",
                                 "UINT32", "FLOAT", "DOUBLE", "STRING", "BOOL"};
    // Codes run from 0 to BOOL in the order of names.
    for (std::uint32_t code = 0; code <= Value::BOOL; ++code)
    {
        EXPECT_EQ(Value::TypeName(code), names[code]);
    }
    EXPECT_EQ(Value(7u).TypeName(), "UINT32");
    EXPECT_EQ(Value().TypeName(), "UNSET");
}

// A locale that writes "1.234,5": the values must not follow it.
struct CommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Value, ConversionsIgnoreTheGlobalLocale)
{
    // The values are produced under the comma locale, and the previous global locale is restored
    // before the checks.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const std::string floatText = Value(1234.5f).ToString();
    const std::string intText = Value(1234567).ToString();
    const float parsed = Text("1234.5").AsFloat();
    std::locale::global(previous);

    EXPECT_EQ(floatText, "1234.5");
    EXPECT_EQ(intText, "1234567");
    EXPECT_EQ(parsed, 1234.5f);
}

} // namespace
