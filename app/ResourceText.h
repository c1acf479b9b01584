#pragma once

#include <optional>
#include <string>

// The whole content of a resource opened through the loader, as text ending
// at its first zero byte; nothing when no source has the name.
std::optional<std::string> ReadResourceText(const std::string& name);
