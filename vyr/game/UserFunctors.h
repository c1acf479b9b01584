#pragma once

#include "vyr/core/Functor.h"

#include <string>

namespace game
{

// Functors on the profile list, taking the profile's name from the context
// value "$" (what an edit box publishes). An empty name does nothing.
class AddUserFunctor : public core::Functor
{
public:
    void Call() override;
};

class DeleteUserFunctor : public core::Functor
{
public:
    void Call() override;
};

class SelectUserFunctor : public core::Functor
{
public:
    void Call() override;
};

} // namespace game
