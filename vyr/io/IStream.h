#pragma once

#include <cstdint>
#include <string>

namespace io
{

// Open modes of a stream; a file is opened with exactly one of them.
enum : std::uint32_t
{
    MODE_READ = 1,
    MODE_WRITE = 2,
    MODE_APPEND = 4,
};

// A byte stream, passed around as core::ptr<IStream>. Positions and sizes are
// 32-bit byte counts from the start; Seek positions absolutely.
class IStream
{
public:
    virtual ~IStream() = default;

    virtual bool IsOpen() const = 0;
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual std::uint32_t Size() const = 0;
    virtual bool Eof() const = 0;

    // Returns the position after the move.
    virtual std::uint32_t Seek(std::uint32_t position) = 0;
    virtual std::uint32_t Tell() const = 0;

    // Returns the number of bytes delivered, fewer than asked at the end.
    virtual std::uint32_t Read(void* buffer, std::uint32_t count) = 0;
    virtual void Write(const void* buffer, std::uint32_t count) = 0;

    virtual std::string Name() const = 0;

    // Makes every later read and write XOR each byte with the given one;
    // only files support it.
    virtual void SetXor(std::uint8_t) {}
};

} // namespace io
