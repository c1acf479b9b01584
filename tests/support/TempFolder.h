#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport
{

// A fresh folder under the system's temporary folder, removed with its
// content. The path is empty when the folder cannot be made.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        if (mkdtemp(pattern.data()))
        {
            m_path = pattern;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path ending in "/", ready for file names to be appended.
    std::string Base() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
