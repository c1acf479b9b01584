#pragma once

#include "tests/support/GameClock.h"
#include "tests/zk/ZkTestSupport.h"
#include "vyr/core/Random.h"
#include "vyr/io/Config.h"
#include "vyr/io/MemoryStream.h"
#include "zk/board/Board.h"
#include "zk/board/SpecialBalls.h"
#include "zk/levels/Level.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zktest
{

using Rows = std::vector<std::string>;

// A map text from layers written as rows of equal length, top row first.
inline std::string MapText(std::initializer_list<Rows> layers)
{
    std::string map;
    bool first = true;
    for (const Rows& layer : layers)
    {
        map += first ? "" : ";";
        first = false;
        for (const std::string& row : layer)
        {
            map += row;
        }
    }
    return map;
}

// A level with the map and the options and bonuses given.
inline core::ptr<Level>
MakeLevel(const std::string& map,
          std::initializer_list<std::pair<std::string, std::string>> options = {},
          std::initializer_list<Bonus> bonuses = {})
{
    core::ptr<Level> level(new Level);
    level->Set("map", Value(map));
    for (const auto& [name, value] : options)
    {
        level->Set(name, Value(value));
    }
    for (const Bonus& bonus : bonuses)
    {
        level->SetBonus(bonus.GetName(), bonus);
    }
    return level;
}

// The map character of a ball: '1' to '8' and 'a' to 't' as in level maps,
// '*' a ghost, '$' a token.
inline char BallChar(const zk::Ball& ball)
{
    if (ball.GetValue() == zk::Ghost::Value)
    {
        return '*';
    }
    if (ball.GetValue() == zk::Token::Value)
    {
        return '$';
    }
    if (ball.GetKindName() == "default")
    {
        return static_cast<char>('0' + ball.GetValue());
    }
    if (ball.GetKindName() == "remove_color")
    {
        return "ghqoprst"[ball.GetValue() - 1];
    }
    for (char c = 'a'; c <= 't'; ++c)
    {
        if (zk::BallGenerator::CodeOfChar(c) == ball.GetValue())
        {
            return c;
        }
    }
    return '?';
}

// One text per row: each cell '#' when it does not exist and holds no ball,
// '.' when empty, else its ball's character.
inline Rows BallRows(const zk::Board& board)
{
    Rows rows(board.GetHeight(), std::string(board.GetWidth(), '.'));
    for (unsigned y = 0; y < board.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < board.GetWidth(); ++x)
        {
            const int column = static_cast<int>(x);
            const int row = static_cast<int>(y);
            if (const core::ptr<zk::Ball> ball = board.GetBall(column, row))
            {
                rows[y][x] = BallChar(*ball);
            }
            else if (!board.GetCell(column, row).exists)
            {
                rows[y][x] = '#';
            }
        }
    }
    return rows;
}

// One text per row of a per-cell character.
template <class CellChar> Rows CellRows(const zk::Board& board, CellChar cellChar)
{
    Rows rows(board.GetHeight(), std::string(board.GetWidth(), '.'));
    for (unsigned y = 0; y < board.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < board.GetWidth(); ++x)
        {
            rows[y][x] = cellChar(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return rows;
}

// Plates as digits.
inline Rows PlateRows(const zk::Board& board)
{
    return CellRows(board, [&](int x, int y)
                    { return static_cast<char>('0' + board.GetCell(x, y).plates); });
}

// 'L' where the ball is locked.
inline Rows LockRows(const zk::Board& board)
{
    return CellRows(board,
                    [&](int x, int y)
                    {
                        const core::ptr<zk::Ball> ball = board.GetBall(x, y);
                        return ball && ball->IsLocked() ? 'L' : '.';
                    });
}

// 'v', '/' or '\\' where a ball moves down, down-left or down-right.
inline Rows MoveRows(const zk::Board& board)
{
    return CellRows(board,
                    [&](int x, int y)
                    {
                        const core::ptr<zk::Ball> ball = board.GetBall(x, y);
                        if (!ball || ball->IsResting())
                        {
                            return '.';
                        }
                        const int dx = ball->GetTargetX() - x;
                        return dx == 0 ? 'v' : dx < 0 ? '/' : '\\';
                    });
}

// Settings as lines of "key = value", taken as defaults, so nothing is saved.
inline void Settings(const std::string& lines)
{
    core::Config::Instance()->Parse(core::ptr<io::IStream>(new io::MemoryStream(
                                        lines.data(), static_cast<std::uint32_t>(lines.size()))),
                                    true);
}

// The effects a board starts, as "name@x,y" or "name@x,y:text".
class EffectLog
{
public:
    void Watch(zk::Board& board)
    {
        board.SetEffectObserver(
            [this](const zk::Board::StartedEffect& effect)
            {
                m_effects.push_back(effect.name + "@" + std::to_string(effect.x) + "," +
                                    std::to_string(effect.y) +
                                    (effect.text.empty() ? "" : ":" + effect.text));
            });
    }
    // The effects started since the last call.
    std::vector<std::string> Take() { return std::exchange(m_effects, {}); }

private:
    std::vector<std::string> m_effects;
};

// A board test with the game clock under control, a known random sequence
// and every setting the board reads at 0.
class BoardTest : public ZkTest
{
protected:
    BoardTest()
    {
        core::Random::Instance()->Seed(1);
        Settings("fall_delay = 0\nwow1 = 0\nwow2 = 0\nwow3 = 0\nbonus_animation_length = 0\n"
                 "bonus_animation_emissions_count = 0\nreplater_action_period = 0\n"
                 "makebadball_action_period = 0\nhighlight_threshold = 0\n"
                 "highlight2_threshold = 0\nrandom_animations_period = 0\nlightwave_period = 0\n"
                 "lightwave_step_time = 0\nlightwave_threshold = 0\n");
    }

    // The gravity part of one board step: arrivals, then the next moves.
    static void Step(zk::Board& board)
    {
        board.CommitMoves();
        board.FallAndRefill();
    }

    testsupport::GameClock clock{1000};
};

// A board test on one board of cells 10 units square, watched for its effects.
class PlayTest : public BoardTest
{
protected:
    zk::Board& Load(unsigned width, unsigned height, const std::string& map,
                    std::initializer_list<std::pair<std::string, std::string>> options = {
                        {"colors", "1"}, {"time_limit", "100"}})
    {
        board = std::make_unique<zk::Board>(width, height);
        board->SetCellSize({10, 10});
        effects.Watch(*board);
        board->SetLevel(MakeLevel(map, options));
        return *board;
    }

    // The centre of a cell.
    static math::Point At(int x, int y) { return {x * 10.0f + 5.0f, y * 10.0f + 5.0f}; }

    void ClickAt(int x, int y)
    {
        board->Hover(At(x, y));
        board->Click(At(x, y));
    }

    // One board step of the update, 51 ms on.
    void StepBoard()
    {
        clock.Advance(51);
        board->Update();
    }

    std::unique_ptr<zk::Board> board;
    EffectLog effects;
};

} // namespace zktest
