// What the armed power-ups and the power-up functors do on the board.
#include "vyr/core/FrameTimer.h"
#include "vyr/core/Log.h"
#include "vyr/core/Random.h"
#include "vyr/effects/EffectManager.h"
#include "zk/board/Board.h"
#include "zk/board/SpecialBalls.h"
#include "zk/powerups/PowerupSet.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zk
{
namespace
{

// Balls of a higher value (special kinds, tokens, ghosts) take no colour.
constexpr std::uint32_t maxColorOrRemover = 10;
// Balls up to this value move in a reshuffle.
constexpr std::uint32_t maxMovable = 9;

// The frame clock's current time, the stamp each power-up use here is recorded with.
std::uint32_t Now()
{
    return core::FrameTimer::Instance()->Now();
}

// An option of the player's power-up at its level; 0 when not owned.
std::uint32_t PowerupOption(const std::string& name, const char* option)
{
    // A power-up the set does not return yields 0, so an unowned power-up reads as half-width 0 or
    // count 0.
    const core::ptr<Powerup> powerup = PowerupSet::Instance()->Get(name);
    return powerup ? powerup->GetLevelOption(option).AsUInt32() : 0;
}

// The effect of a square action by its half-width, counted from `first`:
// stem, stem2, stem3; none for another half-width.
std::string SquareEffect(const char* stem, unsigned halfWidth, unsigned first)
{
    // With first 1, half-widths 1, 2 and 3 give "recolor", "recolor2" and "recolor3"; with first
    // 3, half-width 4 gives "reshuffle2"; half-width 0 with first 1 gives an empty name.
    if (halfWidth < first || halfWidth > first + 2)
    {
        return {};
    }
    return halfWidth == first ? stem : stem + std::to_string(halfWidth - first + 1);
}

// The order in which a square's cells are visited.
enum class Scan
{
    // Row by row from the top, each from the left.
    Rows,
    // Column by column from the left, each from the top.
    Columns,
};

// Calls visit(column, row) for the cells of the square around (x, y) on a
// board of the size, in the order of the scan.
template <class Visit>
void ForSquare(int x, int y, unsigned halfWidth, unsigned width, unsigned height, Scan scan,
               Visit visit)
{
    // Signed 64-bit bounds keep y - halfWidth from wrapping as unsigned and clip the square to the
    // board: y 1 with half-width 3 on height 8 gives rows 0 to 4. A zero width or height makes
    // right or bottom -1, so nothing is visited.
    const std::int64_t a = halfWidth;
    const std::int64_t top = std::max<std::int64_t>(y - a, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + a, std::int64_t{height} - 1);
    const std::int64_t left = std::max<std::int64_t>(x - a, 0);
    const std::int64_t right = std::min<std::int64_t>(x + a, std::int64_t{width} - 1);
    const bool byRows = scan == Scan::Rows;
    const auto [outerFirst, outerLast] = byRows ? std::pair(top, bottom) : std::pair(left, right);
    const auto [innerFirst, innerLast] = byRows ? std::pair(left, right) : std::pair(top, bottom);
    for (std::int64_t outer = outerFirst; outer <= outerLast; ++outer)
    {
        for (std::int64_t inner = innerFirst; inner <= innerLast; ++inner)
        {
            const std::int64_t column = byRows ? inner : outer;
            const std::int64_t row = byRows ? outer : inner;
            visit(static_cast<int>(column), static_cast<int>(row));
        }
    }
}

} // namespace

// Dispatches the click by m_clickMode, using the armed power-up's half-width. Removal modes return
// true at once. Recolor and reshuffle return true in preview, so a preview never spawns
// "noresult"; otherwise they fall through, like Plain, to the check against valid.
bool Board::ApplyPowerup(int x, int y, bool preview, bool valid)
{
    const std::string armed = PowerupSet::Instance()->GetSelected();
    const unsigned halfWidth = PowerupOption(armed, "halfwidth");
    switch (m_clickMode)
    {
    case ClickMode::RemoveRow:
    case ClickMode::RemoveColumn:
    case ClickMode::RemoveBlock:
        if (m_clickMode == ClickMode::RemoveRow)
        {
            RemoveRow(x, y, halfWidth);
        }
        else if (m_clickMode == ClickMode::RemoveColumn)
        {
            RemoveColumn(x, y, halfWidth);
        }
        else
        {
            RemoveBlock(x, y, halfWidth, true);
        }
        // Row, column and block removals spend the power-up on every click outside preview,
        // without checking m_acted.
        if (!preview)
        {
            ConsumePowerup(armed);
        }
        return true;
    case ClickMode::RemoveColor:
        RemoveColor(x, y);
        // The colour removal spends it only when m_acted is set after the call.
        if (!preview && m_acted)
        {
            ConsumePowerup(armed);
        }
        return true;
    case ClickMode::Recolor:
    case ClickMode::Reshuffle:
        if (m_clickMode == ClickMode::Recolor)
        {
            RecolorArea(x, y, halfWidth);
        }
        else
        {
            ReshuffleArea(x, y, halfWidth);
        }
        if (preview)
        {
            return true;
        }
        if (m_acted)
        {
            ConsumePowerup(armed);
        }
        break;
    case ClickMode::Plain:
        break;
    }
    // A click that is not valid and changed nothing gets the "noresult" effect at cell (0, 0); the
    // return value is the caller's valid flag.
    if (!valid && !m_acted)
    {
        SpawnEffect(0, 0, "noresult");
    }
    return valid;
}

void Board::ConsumePowerup(const std::string& name)
{
    // The click mode goes back to Plain before the use is recorded at the current time. The
    // selection is then replaced with an empty name, and the mouse effect stops.
    m_clickMode = ClickMode::Plain;
    PowerupSet& powerups = *PowerupSet::Instance();
    powerups.Use(name, Now());
    powerups.Select("");
    effects::EffectManager::Instance()->StopMouseEffect();
}

void Board::RecolorArea(int x, int y, unsigned halfWidth)
{
    // m_acted starts false and is set only once a cell is really changed, so ApplyPowerup spends
    // the power-up only then; the centre effect is picked by half-width counted from 1.
    m_acted = false;
    if (!m_previewing)
    {
        SpawnEffect(x, y, SquareEffect("recolor", halfWidth, 1));
    }
    const core::ptr<Ball> clicked = m_balls.At(x, y);
    // An empty cell or a ball of value above 10 gives no colour, so nothing changes. Otherwise the
    // clicked ball's value becomes the new colour, the clicked cell included.
    if (!clicked || clicked->GetValue() > maxColorOrRemover)
    {
        return;
    }
    const std::uint32_t color = clicked->GetValue();
    ForSquare(x, y, halfWidth, GetWidth(), GetHeight(), Scan::Columns,
              [&](int column, int row)
              {
                  const core::ptr<Ball> old = m_balls.At(column, row);
                  // Only empty cells and tokens are skipped, so locked and other special balls are
                  // replaced too.
                  if (!old || old->GetValue() == Token::Value)
                  {
                      return;
                  }
                  if (m_previewing)
                  {
                      MarkCell(column, row);
                      return;
                  }
                  // Set before creation, so a cell whose new ball cannot be made still counts as
                  // acted.
                  m_acted = true;
                  const core::ptr<Ball> ball = m_generator.CreateBall(color);
                  if (!ball)
                  {
                      return;
                  }
                  // Placed and aimed at the same cell, the new ball takes the old one's place and
                  // its lock before going into the grid.
                  ball->Place(column, row);
                  ball->SetTarget(column, row);
                  SpawnEffect(column, row, "recolor_cell");
                  ball->SetLocked(old->IsLocked());
                  m_balls.At(column, row) = ball;
              });
}

void Board::ReshuffleArea(int x, int y, unsigned halfWidth)
{
    m_acted = false;
    if (!m_previewing)
    {
        // A slide still running lands first, so every ball is in its cell.
        FinishSlide();
    }
    // The clicked cell must hold a ball of value 10 or less, though only values up to 9 are
    // collected below.
    const core::ptr<Ball> clicked = m_balls.At(x, y);
    if (!clicked || clicked->GetValue() > maxColorOrRemover)
    {
        return;
    }
    std::vector<std::pair<int, int>> cells;
    std::vector<core::ptr<Ball>> balls;
    // The Rows scan collects unlocked balls of value 9 or less, with their cells, in reading
    // order; in preview those cells are only marked.
    ForSquare(x, y, halfWidth, GetWidth(), GetHeight(), Scan::Rows,
              [&](int column, int row)
              {
                  const core::ptr<Ball>& ball = m_balls.At(column, row);
                  if (!ball || ball->IsLocked() || ball->GetValue() > maxMovable)
                  {
                      return;
                  }
                  if (m_previewing)
                  {
                      MarkCell(column, row);
                      return;
                  }
                  cells.emplace_back(column, row);
                  balls.push_back(ball);
              });
    if (m_previewing)
    {
        return;
    }
    SpawnEffect(x, y, SquareEffect("reshuffle", halfWidth, 3));
    // Sorting the balls by value while the cells keep reading order groups colours. Values 3, 1, 3
    // in cells A, B, C send the 1 to A and the first 3 to B, and the second 3 stays at C. The
    // stable sort keeps equal values in scan order.
    std::stable_sort(balls.begin(), balls.end(),
                     [](const core::ptr<Ball>& a, const core::ptr<Ball>& b)
                     { return a->GetValue() < b->GetValue(); });
    for (std::size_t i = 0; i < balls.size(); ++i)
    {
        balls[i]->SetTarget(cells[i].first, cells[i].second);
    }
    // Set even when no ball was collected, so such a click still spends the power-up.
    m_acted = true;
    StartSlide(std::move(balls));
}

std::vector<std::pair<int, int>> Board::BallCells(bool unmarkedOnly) const
{
    std::vector<std::pair<int, int>> cells;
    // Row-major list of existing cells that hold a ball, skipping marked ones when unmarkedOnly is
    // true; empty when none qualify.
    for (int row = 0; row < static_cast<int>(GetHeight()); ++row)
    {
        for (int column = 0; column < static_cast<int>(GetWidth()); ++column)
        {
            if (m_cells.At(column, row).exists && m_balls.At(column, row) &&
                !(unmarkedOnly && m_marks.At(column, row)))
            {
                cells.emplace_back(column, row);
            }
        }
    }
    return cells;
}

Wave Board::RandomWave(const std::vector<std::pair<int, int>>& cells, std::uint32_t count)
{
    core::Random& random = *core::Random::Instance();
    // The origin is any board cell, ball or not. Each of the count draws picks a cell from the
    // list with repeats allowed, so there may be fewer than count distinct targets; the list must
    // not be empty.
    const int x = random.Int(0, static_cast<int>(GetWidth()) - 1);
    const int y = random.Int(0, static_cast<int>(GetHeight()) - 1);
    Wave wave(x, y, *this);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const auto& [column, row] = cells[random.Int(0, static_cast<int>(cells.size()) - 1)];
        wave.SetTarget(column, row);
    }
    return wave;
}

void Board::StartRemoveRandomBlocks(std::uint32_t count)
{
    // Marked cells are left out. With no candidate it only logs. Otherwise the wave removes and
    // plays "remove_rb" at each cell, and the use is recorded without ConsumePowerup, so the click
    // mode and selection stay as they are.
    const std::vector<std::pair<int, int>> cells = BallCells(true);
    if (cells.empty())
    {
        core::Log::Instance()->Write("remove_random_blocks: no ball to remove");
        return;
    }
    Wave wave = RandomWave(cells, count);
    SpawnEffect(wave.GetX(), wave.GetY(), "remove_rbs");
    wave.SetRemoves(true);
    wave.SetEffect("remove_rb");
    StartWave(wave);
    PowerupSet::Instance()->Use("remove_rb", Now());
}

void Board::RemoveRandomBlocks()
{
    // An unowned power-up gives count 0: a wave with no targets still starts, and the use is
    // recorded.
    StartRemoveRandomBlocks(PowerupOption("remove_rb", "count"));
}

void Board::StartInsertRandomBombs(std::uint32_t count)
{
    // Marked cells count here; the wave is left inserting, so each target gets a bomb.
    const std::vector<std::pair<int, int>> cells = BallCells(false);
    if (cells.empty())
    {
        core::Log::Instance()->Write("insert_random_bombs: no ball to replace");
        return;
    }
    const Wave wave = RandomWave(cells, count);
    SpawnEffect(wave.GetX(), wave.GetY(), "rnd_bombs");
    StartWave(wave);
    PowerupSet::Instance()->Use("rnd_bombs", Now());
}

void Board::InsertRandomBombs()
{
    StartInsertRandomBombs(PowerupOption("rnd_bombs", "count"));
}

} // namespace zk
