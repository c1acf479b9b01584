/*
 * Load logs each path it is given and fetches the parsed document through the XML cache. When
 * parsing failed, it logs the document's error description.
 */
#include "zk/LevelSet.h"

#include "vyr/core/Log.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>

void LevelSet::Load(const std::string& path)
{
    core::Log::Instance()->Printf("LevelSet::Load %s", path.c_str());
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(path);
    // A null document returns with only the path logged.
    if (!document)
    {
        return;
    }
    if (document->Error())
    {
        core::Log::Instance()->Write("Error loading levelset: " + std::string(document->Value()) +
                                     " : " + document->ErrorDesc());
    }
}
