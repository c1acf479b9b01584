#pragma once

#include "vyr/core/Functor.h"
#include "vyr/core/Ptr.h"

#include <string>

namespace gui
{

// A script handler of a window: code evaluated by the script engine, or else
// the name of a script function called with one argument. The functor is
// what the code names in the functor registry, bound after a screen loads.
struct Handler
{
    std::string code;
    std::string function;
    core::ptr<core::Functor> functor;
};

} // namespace gui
