#pragma once

#include "port/bass/Bass.h"
#include "vyr/audio/IStream.h"
#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <vector>

namespace audio
{

// A sound decoded while it plays, from the whole file kept in memory for the
// object's life. A file that cannot be decoded gives handle 0, which plays
// nothing.
class StreamBASS : public IStream
{
public:
    explicit StreamBASS(const core::ptr<io::IStream>& file);
    ~StreamBASS() override;

    StreamBASS(const StreamBASS&) = delete;
    StreamBASS& operator=(const StreamBASS&) = delete;

    port::bass::Handle GetHandle() const { return m_handle; }

private:
    std::vector<std::uint8_t> m_bytes; // read by the library while it plays
    port::bass::Handle m_handle = 0;
};

} // namespace audio
