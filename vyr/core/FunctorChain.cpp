/*
 * Holds functors in a list and calls each in turn; an empty entry is logged at every call, not
 * only once.
 */
#include "vyr/core/FunctorChain.h"

#include "vyr/core/Log.h"

namespace core
{

void FunctorChain::Add(const ptr<Functor>& functor)
{
    m_functors.push_back(functor);
}

void FunctorChain::Call()
{
    for (const ptr<Functor>& functor : m_functors)
    {
        if (functor)
        {
            functor->Call();
        }
        else
        {
            Log::Instance()->Write("Warning: invalid functor in FunctorChain()");
        }
    }
}

} // namespace core
