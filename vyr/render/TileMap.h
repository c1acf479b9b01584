#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/render/Tile.h"

#include <map>
#include <string>

class TiXmlElement;

namespace render
{

// Tiles by name, read from a "tilemap" document: each child element is a
// tile (see Tile) stored under its attribute "name"; a later tile of the same
// name replaces an earlier one.
class TileMap
{
public:
    TileMap() = default;
    // Reads the document through the XML cache. A missing file, one that
    // does not parse (logged) or one without a "tilemap" root gives no tiles.
    explicit TileMap(const std::string& fileName);
    // Reads the element's children as tiles.
    explicit TileMap(const TiXmlElement* element);

    // A copy of the named tile, or a default tile without texture.
    Tile GetTile(const std::string& name) const;
    // The shared tile, or an empty pointer.
    core::ptr<Tile> FindTile(const std::string& name) const;

private:
    void ReadTiles(const TiXmlElement* element);

    std::map<std::string, core::ptr<Tile>> m_tiles;
};

} // namespace render
