#include "port/win32/CodePage.h"

#include <SDL2/SDL_stdinc.h>
#include <memory>

namespace port::win32
{

std::string Utf8ToWindows1252(std::string_view utf8)
{
    // The terminator is converted along, so the result can be read as a C string.
    const std::string terminated(utf8);
    const std::unique_ptr<char, decltype(&SDL_free)> converted(
        SDL_iconv_string("WINDOWS-1252", "UTF-8", terminated.c_str(), terminated.size() + 1),
        &SDL_free);
    return converted ? std::string(converted.get()) : std::string();
}

} // namespace port::win32
