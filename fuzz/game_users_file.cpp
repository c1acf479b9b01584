// layer: vyr_game
// Reads a profile file from outside data. Whatever was read must write out
// as a whole file that reads back to the same bytes.
#include "vyr/game/UserFile.h"
#include "vyr/io/BufferStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

std::string Written(const game::UserFile& file)
{
    const core::ptr<io::BufferStream> stream(new io::BufferStream());
    file.Write(stream);
    return stream->Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const core::ptr<io::IStream> input(
        new io::BufferStream(std::string(reinterpret_cast<const char*>(data), size)));
    const std::string once = Written(game::UserFile::Read(input));

    const game::UserFile back =
        game::UserFile::Read(core::ptr<io::IStream>(new io::BufferStream(once)));
    if (!back.complete || Written(back) != once)
    {
        std::abort();
    }
    return 0;
}
