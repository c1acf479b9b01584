/*
 * Reads a sound file into memory for the library's loaders; the buffer is sized from Size() and
 * then cut to the count Read reports, so a short read leaves no unfilled tail.
 */
#include "vyr/audio/SoundBytes.h"

namespace audio
{

std::vector<std::uint8_t> ReadSoundBytes(const core::ptr<io::IStream>& file)
{
    if (!file || !file->IsOpen())
    {
        return {};
    }
    std::vector<std::uint8_t> bytes(file->Size());
    bytes.resize(file->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

} // namespace audio
