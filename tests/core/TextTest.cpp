/*
 * Checks the core text helpers: splitting through Split, SplitValues and Tokenizer, RemoveAll,
 * Trim, the ParseBool and BoolToString pair, decimal, hexadecimal and float parsing and
 * formatting, and FormatTime. Every Split case runs through all three splitting routes, so the
 * three must agree piece for piece.
 */
#include "vyr/core/Text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Pieces = std::vector<std::string>;

// minCount pads the result with empty pieces up to that count and never shortens it: "a;b" with 4
// gains two empty strings, and with 1 it keeps both pieces.
struct SplitCase
{
    std::string text;
    std::string delimiter;
    unsigned minCount;
    Pieces pieces;
};

TEST(Split, CutsAtEveryWholeDelimiterKeepingEmptyPieces)
{
    // Matching runs left to right without overlap, so "aaa" at "aa" cuts once, leaving "" and "a".
    // A lone \r or \n is no cut when the delimiter is "\r\n", and an empty delimiter leaves the
    // text whole.
    const SplitCase cases[] = {
        {"a;b", ";", 0, {"a", "b"}},
        {"a;;b", ";", 0, {"a", "", "b"}},
        {";a;", ";", 0, {"", "a", ""}},
        {"", ";", 0, {""}},
        {"abc", ";", 0, {"abc"}},
        {"a;b", ";", 4, {"a", "b", "", ""}},
        {"a;b", ";", 1, {"a", "b"}},
        {"", ";", 3, {"", "", ""}},
        {"a\r\nb\nc", "\r\n", 0, {"a", "b\nc"}},
        {"a\rb\r\n", "\r\n", 0, {"a\rb", ""}},
        {"aaa", "aa", 0, {"", "a"}},
        {"aaaa", "aa", 0, {"", "", ""}},
        {"1, 2,3", ", ", 0, {"1", "2,3"}},
        {"a;b", "", 0, {"a;b"}},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE("'" + c.text + "' at '" + c.delimiter + "'");
        EXPECT_EQ(core::Split(c.text, c.delimiter, c.minCount), c.pieces);

        // SplitValues must yield the same pieces, each as a STRING Value.
        const std::vector<Value> values = core::SplitValues(c.text, c.delimiter, c.minCount);
        ASSERT_EQ(values.size(), c.pieces.size());
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            EXPECT_EQ(values[i].GetType(), Value::STRING);
            EXPECT_EQ(values[i].ToString(), c.pieces[i]);
        }

        Pieces walked;
        const core::Tokenizer tokenizer(c.text, c.delimiter);
        for (auto it = tokenizer.Begin(); it != tokenizer.End(); ++it)
        {
            walked.push_back(*it);
        }
        // Tokenizer takes no minimum count, so resize pads with empty strings to match the
        // expected pieces.
        walked.resize(std::max<std::size_t>(walked.size(), c.minCount));
        EXPECT_EQ(walked, c.pieces);
    }
}

TEST(Tokenizer, IteratorsAreEqualForTheSameTokenizerAndPosition)
{
    const std::string text = "x,y";
    const core::Tokenizer tokenizer(text, ",");
    const core::Tokenizer other(text, ",");
    auto it = tokenizer.Begin();
    EXPECT_EQ(it, tokenizer.Begin());
    // Iterators from different tokenizers differ even over the same text and position.
    EXPECT_NE(it, other.Begin());
    EXPECT_EQ(*++it, "y");
    EXPECT_NE(it, tokenizer.End());
    EXPECT_EQ(++it, tokenizer.End());
    // Advancing past the end leaves the iterator equal to End.
    EXPECT_EQ(++it, tokenizer.End()) << "the end stays the end";
}

TEST(Tokenizer, ReadsTheTextAsItIsWhenWalked)
{
    std::string text = "a b";
    const core::Tokenizer tokenizer(text, " ");
    // The tokenizer reads the variable at walk time, so after reassignment the tokens are c, d and
    // e, and the second is d.
    text = "c d e";
    EXPECT_EQ(*++tokenizer.Begin(), "d");
}

TEST(RemoveAll, RemovesEveryNonOverlappingOccurrence)
{
    // Removal runs left to right without overlap: in "aaa" the first two a's go and one is left.
    EXPECT_EQ(core::RemoveAll("a\r\nb\rc\n\r", "\r"), "a\nbc\n");
    EXPECT_EQ(core::RemoveAll("aaa", "aa"), "a");
    EXPECT_EQ(core::RemoveAll("", "x"), "");
    EXPECT_EQ(core::RemoveAll("xyx", "xyx"), "");
}

TEST(Trim, RemovesOnlyBlanksAtBothEnds)
{
    // Only spaces count as blanks here, so tabs at either end are kept.
    const std::pair<std::string, std::string> cases[] = {
        {" ab \t", "ab \t"}, {"  a b  ", "a b"}, {"   ", ""}, {"", ""},
        {"\tab", "\tab"},    {"ab", "ab"},       {" x", "x"},
    };
    for (const auto& [text, trimmed] : cases)
    {
        EXPECT_EQ(core::Trim(text), trimmed) << "'" << text << "'";
    }
}

TEST(ParseBool, KnowsOnlyTheExactWords)
{
    // Other letter case, surrounding spaces and words like "on" all give false; only "true", "yes"
    // and "1" give true.
    const std::pair<std::string, bool> cases[] = {
        {"true", true}, {"yes", true}, {"1", true},     {"false", false}, {"no", false},
        {"0", false},   {"", false},   {"True", false}, {"YES", false},   {" 1", false},
        {"1 ", false},  {"2", false},  {"on", false},
    };
    for (const auto& [text, parsed] : cases)
    {
        EXPECT_EQ(core::ParseBool(text), parsed) << "'" << text << "'";
    }
    EXPECT_TRUE(core::ParseBool(core::BoolToString(true)));
    EXPECT_FALSE(core::ParseBool(core::BoolToString(false)));
    EXPECT_EQ(core::BoolToString(true), "true");
    EXPECT_EQ(core::BoolToString(false), "false");
}

// The expected results of ToInt, ToUInt, HexToUInt and ToFloat for one text.
struct NumberText
{
    std::string text;
    std::int32_t asInt;
    std::uint32_t asUInt;
    std::uint32_t asHex;
    float asFloat;
};

TEST(NumberParsing, UsesTheLongestValidPrefixAndZeroOtherwise)
{
    // Each parser stops at the first character it cannot use, and gives 0 when no digit is read or
    // when the value overflows its type. So "-12x" wraps to 2^32 - 12 = 4294967284 unsigned and to
    // 2^32 - 0x12 = 4294967278 in hex. "2147483648" is 0 as an int, and "100000000" is 0 in hex
    // because it needs 33 bits. ToFloat reads a 0x prefix and exponents, so "0x1F" is 31 and "1e3"
    // is 1000.
    const NumberText cases[] = {
        {"42 apples", 42, 42u, 0x42u, 42.0f},
        {"-12x", -12, 4294967284u, 4294967278u, -12.0f},
        {"x12", 0, 0u, 0u, 0.0f},
        {"", 0, 0u, 0u, 0.0f},
        {"  7", 7, 7u, 7u, 7.0f},
        {"\t\n8", 8, 8u, 8u, 8.0f},
        {"+5", 5, 5u, 5u, 5.0f},
        {"-1", -1, 4294967295u, 0xFFFFFFFFu, -1.0f},
        {"0x1F", 0, 0u, 31u, 31.0f},
        {"1f", 1, 1u, 31u, 1.0f},
        {"FF", 0, 0u, 255u, 0.0f},
        {"3.75", 3, 3u, 3u, 3.75f},
        {"-.5e1", 0, 0u, 0u, -5.0f},
        {"2147483648", 0, 2147483648u, 0u, 2147483648.0f},
        {"4294967296", 0, 0u, 0u, 4294967296.0f},
        {"100000000", 100000000, 100000000u, 0u, 1e8f},
        {"1e3", 1, 1u, 0x1E3u, 1000.0f},
    };
    for (const NumberText& c : cases)
    {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(core::ToInt(c.text), c.asInt);
        EXPECT_EQ(core::ToUInt(c.text), c.asUInt);
        EXPECT_EQ(core::HexToUInt(c.text), c.asHex);
        EXPECT_EQ(core::ToFloat(c.text), c.asFloat);
    }
    // The hex prefix may be upper case.
    EXPECT_EQ(core::HexToUInt("0X1f"), 31u);
}

TEST(NumberFormatting, WritesDecimalHexadecimalAndShortFloats)
{
    // Hex output is lower case, with no prefix or padding.
    EXPECT_EQ(core::ToString(0u), "0");
    EXPECT_EQ(core::ToString(4294967295u), "4294967295");
    EXPECT_EQ(core::ToString(static_cast<std::uint32_t>(-5)), "4294967291");
    EXPECT_EQ(core::ToHexString(255u), "ff");
    EXPECT_EQ(core::ToHexString(0u), "0");
    EXPECT_EQ(core::ToHexString(0xDEADBEEFu), "deadbeef");

    // Floats print with at most six significant digits and switch to exponent form, as 1e6 and
    // 1e-5 show; each text must parse back to the same float.
    const std::pair<float, std::string> floats[] = {
        {0.25f, "0.25"}, {1.0f, "1"},           {0.1f, "0.1"},    {-2.5f, "-2.5"},
        {1e6f, "1e+06"}, {123456.0f, "123456"}, {1e-5f, "1e-05"}, {0.0f, "0"},
    };
    for (const auto& [value, text] : floats)
    {
        EXPECT_EQ(core::ToString(value), text);
        EXPECT_EQ(core::ToFloat(text), value);
    }
}

TEST(FormatTime, WritesHoursMinutesAndSecondsWithTwoDigitsAtLeast)
{
    // Hours do not wrap at 24 and grow past two digits: 4294967295 s is 1193046 h, 28 min and 15
    // s.
    const std::pair<std::uint32_t, std::string> cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},
        {60, "00:01:00"},      {3600, "01:00:00"},
        {3725, "01:02:05"},    {36000, "10:00:00"},
        {86399, "23:59:59"},   {90000, "25:00:00"},
        {360000, "100:00:00"}, {4294967295u, "1193046:28:15"},
    };
    for (const auto& [seconds, text] : cases)
    {
        EXPECT_EQ(core::FormatTime(seconds), text) << seconds;
    }
}

} // namespace
