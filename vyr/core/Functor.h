#pragma once

namespace core
{

// A callable object without arguments or result.
class Functor
{
public:
    virtual ~Functor() = default;

    virtual void Call() {}
};

} // namespace core
