/*
 * Builds one style record from a file: the XML cache parses the file and checks it as a "style"
 * document, and its "style" root element is handed to Style's element constructor.
 */
#include "vyr/gui/StyleRegistry.h"

#include "vyr/core/Log.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>

namespace gui
{

core::ptr<Style> StyleRegistry::Load(const std::string& fileName)
{
    core::Log::Instance()->Write("Loading style " + fileName);
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Instance()->GetParsed(fileName, "style");
    if (!document)
    {
        return {};
    }
    const TiXmlElement* root = document->FirstChildElement("style");
    if (!root)
    {
        return {};
    }
    return core::ptr<Style>(new Style(root));
}

} // namespace gui
