/*
 * Checks how TextureManager caches textures by name. It also covers reloading names listed as
 * exceptions, loading localized substitutes, keeping failed loads, and writing statistics. The
 * fixture writes 4 x 4 PNGs into a resource folder with Picture, installs a renderer, and captures
 * the log. LoadingLines picks the "Loading texture" lines out of the log, one for each real load.
 * This lets tests count loads instead of only comparing pointers.
 */
#include "vyr/render/TextureManager.h"

#include "tests/render/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "vyr/io/Localization.h"
#include "vyr/render/BaseTextureD3D8.h"
#include "vyr/render/ProxyTexture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace render
{
namespace
{

using testing::ElementsAre;

// Texture names are unique per test: the manager is process-wide.
class TextureManagerTest : public testing::Test
{
protected:
    // Each test starts with an empty log.
    TextureManagerTest() { m_log.Clear(); }

    std::string Picture(const std::string& name)
    {
        // Returns the name to pass to Get.
        return m_folder.Write(name, test_pictures::EncodeSolidPng(4, 4, 0xFF808080));
    }

    std::vector<std::string> LoadingLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_log.Lines())
        {
            if (line.starts_with("Loading texture "))
            {
                lines.push_back(line);
            }
        }
        return lines;
    }

    TextureManager& m_manager = *TextureManager::Instance();
    texture_test::ResourceFolder m_folder;
    texture_test::InstalledRender m_render;
    testsupport::LogCapture m_log;
};

TEST_F(TextureManagerTest, LoadsANameOnce)
{
    const std::string name = Picture("once.png");
    const core::ptr<ITexture> first = m_manager.Get(name);
    const core::ptr<ITexture> second = m_manager.Get(name);
    ASSERT_TRUE(first);
    // The second Get returns the cached texture itself and logs no second load.
    EXPECT_EQ(first, second);
    EXPECT_THAT(LoadingLines(), ElementsAre("Loading texture once.png"));
    // A single load logs these three lines in this order.
    EXPECT_THAT(m_log.Lines(), ElementsAre("Loading texture once.png", "LOAD: once.png",
                                           "seems like texture file"));
}

TEST_F(TextureManagerTest, ExceptionsAreLoadedAnewIntoRegionsOfTheirOwn)
{
    Picture("x.png");
    m_folder.Write("txexceptions", "x.png\r\ny.png\r\n");
    m_manager.LoadExceptions("txexceptions");

    const core::ptr<ITexture> first = m_manager.Get("x.png");
    const core::ptr<ITexture> second = m_manager.Get("x.png");
    ASSERT_TRUE(first && second);
    // A name on the exceptions list is loaded again on every Get, each time into a region of its
    // own.
    EXPECT_NE(first, second);
    EXPECT_NE(dynamic_cast<ProxyTexture&>(*first).GetRegion(),
              dynamic_cast<ProxyTexture&>(*second).GetRegion());
    // The empty piece after the last line end names an exception too.
    m_manager.Get("");
    m_manager.Get("");
    m_manager.Get("y.png");
    m_manager.Get("y.png");
    // Each exception, including the empty name and y.png, which has no file, is loaded on both
    // calls.
    EXPECT_THAT(LoadingLines(),
                ElementsAre("Loading texture x.png", "Loading texture x.png", "Loading texture ",
                            "Loading texture ", "Loading texture y.png", "Loading texture y.png"));
}

TEST_F(TextureManagerTest, ExceptionLinesNeedCarriageReturns)
{
    Picture("lf-a.png");
    // Without \r\n the whole text forms one entry, so lf-a.png is not an exception and gets
    // cached.
    m_folder.Write("lf-exceptions", "lf-a.png\nlf-b.png");
    m_manager.LoadExceptions("lf-exceptions");
    // A missing exceptions file changes nothing.
    m_manager.LoadExceptions("no-such-exceptions");
    m_manager.Get("lf-a.png");
    m_manager.Get("lf-a.png");
    EXPECT_THAT(LoadingLines(), ElementsAre("Loading texture lf-a.png"));
}

TEST_F(TextureManagerTest, LoadsTheLocalizedSubstituteUnderTheAskedName)
{
    Picture("substitute.png");
    m_folder.Write("textures.xml", R"(<localization><textures>
        <t key="original.png" name="substitute.png"/></textures></localization>)");
    core::Localization::Instance()->Load("textures.xml");
    m_log.Clear();

    // The localization maps original.png to substitute.png. The substitute is loaded but cached
    // under the asked name, so the second Get hits the cache.
    const core::ptr<ITexture> texture = m_manager.Get("original.png");
    EXPECT_TRUE(texture);
    EXPECT_EQ(m_manager.Get("original.png"), texture);
    EXPECT_THAT(LoadingLines(), ElementsAre("Loading texture substitute.png"));
}

TEST_F(TextureManagerTest, AFailedLoadStaysCachedUntilClear)
{
    const core::ptr<ITexture> missing = m_manager.Get("missing.png");
    EXPECT_FALSE(missing);
    // The null result is cached, so the second Get loads nothing.
    EXPECT_FALSE(m_manager.Get("missing.png"));
    EXPECT_THAT(LoadingLines(), ElementsAre("Loading texture missing.png"));

    Picture("missing.png");
    // Clear drops the cached failure, so the next Get loads the file that now exists.
    m_manager.Clear();
    EXPECT_TRUE(m_manager.Get("missing.png"));
    EXPECT_THAT(LoadingLines(),
                ElementsAre("Loading texture missing.png", "Loading texture missing.png"));
}

TEST_F(TextureManagerTest, ClearFreesTheRegionsNobodyElseHolds)
{
    const core::ptr<ITexture> held = m_manager.Get(Picture("held.png"));
    const BaseTexture::Region* dropped =
        dynamic_cast<ProxyTexture&>(*m_manager.Get(Picture("dropped.png"))).GetRegion();
    const ProxyTexture& proxy = dynamic_cast<ProxyTexture&>(*held);
    // Both textures share one page, so the page's regions show what Clear freed.
    ASSERT_TRUE(proxy.GetPage()->Contains(dropped));

    m_manager.Clear();
    EXPECT_TRUE(proxy.GetPage()->Contains(proxy.GetRegion()));
    // The region still reachable through held survives Clear; the region of the texture nobody
    // kept is gone from the page.
    EXPECT_FALSE(proxy.GetPage()->Contains(dropped));
}

TEST_F(TextureManagerTest, WithoutARendererNothingIsLoaded)
{
    Render::Instance()->SetImplementation(nullptr);
    // Load returns null when the facade has no implementation.
    EXPECT_FALSE(TextureManager::Load(Picture("no-renderer.png")));
}

TEST_F(TextureManagerTest, WritesStatisticsOfTheCachedTextures)
{
    m_manager.Clear();
    m_manager.WriteStats();
    std::ifstream emptyStats(m_folder.Base() + "txstat.txt", std::ios::binary);
    // With nothing cached, only the total line is written, ending in \r\n.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(emptyStats), {}), "Total: 0 bytes\r\n");

    m_manager.Get(Picture("stats-b.png"));
    m_manager.Get(Picture("stats-a.png"));
    m_manager.Get("stats-missing.png");
    m_manager.WriteStats();
    std::ifstream stats(m_folder.Base() + "txstat.txt", std::ios::binary);
    // Entries are sorted by name even though stats-b was loaded first, and the failed
    // stats-missing.png is left out.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stats), {}),
              "stats-a.png\t0x0@0\t0\r\nstats-b.png\t0x0@0\t0\r\nTotal: 0 bytes\r\n");
}

} // namespace
} // namespace render
