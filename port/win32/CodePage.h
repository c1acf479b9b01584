#pragma once

#include <string>
#include <string_view>

namespace port::win32
{

// Text typed as UTF-8, as the single-byte Windows-1252 codes the game reads;
// characters without such a code are left out.
std::string Utf8ToWindows1252(std::string_view utf8);

} // namespace port::win32
