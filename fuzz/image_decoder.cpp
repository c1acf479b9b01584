// layer: port_d3d8
// Decodes arbitrary bytes as a picture, as the texture loader does: the size
// is checked against the largest page picture before pixel memory is taken.
#include "port/d3d8/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::uint32_t kLargestSide = 1022;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    port::d3d8::ImageDecoder decoder({data, size});
    if (!decoder.HasHeader() || decoder.GetWidth() > kLargestSide ||
        decoder.GetHeight() > kLargestSide)
    {
        return 0;
    }
    const std::size_t pitch = decoder.GetWidth() + 2;
    std::vector<std::uint32_t> pixels(pitch * (decoder.GetHeight() + 2));
    decoder.Decode(pixels.data() + pitch + 1, pitch);
    return 0;
}
