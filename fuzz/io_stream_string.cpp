// layer: vyr_io
// Reads length-prefixed strings from outside data, straight and through a
// window that leaves out the first and the last byte: the window, sought to
// its start, must read the same strings as a stream over those bytes alone.
#include "vyr/io/MemoryStream.h"
#include "vyr/io/ProxyStream.h"
#include "vyr/io/StreamFunctions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> ReadAllStrings(const core::ptr<io::IStream>& stream)
{
    std::vector<std::string> texts;
    while (io::BytesLeft(stream) > 0)
    {
        const std::uint32_t before = io::BytesLeft(stream);
        texts.push_back(io::ReadString(stream));
        if (texts.back().size() > before || io::BytesLeft(stream) >= before)
        {
            std::abort();
        }
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto length = static_cast<std::uint32_t>(size);
    const core::ptr<io::IStream> memory(new io::MemoryStream(data, length));
    ReadAllStrings(memory);
    if (length < 2)
    {
        return 0;
    }
    const core::ptr<io::IStream> window(new io::ProxyStream(memory, 1, length - 2, "window"));
    if (window->Seek(0) != 0 || window->Tell() != 0)
    {
        std::abort();
    }
    const std::vector<std::string> inside = ReadAllStrings(window);
    if (inside !=
        ReadAllStrings(core::ptr<io::IStream>(new io::MemoryStream(data + 1, length - 2))))
    {
        std::abort();
    }
    // A window sought past its end or before its start reads nothing.
    for (const std::uint32_t position : {length - 2, length, UINT32_MAX})
    {
        window->Seek(position);
        if (!ReadAllStrings(window).empty() || window->Read(nullptr, 0) != 0)
        {
            std::abort();
        }
    }
    return 0;
}
