/*
 * Holds one interpreter value and registers its field's address as a collector root for as long as
 * the object lives. Each constructor calls Protect, and the destructor unregisters. The readers
 * check the type themselves and return defaults instead of raising.
 */
#include "vyr/script/ValueRuby.h"

#include "vyr/script/RubyArguments.h"

#include <ruby.h>
#include <type_traits>

namespace script
{

// This ensures that the header's Raw alias is the interpreter's VALUE.
static_assert(std::is_same_v<ValueRuby::Raw, VALUE>);

ValueRuby::ValueRuby(Raw raw) : m_raw(raw)
{
    Protect();
}

ValueRuby::ValueRuby(int number) : m_raw(INT2FIX(number))
{
    Protect();
}

ValueRuby::ValueRuby(float number) : m_raw(Qnil)
{
    Protect();
    // The Float is allocated only after the field is registered, so a collection can't reclaim it
    // before it is stored.
    m_raw = rb_float_new(number);
}

ValueRuby::ValueRuby(const std::string& text) : m_raw(Qnil)
{
    Protect();
    // Empty text leaves the field nil, which the header documents.
    if (!text.empty())
    {
        m_raw = rb_str_new2(text.c_str());
    }
}

ValueRuby::~ValueRuby()
{
    rb_gc_unregister_address(&m_raw);
}

// Registers the field before a new object is stored in it: registering may
// itself start a collection.
void ValueRuby::Protect()
{
    const VALUE kept = m_raw;
    m_raw = Qnil;
    rb_gc_register_address(&m_raw);
    m_raw = kept;
}

std::string ValueRuby::ToString() const
{
    if (!RB_TYPE_P(m_raw, T_STRING))
    {
        return std::string();
    }
    return std::string(RSTRING_PTR(m_raw), RSTRING_LEN(m_raw));
}

int ValueRuby::ToInt() const
{
    // A Bignum, or anything that is not a Fixnum, gives 0.
    return FIXNUM_P(m_raw) ? static_cast<int>(FIX2LONG(m_raw)) : 0;
}

float ValueRuby::ToFloat() const
{
    // The type is checked first because rb_num2dbl would raise for nil or a String.
    if (!RB_FLOAT_TYPE_P(m_raw) && !RB_INTEGER_TYPE_P(m_raw))
    {
        return 0.0f;
    }
    return static_cast<float>(rb_num2dbl(m_raw));
}

bool ValueRuby::ToBool() const
{
    return IsTrue(m_raw);
}

} // namespace script
