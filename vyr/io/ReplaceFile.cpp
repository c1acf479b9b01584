#include "vyr/io/ReplaceFile.h"

#include "vyr/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
int WriteAndSync(std::FILE* file, const std::string& bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0 || fsync(fileno(file)) != 0)
    {
        return LastError();
    }
    return 0;
}

// Closes the file: the error given, or else the close's.
int Close(std::FILE* file, int error)
{
    if (std::fclose(file) != 0 && error == 0)
    {
        error = LastError();
    }
    return error;
}

int WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    return file ? Close(file, WriteAndSync(file, bytes)) : LastError();
}

// Writes the bytes, after the header in an empty file; on failure the file
// gets its old size again.
int AppendWhole(std::FILE* file, const std::string& header, const std::string& bytes)
{
    // Unbuffered, so that nothing of a failed write is left to go out at close.
    std::setvbuf(file, nullptr, _IONBF, 0);
    struct stat status;
    if (fstat(fileno(file), &status) != 0)
    {
        return LastError();
    }
    const int error = WriteAndSync(file, status.st_size == 0 ? header + bytes : bytes);
    if (error != 0)
    {
        // Should the cut fail too, the write's error is still the one reported.
        [[maybe_unused]] const int cut = ftruncate(fileno(file), status.st_size);
    }
    return error;
}

} // namespace

bool AppendToFile(const std::string& path, const std::string& header, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "abe");
    const int error = file ? Close(file, AppendWhole(file, header, bytes)) : LastError();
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
