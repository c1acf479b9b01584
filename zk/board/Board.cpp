/*
 * Runs the play field: a grid of balls over a grid of cells that carry plates, filled from a
 * level's map and refilled from spawn cells. Reset reads the level's limits, tokens, ball kinds
 * and map, then starts the first fall. In each fall step, Refill drops new balls or tokens into
 * empty spawn cells, and FallStraight and SlideDiagonally give resting balls a target one row
 * lower. CommitMoves later moves every ball to its target, while m_fallClaimed keeps two balls
 * from taking the same cell within one step. Effects are started from shared prototypes that
 * Preload reads once, and the board keeps two power-up functors registered for its lifetime.
 */
#include "zk/board/Board.h"

#include "vyr/core/Context.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Log.h"
#include "vyr/core/Random.h"
#include "vyr/core/Text.h"
#include "vyr/io/Config.h"
#include "vyr/render/TileMap.h"
#include "zk/board/BallSprite.h"
#include "zk/board/BoardResources.h"
#include "zk/board/TimedBalls.h"
#include "zk/powerups/PowerupSet.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace zk
{
namespace
{

// The single effects, in the order they are read.
constexpr std::array effectStems = {
    "b_remove_row",
    "b_remove_col",
    "b_remove_row2",
    "b_remove_col2",
    "b_remove_row3",
    "b_remove_col3",
    "b_remove_cross",
    "b_remove_diag_left",
    "b_remove_diag_right",
    "b_remove_diag_cross",
    "remove_token",
    "remove_token5",
    "remove_token10",
    "ball_drop",
    "noresult",
    "b_remove_block",
    "b_remove_block0",
    "b_remove_block2",
    "b_remove_block_snd",
    "b_remove_block0_snd",
    "b_remove_block2_snd",
    "b_remove_block_chain_snd",
    "b_remove_block_chain2_snd",
    "unlock",
    "add_time",
    "remove_plate0",
    "remove_plate1",
    "remove_plate2",
    "remove_color",
    "remove_plates",
    "recolor_cell",
    "recolor",
    "recolor2",
    "recolor3",
    "reshuffle",
    "reshuffle2",
    "reshuffle3",
    "remove_rbs",
    "remove_rb",
    "rnd_bombs",
    "insert_bomb",
    "restore_plate",
    "makebadball",
    "wow1",
    "wow2",
    "wow3",
    "score",
    "bonus_score",
};

// The colour effects Preload reads: remove_ball0 to remove_ball7 and all_ball_remove0 to
// all_ball_remove7.
constexpr int colorCount = 8;

// Registered in the constructor and withdrawn in the destructor under the same names.
const std::string removeRandomBlocksName = "remove_random_blocks";
const std::string insertRandomBombsName = "insert_random_bombs";

// The kinds a level registers beside its colours, by bonus name.
struct SpecialKind
{
    const char* bonus;
    std::uint32_t code;
    const char* sprite;
};

// Codes 23 to 30 register one fixed-colour remover each, and all of them use the remove_color
// sprite.
constexpr std::array specialKinds = {
    SpecialKind{"badball", 11, "badball"},
    SpecialKind{"remove_row", 12, "remove_row"},
    SpecialKind{"remove_col", 13, "remove_col"},
    SpecialKind{"remove_cross", 14, "remove_cross"},
    SpecialKind{"remove_block", 15, "remove_block"},
    SpecialKind{"remove_color", 16, "remove_color"},
    SpecialKind{"remove_color0", 23, "remove_color"},
    SpecialKind{"remove_color1", 24, "remove_color"},
    SpecialKind{"remove_color2", 25, "remove_color"},
    SpecialKind{"remove_color3", 26, "remove_color"},
    SpecialKind{"remove_color4", 27, "remove_color"},
    SpecialKind{"remove_color5", 28, "remove_color"},
    SpecialKind{"remove_color6", 29, "remove_color"},
    SpecialKind{"remove_color7", 30, "remove_color"},
    SpecialKind{"remove_diag_left", 17, "remove_diag_left"},
    SpecialKind{"remove_diag_right", 18, "remove_diag_right"},
    SpecialKind{"remove_diag_cross", 19, "remove_diag_cross"},
    SpecialKind{"addtime", 20, "addtime"},
    SpecialKind{"replater", 21, "replater"},
    SpecialKind{"makebadballs", 22, "makebadballs"},
};

// The weight of each plain colour in play.
constexpr std::uint32_t colorWeight = 100;
// Values above are special kinds and tokens, whose first appearance counts.
constexpr std::uint32_t maxColorValue = 10;
// AddPlate raises a cell's plates no higher than this.
constexpr int maxPlates = 3;
// Layers of the level map after the three of the cells.
constexpr std::size_t ballLayer = 3;
constexpr std::size_t lockLayer = 4;

// Global settings; Option reads the level's own values.
std::uint32_t Setting(const char* key)
{
    return core::Config::Instance()->Get(key).AsUInt32();
}

std::uint32_t Option(const Level& level, const char* key)
{
    return level.Get(key).AsUInt32();
}

// A limit too long for the millisecond clock is the longest it can hold.
std::uint32_t LimitInMilliseconds(std::uint32_t seconds)
{
    // Widened first: 5,000,000 seconds is 5,000,000,000 ms, more than the 4,294,967,295 a uint32
    // holds, so it is clamped.
    const std::uint64_t milliseconds = std::uint64_t{seconds} * 1000;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(milliseconds, std::numeric_limits<std::uint32_t>::max()));
}

std::string SpriteFile(const std::string& stem)
{
    // "ball3" gives "data/sprites/ball3.xml".
    return "data/sprites/" + stem + ".xml";
}

std::string TokenName(int worth)
{
    // Worth 1 is "token" and worth 5 is "token5"; the same names form the removal effects
    // "remove_token" and "remove_token5".
    return worth == 1 ? "token" : "token" + std::to_string(worth);
}

void LoadEffect(BoardResources& resources, const std::string& stem)
{
    // Keyed by stem, so StartEffect finds each effect by its name.
    resources.effects[stem] =
        core::ptr<effects::Effect>(new effects::Effect("data/effects/" + stem + ".xml"));
}

} // namespace

Board::Board(unsigned width, unsigned height)
    : m_balls(width, height), m_cells(width, height), m_fallClaimed(width, height),
      m_marks(width, height), m_movedThisStep(width, height), m_highlights(width, height)
{
    core::Log::Instance()->Write("Board CREATE");
    m_fallDelay = Setting("fall_delay");
    m_wowThresholds = {Setting("wow1"), Setting("wow2"), Setting("wow3")};
    m_lightwaveThreshold = Setting("lightwave_threshold");
    // Shared resources are loaded before any effect or highlight can be asked for; boards made
    // later find them already loaded.
    Preload();
    // The board made last answers the power-up functors.
    m_removeRandomBlocks = core::ptr<core::ObjectFunctor<Board>>(
        new core::ObjectFunctor<Board>(this, &Board::RemoveRandomBlocks));
    m_insertRandomBombs = core::ptr<core::ObjectFunctor<Board>>(
        new core::ObjectFunctor<Board>(this, &Board::InsertRandomBombs));
    core::FunctorRegistry& functors = *core::FunctorRegistry::Instance();
    functors.Register(removeRandomBlocksName, m_removeRandomBlocks);
    functors.Register(insertRandomBombsName, m_insertRandomBombs);
}

Board::~Board()
{
    core::Log::Instance()->Write("Board DELETE");
    core::FunctorRegistry& functors = *core::FunctorRegistry::Instance();
    // Withdraw is given this board's own functor objects, the same ones it registered.
    functors.Withdraw(removeRandomBlocksName, *m_removeRandomBlocks);
    functors.Withdraw(insertRandomBombsName, *m_insertRandomBombs);
}

void Board::SetLevel(const core::ptr<Level>& level)
{
    // Every new level restarts the board.
    m_level = level;
    Reset();
}

void Board::Reset()
{
    core::Log& log = *core::Log::Instance();
    // One time stamp serves the start time, the power-up restart and the step clock.
    const std::uint32_t now = core::FrameTimer::Instance()->Now();
    log.Write("Board::Reset()");
    m_stepsSinceRefill = 0;
    m_score = 0;
    m_startTime = now;
    m_pauseStartTime = 0;
    m_pausedTotal = 0;
    m_paused = false;
    m_levelOver = false;
    m_won = false;
    m_previewing = false;
    m_timeBonus = 0;
    // These defaults stand when there is no level; a level replaces the time limit.
    m_timeLimit = 30000;
    m_minGroupSize = 3;
    m_bonusAnimationLength = Setting("bonus_animation_length");
    m_bonusAnimationEmissions = Setting("bonus_animation_emissions_count");
    m_reshuffling = false;
    m_reshuffleBalls.clear();
    m_randomAnimationsPeriod = Setting("random_animations_period");
    m_lightwavePeriod = Setting("lightwave_period");
    m_lightwaveStepTime = Setting("lightwave_step_time");
    m_lightwaveStartTime = 0;
    m_highlightsShown = false;
    m_highlightKind = false;
    // Old balls are removed before the level's map places new ones.
    ClearBalls();
    m_sweepers.clear();
    m_waves.clear();
    if (!m_level)
    {
        log.Write("No valid level found");
    }
    else
    {
        const Level& level = *m_level;
        log.Write("found valid level");
        // time_limit is in seconds; the board counts milliseconds.
        m_timeLimit = LimitInMilliseconds(Option(level, "time_limit"));
        m_targetScore = Option(level, "target_score");
        LoadTokens(level);
        LoadKinds(level);
        const std::string map = level.Get("map").ToString();
        BuildCells(m_cells, map);
        PlaceMapBalls(core::Split(map, ";"));
        // Published one-based: level id 0 is published as 1.
        core::Context::Instance()->Set("level_id", Value(level.GetId() + 1));
    }
    // Plates are counted from the cells just built, or, when there is no level, from whatever
    // cells the grid already holds.
    m_platesTotal = 0;
    for (const BoardCell& cell : m_cells)
    {
        m_platesTotal += static_cast<std::uint32_t>(cell.plates);
    }
    m_platesLeft = m_platesTotal;
    m_collectedTokens = 0;
    PowerupSet& powerups = *PowerupSet::Instance();
    // The set is reloaded and restarted at the same time stamp as the board.
    powerups.Load();
    powerups.RestartAll(now);
    log.Printf("POWERUPS: %s", powerups.ToString().c_str());
    m_lastStepTime = now;
    m_fallClaimed.Fill(false);
    // The first step: balls fall at once, and a refill runs when the step count reaches the refill
    // interval.
    FallAndRefill();
}

// Empties every cell's pointer; cells and plates stay.
void Board::ClearBalls()
{
    for (core::ptr<Ball>& ball : m_balls)
    {
        ball.Reset();
    }
}

void Board::LoadTokens(const Level& level)
{
    // These are counts, not worths: 4 ones, 2 fives and 1 ten make m_tokensTotal 7.
    const std::uint64_t ones = Option(level, "tokens_count");
    const std::uint64_t fives = Option(level, "tokens5_count");
    const std::uint64_t tens = Option(level, "tokens10_count");
    m_tokenQueue.Clear();
    // Queued by worth with ones first, so PopFront hands out every 1 before any 5.
    m_tokenQueue.PushBack(1, ones);
    m_tokenQueue.PushBack(5, fives);
    m_tokenQueue.PushBack(10, tens);
    m_tokensTotal = ones + fives + tens;
}

void Board::LoadKinds(const Level& level)
{
    // Every kind is registered anew, so nothing from the previous level can still be drawn.
    m_generator.Clear();
    std::array<std::uint32_t, Ball::MaxColor> weights{};
    // Summed in 64 bits so that eight probabilities cannot overflow.
    std::uint64_t colorProbabilities = 0;
    for (std::uint32_t color = 0; color < Ball::MaxColor; ++color)
    {
        const std::uint32_t probability = level.GetBonus("c_" + std::to_string(color)).GetProb();
        colorProbabilities += probability;
        // Any nonzero probability makes a colour as likely as the others, because the weight is
        // 100, not the probability.
        weights[color] = probability != 0 ? colorWeight : 0;
    }
    // With no colour probabilities, the level's colors count picks the first colours: colors 5
    // gives weight to colours 1 to 5.
    if (colorProbabilities == 0)
    {
        core::Log::Instance()->Write("LOADING FROM COLORS COUNT");
        const std::uint32_t colors = Option(level, "colors");
        for (std::uint32_t color = 0; color < Ball::MaxColor; ++color)
        {
            weights[color] = color < colors ? colorWeight : 0;
        }
    }
    for (std::uint32_t color = 0; color < Ball::MaxColor; ++color)
    {
        // Colour index 0 becomes kind code 1, with sprite ball0.
        m_generator.AddKind(color + 1, LoadBallSprite(SpriteFile("ball" + std::to_string(color))),
                            weights[color], 0);
    }
    for (const SpecialKind& kind : specialKinds)
    {
        const Bonus bonus = level.GetBonus(kind.bonus);
        // A special kind's weight and delay are its bonus probability and delay; with probability
        // 0 the kind is registered but never drawn.
        m_generator.AddKind(kind.code, LoadBallSprite(SpriteFile(kind.sprite)), bonus.GetProb(),
                            bonus.GetDelay());
    }
}

void Board::PlaceMapBalls(const std::vector<std::string>& layers)
{
    const unsigned width = GetWidth();
    // A map without a ball layer places nothing, and one without a lock layer locks nothing.
    if (layers.size() > ballLayer)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            for (unsigned y = 0; y < GetHeight(); ++y)
            {
                const char c = MapCharacter(layers[ballLayer], width, x, y);
                // '0' marks a cell with no preplaced ball.
                if (c == '0')
                {
                    continue;
                }
                core::Log::Instance()->Printf("creating preplaced ball %c", c);
                const core::ptr<Ball> ball = m_generator.CreateBallFromChar(c);
                if (!ball)
                {
                    // A character with no kind, or with a kind that is not registered, leaves the
                    // cell empty.
                    continue;
                }
                // Special kinds join the queue that PopAppearedBall hands out, for their
                // first-appearance hooks.
                if (ball->GetKindName() != "default")
                {
                    m_appearedBalls.push_back(ball);
                }
                ball->Place(static_cast<int>(x), static_cast<int>(y));
                ball->SetBoard(this);
                // The target is the ball's own cell, so the ball starts out resting.
                ball->SetTarget(static_cast<int>(x), static_cast<int>(y));
                m_balls(x, y) = ball;
            }
        }
    }
    // Locks run after every ball is placed, so each lock finds its ball.
    if (layers.size() > lockLayer)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            for (unsigned y = 0; y < GetHeight(); ++y)
            {
                const core::ptr<Ball>& ball = m_balls(x, y);
                if (MapCharacter(layers[lockLayer], width, x, y) == '1' && ball)
                {
                    ball->SetLocked(true);
                    // Locked balls join the appeared queue as well.
                    m_appearedBalls.push_back(ball);
                }
            }
        }
    }
}

void Board::Pause()
{
    // A second Pause keeps the first pause time.
    if (m_paused)
    {
        return;
    }
    m_paused = true;
    m_pauseStartTime = core::FrameTimer::Instance()->Now();
    // Power-ups pause at the same time stamp, so their clocks stop together with the board's.
    PowerupSet::Instance()->Pause(m_pauseStartTime);
    for (const core::ptr<Ball>& ball : m_balls)
    {
        if (ball)
        {
            ball->SetPaused(true);
        }
    }
}

void Board::Resume()
{
    if (!m_paused)
    {
        return;
    }
    m_paused = false;
    const std::uint32_t now = core::FrameTimer::Instance()->Now();
    // Example: paused at 10,000 and resumed at 12,500 adds 2,500 ms to m_pausedTotal.
    m_pausedTotal += now - m_pauseStartTime;
    PowerupSet& powerups = *PowerupSet::Instance();
    powerups.Load();
    powerups.Resume(now);
    if (m_won)
    {
        // After a win the balls stay paused, with their effects hidden.
        return;
    }
    for (const core::ptr<Ball>& ball : m_balls)
    {
        if (ball)
        {
            ball->SetPaused(false);
        }
    }
}

void Board::SetCellSize(const math::Point& size)
{
    m_cellSize = size;
    // New balls get the same cell size as the board.
    m_generator.SetCellSize(size);
}

void Board::PutBall(int x, int y, const core::ptr<Ball>& ball)
{
    if (!ball)
    {
        return;
    }
    FinishSlide();
    // A cell that does not exist takes no ball, and the ball is left unplaced.
    if (!m_cells.At(x, y).exists)
    {
        return;
    }
    ball->Place(x, y);
    ball->SetTarget(x, y);
    // Replaces whatever ball held the cell.
    m_balls.At(x, y) = ball;
    if (ball->GetValue() == MakeBadBall::Code)
    {
        SpawnEffect(x, y, "makebadball");
    }
}

void Board::PutBallFromChar(int x, int y, char c)
{
    PutBall(x, y, m_generator.CreateBallFromChar(c));
}

void Board::AddPlate(int x, int y)
{
    BoardCell& cell = m_cells.At(x, y);
    if (!cell.exists)
    {
        return;
    }
    // At maxPlates the count stays the same, but the effect still plays.
    if (cell.plates < maxPlates)
    {
        ++cell.plates;
        ++m_platesLeft;
    }
    SpawnEffect(x, y, "restore_plate");
}

void Board::MarkCell(int x, int y)
{
    bool& mark = m_marks.At(x, y);
    // Each cell counts once in m_markedCount however often it is marked.
    if (!mark)
    {
        mark = true;
        ++m_markedCount;
    }
}

float Board::GetFillRate() const
{
    unsigned total = 0;
    unsigned plated = 0;
    for (const BoardCell& cell : m_cells)
    {
        if (cell.exists && !cell.spawn)
        {
            ++total;
            plated += cell.plates != 0 ? 1 : 0;
        }
    }
    // The share of playable cells (existing and not spawn) that have a plate: 5 of 20 gives 0.25.
    return static_cast<float>(plated) / static_cast<float>(total);
}

bool Board::IsCleared() const
{
    // Any existing cell with a plate keeps the level uncleared, spawn cells included.
    return std::none_of(m_cells.begin(), m_cells.end(),
                        [](const BoardCell& cell) { return cell.exists && cell.plates != 0; });
}

void Board::CleanLevel()
{
    for (BoardCell& cell : m_cells)
    {
        if (cell.exists)
        {
            // m_platesLeft drops by exactly the plates removed.
            m_platesLeft -= static_cast<std::uint32_t>(cell.plates);
            cell.plates = 0;
        }
    }
    // Every token is counted as collected.
    m_collectedTokens = static_cast<std::uint32_t>(m_tokensTotal);
}

void Board::OnMouseUp()
{
    // The increment in the next FallAndRefill then reaches the interval, so that step refills.
    m_stepsSinceRefill = m_refillInterval;
}

core::ptr<Ball> Board::PopAppearedBall()
{
    if (m_appearedBalls.empty())
    {
        return {};
    }
    // First in, first out.
    core::ptr<Ball> ball = m_appearedBalls.front();
    m_appearedBalls.pop_front();
    return ball;
}

void Board::FallAndRefill()
{
    // Claims from the last step are dropped before new targets are given.
    m_fallClaimed.Fill(false);
    if (++m_stepsSinceRefill >= m_refillInterval)
    {
        m_stepsSinceRefill = 0;
        // Refill runs first, so a new ball claims the cell below it before any resting ball can.
        Refill();
    }
    // Straight falls come before slides, so a ball slides only where it cannot fall.
    FallStraight();
    SlideDiagonally();
}

double Board::TokenThreshold() const
{
    // The share of the level's plates still left; its only caller, Refill, never calls it with a
    // total of 0.
    const double plates = static_cast<double>(m_platesLeft) / m_platesTotal;
    if (plates >= 0.8)
    {
        return 1.0;
    }
    // Example: 45% left gives (0.45 − 0.1) / 0.7 = 0.5; 80% or more gives 1.0, and 10% or less
    // gives 0.
    return plates > 0.1 ? (plates - 0.1) / 0.7 : 0.0;
}

Board::Spawn Board::ChooseSpawn(double tokenThreshold)
{
    // A token comes when the share of tokens still queued exceeds the threshold: 6 of 10 queued
    // beats 0.5. No share can exceed 1.0, so tokens wait until more than a fifth of the plates are
    // gone.
    const bool tokenDue = m_platesTotal != 0 && m_tokensTotal != 0 && !m_tokenQueue.IsEmpty() &&
                          static_cast<double>(m_tokenQueue.Size()) / m_tokensTotal > tokenThreshold;
    if (tokenDue)
    {
        return {m_tokenQueue.PopFront(), {}};
    }
    // Otherwise a weighted random kind, or the empty Choice when no kind has weight.
    return {0, m_generator.ChooseRandom()};
}

core::ptr<Ball> Board::BuildSpawn(const Spawn& spawn)
{
    if (!spawn.IsToken())
    {
        return m_generator.Build(spawn.ball);
    }
    const auto worth = static_cast<int>(spawn.tokenWorth);
    // Tokens load their sprite file each time instead of copying a kind's prototype.
    return core::ptr<Ball>(
        new Token(LoadBallSprite(SpriteFile(TokenName(worth))), m_cellSize, worth));
}

void Board::DiscardSpawn(const Spawn& spawn)
{
    if (spawn.IsToken())
    {
        // A token that cannot enter goes to the back of the queue.
        m_tokenQueue.PushBack(spawn.tokenWorth);
    }
    // Tokens and special kinds are still built, only for the appeared queue; plain colours and
    // colour removers, valued 10 or less, are dropped.
    if (spawn.IsToken() || spawn.ball.value > maxColorValue)
    {
        m_appearedBalls.push_back(BuildSpawn(spawn));
    }
}

void Board::Refill()
{
    // Computed once per refill; with no plates there is nothing to divide by, so the threshold is
    // 0.
    const double tokenThreshold = m_platesTotal != 0 ? TokenThreshold() : 0.0;
    for (unsigned x = 0; x < GetWidth(); ++x)
    {
        for (unsigned y = 0; y < GetHeight(); ++y)
        {
            // Only empty spawn cells get a new ball.
            if (!m_cells(x, y).spawn || m_balls(x, y))
            {
                continue;
            }
            const Spawn spawn = ChooseSpawn(tokenThreshold);
            const int column = static_cast<int>(x);
            const int row = static_cast<int>(y);
            if (!spawn)
            {
                continue;
            }
            // The cell below must be in bounds, unclaimed, not held by a resting ball, and
            // existing unless the new ball is a token.
            if (!CanFallInto(column, row + 1, spawn.IsToken()))
            {
                DiscardSpawn(spawn);
                continue;
            }
            const core::ptr<Ball> ball = BuildSpawn(spawn);
            if (ball->GetValue() > maxColorValue)
            {
                m_appearedBalls.push_back(ball);
            }
            ball->Place(column, row);
            ball->SetTarget(column, row);
            m_balls(x, y) = ball;
            // Gives the new ball its first target, one row down, and claims that cell.
            TryMoveBall(column, row, 0, 1);
        }
    }
}

void Board::FallStraight()
{
    bool moved = true;
    // Passes repeat until one moves nothing; a ball given a target is no longer resting, so each
    // ball moves at most once and the loop ends.
    while (moved)
    {
        moved = false;
        // Bottom row first: a lower ball gets its target before the ball above looks, and
        // CanFallInto treats a moving ball's cell as free, so whole columns fall together.
        for (unsigned y = GetHeight(); y-- > 0;)
        {
            for (unsigned x = 0; x < GetWidth(); ++x)
            {
                const core::ptr<Ball>& ball = m_balls(x, y);
                if (ball && ball->IsResting() && !ball->IsLocked() &&
                    TryMoveBall(static_cast<int>(x), static_cast<int>(y), 0, 1))
                {
                    moved = true;
                }
            }
        }
    }
}

void Board::SlideDiagonally()
{
    for (unsigned y = GetHeight(); y-- > 0;)
    {
        for (unsigned x = 0; x < GetWidth(); ++x)
        {
            const core::ptr<Ball>& ball = m_balls(x, y);
            const int column = static_cast<int>(x);
            const int row = static_cast<int>(y);
            // Only resting, unlocked balls that cannot fall straight may slide.
            if (!ball || !ball->IsResting() || ball->IsLocked() || TryMoveBall(column, row, 0, 1))
            {
                continue;
            }
            // A random side is tried first and the other side if that fails, so slides favour
            // neither side.
            const int first = core::Random::Instance()->Int(0, 1) == 0 ? -1 : 1;
            if (!TryMoveBall(column, row, first, 1))
            {
                TryMoveBall(column, row, -first, 1);
            }
        }
    }
}

bool Board::TryMoveBall(int x, int y, int dx, int dy)
{
    const core::ptr<Ball>& ball = m_balls.At(x, y);
    // Ghosts never move.
    if (!ball || ball->GetValue() == Ghost::Value)
    {
        return false;
    }
    const bool token = ball->GetValue() == Token::Value;
    const int tx = x + dx;
    const int ty = y + dy;
    // Tokens only fall straight down, and a diagonal move is refused into a column that a spawn
    // cell or an unlocked ball above will feed.
    if ((token && (dx != 0 || dy != 1)) || !CanFallInto(tx, ty, token) ||
        (dx != 0 && IsFedFromAbove(tx, ty)))
    {
        return false;
    }
    ball->SetTarget(tx, ty);
    // Claimed so that no other ball takes the cell this step.
    m_fallClaimed.At(tx, ty) = true;
    // A ball that already moved this step and moves again takes one back from m_droppedThisStep,
    // which never goes below 0.
    if (m_movedThisStep.At(x, y) && m_droppedThisStep > 0)
    {
        --m_droppedThisStep;
    }
    return true;
}

bool Board::CanFallInto(int x, int y, bool token) const
{
    if (!Contains(x, y) || m_fallClaimed.At(x, y))
    {
        return false;
    }
    const core::ptr<Ball>& occupant = m_balls.At(x, y);
    // A resting occupant blocks the cell, but a moving one is leaving it; tokens may also enter
    // cells that do not exist.
    return !(occupant && occupant->IsResting()) && (token || m_cells.At(x, y).exists);
}

bool Board::IsFedFromAbove(int x, int y) const
{
    // Scans upward to the first cell that decides: a spawn cell feeds, a missing cell cuts the
    // column off, and the first ball feeds unless it is locked. Example: empty, empty, then a
    // spawn cell gives true.
    for (int row = y - 1; row >= 0; --row)
    {
        const BoardCell& cell = m_cells.At(x, row);
        if (cell.spawn)
        {
            return true;
        }
        if (!cell.exists)
        {
            return false;
        }
        if (const core::ptr<Ball>& ball = m_balls.At(x, row))
        {
            return !ball->IsLocked();
        }
    }
    // Empty cells all the way to the top feed nothing.
    return false;
}

void Board::CommitMoves()
{
    for (unsigned x = 0; x < GetWidth(); ++x)
    {
        for (unsigned y = 0; y < GetHeight(); ++y)
        {
            CommitMove(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

void Board::CommitMove(int x, int y)
{
    core::ptr<Ball>& cell = m_balls.At(x, y);
    if (!cell || cell->IsResting())
    {
        return;
    }
    // Taken out first, so a ball moving into this cell finds it free.
    const core::ptr<Ball> ball = cell;
    cell.Reset();
    const int tx = ball->GetTargetX();
    const int ty = ball->GetTargetY();
    if (m_balls.At(tx, ty))
    {
        // The ball in the target commits first, so a chain of falling balls moves from the bottom
        // up; since this cell was emptied, two balls that target each other swap.
        CommitMove(tx, ty);
    }
    // A ball put into the target after the move was given (a recolour, a
    // reshuffle, a placement) keeps it: the moving ball stays where it is.
    // A ghost gives way, as before.
    const core::ptr<Ball>& occupant = m_balls.At(tx, ty);
    if (occupant && occupant->GetValue() != Ghost::Value)
    {
        ball->SetTarget(x, y);
        cell = ball;
        return;
    }
    // A ghost in the target is overwritten.
    m_balls.At(tx, ty) = ball;
    ball->Place(tx, ty);
    ball->SetBoard(this);
    m_movedThisStep.At(tx, ty) = true;
    ++m_droppedThisStep;
    // A token that reaches the bottom row is collected at once.
    if (ty == static_cast<int>(GetHeight()) - 1 && ball->GetValue() == Token::Value)
    {
        CollectToken(tx, ty, static_cast<const Token&>(*ball));
    }
}

void Board::CollectToken(int x, int y, const Token& token)
{
    // Worth 5 plays remove_token5; the token then leaves the grid.
    SpawnEffect(x, y, "remove_" + TokenName(token.GetWorth()));
    m_collectedTokens += static_cast<std::uint32_t>(token.GetWorth());
    m_balls.At(x, y).Reset();
}

void Board::SpawnEffect(int x, int y, const std::string& name, const std::string& text)
{
    if (!m_effectsMuted)
    {
        // The centre of the cell: cell 2,1 at 40×40 gives 100,60.
        const math::Point centre((static_cast<float>(x) + 0.5f) * m_cellSize.x,
                                 (static_cast<float>(y) + 0.5f) * m_cellSize.y);
        StartEffect({name, x, y, centre, text}, m_effects);
    }
}

void Board::StartEffect(const StartedEffect& started, effects::EffectList& list)
{
    const auto& prototypes = BoardResources::Instance()->effects;
    const auto prototype = prototypes.find(started.name);
    if (prototype == prototypes.end() || !prototype->second)
    {
        // An unknown name starts nothing and never reaches the observer.
        return;
    }
    // An effect with text gets its own Clone carrying that text; plain effects come from
    // m_effectCopies.
    const core::ptr<effects::Effect> effect = started.text.empty()
                                                  ? m_effectCopies.Copy(prototype->second)
                                                  : prototype->second->Clone(started.text);
    effect->SetPosition(started.position);
    list.Add(effect);
    if (m_effectObserver)
    {
        // The observer hears only of effects that were actually added.
        m_effectObserver(started);
    }
}

std::span<const char* const> Board::EffectStems()
{
    // The same table Preload reads, for callers that need the effect names.
    return effectStems;
}

void Board::Preload()
{
    BoardResources& resources = *BoardResources::Instance();
    // Loaded once per process and shared by every board.
    if (resources.loaded)
    {
        return;
    }
    resources.lock = render::TileMap("data/tilemaps/board.xml").GetTile("lock");
    resources.highlight = LoadBallSprite("data/sprites/highlight.xml");
    resources.highlight2 = LoadBallSprite("data/sprites/highlight2.xml");
    for (int color = 0; color < colorCount; ++color)
    {
        LoadEffect(resources, "remove_ball" + std::to_string(color));
        LoadEffect(resources, "all_ball_remove" + std::to_string(color));
    }
    for (const char* stem : effectStems)
    {
        LoadEffect(resources, stem);
    }
    // Set last, so a board created later skips the whole load.
    resources.loaded = true;
}

} // namespace zk
