/*
 * Implements the tagged value. Store writes a type code and raw bytes into the eight-byte payload.
 * Get copies those bytes back out as any of the eight instantiated types, or parses the text when
 * the value is a STRING. ToString, ConvertTo, equality and ordering are built on these two. The
 * helpers use the classic locale, so numbers read and print with a dot and no grouping whatever
 * the global locale is.
 */
#include "vyr/core/Value.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <locale>
#include <sstream>
#include <type_traits>

namespace
{

// On failure the value-initialised T comes back, so "abc" gives 0, while "12x" gives 12 because
// trailing text is not checked. A bool reads only "0" or "1" here, so "true" gives false.
template <class T> T ParseText(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    if (!(in >> value))
    {
        return T{};
    }
    return value;
}

std::string FormatDouble(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Default stream formatting keeps six significant digits, so 3.14159265 prints as "3.14159".
    out << value;
    return out.str();
}

template <class T> std::string FormatInteger(T value)
{
    // to_chars writes no terminator, so the string is cut at result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T, class Compare>
bool CompareAs(const Value& left, const Value& right, Compare compare)
{
    return compare(left.Get<T>(), right.Get<T>());
}

// Throws when the left type is UNSET or INT8, whatever the right one is. A right operand of
// another type is converted on a copy, so the recursion always reaches the switch with equal
// types: INT32 5 against STRING "7" compares 5 with 7. A STRING left side falls to the default
// branch and compares texts, so "10" < "9".
template <class Compare> bool Order(const Value& left, const Value& right, Compare compare)
{
    if (left.GetType() == Value::UNSET || left.GetType() == Value::INT8)
    {
        throw "wrong Value::type";
    }
    if (right.GetType() != left.GetType())
    {
        Value converted(right);
        converted.ConvertTo(left.GetType());
        return Order(left, converted, compare);
    }
    switch (left.GetType())
    {
    case Value::INT16:
        return CompareAs<short>(left, right, compare);
    case Value::INT32:
        return CompareAs<int>(left, right, compare);
    case Value::UINT8:
    case Value::BOOL:
        return CompareAs<unsigned char>(left, right, compare);
    case Value::UINT16:
        return CompareAs<unsigned short>(left, right, compare);
    case Value::UINT32:
        return CompareAs<unsigned>(left, right, compare);
    case Value::FLOAT:
        return CompareAs<float>(left, right, compare);
    case Value::DOUBLE:
        return CompareAs<double>(left, right, compare);
    default:
        return compare(left.ToString(), right.ToString());
    }
}

} // namespace

template <class T> void Value::Store(Type type, T value)
{
    m_type = type;
    // A bool is written as 0 or 1 in the first byte, which AsBool, equality and ordering read back
    // as a byte.
    if constexpr (std::is_same_v<T, bool>)
    {
        m_payload[0] = value ? 1 : 0;
    }
    else
    {
        std::memcpy(m_payload, &value, sizeof value);
    }
}

// Outside STRING, the first sizeof(T) payload bytes are read whatever type was stored, and a bool
// tests byte 0 only.
template <class T> T Value::Get() const
{
    if (m_type == STRING)
    {
        return ParseText<T>(m_text);
    }
    if constexpr (std::is_same_v<T, bool>)
    {
        return m_payload[0] != 0;
    }
    else
    {
        T value;
        std::memcpy(&value, m_payload, sizeof value);
        return value;
    }
}

Value::Value() : m_type(UNSET), m_payload{} {}
Value::Value(bool value) : Value()
{
    Store(BOOL, value);
}
Value::Value(short value) : Value()
{
    Store(INT16, value);
}
Value::Value(int value) : Value()
{
    Store(INT32, value);
}
Value::Value(unsigned char value) : Value()
{
    Store(UINT8, value);
}
Value::Value(unsigned short value) : Value()
{
    Store(UINT16, value);
}
Value::Value(unsigned value) : Value()
{
    Store(UINT32, value);
}
Value::Value(float value) : Value()
{
    Store(FLOAT, value);
}
Value::Value(double value) : Value()
{
    Store(DOUBLE, value);
}
Value::Value(const std::string& text) : m_type(STRING), m_payload{}, m_text(text) {}

Value& Value::operator=(bool value)
{
    Store(BOOL, value);
    return *this;
}

Value& Value::operator=(short value)
{
    Store(INT16, value);
    return *this;
}

Value& Value::operator=(int value)
{
    Store(INT32, value);
    return *this;
}

Value& Value::operator=(unsigned char value)
{
    Store(UINT8, value);
    return *this;
}

Value& Value::operator=(unsigned short value)
{
    Store(UINT16, value);
    return *this;
}

Value& Value::operator=(unsigned value)
{
    Store(UINT32, value);
    return *this;
}

Value& Value::operator=(float value)
{
    Store(FLOAT, value);
    return *this;
}

Value& Value::operator=(double value)
{
    Store(DOUBLE, value);
    return *this;
}

void Value::Clear()
{
    m_text.clear();
    std::memset(m_payload, 0, sizeof m_payload);
    m_type = UNSET;
}

// Get is defined only in this file, so these instantiations, paired with the header's extern
// declarations, are the only T that link.
template bool Value::Get<bool>() const;
template short Value::Get<short>() const;
template int Value::Get<int>() const;
template unsigned char Value::Get<unsigned char>() const;
template unsigned short Value::Get<unsigned short>() const;
template unsigned Value::Get<unsigned>() const;
template float Value::Get<float>() const;
template double Value::Get<double>() const;

// The match is exact and case-sensitive: any other word, "no" and "True" included, gives false.
// Other types test only the payload's first byte.
bool Value::AsBool() const
{
    if (m_type == STRING)
    {
        return m_text == "true" || m_text == "yes" || m_text == "1";
    }
    return m_payload[0] != 0;
}

std::string Value::ToString() const
{
    switch (m_type)
    {
    case INT16:
        return FormatInteger(Get<short>());
    case INT32:
        return FormatInteger(Get<int>());
    case UINT8:
        // The byte becomes one character, not digits, so 65 gives "A".
        return std::string(1, static_cast<char>(m_payload[0]));
    case UINT16:
        return FormatInteger(Get<unsigned short>());
    case UINT32:
        return FormatInteger(Get<unsigned>());
    case FLOAT:
        return FormatDouble(Get<float>());
    case DOUBLE:
        return FormatDouble(Get<double>());
    case STRING:
        return m_text;
    case BOOL:
        return m_payload[0] != 0 ? "true" : "false";
    default:
        // UNSET and INT8 give an empty string.
        return "";
    }
}

std::string Value::TypeName(std::uint32_t type)
{
    static const char* const names[] = {"UNSET",  "INT8",  "INT16",  "INT32",  "UINT8", "UINT16",
                                        "UINT32", "FLOAT", "DOUBLE", "STRING", "BOOL"};
    return type <= BOOL ? names[type] : "";
}

// Numeric targets are read through Get, so STRING "42" converted to INT32 parses 42 into the
// payload and leaves the old text unused.
void Value::ConvertTo(std::uint32_t type)
{
    if (type == m_type || type > BOOL)
    {
        return;
    }
    switch (type)
    {
    case INT16:
        Store(INT16, Get<short>());
        break;
    case INT32:
        Store(INT32, Get<int>());
        break;
    case UINT8:
        Store(UINT8, Get<unsigned char>());
        break;
    case UINT16:
        Store(UINT16, Get<unsigned short>());
        break;
    case UINT32:
        Store(UINT32, Get<unsigned>());
        break;
    case FLOAT:
        Store(FLOAT, Get<float>());
        break;
    case DOUBLE:
        Store(DOUBLE, Get<double>());
        break;
    case BOOL:
        Store(BOOL, Get<bool>());
        break;
    case STRING:
        // ToString must run while m_type still holds the old type, so INT32 7 becomes "7".
        m_text = ToString();
        break;
    default:
        break;
    }
    // This retags STRING targets, and also UNSET or INT8 targets, whose payload stays as it was.
    m_type = static_cast<Type>(type);
}

// Unlike ordering, there is no conversion, so INT32 1 differs from UINT32 1. Floats compare by
// value, so a NaN is unequal to itself, and UNSET or INT8 values are never equal.
bool Value::operator==(const Value& other) const
{
    if (m_type != other.m_type)
    {
        return false;
    }
    switch (m_type)
    {
    case INT16:
    case UINT16:
        return std::memcmp(m_payload, other.m_payload, 2) == 0;
    case INT32:
    case UINT32:
        return std::memcmp(m_payload, other.m_payload, 4) == 0;
    case UINT8:
    case BOOL:
        return m_payload[0] == other.m_payload[0];
    case FLOAT:
        return Get<float>() == other.Get<float>();
    case DOUBLE:
        return Get<double>() == other.Get<double>();
    case STRING:
        return m_text == other.m_text;
    default:
        return false;
    }
}

bool Value::operator<(const Value& other) const
{
    return Order(*this, other, std::less<>());
}
bool Value::operator<=(const Value& other) const
{
    return Order(*this, other, std::less_equal<>());
}
bool Value::operator>(const Value& other) const
{
    return Order(*this, other, std::greater<>());
}
bool Value::operator>=(const Value& other) const
{
    return Order(*this, other, std::greater_equal<>());
}
