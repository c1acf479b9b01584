// The board's removal patterns with their sweepers, and its waves.
#include "zk/board/Board.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zk
{
namespace
{

using Directions = std::vector<std::pair<int, int>>;

// Each line removal sends one sweeper in each direction of its pair, starting from the line's
// cell.
const Directions rowSweep = {{1, 0}, {-1, 0}};
const Directions columnSweep = {{0, 1}, {0, -1}};

// Time the add-time ball gives.
constexpr std::uint32_t addedTime = 10000;

// Blocks set off by removal since the last one a click or a power-up set off.
unsigned blockChainCount = 0;

// The effect of a band by its half-width: stem, stem2, stem3.
std::string BandEffect(const char* stem, unsigned halfWidth)
{
    // Half-width 0 gives the bare stem, 1 gives stem2, and anything larger gives stem3. For
    // example, ("b_remove_row", 5) gives "b_remove_row3".
    return halfWidth == 0 ? stem : stem + std::to_string(std::min(halfWidth, 2u) + 1);
}

// The rows (or columns) first..last of a band around `centre`, cut at the
// board's edges.
std::pair<int, int> Band(int centre, unsigned halfWidth, unsigned size)
{
    // The arithmetic is done in 64 bits so centre plus or minus halfWidth can't overflow. For
    // example, centre 1 with half-width 2 on size 6 gives rows 0 to 3.
    const std::int64_t first = std::max<std::int64_t>(std::int64_t{centre} - halfWidth, 0);
    const std::int64_t last =
        std::min<std::int64_t>(std::int64_t{centre} + halfWidth, std::int64_t{size} - 1);
    return {static_cast<int>(first), static_cast<int>(last)};
}

std::string BlockEffect(unsigned halfWidth)
{
    return halfWidth == 0   ? "b_remove_block0"
           : halfWidth == 1 ? "b_remove_block"
                            : "b_remove_block2";
}

// The sound of a block by its place in the chain.
std::string BlockSound(unsigned halfWidth, unsigned chainCount)
{
    // Count 0 is the block a click or power-up set off, and it uses its size's own sound. Count 1
    // gets the chain sound and any later block gets the chain2 sound.
    if (chainCount == 1)
    {
        return "b_remove_block_chain_snd";
    }
    if (chainCount >= 2)
    {
        return "b_remove_block_chain2_snd";
    }
    return BlockEffect(halfWidth) + "_snd";
}

// Values whose colour removal does nothing: bad balls, replating balls and
// bad-ball makers.
bool IsUnremovableColor(std::uint32_t value)
{
    return value == 11 || value == 21 || value == 22;
}

// Drops the items whose flag is set.
template <class T> void KeepUnless(std::vector<T>& items, const std::vector<bool>& drop)
{
    // `drop` needs a flag for every item. Kept items keep their order.
    std::vector<T> kept;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (!drop[i])
        {
            kept.push_back(items[i]);
        }
    }
    items = std::move(kept);
}

} // namespace

void Board::RemoveLines(int x, int y, const std::string& effect, const std::vector<Line>& lines)
{
    // In preview, each line's ball cells are marked from the start cell outward to the board edge,
    // the start cell included, and nothing is removed.
    if (m_previewing)
    {
        for (const Line& line : lines)
        {
            for (const auto& [dx, dy] : line.directions)
            {
                for (int cx = line.x, cy = line.y; Contains(cx, cy); cx += dx, cy += dy)
                {
                    if (m_balls.At(cx, cy))
                    {
                        MarkCell(cx, cy);
                    }
                }
            }
        }
        return;
    }
    // Outside preview, each line's start ball goes at once without its own action. The rest of the
    // line is left to sweepers, which UpdateSweepers moves one cell per step.
    m_acted = true;
    SpawnEffect(x, y, effect);
    for (const Line& line : lines)
    {
        RemoveBall(line.x, line.y, true);
        for (const auto& [dx, dy] : line.directions)
        {
            m_sweepers.push_back({line.x, line.y, dx, dy});
        }
    }
}

void Board::RemoveRow(int x, int y, unsigned halfWidth)
{
    // The band covers the rows around y, and each row is swept both ways from column x. For
    // example, y 0 with half-width 1 gives rows 0 and 1.
    const auto [first, last] = Band(y, halfWidth, GetHeight());
    std::vector<Line> lines;
    for (int row = first; row <= last; ++row)
    {
        lines.push_back({x, row, rowSweep});
    }
    RemoveLines(x, y, BandEffect("b_remove_row", halfWidth), lines);
}

void Board::RemoveColumn(int x, int y, unsigned halfWidth)
{
    const auto [first, last] = Band(x, halfWidth, GetWidth());
    std::vector<Line> lines;
    for (int column = first; column <= last; ++column)
    {
        lines.push_back({column, y, columnSweep});
    }
    RemoveLines(x, y, BandEffect("b_remove_col", halfWidth), lines);
}

void Board::RemoveCross(int x, int y)
{
    RemoveLines(x, y, "b_remove_cross", {{x, y, {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}}});
}

void Board::RemoveDiagonalLeft(int x, int y)
{
    RemoveLines(x, y, "b_remove_diag_left", {{x, y, {{1, -1}, {-1, 1}}}});
}

void Board::RemoveDiagonalRight(int x, int y)
{
    RemoveLines(x, y, "b_remove_diag_right", {{x, y, {{-1, -1}, {1, 1}}}});
}

void Board::RemoveDiagonalCross(int x, int y)
{
    RemoveLines(x, y, "b_remove_diag_cross", {{x, y, {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}}});
}

void Board::RemoveBlock(int x, int y, unsigned halfWidth, bool chainStart)
{
    // A chain start resets the shared count to 0. Any other block adds one to it.
    blockChainCount = chainStart ? 0 : blockChainCount + 1;
    // Taken now: the blocks this one sets off count on.
    const unsigned chainCount = blockChainCount;
    const auto [left, right] = Band(x, halfWidth, GetWidth());
    const auto [top, bottom] = Band(y, halfWidth, GetHeight());
    for (int column = left; column <= right; ++column)
    {
        for (int row = top; row <= bottom; ++row)
        {
            if (!m_balls.At(column, row))
            {
                continue;
            }
            if (m_previewing)
            {
                MarkCell(column, row);
                continue;
            }
            // Only the centre ball skips its action. Every other ball in the block runs its own
            // through RemoveBall.
            RemoveBall(column, row, column == x && row == y);
            m_acted = true;
        }
    }
    // The effect and sound spawn once, after all removals, and never in preview.
    if (!m_previewing)
    {
        SpawnEffect(x, y, BlockEffect(halfWidth));
        SpawnEffect(x, y, BlockSound(halfWidth, chainCount));
    }
}

void Board::AddTime(int x, int y)
{
    if (m_previewing)
    {
        MarkCell(x, y);
        return;
    }
    // This raises the limit rather than the time left; Update derives time left from the limit.
    m_timeLimit += addedTime;
    m_acted = true;
    RemoveBall(x, y, true);
    SpawnEffect(x, y, "add_time");
}

void Board::UpdateSweepers()
{
    if (m_sweepers.empty())
    {
        return;
    }
    std::vector<bool> gone;
    // Sweepers that removals append during the pass move in it too.
    for (std::size_t i = 0; i < m_sweepers.size(); ++i)
    {
        // The sweeper is copied before RemoveBall below runs, because that removal may append
        // sweepers and move the list.
        const Sweeper sweeper = m_sweepers[i];
        const int x = sweeper.x + sweeper.dx;
        const int y = sweeper.y + sweeper.dy;
        // One flag is kept per sweeper visited, appended ones included, so at the end `gone`
        // matches m_sweepers in length for KeepUnless.
        gone.push_back(!Contains(x, y));
        if (gone.back())
        {
            continue;
        }
        m_sweepers[i].x = x;
        m_sweepers[i].y = y;
        if (m_balls.At(x, y))
        {
            // Balls a sweeper reaches run their own removal action, unlike a line's start ball.
            RemoveBall(x, y, false);
        }
    }
    KeepUnless(m_sweepers, gone);
    // When the last sweeper leaves, the plates are counted again to check for a win.
    if (m_sweepers.empty())
    {
        CheckLevelState();
    }
}

void Board::RemoveColor(int x, int y)
{
    const core::ptr<Ball> ball = m_balls.At(x, y);
    if (!ball)
    {
        return;
    }
    const std::uint32_t color = ball->GetValue();
    if (IsUnremovableColor(color))
    {
        // m_acted is cleared, so the click counts as having done nothing.
        m_acted = false;
        return;
    }
    // A single removing wave starts at the clicked cell. Every ball of the same value, the clicked
    // one included, becomes its target.
    Wave wave(x, y, *this);
    wave.SetRemoves(true);
    for (int column = 0; column < static_cast<int>(GetWidth()); ++column)
    {
        for (int row = 0; row < static_cast<int>(GetHeight()); ++row)
        {
            const core::ptr<Ball>& other = m_balls.At(column, row);
            if (!other || other->GetValue() != color)
            {
                continue;
            }
            if (m_previewing)
            {
                MarkCell(column, row);
            }
            else
            {
                wave.SetTarget(column, row);
            }
        }
    }
    if (m_previewing)
    {
        return;
    }
    SpawnEffect(x, y, "remove_color");
    m_acted = true;
    StartWave(wave);
}

void Board::StartWave(const Wave& wave)
{
    m_waves.push_back(wave);
}

void Board::UpdateWaves()
{
    if (m_waves.empty())
    {
        return;
    }
    std::vector<bool> over;
    // Waves that removals start during the pass take their first step in it.
    for (std::size_t i = 0; i < m_waves.size(); ++i)
    {
        // Plates are compared per wave, so a wave step that removes plates spawns the plate effect
        // once.
        const std::uint32_t platesBefore = m_platesLeft;
        // A copy: the step may start waves, which moves the list.
        Wave wave = m_waves[i];
        // One flag is kept per wave visited, including waves started during the pass, to line up
        // with m_waves for KeepUnless.
        over.push_back(wave.Step());
        if (m_platesLeft < platesBefore)
        {
            SpawnEffect(0, 0, "remove_plates");
        }
    }
    KeepUnless(m_waves, over);
    if (m_waves.empty())
    {
        CheckLevelState();
    }
}

void Board::InsertBall(int x, int y, char c)
{
    // A character the generator turns into no ball, or a cell that doesn't exist, inserts nothing.
    const core::ptr<Ball> ball = m_generator.CreateBallFromChar(c);
    if (!ball || !m_cells.At(x, y).exists)
    {
        return;
    }
    PutBall(x, y, ball);
    ball->SetAnimation("inserting");
    SpawnEffect(x, y, "insert_bomb");
}

} // namespace zk
