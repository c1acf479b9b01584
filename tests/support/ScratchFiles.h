#pragma once

#include "tests/support/TempFolder.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"

#include <fstream>
#include <string>

namespace testsupport
{

// Data files written into a temporary folder that the resource loader
// reads. Every file gets a name of its own in the program, since the XML
// cache keeps documents by name for the whole run.
class ScratchFiles
{
public:
    ScratchFiles()
    {
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource(m_folder.Base())));
    }

    bool IsReady() const { return !m_folder.Path().empty(); }

    // Writes the text and answers the file's resource name.
    std::string Write(const std::string& content, const std::string& extension = ".xml")
    {
        const std::string name = NewName(extension);
        WriteAs(name, content);
        return name;
    }

    // A resource name for a file that may name itself in its text.
    static std::string NewName(const std::string& extension = ".xml")
    {
        return "scratch" + std::to_string(s_files++) + extension;
    }
    void WriteAs(const std::string& name, const std::string& content)
    {
        std::ofstream(m_folder.Base() + name) << content;
    }

private:
    static inline int s_files = 0;
    TempFolder m_folder;
};

} // namespace testsupport
