#pragma once

#include "vyr/io/IStream.h"

#include <cstdint>
#include <string>

namespace io
{

// A stream over bytes it owns, for reading and writing: writes replace the
// bytes at the position and grow the buffer at its end.
class BufferStream : public IStream
{
public:
    BufferStream() = default;
    explicit BufferStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool IsOpen() const override { return true; }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return true; }
    std::uint32_t Size() const override { return static_cast<std::uint32_t>(m_bytes.size()); }
    bool Eof() const override { return m_position >= m_bytes.size(); }
    // Positions past the end stop at the end.
    std::uint32_t Seek(std::uint32_t position) override;
    std::uint32_t Tell() const override { return m_position; }
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    void Write(const void* buffer, std::uint32_t count) override;
    std::string Name() const override { return {}; }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::uint32_t m_position = 0;
};

} // namespace io
