#pragma once

#include "vyr/core/Functor.h"

#include <string>

namespace audio
{

// Sets the master volume to the number in the context value "$".
class SetVolumeFunctor : public core::Functor
{
public:
    // The registry's creator for "set_volume"; the arguments are not used.
    static core::Functor* Create(const std::string& arguments);

    void Call() override;
};

} // namespace audio
