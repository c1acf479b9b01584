/*
 * Fills a name-to-tile map from an element's children, taken either from a document fetched
 * through the XML cache or from an element given directly; lookups hand out a copy or the shared
 * tile.
 */
#include "vyr/render/TileMap.h"

#include "vyr/core/Log.h"
#include "vyr/io/XmlCache.h"

#include <tinyxml.h>

namespace render
{

TileMap::TileMap(const std::string& fileName)
{
    const core::ptr<TiXmlDocument> document = io::XmlCache::Instance()->Get(fileName);
    if (!document)
    {
        // No document from the cache gives an empty map without a log line.
        return;
    }
    if (document->Error())
    {
        core::Log::Instance()->Write("Error loading tilemap: " + std::string(document->Value()) +
                                     " : " + document->ErrorDesc());
        return;
    }
    if (const TiXmlElement* root = document->FirstChildElement("tilemap"))
    {
        ReadTiles(root);
    }
}

TileMap::TileMap(const TiXmlElement* element)
{
    if (element)
    {
        ReadTiles(element);
    }
}

Tile TileMap::GetTile(const std::string& name) const
{
    const auto found = m_tiles.find(name);
    // A copy, so changes made to it never reach the stored tile.
    return found != m_tiles.end() ? *found->second : Tile();
}

core::ptr<Tile> TileMap::FindTile(const std::string& name) const
{
    const auto found = m_tiles.find(name);
    return found != m_tiles.end() ? found->second : core::ptr<Tile>();
}

void TileMap::ReadTiles(const TiXmlElement* element)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const char* name = child->Attribute("name");
        // Every child element counts, whatever its tag; one without a name is stored under the
        // empty name, and the assignment replaces an earlier tile of that name.
        m_tiles[name ? name : ""] = core::ptr<Tile>(new Tile(child));
    }
}

} // namespace render
