#pragma once

#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/ObjectFunctor.h"
#include "vyr/core/Ptr.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace core
{

// Member functions of one object, each registered under its name, which
// withdraws them when it goes: the functors never call the object again and
// names that a later owner registered again stay with that owner.
template <class T> class RegisteredFunctors
{
public:
    using Method = typename ObjectFunctor<T>::Method;

    RegisteredFunctors() = default;
    ~RegisteredFunctors() { Withdraw(); }

    RegisteredFunctors(const RegisteredFunctors&) = delete;
    RegisteredFunctors& operator=(const RegisteredFunctors&) = delete;

    void Register(T* object, std::initializer_list<std::pair<const char*, Method>> methods)
    {
        for (const auto& [name, method] : methods)
        {
            const ptr<ObjectFunctor<T>> functor(new ObjectFunctor<T>(object, method));
            FunctorRegistry::Instance()->Register(name, functor);
            m_functors.emplace_back(name, functor);
        }
    }

    // Withdraws every functor now, for an owner that must do so before the
    // rest of its teardown.
    void Withdraw()
    {
        for (auto& [name, functor] : m_functors)
        {
            FunctorRegistry::Instance()->Withdraw(name, *functor);
        }
        m_functors.clear();
    }

private:
    std::vector<std::pair<std::string, ptr<ObjectFunctor<T>>>> m_functors;
};

} // namespace core
