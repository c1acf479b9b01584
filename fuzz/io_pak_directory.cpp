// layer: vyr_io
// Reads archives from outside data and every entry they list. Memory streams
// ignore scrambling, so the inputs are descrambled archives.
#include "vyr/io/MemoryStream.h"
#include "vyr/io/PakArchive.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// Every entry's window lies inside the archive and is read no further.
void ReadEveryEntry(io::PakArchive& archive, std::size_t archiveSize)
{
    std::vector<std::uint8_t> buffer(4096);
    for (const auto& entry : archive.Entries())
    {
        const auto stream = archive.Open(entry.name);
        if (!stream || stream->Size() > archiveSize)
        {
            std::abort();
        }
        std::uint32_t total = 0;
        while (const std::uint32_t done =
                   stream->Read(buffer.data(), static_cast<std::uint32_t>(buffer.size())))
        {
            total += done;
        }
        if (total > stream->Size())
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const bool preload : {false, true})
    {
        io::PakArchive archive;
        archive.Read(
            core::ptr<io::IStream>(new io::MemoryStream(data, static_cast<std::uint32_t>(size))),
            preload);
        ReadEveryEntry(archive, size);
    }
    return 0;
}
