/*
 * Opens a resource through the loader and returns its text, or nothing when the loader gives no
 * stream.
 */
#include "app/ResourceText.h"

#include "vyr/io/Loader.h"
#include "vyr/io/StreamFunctions.h"

std::optional<std::string> ReadResourceText(const std::string& name)
{
    const core::ptr<io::IStream> stream = io::Loader::Instance()->Open(name);
    if (!stream)
    {
        return std::nullopt;
    }
    return io::ReadText(stream);
}
