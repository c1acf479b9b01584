/*
 * Tests Tile, read from one XML element, and TileMap, which reads named tiles from a file or from
 * the children of an element. Pictures are written as 8 x 8 PNGs into a ResourceFolder and loaded
 * through the mock renderer of InstalledRender. The checks cover colour parsing, rectangles given
 * by edges or by position and size, texture sharing through TextureManager, later tiles replacing
 * same-named ones, unknown names, and empty maps from unreadable files.
 */
#include "vyr/render/TileMap.h"

#include "tests/render/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/render/TextureManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace render
{
namespace
{

using testing::ElementsAre;

// Texture and file names are unique per test: the caches are process-wide.
class TileTest : public testing::Test
{
protected:
    // Parses the text and builds the tile from its root element.
    Tile Read(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        return Tile(document.FirstChildElement());
    }

    // Writes an opaque 8 x 8 picture under the name and returns its resource name.
    std::string Picture(const std::string& name)
    {
        return m_folder.Write(name, test_pictures::EncodeSolidPng(8, 8, 0xFF0000FF));
    }

    // Members are destroyed in reverse order, so m_render empties the caches before the folder
    // goes.
    texture_test::ResourceFolder m_folder;
    texture_test::InstalledRender m_render;
    testsupport::LogCapture m_log;
};

TEST_F(TileTest, ReadsColourTextureAndRectangle)
{
    Picture("tile.png");
    // A colour of eight hex digits carries alpha, so 80 gives 128 / 255, and six digits give an
    // opaque colour; any other length gives all zeros. A rect comes from left/top/right/bottom or
    // from x/y/w/h, so x 0.25 with w 0.5 gives right 0.75. Unknown attributes and children are
    // ignored, and a missing picture leaves the tile untextured.
    const struct
    {
        const char* xml;
        math::Rect rect;
        math::Color color;
        bool textured;
    } cases[] = {
        {R"(<tile texture="tile.png"/>)", math::Rect::Unit, {1, 1, 1, 1}, true},
        {R"(<tile color="FF000080"/>)", math::Rect::Unit, {1, 0, 0, 128 / 255.0f}, false},
        {R"(<tile color="00FF00"/>)", math::Rect::Unit, {0, 1, 0, 1}, false},
        {R"(<tile color="abc"/>)", math::Rect::Unit, {0, 0, 0, 0}, false},
        {R"(<tile><rect left="0.5" top="0" right="1" bottom="0.5"/></tile>)",
         {0.5f, 0, 1, 0.5f},
         {1, 1, 1, 1},
         false},
        {R"(<tile unknown="1"><rect x="0.25" y="0.5" w="0.5" h="0.25"/><other/></tile>)",
         {0.25f, 0.5f, 0.75f, 0.75f},
         {1, 1, 1, 1},
         false},
        {R"(<tile texture="no-such-file.png"/>)", math::Rect::Unit, {1, 1, 1, 1}, false},
    };
    for (const auto& c : cases)
    {
        const Tile tile = Read(c.xml);
        EXPECT_EQ(tile.rect, c.rect) << c.xml;
        EXPECT_EQ(tile.color.r, c.color.r) << c.xml;
        EXPECT_EQ(tile.color.g, c.color.g) << c.xml;
        EXPECT_EQ(tile.color.b, c.color.b) << c.xml;
        // Only alpha is compared with tolerance, since 128 / 255 is not exact in float.
        EXPECT_FLOAT_EQ(tile.color.a, c.color.a) << c.xml;
        EXPECT_EQ(bool(tile.GetTexture()), c.textured) << c.xml;
    }
}

TEST_F(TileTest, TilesNamingOneTextureShareItUnlessItIsAnException)
{
    Picture("shared.png");
    Picture("own.png");
    // A texture named as an exception is loaded again for each tile instead of being shared from
    // the cache.
    TextureManager::Instance()->AddException("own.png");
    const Tile first = Read(R"(<a texture="shared.png"/>)");
    const Tile second = Read(R"(<b texture="shared.png"/>)");
    const Tile third = Read(R"(<a texture="own.png"/>)");
    const Tile fourth = Read(R"(<b texture="own.png"/>)");
    EXPECT_TRUE(first.GetTexture());
    EXPECT_EQ(first.GetTexture(), second.GetTexture());
    EXPECT_TRUE(third.GetTexture());
    EXPECT_NE(third.GetTexture(), fourth.GetTexture());
}

class TileMapTest : public TileTest
{
};

TEST_F(TileMapTest, LaterTilesReplaceEarlierOnesOfTheSameName)
{
    Picture("board.png");
    const std::string file = m_folder.Write("maps/board.xml", R"(<tilemap>
        <tile name="board" texture="board.png"><rect x="0" y="0" w="0.5" h="0.5"/></tile>
        <tile name="lock" color="FF0000"/>
        <tile name="lock" color="0000FF"/>
        <anything color="00FF00"/>
    </tilemap>)");
    // The map is read through the loader by the resource name that Write returned.
    const TileMap map(file);

    const Tile board = map.GetTile("board");
    EXPECT_TRUE(board.GetTexture());
    EXPECT_EQ(board.rect, math::Rect(0, 0, 0.5f, 0.5f));
    EXPECT_EQ(map.GetTile("lock").color.b, 1.0f);
    // The element without a name is stored under the empty name, whatever its tag.
    EXPECT_EQ(map.GetTile("").color.g, 1.0f);
    // Lookups are case sensitive: "Lock" finds nothing and gives a tile with red 1 and no texture.
    EXPECT_EQ(map.GetTile("Lock").color.r, 1.0f);
    EXPECT_FALSE(map.GetTile("Lock").GetTexture());
    EXPECT_TRUE(map.FindTile("lock"));
    EXPECT_FALSE(map.FindTile("plate1"));
}

TEST_F(TileMapTest, GetTileGivesACopySharingTheTexture)
{
    Picture("copy.png");
    const TileMap map(m_folder.Write("copy.xml", R"(<tilemap>
        <tile name="a" texture="copy.png"/></tilemap>)"));
    Tile copy = map.GetTile("a");
    // SetColor changes only the copy; the map's tile keeps alpha 1.
    copy.SetColor(math::Color(0, 0, 0, 0));
    EXPECT_EQ(map.GetTile("a").color.a, 1.0f);
    EXPECT_EQ(copy.GetTexture(), map.FindTile("a")->GetTexture());

    // A second map over the same file builds its own tiles, but their texture comes from the
    // shared cache.
    const TileMap again("copy.xml");
    EXPECT_NE(again.FindTile("a"), map.FindTile("a"));
    EXPECT_EQ(again.FindTile("a")->GetTexture(), map.FindTile("a")->GetTexture());
}

TEST_F(TileMapTest, UnreadableFilesGiveAnEmptyMap)
{
    // Each file logs its LOAD line, and a parse error adds one more line. A root other than
    // tilemap is read without error yet gives no tiles.
    const struct
    {
        std::string file;
        std::vector<std::string> lines;
    } cases[] = {
        {"absent.xml", {"LOAD: absent.xml"}},
        {m_folder.Write("broken-map.xml", "<tilemap><tile name='a'>"),
         {"LOAD: broken-map.xml",
          "Error loading tilemap: broken-map.xml : Error reading Element value."}},
        {m_folder.Write("other-root.xml", "<tiles><tile name='a'/></tiles>"),
         {"LOAD: other-root.xml"}},
    };
    for (const auto& c : cases)
    {
        // The log is cleared for each case, so only that file's lines are compared.
        m_log.Clear();
        const TileMap map(c.file);
        EXPECT_EQ(m_log.Lines(), c.lines) << c.file;
        EXPECT_FALSE(map.FindTile("a")) << c.file;
    }
}

TEST_F(TileMapTest, ReadsTheChildrenOfAnyElement)
{
    TiXmlDocument document;
    document.Parse(R"(<frame><piece name="corner" color="102030"/></frame>)");
    const TileMap map(document.FirstChildElement());
    EXPECT_TRUE(map.FindTile("corner"));
    // A null element gives an empty map.
    EXPECT_FALSE(TileMap(static_cast<const TiXmlElement*>(nullptr)).FindTile("corner"));
}

} // namespace
} // namespace render
