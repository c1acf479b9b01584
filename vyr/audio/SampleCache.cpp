/*
 * Loads named samples for the cache: the static Load builds the path from the cache instance's
 * base folder, opens it through the loader and asks the device facade for a sample.
 */
#include "vyr/audio/SampleCache.h"

#include "vyr/audio/Device.h"
#include "vyr/core/Log.h"
#include "vyr/io/Loader.h"

namespace audio
{

void SampleCache::SetBaseFolder(const std::string& folder)
{
    m_baseFolder = folder;
}

core::ptr<ISample> SampleCache::Load(const std::string& name)
{
    core::Log::Instance()->Write("Loading sample " + name);
    const core::ptr<io::IStream> file =
        io::Loader::Instance()->Open(Instance()->m_baseFolder + name);
    return Device::Instance()->CreateSample(file);
}

} // namespace audio
