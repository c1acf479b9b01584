#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport
{

// The repository's own folder, where the game's data/ lives.
inline std::filesystem::path Repository()
{
    return std::filesystem::path(VYR_TEST_DATA_DIR).parent_path().parent_path();
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace testsupport
