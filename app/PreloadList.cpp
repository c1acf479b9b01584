/*
 * Splits a preload list's text into resource names and loads each name into the cache its suffix
 * selects; Fetch asks CacheFor for the cache and keeps nothing of what it loads.
 */
#include "app/PreloadList.h"

#include "vyr/audio/SampleCache.h"
#include "vyr/core/Text.h"
#include "vyr/io/XmlCache.h"
#include "vyr/render/TextureManager.h"

namespace preload
{

std::vector<std::string> SplitNames(const std::string& text)
{
    std::vector<std::string> names = core::Split(text, "\n");
    for (std::string& name : names)
    {
        // The emptiness check guards back() on the empty name that a final line feed produces.
        if (!name.empty() && name.back() == '\r')
        {
            name.pop_back();
        }
    }
    return names;
}

Cache CacheFor(const std::string& name)
{
    constexpr std::size_t suffixLength = 4;
    // The check also keeps substr from starting before position zero; a name exactly ".xml" or
    // ".ogg" therefore goes to the texture cache.
    if (name.size() <= suffixLength)
    {
        return Cache::Texture;
    }
    const std::string suffix = name.substr(name.size() - suffixLength);
    if (suffix == ".xml")
    {
        return Cache::Xml;
    }
    if (suffix == ".ogg")
    {
        return Cache::Sample;
    }
    return Cache::Texture;
}

void Fetch(const std::string& name)
{
    switch (CacheFor(name))
    {
    case Cache::Xml:
        io::XmlCache::Instance()->Get(name);
        break;
    case Cache::Sample:
        audio::SampleCache::Instance()->Get(name);
        break;
    case Cache::Texture:
        render::TextureManager::Instance()->Get(name);
        break;
    }
}

} // namespace preload
