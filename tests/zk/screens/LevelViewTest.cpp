/*
 * Tests that LevelView draws a 4 by 3 board of 20 by 10 cells: board and plate vertex buffers
 * first, then ball sprites with lock marks over their cells, and highlights only while they are
 * shown and the board runs. Each test loads the fixture's level, calls Build and Draw, and reads
 * the draws and log recorded by the installed CountingRender. Vertex buffers exist only after a
 * Build, so a bare Draw shows only the balls. Later Builds make new buffers only when cells,
 * plates, alpha or the installed renderer change. renderer.Forget() clears the record between
 * frames so each check sees a single Draw.
 */
#include "zk/screens/LevelView.h"

#include "tests/zk/board/BoardTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "zk/screens/FrameResources.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::MemoryVertexBuffer;
using zktest::MakeLevel;
using zktest::MapText;

// Counts the vertex buffers made.
class CountingRender : public zktest::FrameRender
{
public:
    std::unique_ptr<render::IVertexBuffer> CreateVertexBuffer(unsigned count) override
    {
        // Counts each request before handing it to FrameRender, so the rebuild test can tell
        // whether a Build made any buffer at all.
        ++made;
        return FrameRender::CreateVertexBuffer(count);
    }

    int made = 0;
};

// A view over a board of 4 by 3 cells of 20 by 10, with stand-ins for the
// shared pictures.
class LevelViewTest : public zktest::BoardTest
{
protected:
    // A level whose bottom-left cell is missing, with plates in the top row,
    // a locked ball at (2, 1) and a free one at (3, 2).
    void LoadLevel()
    {
        // Each layer is three rows of four characters, top row first. By the fixture's
        // description, the first layer marks cells (row 2 starts with 0, the missing bottom-left
        // cell), the third the three plated cells of the top row, the fourth the balls and the
        // fifth the lock on the ball at row 1, column 2.
        board.SetLevel(MakeLevel(MapText({{"1111", "1111", "0111"},
                                          {"0000", "0000", "0000"},
                                          {"1230", "0000", "0000"},
                                          {"0000", "0010", "0001"},
                                          {"0000", "0010", "0000"}})));
    }

    int BufferDraws() const
    {
        int count = 0;
        for (const auto& draw : renderer.draws)
        {
            // Only vertex buffer draws count; tiles and ball sprites do not.
            count += draw.kind == "DrawVertexBuffer" ? 1 : 0;
        }
        return count;
    }
    // The indices of the draws of the lock mark.
    std::vector<std::size_t> LockDraws() const
    {
        // Lock marks are found by texture identity, the address of the shared lock picture's
        // texture.
        const void* lock = zk::FrameResources::Instance()->lock.GetTexture().Get();
        std::vector<std::size_t> draws;
        for (std::size_t i = 0; i < renderer.draws.size(); ++i)
        {
            if (renderer.draws[i].texture == lock)
            {
                draws.push_back(i);
            }
        }
        return draws;
    }

    zktest::StandInPictures pictures;
    CountingRender renderer;
    // Declared after renderer and before board and view, so it is torn down before the renderer it
    // installs, and the view, built last, is destroyed first.
    zktest::InstalledRender installed{&renderer};
    zk::Board board{4, 3};
    // Constructing the view is what sets the board generator's cell size: 80 / 4 = 20 across and
    // 30 / 3 = 10 down, as the first test checks.
    LevelView view{{0, 0, 80, 30}, &board, false};
};

TEST_F(LevelViewTest, NewBallsTakeTheViewsCellSize)
{
    EXPECT_FLOAT_EQ(board.GetGenerator().GetCellSize().x, 20.0f);
    EXPECT_FLOAT_EQ(board.GetGenerator().GetCellSize().y, 10.0f);
}

TEST_F(LevelViewTest, DrawsFrameAndBoardThenLockMarksOverTheirCells)
{
    LoadLevel();
    ASSERT_TRUE(board.GetBall(2, 1) && board.GetBall(2, 1)->IsLocked());
    // The offset moves the ball's sprite, but the lock mark is expected at the cell: column 2
    // gives left 2 * 20 = 40 and right 60, row 1 gives top 10 and bottom 20.
    board.GetBall(2, 1)->SetDrawOffset({7, -3});
    view.Build();
    view.Draw();

    const zk::FramePictures& pictures = zk::FrameResources::Instance()->pictures;
    std::vector<const void*> buffers;
    for (const auto& draw : renderer.draws)
    {
        if (draw.kind == "DrawVertexBuffer")
        {
            buffers.push_back(draw.texture);
        }
    }
    // The last seven buffers are the board, three plate boards and three plate tiles; any earlier
    // buffers belong to the frame.
    ASSERT_GE(buffers.size(), 7u);
    const std::vector<const void*> boardAndPlates(buffers.end() - 7, buffers.end());
    EXPECT_EQ(boardAndPlates, (std::vector<const void*>{
                                  pictures.board.Get(), pictures.plateBoards[0].Get(),
                                  pictures.plateBoards[1].Get(), pictures.plateBoards[2].Get(),
                                  pictures.plateTiles[0].Get(), pictures.plateTiles[1].Get(),
                                  pictures.plateTiles[2].Get()}));
    // Indexing all draws by the buffer count holds only because every buffer draw comes before
    // every other draw, which the loop below checks.
    const auto& base =
        *static_cast<const MemoryVertexBuffer*>(renderer.draws[buffers.size() - 7].buffer);
    // Six vertices per cell, two triangles each: 12 cells minus the missing one gives 11 * 6 = 66.
    EXPECT_EQ(base.count, 11u * 6u) << "the missing cell has no board picture";

    for (std::size_t i = buffers.size(); i < renderer.draws.size(); ++i)
    {
        EXPECT_NE(renderer.draws[i].kind, "DrawVertexBuffer") << "balls come after the board";
    }
    const std::vector<std::size_t> locks = LockDraws();
    ASSERT_EQ(locks.size(), 1u) << "one locked ball";
    // Strictly after the first non-buffer draw, so at least one ball sprite comes before the mark.
    EXPECT_GT(locks.front(), buffers.size()) << "drawn over its ball";
    // At least one draw follows the mark, the free ball at (3, 2) in the row below.
    EXPECT_LT(locks.front() + 1, renderer.draws.size()) << "the free ball of the next row";
    const auto& lock = renderer.draws[locks.front()];
    EXPECT_EQ(lock.kind, "DrawTile");
    EXPECT_FLOAT_EQ(lock.rect.left, 40.0f) << "the cell, not the ball's sliding position";
    EXPECT_FLOAT_EQ(lock.rect.top, 10.0f);
    EXPECT_FLOAT_EQ(lock.rect.right, 60.0f);
    EXPECT_FLOAT_EQ(lock.rect.bottom, 20.0f);
    // The filter is set before anything is recorded.
    EXPECT_EQ(renderer.log.front(), "SetFilter 1");
}

TEST_F(LevelViewTest, HighlightsAreDrawnWhileShownAndRunning)
{
    LoadLevel();
    view.Draw();
    const std::size_t withoutHighlights = renderer.draws.size();

    // With these settings CheckLevelState turns the highlights on; the threshold is then set back
    // to 0, and the assertion shows they stay shown.
    zktest::Settings("highlight_threshold = 4\nhighlight2_threshold = 0");
    board.CheckLevelState();
    zktest::Settings("highlight_threshold = 0");
    ASSERT_TRUE(board.AreHighlightsShown()) << "3 plated cells";
    renderer.Forget();
    view.Draw();
    EXPECT_GT(renderer.draws.size(), withoutHighlights);

    // Pausing leaves the highlights shown but the draw count falls back to the plain count.
    board.Pause();
    renderer.Forget();
    view.Draw();
    EXPECT_EQ(renderer.draws.size(), withoutHighlights) << "not while paused";
}

TEST_F(LevelViewTest, BeforeTheFirstBuildOnlyBallsAreDrawn)
{
    LoadLevel();
    view.Draw();
    EXPECT_EQ(BufferDraws(), 0);
    // The lock mark needs no build: it is drawn with the balls.
    EXPECT_EQ(LockDraws().size(), 1u);
    EXPECT_GT(renderer.draws.size(), 1u) << "the balls' sprites";
}

TEST_F(LevelViewTest, AlphaReachesEveryVertexAtTheNextBuild)
{
    LoadLevel();
    // Alpha set before the first Build is not visible yet, since no buffer exists to draw.
    view.alpha = 0.5f;
    view.Draw();
    EXPECT_EQ(BufferDraws(), 0) << "not before the build";
    renderer.Forget();
    view.Build();
    view.Draw();
    int buffers = 0;
    for (const auto& draw : renderer.draws)
    {
        if (draw.kind != "DrawVertexBuffer")
        {
            continue;
        }
        ++buffers;
        const auto& buffer = *static_cast<const MemoryVertexBuffer*>(draw.buffer);
        for (unsigned i = 0; i < buffer.count; ++i)
        {
            // Every vertex of every buffer takes white with the view's alpha of 0.5.
            EXPECT_EQ(buffer.vertices[i].color.ToString(), (math::Color{1, 1, 1, 0.5f}).ToString());
        }
    }
    EXPECT_GT(buffers, 7);
    ASSERT_EQ(LockDraws().size(), 1u);
    // The lock tile is drawn at full alpha, untouched by the view's alpha.
    EXPECT_EQ(renderer.draws[LockDraws().front()].color.a, 1.0f) << "the lock keeps its colour";
}

TEST_F(LevelViewTest, BuildsAgainOnlyWhenCellsPlatesAlphaOrRendererChange)
{
    LoadLevel();
    view.Build();
    ASSERT_GT(renderer.made, 7);
    CountingRender other;
    // Declared after other, so the install of other ends before other is destroyed.
    std::unique_ptr<zktest::InstalledRender> switched;
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a plate added", [&] { board.AddPlate(3, 2); }},
        {"a plate taken with its ball", [&] { board.RemoveBall(3, 2, true); }},
        {"the alpha", [&] { view.alpha = 0.5f; }},
        {"a cell gone",
         [&] {
             // Row 1 now reads 1011, so cell (1, 1) is gone compared with the loaded level.
             board.SetLevel(
                 MakeLevel(MapText({{"1111", "1011", "0111"}, {"0000", "0000", "0000"}})));
         }},
        {"another renderer", [&] { switched = std::make_unique<zktest::InstalledRender>(&other); }},
    };
    // For each change, the first Build must make buffers unless nothing changed, and a second
    // Build right after must make none.
    for (const Change& change : changes)
    {
        // Counts from both renderers are summed, because after the last change new buffers come
        // from other.
        const int before = renderer.made + other.made;
        change.apply();
        view.Build();
        const int made = renderer.made + other.made - before;
        EXPECT_EQ(made > 0, std::string(change.what) != "nothing") << change.what;
        view.Build();
        EXPECT_EQ(renderer.made + other.made - before, made) << change.what << ", built again";
    }
    const int before = other.made;
    // Unlike Build, Refresh rebuilds with nothing changed.
    view.Refresh();
    EXPECT_GT(other.made, before) << "a refresh always builds";
}

TEST_F(LevelViewTest, RefreshAndBuildLeaveTheSameBuffers)
{
    LoadLevel();
    // Draws one frame and describes each buffer by its texture address plus the position and
    // texture coordinates of every vertex; colour is left out.
    auto contents = [&]
    {
        renderer.Forget();
        view.Draw();
        std::vector<std::string> texts;
        for (const auto& draw : renderer.draws)
        {
            if (draw.kind != "DrawVertexBuffer")
            {
                continue;
            }
            std::string text = std::to_string(reinterpret_cast<std::uintptr_t>(draw.texture));
            for (const render::Vertex& v :
                 static_cast<const MemoryVertexBuffer*>(draw.buffer)->vertices)
            {
                text += " " + std::to_string(v.x) + "," + std::to_string(v.y) + "," +
                        std::to_string(v.u) + "," + std::to_string(v.v);
            }
            texts.push_back(text);
        }
        return texts;
    };
    // Build, Refresh and a second Build must all leave identical buffer contents, and the list
    // must not be empty, so the comparison is not vacuous.
    view.Build();
    const auto built = contents();
    view.Refresh();
    EXPECT_EQ(contents(), built);
    view.Build();
    EXPECT_EQ(contents(), built);
    EXPECT_FALSE(built.empty());
}

} // namespace
