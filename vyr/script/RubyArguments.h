#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <ruby.h>
#include <string>
#include <type_traits>

namespace script
{

// Reading the arguments of native script functions and methods, and making
// their results.
//
// A Ruby exception leaves a native function by a long jump that skips C++
// destructors. So every argument is checked first (CheckText, ToNumber,
// ToMilliseconds raise the interpreter's TypeError), and only then is the
// work done, inside Guarded, where no Ruby exception is raised.

// Raises TypeError unless the value is a String or converts to one; the
// variable then holds the String.
void CheckText(VALUE& value);
// The bytes of a checked String, zero bytes included.
std::string Text(VALUE checked);
// A number narrowed to float; TypeError for anything but a number.
float ToNumber(VALUE value);
// A whole number of milliseconds; TypeError for anything but a number.
unsigned long ToMilliseconds(VALUE value);
// False for false and the integer 0, true for every other value.
bool IsTrue(VALUE value);
bool IsText(VALUE value);

// A new binary String of the text up to its first zero byte.
VALUE NewText(const std::string& text);
VALUE NewFlag(bool flag);

// Copies as much of the text as fits, always ending it.
void CopyMessage(const char* text, char* buffer, std::size_t size);
[[noreturn]] void RaiseError(const char* message);

// Runs the body and returns its result (nil for a body without one). A C++
// exception thrown by the body becomes the interpreter's RuntimeError, raised
// once the body's objects are gone.
template <typename Body> VALUE Guarded(const Body& body)
{
    std::array<char, 256> message{};
    try
    {
        if constexpr (std::is_void_v<decltype(body())>)
        {
            body();
            return Qnil;
        }
        else
        {
            return body();
        }
    }
    catch (const std::exception& error)
    {
        CopyMessage(error.what(), message.data(), message.size());
    }
    catch (...)
    {
        CopyMessage("unknown native error", message.data(), message.size());
    }
    RaiseError(message.data());
}

} // namespace script
