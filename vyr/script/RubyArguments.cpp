#include "vyr/script/RubyArguments.h"

namespace script
{

std::string TextArgument(VALUE value)
{
    if (!RB_TYPE_P(value, T_STRING))
    {
        rb_raise(rb_eTypeError, "expected a String");
    }
    return std::string(RSTRING_PTR(value), RSTRING_LEN(value));
}

} // namespace script
