/*
 * Helpers for I/O tests that write and read whole files in binary mode and build little-endian
 * binary content byte by byte.
 */
#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/io/IStream.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace iotest
{

using Bytes = std::vector<std::uint8_t>;

inline void WriteFile(const std::string& path, const std::string& content)
{
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and create_directories is skipped for it.
    if (!folder.empty())
    {
        std::filesystem::create_directories(folder);
    }
    std::ofstream(path, std::ios::binary) << content;
}

inline void WriteFile(const std::string& path, const Bytes& content)
{
    WriteFile(path, std::string(content.begin(), content.end()));
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline std::string ReadAll(const core::ptr<io::IStream>& stream)
{
    // Sizes the buffer to Size and then shrinks it to what Read reports, so a short read yields
    // only the bytes actually read.
    std::string text(stream->Size(), '\0');
    text.resize(stream->Read(text.data(), stream->Size()));
    return text;
}

// Little-endian building blocks of binary files.
inline void AppendInt32(Bytes& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first, so 258 appends 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

inline void AppendText(Bytes& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

inline void AppendString(Bytes& bytes, const std::string& text)
{
    // A 32-bit length prefix, then the raw bytes with no terminator.
    AppendInt32(bytes, static_cast<std::int32_t>(text.size()));
    AppendText(bytes, text);
}

} // namespace iotest
