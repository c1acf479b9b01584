#include "app/PreloadList.h"

#include <gtest/gtest.h>

namespace
{

using preload::Cache;

struct SplitCase
{
    const char* text;
    std::vector<std::string> names;
};

TEST(PreloadListTest, SplitsAtEveryLineFeed)
{
    const SplitCase cases[] = {
        {"a.png\nb.ogg\nc.xml", {"a.png", "b.ogg", "c.xml"}},
        // A final line feed ends the list with an empty name.
        {"a.png\nb.ogg\nc.xml\n", {"a.png", "b.ogg", "c.xml", ""}},
        // Saved with CRLF line ends, the list names the same files.
        {"a.png\r\nb.ogg\r\nc.xml", {"a.png", "b.ogg", "c.xml"}},
        {"a.png\r\nb.ogg\r\nc.xml\r\n", {"a.png", "b.ogg", "c.xml", ""}},
        {"", {""}},
        {"\n\n", {"", "", ""}},
        // Only a carriage return that ends a name goes; blanks stay.
        {" a.png \n\rb.ogg\n\r\r", {" a.png ", "\rb.ogg", "\r"}},
    };
    for (const SplitCase& testCase : cases)
    {
        EXPECT_EQ(preload::SplitNames(testCase.text), testCase.names)
            << "list \"" << testCase.text << "\"";
    }
}

struct CacheCase
{
    const char* name;
    Cache cache;
};

TEST(PreloadListTest, ChoosesTheCacheByTheLastFourCharacters)
{
    const CacheCase cases[] = {
        {"data/gui/main.xml", Cache::Xml},
        {"a.xml", Cache::Xml},
        {"click.ogg", Cache::Sample},
        {"data/gfx/mouse/cursor1.png", Cache::Texture},
        {"picture.jpg", Cache::Texture},
        // Four characters or fewer always mean a texture.
        {".xml", Cache::Texture},
        {".ogg", Cache::Texture},
        {"", Cache::Texture},
        // The comparison is exact.
        {"X.XML", Cache::Texture},
        {"sound.OGG", Cache::Texture},
        {"c.xml ", Cache::Texture},
        {"c.xml\r", Cache::Texture},
        {"archive.xml.png", Cache::Texture},
    };
    for (const CacheCase& testCase : cases)
    {
        EXPECT_EQ(preload::CacheFor(testCase.name), testCase.cache)
            << "name \"" << testCase.name << "\"";
    }
}

} // namespace
