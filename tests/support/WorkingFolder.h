#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace testsupport
{

// A fresh temporary folder made the working folder while it lives; the
// previous working folder comes back at the end.
class WorkingFolder
{
public:
    WorkingFolder() : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(m_folder.Path());
    }
    ~WorkingFolder() { std::filesystem::current_path(m_previous); }

    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    // The path ending in "/", ready for file names to be appended.
    std::string Base() const { return m_folder.Base(); }

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
};

} // namespace testsupport
