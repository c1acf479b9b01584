/*
 * Finds the per-user program folder through SDL and creates single folders with POSIX calls.
 */
#include "port/win32/Folders.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <memory>
#include <sys/stat.h>

namespace port::win32
{

std::string GetPreferenceFolder(const std::string& name)
{
    // SDL allocates the path; the unique_ptr frees it with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", name.c_str()),
                                                          &SDL_free);
    return path ? std::string(path.get()) : std::string();
}

bool CreateDirectory(const std::string& path)
{
    struct stat status
    {
    };
    // mkdir fails on an existing path; stat then accepts an existing directory but not a file of
    // that name.
    return mkdir(path.c_str(), 0700) == 0 ||
           (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

} // namespace port::win32
