/*
 * Defines the PowerupDefinition script class on construction, and loads the table document through
 * the shared XML cache, logging a parse error with the document's value and error text.
 */
#include "zk/PowerupTable.h"

#include "vyr/core/Log.h"
#include "vyr/io/XmlCache.h"

#include <ruby.h>
#include <tinyxml.h>

PowerupTable::PowerupTable()
{
    rb_define_class("PowerupDefinition", rb_cObject);
}

void PowerupTable::Load(const std::string& path)
{
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(path);
    if (!document)
    {
        return;
    }
    if (document->Error())
    {
        core::Log::Instance()->Write(
            "Error loading powerup table: " + std::string(document->Value()) + " : " +
            document->ErrorDesc());
    }
}
