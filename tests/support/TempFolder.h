#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport
{

// A fresh folder, by default under the temporary folder, removed with its
// content. The path is empty when the folder cannot be made.
class TempFolder
{
public:
    explicit TempFolder(
        const std::filesystem::path& parent = std::filesystem::temp_directory_path())
    {
        std::string pattern = (parent / "velmora-XXXXXX").string();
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
