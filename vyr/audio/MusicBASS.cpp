/*
 * Loads tracker music from a file's bytes with the library's loop flag, so it repeats without a
 * loop argument, and frees it on destruction.
 */
#include "vyr/audio/MusicBASS.h"

#include "vyr/audio/SoundBytes.h"

namespace audio
{

MusicBASS::MusicBASS(const core::ptr<io::IStream>& file)
{
    const std::vector<std::uint8_t> bytes = ReadSoundBytes(file);
    if (!bytes.empty())
    {
        m_handle = port::bass::MusicLoad(bytes.data(), bytes.size(), port::bass::MusicLoop);
    }
}

MusicBASS::~MusicBASS()
{
    port::bass::MusicFree(m_handle);
}

} // namespace audio
