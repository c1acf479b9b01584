#pragma once

#include "vyr/io/Loader.h"
#include "vyr/io/PakArchive.h"

#include <string>

namespace io
{

// The entries of an archive as a loader source. The archive file is found
// through the loader's sources at construction and stays open.
class PakFileSource : public Loader::Source
{
public:
    explicit PakFileSource(const std::string& archiveName);

    core::ptr<IStream> Open(const std::string& name) override;

private:
    PakArchive m_archive;
};

} // namespace io
