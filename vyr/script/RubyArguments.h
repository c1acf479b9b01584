#pragma once

#include <ruby.h>
#include <string>

namespace script
{

// The bytes of a String argument of a script function, zero bytes included.
// Any other value raises the interpreter's TypeError, which leaves the native
// function at once: read every argument before making objects that need
// destroying.
std::string TextArgument(VALUE value);

} // namespace script
