// The play screen on the game's own data, drawn by the renderer on an OpenGL
// window: with the first level's board full of balls, a frame hands OpenGL
// only a few draws, since runs of pictures from one texture go as one.

#include "app/RJApp.h"
#include "port/d3d8/GlDevice.h"
#include "tests/app/AppTestSupport.h"
#include "tests/port/d3d8/GlWindow.h"
#include "tests/support/GameClock.h"
#include "tests/support/RepositoryFiles.h"
#include "tests/support/ScopedTmpdir.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/Render.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/script/Engine.h"
#include "zk/screens/Game.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>

namespace
{

using namespace app_test;

constexpr std::uint64_t MaxDrawsPerFrame = 30;
constexpr std::uint32_t FrameMs = 20;
constexpr int MaxFramesToFill = 1000;

// Every playable cell holds a ball that has come to rest.
bool IsFull(const zk::Board& board)
{
    for (unsigned x = 0; x < board.GetWidth(); ++x)
    {
        for (unsigned y = 0; y < board.GetHeight(); ++y)
        {
            const zk::BoardCell& cell = board.GetCell(static_cast<int>(x), static_cast<int>(y));
            const core::ptr<zk::Ball> ball =
                board.GetBall(static_cast<int>(x), static_cast<int>(y));
            if (cell.exists && !cell.spawn && (!ball || !ball->IsResting()))
            {
                return false;
            }
        }
    }
    return true;
}

// Starts the game on a hidden window, plays the first level until its board
// is full and counts the draws of one more frame. Ends the process: 0 when
// the board filled and the frame stayed within the limit.
[[noreturn]] void CountPlayScreenDraws()
{
    InstalledPlatform();
    std::filesystem::current_path(testsupport::Repository());
    io::Loader::Instance()->ClearSources();
    io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    static port::d3d8::testing::GlWindow window;
    static render::RenderD3D8 renderer;
    if (!window.Get() || !renderer.Init(window.Get(), 800, 600, 32, false))
    {
        std::cerr << "no OpenGL window";
        std::_Exit(1);
    }
    render::Render::Instance()->SetImplementation(&renderer);
    testsupport::GameClock clock;
    auto* app = new RJApp();
    app->Init();
    script::Engine::Instance()->Eval("user_add('Ann'); user_select('Ann')");
    script::Engine::Instance()->Eval("call_functor('preload_game')");
    auto* game = dynamic_cast<zk::Game*>(gui::RootWindow::Instance()->FindChild("board").Get());
    int frames = 0;
    while (game && !IsFull(game->GetBoard()) && frames++ < MaxFramesToFill)
    {
        clock.Advance(FrameMs);
        app->Frame();
    }
    const auto* device = dynamic_cast<port::d3d8::GlDevice*>(renderer.GetDevice());
    const std::uint64_t before = device->GetDrawCallCount();
    clock.Advance(FrameMs);
    app->Frame();
    const std::uint64_t draws = device->GetDrawCallCount() - before;
    const bool full = game && IsFull(game->GetBoard());
    std::cerr << (full ? "" : "board not full ") << "draws: " << draws;
    std::_Exit(full && draws <= MaxDrawsPerFrame ? 0 : 1);
}

TEST(PlayScreenDrawsTest, AFrameWithAFullBoardMakesAtMostThirtyDraws)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testsupport::ScopedTmpdir tmpdir;
    EXPECT_EXIT(CountPlayScreenDraws(), testing::ExitedWithCode(0), "");
}

} // namespace
