/*
 * Exposes one archive's entries as a Loader source, finding the archive file by name through the
 * loader itself.
 */
#include "vyr/io/PakFileSource.h"

namespace io
{

PakFileSource::PakFileSource(const std::string& archiveName)
{
    // If no source has the archive, Read gets an empty pointer and the archive stays empty, so
    // every Open returns empty.
    m_archive.Read(Loader::Instance()->Open(archiveName), false);
}

core::ptr<IStream> PakFileSource::Open(const std::string& name)
{
    return m_archive.Open(name);
}

} // namespace io
