#include "vyr/io/ReplaceFile.h"

#include <cstdio>
#include <unistd.h>

namespace io
{
namespace
{

// True only when every byte has reached the disk.
bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

} // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    if (!WriteFile(temporary, bytes) || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace io
