/*
 * Loads a sample from a file's bytes into the library, allowing ten simultaneous playbacks, and
 * frees the handle on destruction; an empty read leaves handle 0.
 */
#include "vyr/audio/SampleBASS.h"

#include "vyr/audio/SoundBytes.h"

namespace audio
{

namespace
{

constexpr std::uint32_t MaxPlaybacks = 10;

} // namespace

SampleBASS::SampleBASS(const core::ptr<io::IStream>& file)
{
    const std::vector<std::uint8_t> bytes = ReadSoundBytes(file);
    if (!bytes.empty())
    {
        m_handle = port::bass::SampleLoad(bytes.data(), bytes.size(), MaxPlaybacks);
    }
}

SampleBASS::~SampleBASS()
{
    port::bass::SampleFree(m_handle);
}

} // namespace audio
