/*
 * Implements the argument readers and result makers declared beside it. The readers call the
 * interpreter's own conversions, which raise TypeError, so they belong before Guarded. The makers
 * wrap every allocation in Protected, so guarded bodies may call them. ForgetFramesJumpedOver does
 * something only in AddressSanitizer builds.
 */
#include "vyr/script/RubyArguments.h"

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, while Clang reports it through __has_feature.
#define VYR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VYR_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace script
{

namespace
{

// An Array of Strings; it may raise, so it is made under protection only.
VALUE TextArray(const std::vector<std::string>& texts)
{
    // The capacity is reserved up front, so pushing the texts does not grow the Array step by
    // step.
    const VALUE array = rb_ary_new_capa(static_cast<long>(texts.size()));
    for (const std::string& text : texts)
    {
        rb_ary_push(array, rb_str_new_cstr(text.c_str()));
    }
    return array;
}

} // namespace

void ForgetFramesJumpedOver()
{
#ifdef VYR_ADDRESS_SANITIZER
    __asan_handle_no_return();
#endif
}

void CheckText(VALUE& value)
{
    // StringValue may replace the variable with the result of to_str, which is why the argument is
    // taken by reference.
    StringValue(value);
}

std::string Text(VALUE checked)
{
    // The copy is made by length, not up to a terminator, so zero bytes inside the String survive.
    return std::string(RSTRING_PTR(checked), RSTRING_LEN(checked));
}

float ToNumber(VALUE value)
{
    return static_cast<float>(rb_num2dbl(value));
}

unsigned long ToMilliseconds(VALUE value)
{
    return rb_num2ulong(value);
}

bool IsTrue(VALUE value)
{
    // Only false and Fixnum 0 compare unequal here, so nil reads as true: IsTrue(Qnil) is true.
    return value != Qfalse && value != INT2FIX(0);
}

bool IsText(VALUE value)
{
    return RB_TYPE_P(value, T_STRING);
}

VALUE NewText(const std::string& text)
{
    return Protected([&text] { return rb_str_new_cstr(text.c_str()); });
}

VALUE NewNumber(double number)
{
    return Protected([number] { return DBL2NUM(number); });
}

VALUE NewArray(const std::vector<std::string>& texts)
{
    return Protected([&texts] { return TextArray(texts); });
}

VALUE NewArray(const std::vector<std::vector<std::string>>& rows)
{
    return Protected(
        [&rows]
        {
            const VALUE array = rb_ary_new_capa(static_cast<long>(rows.size()));
            for (const std::vector<std::string>& row : rows)
            {
                // TextArray runs inside this same protected body, so a raise from any row is
                // caught by the one rb_protect.
                rb_ary_push(array, TextArray(row));
            }
            return array;
        });
}

VALUE NewFlag(bool flag)
{
    return flag ? Qtrue : Qfalse;
}

void CopyMessage(const char* text, char* buffer, std::size_t size)
{
    // strncpy leaves the buffer unended when the text is too long; with size 256 at most 255 bytes
    // are copied.
    std::strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

void RaiseError(const char* message)
{
    // The message goes through "%s" so that a % inside it is not read as a format.
    rb_raise(rb_eRuntimeError, "%s", message);
}

} // namespace script
