#pragma once

#include "vyr/core/ResourceCache.h"
#include "vyr/render/IFont.h"

#include <string>

namespace render
{

// Fonts by name, read from the base folder; names ending in ".xml" are
// bitmap font descriptions, every other name gives no font.
class FontManager : public core::ResourceCache<FontManager, IFont>
{
public:
    FontManager() = default;

    void SetBaseFolder(const std::string& folder) { m_baseFolder = folder; }

    // A new font from the localization's substitute for the name, never
    // cached. A missing description still gives a font: an empty one.
    static core::ptr<IFont> Load(const std::string& name);

private:
    std::string m_baseFolder;
};

} // namespace render
