#include "vyr/gui/StyleRegistry.h"

#include "vyr/core/Log.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>

namespace gui
{

core::ptr<Style> StyleRegistry::Load(const std::string& fileName)
{
    core::Log::Instance()->Write("Loading style " + fileName);
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(fileName);
    if (!document)
    {
        return {};
    }
    if (document->Error())
    {
        core::Log::Instance()->Write("Error loading style: " + std::string(document->Value()) +
                                     " : " + document->ErrorDesc());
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
