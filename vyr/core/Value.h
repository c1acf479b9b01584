#pragma once

#include <cstdint>
#include <string>

// The tagged value of settings, context, options, properties and scripts: a
// type code, an eight-byte payload for numbers and booleans, and a text used by
// STRING. Reading as another type reinterprets the payload's bytes, except
// that a STRING is parsed (locale-independent stream rules).
class Value
{
public:
    enum Type : std::uint32_t
    {
        UNSET = 0,
        INT8 = 1,
        INT16 = 2,
        INT32 = 3,
        UINT8 = 4,
        UINT16 = 5,
        UINT32 = 6,
        FLOAT = 7,
        DOUBLE = 8,
        STRING = 9,
        BOOL = 10,
    };

    Value();
    Value(bool value);
    Value(short value);
    Value(int value);
    Value(unsigned char value);
    Value(unsigned short value);
    Value(unsigned value);
    Value(float value);
    Value(double value);
    Value(const std::string& text);
    Value(const char*) = delete;

    // Storing a number keeps the payload bytes beyond its width and the text.
    Value& operator=(bool value);
    Value& operator=(short value);
    Value& operator=(int value);
    Value& operator=(unsigned char value);
    Value& operator=(unsigned short value);
    Value& operator=(unsigned value);
    Value& operator=(float value);
    Value& operator=(double value);
    Value& operator=(const std::string&) = delete;
    Value& operator=(const char*) = delete;

    void Clear();

    Type GetType() const { return m_type; }

    // T is one of bool, short, int, unsigned char, unsigned short, unsigned,
    // float, double.
    template <class T> T Get() const;

    // For STRING also the words "true", "yes" (true) and "false", "no".
    bool AsBool() const;
    short AsInt16() const { return Get<short>(); }
    int AsInt32() const { return Get<int>(); }
    unsigned char AsUInt8() const { return Get<unsigned char>(); }
    unsigned short AsUInt16() const { return Get<unsigned short>(); }
    unsigned AsUInt32() const { return Get<unsigned>(); }
    float AsFloat() const { return Get<float>(); }
    double AsDouble() const { return Get<double>(); }

    std::string ToString() const;
    std::string TypeName() const { return TypeName(m_type); }
    static std::string TypeName(std::uint32_t type);

    // Changes the value in place to the given type; codes above BOOL are ignored.
    void ConvertTo(std::uint32_t type);

    bool operator==(const Value& other) const;

    // The right operand is converted to the left one's type before comparing.
    // Throw the C string "wrong Value::type" when the left one is UNSET or INT8.
    bool operator<(const Value& other) const;
    bool operator<=(const Value& other) const;
    bool operator>(const Value& other) const;
    bool operator>=(const Value& other) const;

private:
    template <class T> void Store(Type type, T value);

    Type m_type;
    unsigned char m_payload[8];
    std::string m_text;
};

extern template bool Value::Get<bool>() const;
extern template short Value::Get<short>() const;
extern template int Value::Get<int>() const;
extern template unsigned char Value::Get<unsigned char>() const;
extern template unsigned short Value::Get<unsigned short>() const;
extern template unsigned Value::Get<unsigned>() const;
extern template float Value::Get<float>() const;
extern template double Value::Get<double>() const;
