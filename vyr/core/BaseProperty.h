#pragma once

#include "vyr/core/Value.h"

namespace core
{

// A named value of an object that code can read and write without knowing
// the object's class.
class BaseProperty
{
public:
    virtual ~BaseProperty() = default;

    virtual Value Get() const = 0;

    // Passes the value on unchanged; the owner decides how to convert it.
    virtual void Set(const Value& value) = 0;
};

} // namespace core
