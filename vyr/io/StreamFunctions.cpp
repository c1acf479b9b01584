/*
 * Reads and writes little-endian binary values on an IStream. Integers and floats share one
 * unsigned 32-bit byte reader and writer, and a text is a signed 32-bit count followed by that
 * many bytes. The checked readers compare each count with BytesLeft before reading, and on failure
 * move the stream to its end. Readers dereference the stream without a check, so it must not be
 * null; writers return without writing when it is null or not open.
 */
#include "vyr/io/StreamFunctions.h"

#include <array>
#include <bit>
#include <cstring>

namespace io
{
namespace
{

std::uint32_t ReadUInt32(const core::ptr<IStream>& stream)
{
    // Zero-initialised, so bytes the stream does not deliver at its end read as zero.
    std::array<std::uint8_t, 4> bytes{};
    stream->Read(bytes.data(), 4);
    // Least significant byte first: bytes 01 02 00 00 give 513. The top byte is cast before its
    // shift because a promoted int shifted by 24 could reach the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteUInt32(const core::ptr<IStream>& stream, std::uint32_t value)
{
    if (!stream || !stream->IsOpen())
    {
        return;
    }
    // The mirror of ReadUInt32: the lowest byte goes first.
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    stream->Write(bytes.data(), 4);
}

} // namespace

std::int32_t ReadInt32(const core::ptr<IStream>& stream)
{
    // Keeps the bits as two's complement, so 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(ReadUInt32(stream));
}

float ReadFloat(const core::ptr<IStream>& stream)
{
    // The same four bytes, reinterpreted as an IEEE single.
    return std::bit_cast<float>(ReadUInt32(stream));
}

std::int8_t ReadByte(const core::ptr<IStream>& stream)
{
    std::uint8_t byte = 0;
    stream->Read(&byte, 1);
    return static_cast<std::int8_t>(byte);
}

std::string ReadString(const core::ptr<IStream>& stream)
{
    std::string text;
    ReadString(stream, text);
    return text;
}

bool ReadInt32(const core::ptr<IStream>& stream, std::int32_t& value)
{
    // Zeroed first, so a failed read leaves 0.
    value = 0;
    if (BytesLeft(stream) < 4)
    {
        // With the stream at its end, BytesLeft is 0, so every later checked read fails too
        // instead of reading stray bytes.
        stream->Seek(stream->Size());
        return false;
    }
    value = ReadInt32(stream);
    return true;
}

bool ReadString(const core::ptr<IStream>& stream, std::string& text)
{
    text.clear();
    std::int32_t count = 0;
    // A count of 1000 with only 10 bytes left marks a damaged file, not a short read.
    if (!ReadInt32(stream, count) || count < 0 ||
        static_cast<std::uint32_t>(count) > BytesLeft(stream))
    {
        stream->Seek(stream->Size());
        return false;
    }
    text.resize(static_cast<std::size_t>(count));
    // Trimmed to the bytes Read actually returned, then cut at the first zero byte: counted bytes
    // "ab\0c" give "ab".
    text.resize(stream->Read(text.data(), static_cast<std::uint32_t>(count)));
    text.resize(std::strlen(text.c_str()));
    return true;
}

void WriteInt32(const core::ptr<IStream>& stream, std::int32_t value)
{
    WriteUInt32(stream, static_cast<std::uint32_t>(value));
}

void WriteFloat(const core::ptr<IStream>& stream, float value)
{
    WriteUInt32(stream, std::bit_cast<std::uint32_t>(value));
}

void WriteString(const core::ptr<IStream>& stream, const std::string& text)
{
    if (!stream || !stream->IsOpen())
    {
        return;
    }
    // The count is written even for an empty text, so the reader finds 0 and reads no bytes.
    WriteInt32(stream, static_cast<std::int32_t>(text.size()));
    stream->Write(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::uint32_t BytesLeft(const core::ptr<IStream>& stream)
{
    const std::uint32_t size = stream->Size();
    const std::uint32_t position = stream->Tell();
    // A position past the end gives 0 instead of a wrapped unsigned difference.
    return position < size ? size - position : 0;
}

std::string ReadText(const core::ptr<IStream>& stream)
{
    std::string text(BytesLeft(stream), '\0');
    text.resize(stream->Read(text.data(), static_cast<std::uint32_t>(text.size())));
    // As in ReadString: the text ends at the first zero byte.
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace io
