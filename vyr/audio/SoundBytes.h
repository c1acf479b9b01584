#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <vector>

namespace audio
{

// Everything from the stream's position to its end, read at once; nothing
// when the pointer is empty or the stream is not open.
std::vector<std::uint8_t> ReadSoundBytes(const core::ptr<io::IStream>& file);

} // namespace audio
