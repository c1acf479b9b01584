#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <ruby.h>
#include <string>
#include <type_traits>
#include <vector>

namespace script
{

// Reading the arguments of native script functions and methods, and making
// their results.
//
// A Ruby exception leaves a native function by a long jump that skips C++
// destructors. So every argument is checked first (CheckText, ToNumber,
// ToMilliseconds raise the interpreter's TypeError), and only then is the
// work done, inside Guarded, where no Ruby exception is raised: Ruby values
// made there are made through Protected (NewText, NewNumber and NewArray do
// so), which carries a raise out of the body as a C++ exception.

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

// Ruby leaves frames by a long jump that AddressSanitizer does not see; where
// a protected call lands after one, the shadow of the frames jumped over is
// cleared, so that no stale poison is taken for an error by later calls.
void ForgetFramesJumpedOver();

// A Ruby exception raised inside a guarded body, on its way out of the body.
struct RubyRaise
{
    int state;
};

// Runs make, which may raise a Ruby exception, under the interpreter's
// protection; a raise leaves as RubyRaise. make itself must hold no object
// with a destructor: what it needs is made before and captured by reference.
template <typename Make> VALUE Protected(const Make& make)
{
    const auto run = [](VALUE data) -> VALUE { return (*reinterpret_cast<const Make*>(data))(); };
    int state = 0;
    const VALUE result = rb_protect(run, reinterpret_cast<VALUE>(&make), &state);
    if (state != 0)
    {
        ForgetFramesJumpedOver();
        throw RubyRaise{state};
    }
    return result;
}

// Makers of the results of guarded bodies; each runs under Protected.
// A new binary String of the text up to its first zero byte.
VALUE NewText(const std::string& text);
VALUE NewNumber(double number);
// An Array of Strings.
VALUE NewArray(const std::vector<std::string>& texts);
// An Array of Arrays of Strings.
VALUE NewArray(const std::vector<std::vector<std::string>>& rows);
VALUE NewFlag(bool flag);

// Copies as much of the text as fits, always ending it.
void CopyMessage(const char* text, char* buffer, std::size_t size);
[[noreturn]] void RaiseError(const char* message);

// Runs the body and returns its result (nil for a body without one). A C++
// exception thrown by the body becomes the interpreter's RuntimeError, and a
// Ruby exception carried out by Protected is raised again, once the body's
// objects are gone.
template <typename Body> VALUE Guarded(const Body& body)
{
    std::array<char, 256> message{};
    int rubyState = 0;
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
    catch (const RubyRaise& raise)
    {
        rubyState = raise.state;
    }
    catch (const std::exception& error)
    {
        CopyMessage(error.what(), message.data(), message.size());
    }
    catch (...)
    {
        CopyMessage("unknown native error", message.data(), message.size());
    }
    if (rubyState != 0)
    {
        rb_jump_tag(rubyState);
    }
    RaiseError(message.data());
}

} // namespace script
