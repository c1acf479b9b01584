#pragma once

#include <string>

namespace port::win32
{

// The current user's folder for the named program's files
// (~/.local/share/<name>/ or under $XDG_DATA_HOME), created when missing and
// ending with "/"; "" when the user has no such folder.
std::string GetPreferenceFolder(const std::string& name);

// Creates one folder; true when it exists afterwards.
bool CreateDirectory(const std::string& path);

} // namespace port::win32
