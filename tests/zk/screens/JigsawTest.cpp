/*
 * Tests the jigsaw window: a grid whose tiles are shuffled when it is built, picked with two left
 * presses, flown into each other's cells over SwapDuration, and drawn as a faint whole picture
 * under its tiles. The fixture fixes the shuffle by forcing the random draws, so each test knows
 * which tiles are away from home. Effects are probes whose trace records each effect's name and
 * position, and script handlers are recorded as Eval calls. Time moves only through the game clock
 * and Update, so each test decides when a flight lands.
 */
#include "zk/screens/Jigsaw.h"

#include "tests/support/GameClock.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"
#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/board/ProbeEffect.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "vyr/core/Context.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Random.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/TextureManager.h"
#include "vyr/script/Engine.h"
#include "zk/screens/JigsawResources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace
{

using Cell = zk::Jigsaw::Cell;
using Strings = std::vector<std::string>;
// Two cells whose tiles a shuffle step exchanges.
using Swap = std::pair<Cell, Cell>;

// One probe effect file is written for each name under data/effects/jigsaw, so every effect the
// jigsaw plays shows up in the trace under this name.
const char* const effectNames[] = {"place",        "place_orig", "swap", "swap_result",
                                   "swap_result2", "no_way",     "win"};

// A 600 by 500 jigsaw at (100, 50), cells of 100 by 100, whose shuffle makes
// exactly the swaps a test asks for; its effects are probes, its picture and
// borders stand-in textures, its handlers go to a recording engine.
class JigsawTest : public zktest::ZkTest
{
protected:
    static void SetUpTestSuite()
    {
        ZkTest::SetUpTestSuite();
        zktest::ProbeEffect::Register();
        // Loaded anew from the probes below, whatever an earlier test loaded.
        zk::JigsawResources::Destroy();
        // Static, so the folder and the files the loader reads from it last for the whole suite,
        // not just this function.
        static testsupport::TempFolder files;
        const std::filesystem::path effects = files.Path() / "data/effects/jigsaw";
        std::filesystem::create_directories(effects);
        for (const char* name : effectNames)
        {
            // Each file holds one probe_effect element named after the file, so for example
            // swap.xml reports itself as "swap" in Played().
            std::ofstream(effects / (std::string(name) + ".xml"))
                << "<effect><probe_effect name=\"" << name << "\"/></effect>";
        }
        std::filesystem::create_directories(files.Path() / "data/gfx");
        // The three borders: normal for a tile away from home, active for the hovered tile and
        // start for the selected one, as the border test below shows.
        for (const char* name : {"normal", "active", "start"})
        {
            std::ofstream(files.Path() / "data/gfx" /
                          (std::string("jigsaw_border_") + name + ".png"))
                << "picture";
        }
        // The picture that the constructor names in the context's jigsaw_image.
        std::ofstream(files.Path() / "jigsaw_test.png") << "picture";
        // Paths are resolved from the folder's base, so "data/gfx/..." and "jigsaw_test.png" find
        // the files just written.
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource(files.Base())));
    }

    static void TearDownTestSuite()
    {
        // Drops the resources loaded from these files, so a later suite loads its own.
        zk::JigsawResources::Destroy();
        ZkTest::TearDownTestSuite();
    }

    JigsawTest()
    {
        // Effects live in the manager, so destroying it before each test keeps an earlier test's
        // effects out of this trace.
        effects::EffectManager::Destroy();
        zktest::ProbeEffect::Trace().clear();
        // Set before Make, because the empty-window test changes this name before it builds its
        // window and expects the change to take effect.
        core::Context::Instance()->Set("jigsaw_image", Value(std::string("jigsaw_test.png")));
        // Handlers now run through engine, which records each one as "Eval(code)".
        m_previousEngine = script::Engine::Instance()->GetImplementation();
        script::Engine::Instance()->SetImplementation(&engine);
    }
    ~JigsawTest() override
    {
        // The destructor body runs before the members are destroyed, so engine is still alive
        // while the previous implementation is put back.
        script::Engine::Instance()->SetImplementation(m_previousEngine);
        effects::EffectManager::Destroy();
    }

    // A window whose shuffle makes these swaps, in order, and no other change.
    std::unique_ptr<zk::Jigsaw> Make(const std::vector<Swap>& swaps,
                                     const char* size = R"(w="600" h="500")")
    {
        // Seeding makes any draw after the forced ones repeatable.
        core::Random* random = core::Random::Instance();
        random->Seed(1);
        // Draws are forced for 100 steps. Steps past the requested swaps use the default Swap, (0,
        // 0) with (0, 0), which leaves the board as it is. For example, {{(3, 2), (5, 4)}} forces
        // 2, 3, 4, 5 and then 0, 0, 0, 0 ninety-nine times.
        for (int step = 0; step < 100; ++step)
        {
            const Swap swap = step < static_cast<int>(swaps.size()) ? swaps[step] : Swap();
            // Each cell is forced row first, then column, because a Cell is (column, row).
            for (int draw :
                 {swap.first.second, swap.first.first, swap.second.second, swap.second.first})
            {
                random->Force({draw});
            }
        }
        // x and y place the window at (100, 50). The default size of 600 by 500 gives cells of 100
        // by 100 in 6 columns and 5 rows. The handler codes are the names the recording engine
        // reports.
        TiXmlDocument document;
        document.Parse((std::string(R"(<jigsaw_board id="jigsaw" x="100" y="50" )") + size + R"(>
            <handlers>
              <handler name="after_win" code="after_win"/>
              <handler name="on_win" code="on_win"/>
            </handlers></jigsaw_board>)")
                           .c_str());
        return std::make_unique<zk::Jigsaw>(document.RootElement());
    }

    // Events in the parent's coordinates, at the centre of a cell.
    static math::Point Centre(Cell cell)
    {
        // Cell (2, 1) gives (350, 200): 100 + 50 + 200 across and 50 + 50 + 100 down.
        return math::Point(150.0f + 100.0f * cell.first, 100.0f + 100.0f * cell.second);
    }
    static void Press(zk::Jigsaw& jigsaw, Cell cell, int button = 0)
    {
        // Only button 0 picks a tile; buttons 1 and 2 are ignored, as
        // APressOnAHomeTileKeepsTheSelection shows.
        jigsaw.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, button, Centre(cell)));
    }
    static void Release(zk::Jigsaw& jigsaw)
    {
        // Always sent at the centre of cell (0, 0) with button 0; the tests use a release only to
        // run the win handler.
        jigsaw.HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, math::Point(150, 100)));
    }
    static void Move(zk::Jigsaw& jigsaw, const math::Point& point)
    {
        jigsaw.HandleEvent(gui::Event(gui::Event::MOVE, point, point));
    }
    // Both picks, then the whole flight.
    void SwapCells(zk::Jigsaw& jigsaw, Cell first, Cell second)
    {
        Press(jigsaw, first);
        Press(jigsaw, second);
        // One Advance of the full SwapDuration and one Update land the flight, so the landing's
        // effects are in the trace when this returns.
        clock.Advance(zk::Jigsaw::SwapDuration);
        jigsaw.Update();
    }

    static Cell HomeOf(const zk::Jigsaw& jigsaw, Cell cell)
    {
        const zk::Jigsaw::Tile& tile = jigsaw.GetTile(cell);
        return {tile.homeColumn, tile.homeRow};
    }
    static std::vector<std::pair<Cell, Cell>> AwayFromHome(const zk::Jigsaw& jigsaw)
    {
        std::vector<std::pair<Cell, Cell>> away;
        // Columns are walked in the outer loop and rows in the inner one, so pairs come out in the
        // order the expected lists in the shuffle test are written.
        for (int column = 0; column < zk::Jigsaw::Columns; ++column)
        {
            for (int row = 0; row < zk::Jigsaw::Rows; ++row)
            {
                if (HomeOf(jigsaw, {column, row}) != Cell(column, row))
                {
                    away.push_back({{column, row}, HomeOf(jigsaw, {column, row})});
                }
            }
        }
        return away;
    }
    static const void* Texture(const std::string& name)
    {
        // The draw checks compare this address with the texture address the renderer recorded.
        return render::TextureManager::Instance()->Get(name).Get();
    }
    static Strings& Played() { return zktest::ProbeEffect::Trace(); }

    // An empty working folder: data found from where the program started
    // never shadows the files above.
    testsupport::WorkingFolder folder;
    testsupport::GameClock clock{1000};
    zktest::FrameRender renderer;
    // Declared after renderer because it takes renderer's address, and members are built in
    // declaration order.
    zktest::InstalledRender installed{&renderer};
    testsupport::RecordingScriptEngine engine;

private:
    script::IEngine* m_previousEngine = nullptr;
};

TEST_F(JigsawTest, TheShuffleSwapsTheCellsOfItsDrawsInOrder)
{
    // Four cases: no swaps; one swap, which puts both cells away; two chained swaps; and a cell
    // swapped with itself, which moves nothing. In the chain, (0, 0)-(1, 0) puts the tile of home
    // (1, 0) at (0, 0). Then (1, 0)-(2, 0) brings the tile of home (2, 0) to (1, 0) and moves the
    // tile of home (0, 0) on to (2, 0).
    const struct
    {
        std::vector<Swap> swaps;
        std::vector<std::pair<Cell, Cell>> away; // cell, home of its tile
    } cases[] = {
        {{}, {}},
        {{{{3, 2}, {5, 4}}}, {{{3, 2}, {5, 4}}, {{5, 4}, {3, 2}}}},
        {{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}},
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {0, 0}}}},
        {{{{4, 1}, {4, 1}}}, {}},
    };
    for (const auto& c : cases)
    {
        const auto jigsaw = Make(c.swaps);
        EXPECT_EQ(AwayFromHome(*jigsaw), c.away);
    }
}

TEST_F(JigsawTest, EachTileShowsTheSixthAndFifthOfThePictureOfItsHome)
{
    // Only the two swapped tiles are away from home, so Draw makes 33 draws: the whole picture, 30
    // tiles and two borders.
    const auto jigsaw = Make({{{0, 0}, {5, 4}}});
    jigsaw->Draw();
    ASSERT_EQ(renderer.draws.size(), 1u + 30u + 2u);
    const auto& whole = renderer.draws.front();
    EXPECT_EQ(whole.kind, "DrawTexture");
    // The whole picture covers the window in parent coordinates, 600 by 500 from (100, 50), at
    // half alpha.
    EXPECT_EQ(whole.rect, math::Rect(100, 50, 700, 550));
    EXPECT_FLOAT_EQ(whole.color.a, 0.5f);
    EXPECT_EQ(whole.texture, Texture("jigsaw_test.png"));
    // Tiles are drawn in local cell rectangles through a world matrix that moves (0, 0) to the
    // window's corner. Cell (0, 0) holds the tile of (5, 4), so its source runs from 5/6 to 1
    // across and from 4/5 to 1 down.
    const auto& corner = renderer.draws[1];
    EXPECT_EQ(corner.rect, math::Rect(0, 0, 100, 100));
    EXPECT_EQ(corner.texture, Texture("jigsaw_test.png"));
    EXPECT_FLOAT_EQ(corner.source.left, 5.0f / 6);
    EXPECT_FLOAT_EQ(corner.source.top, 4.0f / 5);
    EXPECT_FLOAT_EQ(corner.source.right, 1.0f);
    EXPECT_FLOAT_EQ(corner.source.bottom, 1.0f);
    EXPECT_EQ(math::Matrix::TransformPoint(corner.world, math::Point(0, 0)), math::Point(100, 50));
    // An away tile's border is drawn right after the tile. The next draw is the next cell down the
    // same column, (0, 1), which is at home and gets no border.
    EXPECT_EQ(renderer.draws[2].texture, Texture("data/gfx/jigsaw_border_normal.png"));
    EXPECT_EQ(renderer.draws[3].rect, math::Rect(0, 100, 100, 200)) << "home tiles have no border";
    EXPECT_EQ(renderer.GetFilter(), 2);
    // Depth 0 means every matrix pushed for the tiles was popped again.
    EXPECT_EQ(renderer.WorldDepth(), 0);
}

TEST_F(JigsawTest, TheBorderMarksTheSelectedAndTheHoveredTile)
{
    // Four tiles, (0, 0) to (3, 0), are away and get borders in column order. Pressing (0, 0)
    // selects it and moving over (2, 0) hovers it, so those two borders change while (1, 0) and
    // (3, 0) keep the normal one.
    const auto jigsaw = Make({{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}});
    Press(*jigsaw, {0, 0});
    Move(*jigsaw, Centre({2, 0}));
    jigsaw->Draw();
    std::vector<const void*> borders;
    // Every draw that is not of the picture is a border.
    for (const auto& draw : renderer.draws)
    {
        if (draw.texture != Texture("jigsaw_test.png"))
        {
            borders.push_back(draw.texture);
        }
    }
    EXPECT_EQ(borders, (std::vector<const void*>{Texture("data/gfx/jigsaw_border_start.png"),
                                                 Texture("data/gfx/jigsaw_border_normal.png"),
                                                 Texture("data/gfx/jigsaw_border_active.png"),
                                                 Texture("data/gfx/jigsaw_border_normal.png")}));
}

// Cells of the flight's midpoint: the tile of (0, 0) halfway to (2, 1), the
// other halfway back, drawn after the resting tiles.
TEST_F(JigsawTest, AFlightIsHalfwayAt250Milliseconds)
{
    const auto jigsaw = Make({{{0, 0}, {2, 1}}});
    Press(*jigsaw, {0, 0});
    Press(*jigsaw, {2, 1});
    ASSERT_TRUE(jigsaw->IsSwapping());
    clock.Advance(250);
    jigsaw->Update();
    // Both tiles are at the midpoint of local (0, 0) and (200, 100), which is (100, 50), because
    // they fly towards each other.
    EXPECT_EQ(jigsaw->GetTile({0, 0}).flightPosition, math::Point(100, 50));
    EXPECT_EQ(jigsaw->GetTile({2, 1}).flightPosition, math::Point(100, 50));
    renderer.Forget();
    jigsaw->Draw();
    // During the flight the 28 resting tiles are drawn first and the two flying tiles last, with
    // no borders, making 31 draws.
    ASSERT_EQ(renderer.draws.size(), 1u + 28u + 2u);
    EXPECT_EQ(renderer.draws[29].rect, math::Rect(100, 50, 200, 150));
    EXPECT_EQ(renderer.draws[30].rect, math::Rect(100, 50, 200, 150));
    // Effects wait until the tiles land.
    EXPECT_TRUE(Played().empty());

    // A press during the flight is ignored, but a move still sets the hovered cell.
    Press(*jigsaw, {4, 4});
    Move(*jigsaw, Centre({3, 3}));
    EXPECT_TRUE(Played().empty()) << "presses during a flight are ignored";
    EXPECT_EQ(jigsaw->GetHoveredCell(), Cell(3, 3));
    // 250 + 249 ms is still inside the flight. One more millisecond reaches 500 and lands it,
    // which clears both the selection and the hover.
    clock.Advance(249);
    jigsaw->Update();
    EXPECT_TRUE(jigsaw->IsSwapping());
    clock.Advance(1);
    jigsaw->Update();
    EXPECT_FALSE(jigsaw->IsSwapping());
    EXPECT_EQ(jigsaw->GetSelectedCell(), zk::Jigsaw::NoCell);
    EXPECT_EQ(jigsaw->GetHoveredCell(), zk::Jigsaw::NoCell);
}

TEST_F(JigsawTest, AFinishedSwapPlaysTheEffectsOfTheTilesItBroughtHome)
{
    // The tiles of (0, 0), (1, 0) and (2, 0) belong to (1, 0), (2, 0), (0, 0).
    const std::vector<Swap> cycle = {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}};
    // Each landing plays, in order, an effect for the tile landing at the first cell, then one for
    // the tile landing at the second (place_orig when that cell is the tile's home, place
    // otherwise). Then one effect plays at the first cell's centre: swap when no tile got home,
    // swap_result for one, swap_result2 for two. For example, (0, 0) then (1, 0) brings home only
    // the tile landing at (1, 0), whose centre is (250, 100).
    const struct
    {
        const char* what;
        Cell first;
        Cell second;
        Strings played;
    } cases[] = {
        {"the selected tile again",
         {1, 0},
         {1, 0},
         {"place at 250,100", "place at 250,100", "swap at 250,100"}},
        {"one home",
         {0, 0},
         {1, 0},
         {"place at 150,100", "place_orig at 250,100", "swap_result at 150,100"}},
        {"a home tile", {0, 0}, {3, 3}, {"no_way at 450,400"}},
    };
    // When the second pick is a tile already at home, only no_way plays, at that tile's centre,
    // (450, 400) for (3, 3).
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto jigsaw = Make(cycle);
        // Cleared after Make, so the trace holds only what the swap played.
        Played().clear();
        SwapCells(*jigsaw, c.first, c.second);
        EXPECT_EQ(Played(), c.played);
    }
    // Undoing the only swap brings both tiles home, which solves the board and adds win at the
    // window's centre, (100 + 300, 50 + 250).
    const auto jigsaw = Make({{{0, 0}, {2, 0}}});
    Played().clear();
    SwapCells(*jigsaw, {2, 0}, {0, 0});
    EXPECT_EQ(Played(), (Strings{"place_orig at 350,100", "place_orig at 150,100",
                                 "swap_result2 at 350,100", "win at 400,300"}));
}

TEST_F(JigsawTest, APressOnAHomeTileKeepsTheSelection)
{
    const auto jigsaw = Make({{{0, 0}, {1, 0}}});
    Press(*jigsaw, {0, 0});
    // (5, 4) is at home, so this press plays no_way there and leaves (0, 0) selected.
    Press(*jigsaw, {5, 4});
    EXPECT_EQ(Played(), Strings{"no_way at 650,500"});
    EXPECT_EQ(jigsaw->GetSelectedCell(), Cell(0, 0));
    for (int button : {1, 2})
    {
        Press(*jigsaw, {1, 0}, button);
    }
    // x 700 and y 550 lie on the window's right and bottom edges, outside every cell.
    jigsaw->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(700, 300)));
    jigsaw->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(400, 550)));
    EXPECT_FALSE(jigsaw->IsSwapping()) << "other buttons and the far edges pick nothing";
    // The selection has survived all of these presses, so this left press is the second pick.
    Press(*jigsaw, {1, 0});
    EXPECT_TRUE(jigsaw->IsSwapping());
}

TEST_F(JigsawTest, AfterWinFiresOnceAndEveryLaterReleaseFiresOnWin)
{
    const auto jigsaw = Make({{{0, 0}, {1, 0}}});
    // A release on an unsolved board runs nothing.
    Release(*jigsaw);
    Press(*jigsaw, {0, 0});
    Press(*jigsaw, {1, 0});
    Release(*jigsaw);
    EXPECT_TRUE(engine.calls.empty()) << "releases before the flight ends";
    // 500 ms lands the flight. The second Update shows that after_win does not run again.
    clock.Advance(500);
    jigsaw->Update();
    jigsaw->Update();
    EXPECT_TRUE(jigsaw->IsSolved());
    EXPECT_EQ(engine.calls, Strings{"Eval(after_win)"});
    // Once the board is solved, each release runs on_win, while a press only plays no_way, here at
    // (2, 2)'s centre, (350, 300).
    Release(*jigsaw);
    Release(*jigsaw);
    Press(*jigsaw, {2, 2});
    EXPECT_EQ(engine.calls, (Strings{"Eval(after_win)", "Eval(on_win)", "Eval(on_win)"}));
    EXPECT_EQ(Played().back(), "no_way at 350,300");

    // After the reset the board is unsolved and a release runs no handler, so there are still
    // three calls.
    core::FunctorRegistry::Instance()->CreateOne("jigsaw_reset")->Call();
    Release(*jigsaw);
    jigsaw->Update();
    EXPECT_FALSE(jigsaw->IsSolved());
    EXPECT_EQ(engine.calls.size(), 3u);
}

TEST_F(JigsawTest, AResetBetweenPicksMakesTheNextPickAFirstOne)
{
    const auto jigsaw = Make({{{0, 0}, {1, 0}}});
    Press(*jigsaw, {0, 0});
    // The reset clears the selection, so (1, 0) becomes a first pick. (0, 0) is then the second
    // pick, which undoes the one swap Make made.
    core::FunctorRegistry::Instance()->CreateOne("jigsaw_reset")->Call();
    EXPECT_EQ(jigsaw->GetSelectedCell(), zk::Jigsaw::NoCell);
    Press(*jigsaw, {1, 0});
    EXPECT_FALSE(jigsaw->IsSwapping());
    EXPECT_EQ(jigsaw->GetSelectedCell(), Cell(1, 0));
    Press(*jigsaw, {0, 0});
    EXPECT_TRUE(jigsaw->IsSwapping());
    clock.Advance(500);
    jigsaw->Update();
    EXPECT_TRUE(jigsaw->IsSolved());
}

TEST_F(JigsawTest, TheFunctorsFollowTheNewestWindowAndOutliveNone)
{
    // The four names a window registers in the functor registry.
    const char* const names[] = {"jigsaw_reset", "jigsaw_pause", "jigsaw_resume",
                                 "jigsaw_stop_effect"};
    core::FunctorRegistry* registry = core::FunctorRegistry::Instance();
    auto first = Make({{{0, 0}, {1, 0}}});
    std::vector<core::ptr<core::Functor>> kept;
    for (const char* name : names)
    {
        kept.push_back(registry->CreateOne(name));
    }
    auto second = Make({{{0, 0}, {1, 0}}});
    Press(*first, {0, 0});
    Press(*second, {0, 0});
    // A name created now acts only on the newest window.
    registry->CreateOne("jigsaw_reset")->Call();
    EXPECT_EQ(first->GetSelectedCell(), Cell(0, 0));
    EXPECT_EQ(second->GetSelectedCell(), zk::Jigsaw::NoCell);

    first.reset();
    // The first window's functors are called after that window is gone. The reset below shows the
    // second window still owns its names.
    for (const auto& functor : kept)
    {
        functor->Call();
    }
    Press(*second, {0, 0});
    ASSERT_TRUE(registry->CreateOne("jigsaw_reset"));
    registry->CreateOne("jigsaw_reset")->Call();
    EXPECT_EQ(second->GetSelectedCell(), zk::Jigsaw::NoCell) << "the second keeps its names";

    // The second window is solved, its effect stopped and the window destroyed, after which none
    // of the four names is left in the registry.
    SwapCells(*second, {0, 0}, {1, 0});
    ASSERT_TRUE(second->IsSolved());
    registry->CreateOne("jigsaw_stop_effect")->Call();
    second.reset();
    for (const char* name : names)
    {
        EXPECT_FALSE(registry->CreateOne(name)) << name;
    }
}

// With zero size or a picture that does not load, Draw draws nothing. Move and Update are still
// run on such a window.
TEST_F(JigsawTest, AnEmptyWindowOrAMissingPictureDrawsNothing)
{
    const struct
    {
        const char* what;
        const char* size;
        const char* picture;
    } cases[] = {
        {"zero size", R"(w="0" h="0")", "jigsaw_test.png"},
        {"no picture", R"(w="600" h="500")", "missing.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set before Make, so the window built next uses this picture.
        core::Context::Instance()->Set("jigsaw_image", Value(std::string(c.picture)));
        const auto jigsaw = Make({{{0, 0}, {1, 0}}}, c.size);
        renderer.Forget();
        jigsaw->Draw();
        EXPECT_TRUE(renderer.draws.empty());
        Move(*jigsaw, Centre({0, 0}));
        jigsaw->Update();
    }
}

} // namespace
