#pragma once

#include "vyr/audio/ISample.h"
#include "vyr/core/ResourceCache.h"

#include <string>

namespace audio
{

// Sound samples by name, each loaded once until the cache is cleared. Names
// are looked up under the base folder but cached as asked for.
class SampleCache : public core::ResourceCache<SampleCache, ISample>
{
public:
    SampleCache() = default;

    // Put in front of every name unchanged, so it ends with "/".
    void SetBaseFolder(const std::string& folder);

    // A new sample from base folder + name, the cache untouched. A missing
    // file gives a sample that plays nothing; no device gives an empty pointer.
    static core::ptr<ISample> Load(const std::string& name);

private:
    std::string m_baseFolder;
};

} // namespace audio
