/*
 * Tests the level preview. Setting its level_id property and calling Update chooses a level from
 * the level set, and Draw shows that level's background miniature, its board as vertex buffers and
 * its balls and locks as tiles, all placed from the parent's origin. Each test gets a fresh level
 * set loaded from the three levels below and a recording renderer, so checks read the draws of one
 * frame. A missing level is logged and draws nothing; a missing background falls back to the first
 * miniature.
 */
#include "zk/screens/LevelPreview.h"

#include "tests/support/GameClock.h"
#include "tests/support/TempFolder.h"
#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/TextureManager.h"
#include "zk/levels/LevelSet.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

using testsupport::MemoryVertexBuffer;

// Level 0 has no background option; level 1 has two cells at the top left,
// a plate on the first, a ball on each and a lock on the second, and a
// background of its own; level 2 names a background that does not exist.
const char* const levels = R"(<levelset name="preview">
  <level name="plain"/>
  <level name="two cells">
    <options>
      <option name="map" value="11;00;10;12;01"/>
      <option name="background" value="preview_test"/>
    </options>
  </level>
  <level name="lost background">
    <options><option name="background" value="preview_missing"/></options>
  </level>
</levelset>
)";

// A preview at (100, 50), 220 by 160 (cells of 10 by 10), over a level set
// of its own, drawn through a recording renderer that finds the test's
// background pictures.
class LevelPreviewTest : public zktest::ZkTest
{
protected:
    static void SetUpTestSuite()
    {
        ZkTest::SetUpTestSuite();
        // Static, so both miniatures stay on disk for the whole suite. 01_01 is the one a level
        // without a usable background falls back to.
        static testsupport::TempFolder pictures;
        const std::filesystem::path folder = pictures.Path() / "data/gfx/backgrounds/minibacks";
        std::filesystem::create_directories(folder);
        for (const char* name : {"preview_test.png", "01_01.png"})
        {
            std::ofstream(folder / name) << "picture";
        }
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource(pictures.Base())));
    }

    LevelPreviewTest()
    {
        // The level set is a singleton, so it is destroyed and reloaded for each test from a file
        // in the test's own folder.
        LevelSet::Destroy();
        std::ofstream(folder.Base() + "levels.xml") << levels;
        LevelSet::Instance()->Load(folder.Base() + "levels.xml");
        document.Parse(R"(<level_preview id="preview" x="100" y="50" width="220" height="160"/>)");
        preview = std::make_unique<zk::LevelPreview>(document.RootElement());
    }
    ~LevelPreviewTest() override { LevelSet::Destroy(); }

    void Show(const std::string& id)
    {
        // Update runs before the log is cleared, so draws and log hold only the calls made by
        // Draw.
        preview->SetProperty("level_id", Value(id));
        preview->Update();
        renderer.Forget();
        preview->Draw();
    }

    // Returns the texture's address, for comparison with the one the renderer recorded.
    const render::ITexture* Background(const std::string& name)
    {
        return render::TextureManager::Instance()
            ->Get("data/gfx/backgrounds/minibacks/" + name + ".png")
            .Get();
    }

    testsupport::GameClock clock{1000};
    testsupport::TempFolder folder;
    zktest::StandInPictures pictures;
    zktest::FrameRender renderer;
    zktest::InstalledRender installed{&renderer};
    TiXmlDocument document;
    std::unique_ptr<zk::LevelPreview> preview;
};

TEST_F(LevelPreviewTest, LevelIdReadsBackAsOpa)
{
    // The property reads back "opa" both before and after a level is shown, and the preview is not
    // enabled.
    EXPECT_EQ(preview->GetProperty("level_id").ToString(), "opa");
    Show("1");
    EXPECT_EQ(preview->GetProperty("level_id").ToString(), "opa");
    EXPECT_FALSE(preview->IsEnabled());
}

TEST_F(LevelPreviewTest, ShowsTheLevelsBoardFromTheParentsOriginOverItsBackground)
{
    Show("1");
    ASSERT_FALSE(renderer.draws.empty());
    const auto& background = renderer.draws.front();
    EXPECT_EQ(background.kind, "DrawTexture");
    EXPECT_EQ(background.texture, Background("preview_test"));
    EXPECT_EQ(background.color.ToString(), (math::Color{1, 1, 1, 1}).ToString());
    // The background's world matrix maps (100, 50) to (96, 53), and its rectangle is the preview's
    // full width of 220.
    const math::Point corner = math::Matrix::TransformPoint(background.world, {100, 50});
    EXPECT_FLOAT_EQ(corner.x, 96.0f);
    EXPECT_FLOAT_EQ(corner.y, 53.0f);
    EXPECT_FLOAT_EQ(background.rect.right - background.rect.left, 220.0f);

    // Board vertex buffers are drawn with no translation, in coordinates counted from the parent's
    // origin.
    int buffers = 0;
    for (const auto& draw : renderer.draws)
    {
        if (draw.kind != "DrawVertexBuffer")
        {
            continue;
        }
        ++buffers;
        EXPECT_EQ(math::Matrix::TransformPoint(draw.world, {0, 0}).x, 0.0f) << "no translation";
        // The two cells span 0 to 20 across and 0 to 10 down. One cell of frame on each side plus
        // the half-pixel shift gives -10.5 to 29.5 across and -10.5 to 19.5 down.
        for (const render::Vertex& vertex :
             static_cast<const MemoryVertexBuffer*>(draw.buffer)->vertices)
        {
            // Quads lie half a pixel up and left of their cells.
            EXPECT_TRUE(vertex.x >= -10.5f && vertex.x <= 29.5f && vertex.y >= -10.5f &&
                        vertex.y <= 19.5f)
                << "the two cells at the parent's origin and their frame: " << vertex.x << ", "
                << vertex.y;
        }
    }
    EXPECT_GT(buffers, 0);
    // The lock is drawn last, over the second cell at x 10.
    const auto& lock = renderer.draws.back();
    EXPECT_EQ(lock.kind, "DrawTile") << "the locked ball";
    EXPECT_FLOAT_EQ(lock.rect.left, 10.0f);
    EXPECT_FLOAT_EQ(lock.rect.top, 0.0f);
    EXPECT_EQ(renderer.WorldDepth(), 0);
}

TEST_F(LevelPreviewTest, BallsAreDrawnInsideTheirCells)
{
    // The ball sprites' files are 20 by 10; the preview's cells 10 by 10.
    Show("1");
    // Only the tile draws are collected: the two balls, then the lock.
    std::vector<math::Rect> tiles;
    for (const auto& draw : renderer.draws)
    {
        if (draw.kind == "DrawTile")
        {
            tiles.push_back(draw.rect);
        }
    }
    ASSERT_EQ(tiles.size(), 3u) << "two balls, then the lock of the second";
    // Each ball fills exactly its 10 by 10 cell, even though its sprite file is 20 by 10.
    EXPECT_EQ(tiles[0], math::Rect(0, 0, 10, 10));
    EXPECT_EQ(tiles[1], math::Rect(10, 0, 20, 10));
}

TEST_F(LevelPreviewTest, AnnouncesNoSpecialBallsToThePlayScreen)
{
    // Level 1's locked ball would be announced by a board in play.
    for (const char* id : {"1", "1", "0"})
    {
        Show(id);
        EXPECT_FALSE(preview->GetBoard().PopAppearedBall()) << "level " << id;
    }
}

TEST_F(LevelPreviewTest, BackgroundFallsBackToTheFirstMiniature)
{
    // The fallback must exist, or the comparison below would pass on two null pointers.
    ASSERT_NE(Background("01_01"), nullptr);
    // Level 0 has no background option, and level 2 names one that does not exist.
    for (const char* id : {"0", "2"})
    {
        Show(id);
        ASSERT_FALSE(renderer.draws.empty()) << id;
        EXPECT_EQ(renderer.draws.front().texture, Background("01_01")) << id;
    }
}

TEST_F(LevelPreviewTest, StaysFrozenAsTimePasses)
{
    Show("1");
    // The first frame's calls. Each later frame, 500 ms on, must repeat them exactly.
    const auto first = renderer.log;
    for (int frame = 0; frame < 5; ++frame)
    {
        clock.Advance(500);
        preview->Update();
        renderer.Forget();
        preview->Draw();
        EXPECT_EQ(renderer.log, first) << "frame " << frame;
    }
}

TEST_F(LevelPreviewTest, AnIndexWithoutLevelShowsNothingAndIsLogged)
{
    Show("1");
    ASSERT_FALSE(renderer.draws.empty());
    // Index 3 is past the set's three levels, 0 to 2.
    Show("3");
    EXPECT_TRUE(renderer.log.empty());
    EXPECT_TRUE(log.Contains("Level preview: no level 3 in the level set"));

    Show("1");
    EXPECT_FALSE(renderer.draws.empty()) << "a later good index shows again";

    // With the set destroyed, even index 0 is missing.
    LevelSet::Destroy();
    Show("0");
    EXPECT_TRUE(renderer.log.empty()) << "an empty level set";
    EXPECT_TRUE(log.Contains("Level preview: no level 0 in the level set"));
}

TEST_F(LevelPreviewTest, NothingIsDrawnBeforeALevelIsChosen)
{
    // No level_id has been set yet.
    preview->Update();
    preview->Draw();
    EXPECT_TRUE(renderer.log.empty());
}

} // namespace
