#pragma once

#include "port/bass/Bass.h"
#include "vyr/audio/ISample.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

namespace audio
{

// A sample decoded by the sound library, up to 10 playbacks at once. A file
// that cannot be decoded gives handle 0, which plays nothing.
class SampleBASS : public ISample
{
public:
    explicit SampleBASS(const core::ptr<io::IStream>& file);
    ~SampleBASS() override;

    SampleBASS(const SampleBASS&) = delete;
    SampleBASS& operator=(const SampleBASS&) = delete;

    port::bass::Handle GetHandle() const { return m_handle; }

private:
    port::bass::Handle m_handle = 0;
};

} // namespace audio
