#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace port::win32
{

// A picture of width x height RGBA pixels, 8 bits per channel, rows from the
// top; empty when nothing could be read.
struct IconImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The largest PNG picture among the entries of an icon file's bytes. Entries
// in other formats, and entries that do not decode, are passed over.
IconImage DecodeIcon(const std::uint8_t* data, std::size_t size);

IconImage LoadIcon(const std::string& fileName);

} // namespace port::win32
