#pragma once

#include "tests/support/GameClock.h"
#include "tests/zk/ZkTestSupport.h"
#include "vyr/core/Random.h"
#include "zk/Board.h"
#include "zk/Level.h"
#include "zk/SpecialBalls.h"

#include <cstdint>
#include <initializer_list>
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

// A board test with the game clock under control and a known random sequence.
class BoardTest : public ZkTest
{
protected:
    BoardTest() { core::Random::Instance()->Seed(1); }

    // The gravity part of one board step: arrivals, then the next moves.
    static void Step(zk::Board& board)
    {
        board.CommitMoves();
        board.FallAndRefill();
    }

    testsupport::GameClock clock{1000};
};

} // namespace zktest
