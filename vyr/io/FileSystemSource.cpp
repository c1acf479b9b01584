/*
 * Serves loose files from disk as a Loader source, opening each for reading under the base prefix.
 */
#include "vyr/io/FileSystemSource.h"

#include "vyr/io/File.h"

#include <memory>

namespace io
{

FileSystemSource::FileSystemSource(const std::string& base) : m_base(base) {}

core::ptr<IStream> FileSystemSource::Open(const std::string& name)
{
    auto file = std::make_unique<File>(m_base + name, MODE_READ);
    // A file that failed to open is destroyed here by the unique pointer, and the caller gets an
    // empty pointer.
    if (!file->IsOpen())
    {
        return {};
    }
    return core::ptr<IStream>(file.release());
}

} // namespace io
