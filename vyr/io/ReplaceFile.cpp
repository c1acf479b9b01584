#include "vyr/io/ReplaceFile.h"

#include "vyr/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace io
{
namespace
{

// The system's error of the call that just failed; never 0.
int LastError()
{
    return errno != 0 ? errno : EIO;
}

// 0 once every byte has reached the disk, else the system's error.
int WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        return LastError();
    }
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0 || fsync(fileno(file)) != 0)
    {
        error = LastError();
    }
    if (std::fclose(file) != 0 && error == 0)
    {
        error = LastError();
    }
    return error;
}

// 0 once every byte is written, else the system's error.
int WriteAll(int file, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        errno = 0;
        const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0 && errno != EINTR)
        {
            return LastError();
        }
        done += written > 0 ? std::size_t(written) : 0;
    }
    return 0;
}

// 0 once the bytes, after the header in an empty file, have reached the disk
// whole; else the system's error, and the file has its old size again.
int AppendWhole(int file, const std::string& header, const std::string& bytes)
{
    struct stat status;
    if (fstat(file, &status) != 0)
    {
        return LastError();
    }
    int error = WriteAll(file, status.st_size == 0 ? header + bytes : bytes);
    if (error == 0 && fsync(file) != 0)
    {
        error = LastError();
    }
    if (error != 0)
    {
        // What was written of them goes; should that fail too, the write's
        // error is still the one reported.
        [[maybe_unused]] const int cut = ftruncate(file, status.st_size);
    }
    return error;
}

} // namespace

bool AppendToFile(const std::string& path, const std::string& header, const std::string& bytes)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    int error = file < 0 ? LastError() : AppendWhole(file, header, bytes);
    if (file >= 0 && close(file) != 0 && error == 0)
    {
        error = LastError();
    }
    ReportWrite(path, error);
    return error == 0;
}

bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    int error = WriteFile(temporary, bytes);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = LastError();
    }
    if (error != 0)
    {
        std::remove(temporary.c_str());
    }
    ReportWrite(path, error);
    return error == 0;
}

void ReportWrite(const std::string& path, int error)
{
    // The error last logged for each path whose latest write failed.
    static std::map<std::string, int> s_failing;
    if (error == 0)
    {
        s_failing.erase(path);
        return;
    }
    const auto [entry, first] = s_failing.try_emplace(path, error);
    if (!first && entry->second == error)
    {
        return;
    }
    entry->second = error;
    core::Log::Instance()->Write("Can't save " + path + ": " + std::strerror(error));
}

} // namespace io
