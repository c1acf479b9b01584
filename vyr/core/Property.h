#pragma once

#include "vyr/core/BaseProperty.h"

namespace core
{

// A property that forwards to a getter and a setter of its object. Without a
// getter it reads as UNSET; without a setter it ignores writes. The object is
// not owned: its owner keeps the property in its own table, so the property
// never outlives it.
template <class T> class Property : public BaseProperty
{
public:
    using Getter = Value (T::*)() const;
    using Setter = void (T::*)(const Value&);

    Property(T* object, Getter getter, Setter setter)
        : m_object(object), m_getter(getter), m_setter(setter)
    {
    }

    Value Get() const override { return m_getter ? (m_object->*m_getter)() : Value(); }

    void Set(const Value& value) override
    {
        if (m_setter)
        {
            (m_object->*m_setter)(value);
        }
    }

private:
    T* m_object;
    Getter m_getter;
    Setter m_setter;
};

} // namespace core
