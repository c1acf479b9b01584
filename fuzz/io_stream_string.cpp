// layer: vyr_io
// Reads length-prefixed strings from outside data, straight and through a
// window that leaves out the first and the last byte.
#include "vyr/io/MemoryStream.h"
#include "vyr/io/ProxyStream.h"
#include "vyr/io/StreamFunctions.h"

#include <cstdint>
#include <cstdlib>

namespace
{

void ReadAllStrings(const core::ptr<io::IStream>& stream)
{
    while (io::BytesLeft(stream) > 0)
    {
        const std::uint32_t before = io::BytesLeft(stream);
        const std::string text = io::ReadString(stream);
        if (text.size() > before || io::BytesLeft(stream) >= before)
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto length = static_cast<std::uint32_t>(size);
    const core::ptr<io::IStream> memory(new io::MemoryStream(data, length));
    ReadAllStrings(memory);
    if (length >= 2)
    {
        ReadAllStrings(
            core::ptr<io::IStream>(new io::ProxyStream(memory, 1, length - 2, "window")));
    }
    return 0;
}
