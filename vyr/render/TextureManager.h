#pragma once

#include "vyr/core/ResourceCache.h"
#include "vyr/render/ITexture.h"

#include <string>

namespace render
{

// Textures by resource name, each a region of a shared texture page. A name
// is loaded once until Clear, a failed load included; exception names are
// loaded anew on every request.
class TextureManager : public core::ResourceCache<TextureManager, ITexture>
{
public:
    TextureManager() = default;

    // Loads the localization's substitute for the name through the resource
    // loader and the renderer, without touching the cache. The pointer holds
    // no texture when the file is missing or no picture, or no renderer is
    // installed.
    static core::ptr<ITexture> Load(const std::string& name);

    // Adds every name of the file, separated by "\r\n", to the exceptions;
    // a missing file adds none.
    void LoadExceptions(const std::string& fileName);

    // Writes "txstat.txt" in the working folder: one line per cached
    // texture with its size, then the total byte size.
    void WriteStats();
};

} // namespace render
