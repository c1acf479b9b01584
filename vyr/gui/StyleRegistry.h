#pragma once

#include "vyr/core/ResourceCache.h"
#include "vyr/gui/Style.h"

#include <string>

namespace gui
{

// The styles of the run by file name (exact, case-sensitive): Get reads each
// file once and shares its record with every window that names it. A file
// that gave no style is remembered too and not read again.
class StyleRegistry : public core::ResourceCache<StyleRegistry, Style>
{
public:
    StyleRegistry() = default;

    // Logs "Loading style <name>" and reads the file's "style" element; an
    // empty pointer for a missing file, a parse error (logged) or a document
    // without "style". Does not touch the registry.
    static core::ptr<Style> Load(const std::string& fileName);
};

} // namespace gui
