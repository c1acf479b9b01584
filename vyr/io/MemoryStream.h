#pragma once

#include "vyr/io/IStream.h"

#include <cstdint>
#include <string>

namespace io
{

// A read-only stream over bytes that the creator owns and keeps alive while
// the stream is in use; nothing is copied.
class MemoryStream : public IStream
{
public:
    MemoryStream(const void* data, std::uint32_t size);

    bool IsOpen() const override { return true; }
    bool CanRead() const override { return (m_mode & MODE_READ) != 0; }
    bool CanWrite() const override { return (m_mode & MODE_WRITE) != 0; }
    std::uint32_t Size() const override { return m_size; }
    bool Eof() const override { return m_position >= m_size; }
    // Positions past the end stop at the end.
    std::uint32_t Seek(std::uint32_t position) override;
    std::uint32_t Tell() const override { return m_position; }
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    // Does nothing: the bytes are borrowed.
    void Write(const void*, std::uint32_t) override {}
    std::string Name() const override { return m_name; }

    void SetName(const std::string& name) { m_name = name; }

private:
    std::uint32_t m_mode = MODE_READ;
    const std::uint8_t* m_data;
    std::uint32_t m_size;
    std::uint32_t m_position = 0;
    std::string m_name;
};

} // namespace io
