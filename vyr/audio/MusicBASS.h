#pragma once

#include "port/bass/Bass.h"
#include "vyr/audio/IMusic.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

namespace audio
{

// Looping tracker music, copied by the sound library. A file that cannot be
// decoded gives handle 0, which plays nothing.
class MusicBASS : public IMusic
{
public:
    explicit MusicBASS(const core::ptr<io::IStream>& file);
    ~MusicBASS() override;

    MusicBASS(const MusicBASS&) = delete;
    MusicBASS& operator=(const MusicBASS&) = delete;

    port::bass::Handle GetHandle() const { return m_handle; }

private:
    port::bass::Handle m_handle = 0;
};

} // namespace audio
