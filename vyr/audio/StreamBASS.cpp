/*
 * Creates a library stream over bytes this object keeps; a flag of 0 means no looping until
 * PlayStream asks for it.
 */
#include "vyr/audio/StreamBASS.h"

#include "vyr/audio/SoundBytes.h"

namespace audio
{

StreamBASS::StreamBASS(const core::ptr<io::IStream>& file) : m_bytes(ReadSoundBytes(file))
{
    if (!m_bytes.empty())
    {
        m_handle = port::bass::StreamCreate(m_bytes.data(), m_bytes.size(), 0);
    }
}

StreamBASS::~StreamBASS()
{
    // The destructor body runs before m_bytes is destroyed, so the handle is freed while its
    // buffer still exists.
    port::bass::StreamFree(m_handle);
}

} // namespace audio
