// layer: zk
#include "tests/support/CountingNew.h"
#include "tests/support/GameClock.h"
#include "tests/support/TempFolder.h"
#include "vyr/io/Config.h"
#include "vyr/io/Loader.h"
#include "zk/board/Board.h"
#include "zk/levels/Level.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <string>

// The board steps every 50 ms on a 22 by 16 board: a settled board should
// cost little and allocate nothing, a refilling one little more than the new
// balls it makes; a click on a large group runs a flood fill and the
// removal of every ball. Allocations are counted by the replaced operator
// new.

namespace
{

constexpr unsigned width = 22;
constexpr unsigned height = 16;
constexpr unsigned cells = width * height;

// Five colours; every cell exists, the top row spawns, every cell has a
// plate; `balls` is the ball layer.
core::ptr<Level> FullLevel(const std::string& balls)
{
    core::ptr<Level> level(new Level);
    level->Set("colors", Value(std::string("5")));
    level->Set("time_limit", Value(std::string("300")));
    level->Set("map", Value(std::string(cells, '1') + ";" + std::string(width, '1') + ";" +
                            std::string(cells, '1') + ";" + balls));
    return level;
}

// Colours 1 to 5 in stripes below the spawn row, or only in the bottom half.
std::string Balls(unsigned firstRow)
{
    std::string balls(cells, '0');
    for (unsigned i = firstRow * width; i < cells; ++i)
    {
        balls[i] = static_cast<char>('1' + (i * 7 + i / width) % 5);
    }
    return balls;
}

void Step(zk::Board& board)
{
    board.CommitMoves();
    board.FallAndRefill();
}

void Report(benchmark::State& state, std::size_t steps, std::size_t allocated)
{
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(steps));
    state.counters["time/step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The bottom half in colour 1, stripes above.
std::string LargeGroup()
{
    std::string balls = Balls(1);
    std::fill(balls.begin() + cells / 2, balls.end(), '1');
    return balls;
}

// A 22 by 16 board of cells 20 units square, without data files, its
// settings file in a temporary folder, with a clock of its own.
struct FullBoard
{
    explicit FullBoard(const std::string& balls) : level(FullLevel(balls))
    {
        board.SetCellSize({20, 20});
        board.SetLevel(level);
    }

    // Every cell below the spawn row holds a ball; resting ones when asked.
    bool IsFull(bool resting) const
    {
        for (unsigned x = 0; x < width; ++x)
        {
            for (unsigned y = 1; y < height; ++y)
            {
                const core::ptr<zk::Ball> ball =
                    board.GetBall(static_cast<int>(x), static_cast<int>(y));
                if (!ball || (resting && !ball->IsResting()))
                {
                    return false;
                }
            }
        }
        return true;
    }

    static bool Isolate()
    {
        // Made before the settings, so it is removed after their last save.
        static const testsupport::TempFolder settings;
        io::Loader::Instance()->ClearSources();
        core::Config::SetPath(settings.Base() + "config.cfg");
        return true;
    }

    bool isolated = Isolate();
    testsupport::GameClock clock;
    core::ptr<Level> level;
    zk::Board board{width, height};
};

// The pointer over the large group.
constexpr math::Point groupPoint{5 * 20 + 10, 12 * 20 + 10};
constexpr int stepsToSettle = 40;

// The gravity of one step on a settled board.
void IdleStep(benchmark::State& state)
{
    FullBoard full(Balls(1));
    for (int i = 0; i < 4; ++i)
    {
        Step(full.board);
    }
    std::size_t steps = 0;
    const std::size_t before = testsupport::allocationCount;
    for (auto _ : state)
    {
        Step(full.board);
        ++steps;
    }
    Report(state, steps, testsupport::allocationCount - before);
}
BENCHMARK(IdleStep);

// The gravity of the steps that refill a board whose top half is empty.
void RefillHalfBoard(benchmark::State& state)
{
    FullBoard full(Balls(height / 2));
    std::size_t steps = 0;
    std::size_t allocated = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        full.board.SetLevel(full.level);
        const std::size_t before = testsupport::allocationCount;
        state.ResumeTiming();
        for (int i = 0; i < stepsToSettle; ++i)
        {
            Step(full.board);
        }
        steps += stepsToSettle;
        allocated += testsupport::allocationCount - before;
    }
    if (!full.IsFull(false))
    {
        state.SkipWithError("the board did not fill up");
        return;
    }
    Report(state, steps, allocated);
}
BENCHMARK(RefillHalfBoard);

// A click in the large group of a full board.
void ClickLargeGroup(benchmark::State& state)
{
    FullBoard full(LargeGroup());
    std::size_t clicks = 0;
    std::size_t allocated = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        full.board.SetLevel(full.level);
        full.board.Hover(groupPoint);
        const std::size_t before = testsupport::allocationCount;
        state.ResumeTiming();
        full.board.Click(groupPoint);
        ++clicks;
        allocated += testsupport::allocationCount - before;
    }
    if (full.board.GetScore() < 10 * cells / 2)
    {
        state.SkipWithError("the group was not removed");
        return;
    }
    state.counters["allocs/click"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(clicks));
}
BENCHMARK(ClickLargeGroup);

// The frames of 51 ms after that click until the board has settled: ghosts
// leave, balls fall and the board refills.
void SettleAfterLargeClick(benchmark::State& state)
{
    FullBoard full(LargeGroup());
    std::size_t steps = 0;
    std::size_t allocated = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        full.board.SetLevel(full.level);
        full.board.Hover(groupPoint);
        full.board.Click(groupPoint);
        const std::size_t before = testsupport::allocationCount;
        state.ResumeTiming();
        for (int i = 0; i < stepsToSettle; ++i)
        {
            full.clock.Advance(51);
            full.board.Update();
        }
        steps += stepsToSettle;
        allocated += testsupport::allocationCount - before;
    }
    if (!full.IsFull(true))
    {
        state.SkipWithError("the board did not settle");
        return;
    }
    Report(state, steps, allocated);
}
BENCHMARK(SettleAfterLargeClick);

// Frames of 51 ms on a settled board: the clock, a step, the hover preview.
void IdleFrames(benchmark::State& state)
{
    FullBoard full(Balls(1));
    full.board.Hover(groupPoint);
    for (int i = 0; i < 4; ++i)
    {
        full.clock.Advance(51);
        full.board.Update();
    }
    std::size_t steps = 0;
    const std::size_t before = testsupport::allocationCount;
    for (auto _ : state)
    {
        full.clock.Advance(51);
        full.board.Update();
        ++steps;
    }
    Report(state, steps, testsupport::allocationCount - before);
}
BENCHMARK(IdleFrames);

} // namespace
