#pragma once

#include <string>

namespace io
{

// Writes the bytes to a temporary file beside the path ("<path>.tmp"), makes
// sure they reached the disk and renames it over the path, so a crash or a
// full disk never leaves a half-written file. On failure the old file stays
// as it was, no temporary file is left behind, and the result is false.
bool ReplaceFile(const std::string& path, const std::string& bytes);

} // namespace io
