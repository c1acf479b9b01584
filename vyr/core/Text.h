#pragma once

#include "vyr/core/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace core
{

// Cuts a text at every occurrence of a whole delimiter string: n occurrences
// give n + 1 tokens, empty ones included. The text is not copied and must
// outlive the tokenizer and its iterators. An empty delimiter gives the whole
// text as one token.
class Tokenizer
{
public:
    class Iterator
    {
    public:
        Iterator(const Tokenizer* tokenizer, std::int32_t position);

        bool operator==(const Iterator& other) const = default;

        std::string operator*() const;
        Iterator& operator++();

    private:
        const Tokenizer* m_tokenizer;
        std::int32_t m_position;
    };

    Tokenizer(const std::string& text, const std::string& delimiter);
    Tokenizer(std::string&& text, const std::string& delimiter) = delete;

    Iterator Begin() const;
    Iterator End() const;

private:
    const std::string* m_text;
    std::string m_delimiter;
};

// The tokens in order, then empty texts up to minCount (0 = no minimum).
std::vector<std::string> Split(const std::string& text, const std::string& delimiter,
                               unsigned minCount = 0);
std::vector<Value> SplitValues(const std::string& text, const std::string& delimiter,
                               unsigned minCount = 0);

std::string RemoveAll(const std::string& text, const std::string& delimiter);

// Removes leading and trailing blanks (the space character only).
std::string Trim(const std::string& text);

// Number reading skips leading white space, uses the longest valid prefix and
// gives 0 when there is no number or it does not fit.
float ToFloat(const std::string& text);
std::int32_t ToInt(const std::string& text);
std::uint32_t ToUInt(const std::string& text);
// Accepts an optional 0x or 0X prefix and digits of either case.
std::uint32_t HexToUInt(const std::string& text);

std::string ToString(std::uint32_t value);
// Six significant digits, general notation ("0.25", "1").
std::string ToString(float value);
// Lower-case digits, no prefix, no leading zeros.
std::string ToHexString(std::uint32_t value);

std::string BoolToString(bool value);
// "true", "yes", "1" give true; every other text gives false.
bool ParseBool(const std::string& text);

// "hh:mm:ss", the hours not wrapped.
std::string FormatTime(std::uint32_t seconds);

} // namespace core
