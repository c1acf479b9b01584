#pragma once

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzzing
{

// Waits until every copy of the pipe's write end is closed, which happens
// however its holder ends, then removes the folder.
[[noreturn]] inline void RemoveAfterEnd(const std::string& folder, int readEnd)
{
    // A session of its own, so that signals to the fuzzer's process group
    // leave the watcher alone; nothing goes to the fuzzer's output.
    setsid();
    for (int output : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    {
        close(output);
    }
    char byte = 0;
    while (read(readEnd, &byte, 1) < 0 && errno == EINTR)
    {
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    _exit(0);
}

// A fresh folder under parent, named after the prefix, for the files the
// harness writes; its path ends in "/". A child process removes it when the
// fuzzer ends, also when a crash, an abort or a timeout ends it without its
// exit handlers. Called while the process has a single thread.
inline std::string
MakePrivateFolder(const std::string& prefix,
                  const std::filesystem::path& parent = std::filesystem::temp_directory_path())
{
    std::string folder = (parent / (prefix + "-XXXXXX")).string();
    int ends[2];
    if (!mkdtemp(folder.data()) || pipe2(ends, O_CLOEXEC) != 0)
    {
        std::abort();
    }
    const pid_t watcher = fork();
    if (watcher < 0)
    {
        std::abort();
    }
    if (watcher == 0)
    {
        close(ends[1]);
        RemoveAfterEnd(folder, ends[0]);
    }
    close(ends[0]);
    return folder + "/";
}

} // namespace fuzzing
