#pragma once

#include "vyr/core/Functor.h"
#include "vyr/core/Ptr.h"

#include <vector>

namespace core
{

// Calls its functors in the order of addition.
class FunctorChain : public Functor
{
public:
    // The functor may be empty; it stays in the chain as an invalid entry.
    void Add(const ptr<Functor>& functor);

    // An invalid entry is reported in the log and skipped.
    void Call() override;

private:
    std::vector<ptr<Functor>> m_functors;
};

} // namespace core
