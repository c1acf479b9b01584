#pragma once

#include <string>

namespace gui
{

// A script handler of a window: code evaluated by the script engine, or else
// the name of a script function called with one argument.
struct Handler
{
    std::string code;
    std::string function;
};

} // namespace gui
