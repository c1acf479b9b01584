/*
 * Makes the functor behind "set_volume"; each call reads "$" afresh, so the volume is the value at
 * call time, not at creation.
 */
#include "vyr/audio/SetVolumeFunctor.h"

#include "vyr/audio/Device.h"
#include "vyr/core/Context.h"

namespace audio
{

core::Functor* SetVolumeFunctor::Create(const std::string& /*arguments*/)
{
    return new SetVolumeFunctor();
}

void SetVolumeFunctor::Call()
{
    Device::Instance()->SetVolume(core::Context::Instance()->Get("$").AsFloat());
}

} // namespace audio
