/*
 * Text helpers: a tokenizer that walks a borrowed string by positions, splitting and removal built
 * on its iterators, and number conversions that read and write in the "C" locale. ToInt, ToUInt
 * and ParseBool hand the text to Value.
 */
#include "vyr/core/Text.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <locale>
#include <sstream>

namespace core
{
namespace
{

// The "C" locale, so that reading a number never depends on the player's one.
locale_t ClassicCLocale()
{
    // Created on the first call and reused for the rest of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

template <class T> std::string FormatInteger(T value, int base)
{
    // Large enough for any 32-bit value in base 10 or 16; to_chars writes no terminator, so the
    // string is built from the range it reports.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    return std::string(buffer, result.ptr);
}

std::string TwoDigits(std::uint32_t value)
{
    std::string text = FormatInteger(value, 10);
    // Pads one-digit values only: 5 gives "05", while 125 hours stay "125".
    if (value <= 9)
    {
        text.insert(text.begin(), '0');
    }
    return text;
}

} // namespace

Tokenizer::Iterator::Iterator(const Tokenizer* tokenizer, std::int32_t position)
    : m_tokenizer(tokenizer), m_position(position)
{
}

std::string Tokenizer::Iterator::operator*() const
{
    const std::string& text = *m_tokenizer->m_text;
    // The end iterator has position -1; operator++ stops at most at text.size(), where a trailing
    // delimiter yields an empty last token.
    if (m_position < 0 || static_cast<std::size_t>(m_position) > text.size())
    {
        return "";
    }
    const std::string& delimiter = m_tokenizer->m_delimiter;
    const std::size_t found =
        delimiter.empty() ? std::string::npos : text.find(delimiter, m_position);
    // With no delimiter following, the token runs to the end of the text.
    return text.substr(m_position,
                       found == std::string::npos ? std::string::npos : found - m_position);
}

Tokenizer::Iterator& Tokenizer::Iterator::operator++()
{
    if (m_position < 0)
    {
        return *this;
    }
    const std::string& text = *m_tokenizer->m_text;
    const std::string& delimiter = m_tokenizer->m_delimiter;
    const std::size_t found =
        delimiter.empty() ? std::string::npos : text.find(delimiter, m_position);
    // Moves past the delimiter, or to -1 when none follows, which matches End(). Example: "a;;b"
    // with ";" visits positions 0, 2 and 3, giving "a", "" and "b".
    m_position =
        found == std::string::npos ? -1 : static_cast<std::int32_t>(found + delimiter.size());
    return *this;
}

Tokenizer::Tokenizer(const std::string& text, const std::string& delimiter)
    : m_text(&text), m_delimiter(delimiter)
{
}

Tokenizer::Iterator Tokenizer::Begin() const
{
    return Iterator(this, 0);
}

Tokenizer::Iterator Tokenizer::End() const
{
    return Iterator(this, -1);
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter,
                               unsigned minCount)
{
    std::vector<std::string> tokens;
    const Tokenizer tokenizer(text, delimiter);
    for (auto it = tokenizer.Begin(); it != tokenizer.End(); ++it)
    {
        tokens.push_back(*it);
    }
    if (tokens.size() < minCount)
    {
        // Runs only when fewer tokens came out, so resize only pads with empty strings.
        tokens.resize(minCount);
    }
    return tokens;
}

std::vector<Value> SplitValues(const std::string& text, const std::string& delimiter,
                               unsigned minCount)
{
    std::vector<Value> values;
    for (const std::string& token : Split(text, delimiter, minCount))
    {
        values.emplace_back(token);
    }
    return values;
}

std::string RemoveAll(const std::string& text, const std::string& delimiter)
{
    std::string result;
    const Tokenizer tokenizer(text, delimiter);
    for (auto it = tokenizer.Begin(); it != tokenizer.End(); ++it)
    {
        // Joining the tokens drops every delimiter: "a, b, c" with ", " gives "abc".
        result += *it;
    }
    return result;
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        return "";
    }
    // Example: "  ab " has first 2 and last 3, giving "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

float ToFloat(const std::string& text)
{
    return static_cast<float>(strtod_l(text.c_str(), nullptr, ClassicCLocale()));
}

std::int32_t ToInt(const std::string& text)
{
    return Value(text).AsInt32();
}

std::uint32_t ToUInt(const std::string& text)
{
    return Value(text).AsUInt32();
}

std::uint32_t HexToUInt(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::uint32_t value = 0;
    // A failed read, with no hex digits or a value past 32 bits, returns 0.
    if (!(in >> std::hex >> value))
    {
        return 0;
    }
    return value;
}

std::string ToString(std::uint32_t value)
{
    return FormatInteger(value, 10);
}

std::string ToString(float value)
{
    return Value(value).ToString();
}

std::string ToHexString(std::uint32_t value)
{
    return FormatInteger(value, 16);
}

std::string BoolToString(bool value)
{
    return value ? "true" : "false";
}

bool ParseBool(const std::string& text)
{
    return Value(text).AsBool();
}

std::string FormatTime(std::uint32_t seconds)
{
    // Example: 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "01:02:05".
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" +
           TwoDigits(seconds % 60);
}

} // namespace core
