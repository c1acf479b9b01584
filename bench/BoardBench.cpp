// layer: zk
#include "vyr/io/Config.h"
#include "vyr/io/Loader.h"
#include "zk/Board.h"
#include "zk/Level.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

// The board steps every 50 ms on a 22 by 16 board: a settled board should
// cost little and allocate nothing, a refilling one little more than the new
// balls it makes. Allocations are counted by the replaced operator new.

namespace
{

std::size_t allocations = 0;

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

// No data files, and settings that are never written anywhere.
void Isolate()
{
    io::Loader::Instance()->ClearSources();
    core::Config::SetPath("/dev/null");
}

void IdleStep(benchmark::State& state)
{
    Isolate();
    zk::Board board(width, height);
    board.SetCellSize({20, 20});
    board.SetLevel(FullLevel(Balls(1)));
    for (int i = 0; i < 4; ++i)
    {
        Step(board);
    }
    std::size_t steps = 0;
    const std::size_t before = allocations;
    for (auto _ : state)
    {
        Step(board);
        ++steps;
    }
    Report(state, steps, allocations - before);
}
BENCHMARK(IdleStep);

// A settled board whose top half was just cleared: the steps until the
// spawn cells have filled it again.
void RefillHalfBoard(benchmark::State& state)
{
    Isolate();
    zk::Board board(width, height);
    board.SetCellSize({20, 20});
    const core::ptr<Level> level = FullLevel(Balls(height / 2));
    constexpr int stepsToSettle = 40;
    std::size_t steps = 0;
    std::size_t allocated = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        board.SetLevel(level);
        const std::size_t before = allocations;
        state.ResumeTiming();
        for (int i = 0; i < stepsToSettle; ++i)
        {
            Step(board);
        }
        steps += stepsToSettle;
        allocated += allocations - before;
    }
    for (unsigned x = 0; x < width; ++x)
    {
        for (unsigned y = 1; y < height; ++y)
        {
            if (!board.GetBall(static_cast<int>(x), static_cast<int>(y)))
            {
                state.SkipWithError("the board did not fill up");
                return;
            }
        }
    }
    Report(state, steps, allocated);
}
BENCHMARK(RefillHalfBoard);

} // namespace

// The counting allocator pairs malloc and free itself; GCC cannot see that
// through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size != 0 ? size : 1))
    {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
