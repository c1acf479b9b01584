#pragma once

#include "vyr/io/IStream.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace io
{

// A stream over a C runtime file, opened by the constructor with one of the
// MODE_* flags ("rb", "wb" or "ab") and closed by the destructor. Every write
// is flushed at once. A file that cannot be opened stays closed; IsOpen tells.
class File : public IStream
{
public:
    // Logs "Empty filename was given!" for an empty name.
    File(const std::string& name, std::uint32_t mode);
    // The same, but an empty name is not reported.
    File(const char* name, std::uint32_t mode);
    ~File() override;

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() const override { return m_open; }
    bool CanRead() const override { return (m_mode & MODE_READ) != 0; }
    bool CanWrite() const override { return (m_mode & MODE_WRITE) != 0; }
    std::uint32_t Size() const override;
    bool Eof() const override;
    std::uint32_t Seek(std::uint32_t position) override;
    std::uint32_t Tell() const override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    void Write(const void* buffer, std::uint32_t count) override;
    std::string Name() const override { return m_path; }
    void SetXor(std::uint8_t key) override;

private:
    void Open();

    std::uint32_t m_mode;
    std::FILE* m_handle = nullptr;
    bool m_open = false;
    std::string m_path;
    bool m_xorOn = false;
    std::uint8_t m_xorKey = 0;
};

} // namespace io
