#include "vyr/script/GlobalFunctions.h"

#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Log.h"
#include "vyr/script/RubyArguments.h"

namespace script
{
namespace
{

// call_functor(text): builds a functor from the text and calls it.
VALUE CallFunctor(VALUE, VALUE text)
{
    const std::string specification = TextArgument(text);
    const core::ptr<core::Functor> functor =
        core::FunctorRegistry::Instance()->Create(specification);
    if (functor)
    {
        functor->Call();
    }
    else
    {
        core::Log::Instance()->Printf("Error: no functor '%s'", specification.c_str());
    }
    return Qnil;
}

} // namespace

void DefineGlobalFunctions()
{
    rb_define_global_function("call_functor", CallFunctor, 1);
}

} // namespace script
