// layer: port_win32
// Reads icon files from outside data: a picture that comes back is whole.
#include "port/win32/Icon.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const port::win32::IconImage icon = port::win32::DecodeIcon(data, size);
    const auto expected = static_cast<std::size_t>(icon.width) * icon.height * 4;
    if (icon.width < 0 || icon.height < 0 || icon.pixels.size() != expected)
    {
        std::abort();
    }
    return 0;
}
