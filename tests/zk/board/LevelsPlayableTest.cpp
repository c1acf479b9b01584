// Every level of the game's data/levels.xml is played through the real board
// by a simple player at a person's pace, with the game's own settings from
// data/defaults.cfg: each is won within its time limit, with room to spare,
// and none by its first click. The slowest game of each level is printed;
// tools/levels/make-levels derives the time limits from those times. The
// first levels, where a new player learns the game, are also played by a
// hastier player who clicks whatever covers most plates, and what it has left
// of each limit is printed.

#include "tests/support/GameClock.h"
#include "tests/support/RepositoryFiles.h"
#include "tests/zk/ZkTestSupport.h"
#include "vyr/core/Random.h"
#include "vyr/io/Config.h"
#include "vyr/io/File.h"
#include "zk/board/Board.h"
#include "zk/board/SpecialBalls.h"
#include "zk/levels/LevelSet.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using testsupport::Repository;

constexpr int width = 22;
constexpr int height = 16;
constexpr float cellSize = 10.0f;
// One frame of the game at its 100 fps limit takes a board step on every
// sixth frame; one frame of 60 ms here takes the same step.
constexpr std::uint32_t frameTime = 60;
// The player looks at the board and clicks once in this time, as a person
// who plays steadily does.
constexpr std::uint32_t thinkTime = 1300;
// The greedy player clicks without planning, once in this time.
constexpr std::uint32_t greedyThinkTime = 1000;
// A level must be won within this share of its limit.
constexpr double margin = 0.75;
// The first levels teach the game to a new player, who plays more slowly
// than a greedy player clicking every second: such a player wins them within
// this share of their limits, and the first within no less than this limit.
constexpr std::uint32_t learningLevels = 3;
constexpr double learningMargin = 0.5;
constexpr std::uint32_t firstLevelLimit = 120;
#ifdef NDEBUG
const std::uint32_t seeds[] = {1, 2, 3, 4};
#else
// The unoptimised sanitizer build plays each level once, to keep within
// about two minutes.
const std::uint32_t seeds[] = {1};
#endif

struct Cell
{
    int x = 0;
    int y = 0;
};

struct Game
{
    bool won = false;
    bool wonByFirstClick = false;
    std::uint32_t elapsed = 0;
    std::uint32_t clicks = 0;
    std::uint32_t timeLeft = 0;
    std::uint32_t platesLeft = 0;
};

enum class Style
{
    // A resting token; else, of the groups of resting balls of one colour,
    // the one that changes most plated cells or their neighbours, the largest
    // of those; when none changes any, the group nearest to a plated cell or a
    // cell below one, the largest of those; without a group, a special ball.
    Careful,
    // Of the groups, the one that covers most plates, the largest of those;
    // when none covers any, the group nearest to a plated cell or a cell below
    // one, the largest of those; without a group, a special ball.
    Greedy,
};

// Chooses the clicks of a player of one style.
class Player
{
public:
    Player(zk::Board& board, Style style) : m_board(board), m_style(style) {}

    // The cell to click, if any.
    std::optional<Cell> Choose() const
    {
        game::Board<bool> seen(width, height);
        const game::Board<int> distances = DistancesToPlates();
        std::optional<Cell> best;
        int bestRank = 0;
        std::optional<Cell> special;
        std::optional<Cell> token;
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
            {
                const core::ptr<zk::Ball> ball = m_board.GetBall(x, y);
                if (!ball || !ball->IsResting())
                {
                    continue;
                }
                if (IsSpecial(*ball) && !ball->IsLocked() && !special)
                {
                    special = Cell{x, y};
                }
                if (ball->GetValue() == zk::Token::Value && !token)
                {
                    token = Cell{x, y};
                }
                if (seen.At(x, y) || ball->GetKindName() != "default" ||
                    ball->GetValue() == zk::Ghost::Value)
                {
                    continue;
                }
                const Group group = Flood(x, y, seen);
                const int rank = Reach(group, distances) * cellCount + group.size;
                if (group.size >= minGroup && rank > bestRank && group.unlocked)
                {
                    bestRank = rank;
                    best = group.unlocked;
                }
            }
        }
        if (m_style == Style::Careful && token)
        {
            return token;
        }
        return best ? best : special;
    }

private:
    static constexpr int minGroup = 3;
    static constexpr int cellCount = width * height;

    static bool IsSpecial(const zk::Ball& ball)
    {
        return ball.GetValue() > zk::Ball::MaxColor && ball.GetValue() != zk::Token::Value &&
               ball.GetValue() != zk::Ghost::Value && ball.GetValue() != zk::BadBall::Code;
    }

    struct Group
    {
        int size = 0;
        std::vector<Cell> cells;
        std::optional<Cell> unlocked;
        // The lowest row of the group in every column, -1 where it has none.
        std::vector<int> bottom = std::vector<int>(width, -1);
    };

    // The group of resting balls that match the one at (x, y).
    Group Flood(int x, int y, game::Board<bool>& seen) const
    {
        Group group;
        std::vector<Cell> open = {{x, y}};
        seen.At(x, y) = true;
        while (!open.empty())
        {
            const Cell cell = open.back();
            open.pop_back();
            ++group.size;
            group.cells.push_back(cell);
            group.bottom[cell.x] = std::max(group.bottom[cell.x], cell.y);
            const core::ptr<zk::Ball> ball = m_board.GetBall(cell.x, cell.y);
            if (!ball->IsLocked())
            {
                group.unlocked = cell;
            }
            for (const Cell next : {Cell{cell.x + 1, cell.y}, Cell{cell.x - 1, cell.y},
                                    Cell{cell.x, cell.y + 1}, Cell{cell.x, cell.y - 1}})
            {
                if (!m_board.Contains(next.x, next.y) || seen.At(next.x, next.y))
                {
                    continue;
                }
                const core::ptr<zk::Ball> other = m_board.GetBall(next.x, next.y);
                if (other && other->IsResting() && zk::BallsMatch(ball, other))
                {
                    seen.At(next.x, next.y) = true;
                    open.push_back(next);
                }
            }
        }
        return group;
    }

    // How much the player wants the group gone: the plates it reaches (those
    // it shakes for a careful player, those it covers for a greedy one), above
    // any nearness to the plates.
    int Reach(const Group& group, const game::Board<int>& distances) const
    {
        const int reached = m_style == Style::Careful ? PlatesShaken(group) : PlatesCovered(group);
        if (reached != 0)
        {
            return reached + width + height;
        }
        int nearest = width + height;
        for (const Cell& cell : group.cells)
        {
            nearest = std::min(nearest, distances.At(cell.x, cell.y));
        }
        return width + height - nearest;
    }

    // The plates under the group's own cells.
    int PlatesCovered(const Group& group) const
    {
        int plates = 0;
        for (const Cell& cell : group.cells)
        {
            plates += m_board.GetCell(cell.x, cell.y).plates;
        }
        return plates;
    }

    // The plated cells whose ball or whose neighbours the group's removal
    // changes: its own cells, the cells above them, and the cells beside
    // them and above those.
    int PlatesShaken(const Group& group) const
    {
        int plated = 0;
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
            {
                const bool below = group.bottom[x] >= 0 && group.bottom[x] >= y - 1;
                const bool beside = (x > 0 && group.bottom[x - 1] >= y) ||
                                    (x + 1 < width && group.bottom[x + 1] >= y);
                if (m_board.GetCell(x, y).plates != 0 && (below || beside))
                {
                    ++plated;
                }
            }
        }
        return plated;
    }

    // For every cell, the fewest steps along rows and columns to a plated
    // cell or a cell below one, whose removal would move the plated cell's
    // ball (two sweeps over the grid); width + height without plates.
    game::Board<int> DistancesToPlates() const
    {
        game::Board<int> distance(width, height);
        for (int x = 0; x < width; ++x)
        {
            bool belowPlate = false;
            for (int y = 0; y < height; ++y)
            {
                belowPlate = belowPlate || m_board.GetCell(x, y).plates != 0;
                distance.At(x, y) = belowPlate ? 0 : width + height;
            }
        }
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
            {
                int& d = distance.At(x, y);
                d = std::min({d, x > 0 ? distance.At(x - 1, y) + 1 : d,
                              y > 0 ? distance.At(x, y - 1) + 1 : d});
            }
        }
        for (int x = width - 1; x >= 0; --x)
        {
            for (int y = height - 1; y >= 0; --y)
            {
                int& d = distance.At(x, y);
                d = std::min({d, x + 1 < width ? distance.At(x + 1, y) + 1 : d,
                              y + 1 < height ? distance.At(x, y + 1) + 1 : d});
            }
        }
        return distance;
    }

    zk::Board& m_board;
    Style m_style;
};

class LevelsPlayableTest : public zktest::ZkTest
{
protected:
    static void SetUpTestSuite()
    {
        ZkTest::SetUpTestSuite();
        const std::string defaults = (Repository() / "data/defaults.cfg").string();
        core::Config::Instance()->Parse(
            core::ptr<io::IStream>(new io::File(defaults, io::MODE_READ)), true);
    }

    // Plays the level until it ends or its time is up, with the balls updated
    // on every frame as the play screen does.
    Game Play(const core::ptr<Level>& level, std::uint32_t seed, Style style = Style::Careful)
    {
        core::Random::Instance()->Seed(seed);
        zk::Board board(width, height);
        board.SetCellSize({cellSize, cellSize});
        board.SetEffectsMuted(true);
        board.SetLevel(level);
        Player player(board, style);
        const std::uint32_t pause = style == Style::Greedy ? greedyThinkTime : thinkTime;
        Game game;
        std::uint32_t nextClick = clock.Now() + pause;
        while (!board.IsLevelOver())
        {
            clock.Advance(frameTime);
            board.Update();
            UpdateBalls(board);
            if (clock.Now() >= nextClick && !board.IsLevelOver())
            {
                nextClick = clock.Now() + pause;
                if (const std::optional<Cell> cell = player.Choose())
                {
                    const math::Point point{(cell->x + 0.5f) * cellSize,
                                            (cell->y + 0.5f) * cellSize};
                    board.Hover(point);
                    board.Click(point);
                    ++game.clicks;
                    game.wonByFirstClick = game.clicks == 1 && board.IsWon();
                }
            }
        }
        game.won = board.IsWon();
        game.elapsed = board.GetElapsed();
        game.timeLeft = board.GetTimeLeft();
        game.platesLeft = board.GetPlatesLeft();
        return game;
    }

    static void UpdateBalls(zk::Board& board)
    {
        const std::uint32_t now = core::FrameTimer::Instance()->Now();
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
            {
                if (const core::ptr<zk::Ball> ball = board.GetBall(x, y))
                {
                    ball->Update(now);
                }
            }
        }
    }

    testsupport::GameClock clock{1000};
};

TEST_F(LevelsPlayableTest, EveryLevelIsWonInTimeAndNotByItsFirstClick)
{
    LevelSet& levels = *LevelSet::Instance();
    levels.Load((Repository() / "data/levels.xml").string());
    ASSERT_GE(levels.GetLevelCount(), 25u);
    std::vector<double> shares;
    for (std::uint32_t index = 0; index < levels.GetLevelCount(); ++index)
    {
        const core::ptr<Level> level = levels.GetLevel(index);
        const std::uint32_t limit = level->Get("time_limit").AsUInt32() * 1000;
        std::uint32_t slowest = 0;
        for (const std::uint32_t seed : seeds)
        {
            SCOPED_TRACE("level " + std::to_string(index + 1) + " \"" + level->GetName() +
                         "\", seed " + std::to_string(seed));
            const Game game = Play(level, seed);
            EXPECT_TRUE(game.won);
            EXPECT_LE(game.elapsed, limit * margin);
            EXPECT_FALSE(game.wonByFirstClick);
            slowest = std::max(slowest, game.elapsed);
        }
        shares.push_back(static_cast<double>(slowest) / limit);
        std::cout << "level " << index + 1 << ": slowest game " << (slowest + 999) / 1000
                  << " s of " << limit / 1000 << " s\n";
    }
    // The levels get tighter after the first ones: none takes a smaller share
    // of its limit than any of those.
    const double learning = *std::max_element(shares.begin(), shares.begin() + learningLevels);
    for (std::size_t index = learningLevels; index < shares.size(); ++index)
    {
        EXPECT_GT(shares[index], learning) << "level " << index + 1;
    }
}

TEST_F(LevelsPlayableTest, TheFirstLevelsLeaveANewPlayerTime)
{
    LevelSet& levels = *LevelSet::Instance();
    levels.Load((Repository() / "data/levels.xml").string());
    ASSERT_GE(levels.GetLevelCount(), learningLevels);
    EXPECT_GE(levels.GetLevel(0)->Get("time_limit").AsUInt32(), firstLevelLimit);
    for (std::uint32_t index = 0; index < learningLevels; ++index)
    {
        const core::ptr<Level> level = levels.GetLevel(index);
        const std::uint32_t limit = level->Get("time_limit").AsUInt32() * 1000;
        // The game with the least time left, and of those the most plates left.
        Game worst;
        worst.timeLeft = limit;
        for (const std::uint32_t seed : seeds)
        {
            SCOPED_TRACE("level " + std::to_string(index + 1) + " \"" + level->GetName() +
                         "\", seed " + std::to_string(seed));
            const Game game = Play(level, seed, Style::Greedy);
            EXPECT_TRUE(game.won);
            EXPECT_LE(game.elapsed, limit * learningMargin);
            if (std::tie(game.timeLeft, worst.platesLeft) <
                std::tie(worst.timeLeft, game.platesLeft))
            {
                worst = game;
            }
        }
        std::cout << "level " << index + 1 << ": a greedy player clicking every second has "
                  << worst.timeLeft / 1000 << " s and " << worst.platesLeft << " plates left of "
                  << limit / 1000 << " s\n";
    }
}

} // namespace
