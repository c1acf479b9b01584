#pragma once

#include <string>
#include <vector>

// A scene's preload list, "data/preload_" + scene name: the resources the
// scene loads into the caches before its screen appears, one name per line.
namespace preload
{

enum class Cache
{
    Xml,
    Sample,
    Texture,
};

// The names in file order. Every line feed ends a name, so a final one adds
// an empty name; a carriage return ending a name is dropped, so a list saved
// with CRLF line ends names the same files.
std::vector<std::string> SplitNames(const std::string& text);

// Chosen by the name's last four characters, case-sensitive: ".xml" goes to
// the XML document cache, ".ogg" to the sample cache, everything else (every
// name of four characters or fewer included) to the texture cache.
Cache CacheFor(const std::string& name);

// Loads the name into the cache CacheFor chooses; the result is not kept here.
void Fetch(const std::string& name);

} // namespace preload
