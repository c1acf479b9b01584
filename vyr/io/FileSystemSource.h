#pragma once

#include "vyr/io/Loader.h"

#include <string>

namespace io
{

// Loose files: a resource name is opened as base + name, a plain
// concatenation, so a base naming a folder ends in "/". An empty base is the
// working folder.
class FileSystemSource : public Loader::Source
{
public:
    FileSystemSource() = default;
    explicit FileSystemSource(const std::string& base);

    // An open file in read mode, or an empty pointer.
    core::ptr<IStream> Open(const std::string& name) override;

private:
    std::string m_base;
};

} // namespace io
