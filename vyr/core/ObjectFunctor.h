#pragma once

#include "vyr/core/Functor.h"
#include "vyr/core/Log.h"

namespace core
{

// Calls a member function of an object it does not own. The owner disarms
// its functors before it goes (FunctorRegistry::Withdraw), since copies may
// still be held elsewhere; a disarmed functor only logs when called.
template <class T> class ObjectFunctor : public Functor
{
public:
    using Method = void (T::*)();

    ObjectFunctor(T* object, Method method) : m_object(object), m_method(method) {}

    void Call() override
    {
        if (m_object)
        {
            (m_object->*m_method)();
        }
        else
        {
            Log::Instance()->Write("Warning: functor of a destroyed object called");
        }
    }

    void Disarm() { m_object = nullptr; }

private:
    T* m_object;
    Method m_method;
};

} // namespace core
