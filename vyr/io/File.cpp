/*
 * Wraps a C runtime FILE as an IStream. The constructors store the mode and path and call Open,
 * which turns the mode into an fopen string, and the destructor closes whatever handle was opened.
 * Read and Write pass every byte through an XOR once SetXor has given a key. Each write is flushed
 * before it returns, which Size relies on when it asks the system for the file's length.
 */
#include "vyr/io/File.h"

#include "vyr/core/Log.h"

#include <sys/stat.h>
#include <vector>

namespace io
{
namespace
{

// When several flags are set, the first match wins in the order read, write, append, so MODE_READ
// | MODE_WRITE opens as "rb". A mode with none of the flags gives null, and the file stays closed.
const char* OpenModeText(std::uint32_t mode)
{
    if (mode & MODE_READ)
    {
        return "rb";
    }
    if (mode & MODE_WRITE)
    {
        return "wb";
    }
    if (mode & MODE_APPEND)
    {
        return "ab";
    }
    return nullptr;
}

} // namespace

File::File(const std::string& name, std::uint32_t mode) : m_mode(mode), m_path(name)
{
    if (name.empty())
    {
        core::Log::Instance()->Printf("Empty filename was given!");
    }
    Open();
}

File::File(const char* name, std::uint32_t mode) : m_mode(mode), m_path(name ? name : "")
{
    // A null name becomes an empty path, which Open leaves unopened, and it is not logged.
    Open();
}

File::~File()
{
    if (m_handle)
    {
        std::fclose(m_handle);
    }
}

void File::Open()
{
    const char* modeText = OpenModeText(m_mode);
    // An empty path or an unknown mode skips fopen, so m_handle stays null and m_open stays false.
    if (!m_path.empty() && modeText)
    {
        m_handle = std::fopen(m_path.c_str(), modeText);
    }
    m_open = m_handle != nullptr;
}

std::uint32_t File::Size() const
{
    struct stat status;
    // A failed status call, a file that is not regular, or a size that does not fit 32 bits all
    // report 0.
    if (!m_handle || fstat(fileno(m_handle), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > UINT32_MAX)
    {
        return 0;
    }
    // Every write is flushed, so the system's size is the stream's size.
    return static_cast<std::uint32_t>(status.st_size);
}

bool File::Eof() const
{
    // A file that never opened counts as at its end, so a null handle never reaches feof.
    return !m_open || std::feof(m_handle) != 0;
}

std::uint32_t File::Seek(std::uint32_t position)
{
    if (!m_handle)
    {
        return 0;
    }
    std::fseek(m_handle, static_cast<long>(position), SEEK_SET);
    // The position actually reached is returned, not the one asked for.
    return Tell();
}

std::uint32_t File::Tell() const
{
    return m_handle ? static_cast<std::uint32_t>(std::ftell(m_handle)) : 0;
}

std::uint32_t File::Read(void* buffer, std::uint32_t count)
{
    if (!m_handle)
    {
        return 0;
    }
    // Only the bytes that fread actually delivered are descrambled; the rest of the buffer is left
    // as it was.
    const std::size_t done = std::fread(buffer, 1, count, m_handle);
    if (m_xorOn)
    {
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < done; ++i)
        {
            bytes[i] ^= m_xorKey;
        }
    }
    return static_cast<std::uint32_t>(done);
}

void File::Write(const void* buffer, std::uint32_t count)
{
    if (!m_handle || count == 0)
    {
        return;
    }
    if (m_xorOn)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        // The caller's buffer is const, so the bytes are XOR-ed in a copy. Reading them back with
        // the same key restores the original bytes.
        std::vector<std::uint8_t> scrambled(bytes, bytes + count);
        for (auto& byte : scrambled)
        {
            byte ^= m_xorKey;
        }
        std::fwrite(scrambled.data(), count, 1, m_handle);
    }
    else
    {
        std::fwrite(buffer, count, 1, m_handle);
    }
    std::fflush(m_handle);
}

void File::SetXor(std::uint8_t key)
{
    // Once set, the XOR stays on for the rest of the object's life; no member turns it off.
    m_xorOn = true;
    m_xorKey = key;
}

} // namespace io
