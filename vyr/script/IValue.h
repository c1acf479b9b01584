#pragma once

#include <string>

namespace script
{

// One value of the script language, read back by the engine's own rules.
class IValue
{
public:
    virtual ~IValue() = default;

    // The text of a text value; the empty text for any other value.
    virtual std::string ToString() const = 0;
    // The number of an integer value.
    virtual int ToInt() const = 0;
    // The number of a numeric value.
    virtual float ToFloat() const = 0;
    // False for the script's false and for the integer 0, true otherwise.
    virtual bool ToBool() const = 0;
};

} // namespace script
