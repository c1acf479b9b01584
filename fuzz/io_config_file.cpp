// layer: vyr_io
// Reads arbitrary bytes as the player's settings file over a few defaults,
// as a player may have edited it by hand, and saves it. Every value saved
// reads back as it was: saving what the saved file gives writes the same
// text. The settings file named for the configuration sits in a folder that
// does not exist, so nothing is read or written on the machine.
#include "vyr/io/BufferStream.h"
#include "vyr/io/Config.h"
#include "vyr/io/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

const std::string defaults = "fullscreen = false\n"
                             "sfx_volume = 0.8\n"
                             "# a comment = 1\n"
                             "language = \"en\"\n"
                             "localized_data =\n"
                             "  fall_delay\t=\t0 \r\n";

// The text the configuration saves after reading the file over the defaults.
std::string SavedText(const core::ptr<io::IStream>& file)
{
    core::Config config;
    config.Parse(core::ptr<io::IStream>(new io::BufferStream(defaults)), true);
    config.Parse(file, false);
    const core::ptr<io::IStream> saved(new io::BufferStream);
    config.Serialize(saved);
    saved->Seek(0);
    std::string text(saved->Size(), '\0');
    saved->Read(text.data(), saved->Size());
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    core::Config::SetPath((std::filesystem::temp_directory_path() / "velmora-no-such-folder" /
                           "velmora-config-fuzz" / "config.cfg")
                              .string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string saved =
        SavedText(core::ptr<io::IStream>(new io::MemoryStream(data, std::uint32_t(size))));
    if (SavedText(core::ptr<io::IStream>(new io::BufferStream(saved))) != saved)
    {
        std::abort();
    }
    return 0;
}
