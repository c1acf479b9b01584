// The board in play: clicks and group matching, removal with its chain
// reactions, the per-frame update with its steps, the level clock and the
// level's end.
#include "vyr/core/Context.h"
#include "vyr/core/FrameTimer.h"
#include "vyr/core/PoolAllocator.h"
#include "vyr/core/Text.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/io/Config.h"
#include "zk/board/Board.h"
#include "zk/board/SpecialBalls.h"
#include "zk/powerups/PowerupSet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zk
{
namespace
{

// Points for every removed ball.
constexpr std::uint32_t ballScore = 10;
// A win with the whole time left is worth this much bonus.
constexpr double fullTimeBonus = 10000.0;
// Where the bonus portions rise on the screen: x, and y from the bottom by
// the count-down's progress.
constexpr float bonusX = 730.0f;
constexpr float bonusBottom = 545.0f;
// With these numbers a portion rises from y 545 at progress 0 to y 55 at progress 1.
constexpr float bonusRise = 490.0f;
// The search window of a click reaches this many cells around the pointer.
constexpr int searchReach = 2;

// These are the context keys that UpdateClock and PublishProgress write.
const std::string gameTimeKey = "game_time";
const std::string gameTimeProgressKey = "game_time_progress";

// Ghosts come and go by the hundred: their memory is kept for the next ones.
core::ptr<Ball> NewGhost(std::uint32_t birthTime, std::uint32_t duration,
                         const math::Point& cellSize)
{
    // A function-local static: one pool serves every ghost and is built on first use.
    static const core::PoolAllocator<Ghost> pool;
    return core::AllocateShared<Ghost>(pool, birthTime, duration, cellSize);
}

std::uint32_t Now()
{
    return core::FrameTimer::Instance()->Now();
}

std::uint32_t Setting(const char* key)
{
    return core::Config::Instance()->Get(key).AsUInt32();
}

// The name of a numbered effect ("remove_ball0" for colour 1) when the index
// is below `count`; empty otherwise.
std::string Numbered(const char* stem, std::uint32_t index, std::uint32_t count)
{
    // Callers pass a ball value minus 1, so any index at or past count gives the empty name.
    return index < count ? stem + std::to_string(index) : std::string();
}

} // namespace

Board::ClickMode Board::ClickModeFor(const std::string& armed, ClickMode current)
{
    // The empty name (nothing armed) maps to Plain. An unknown name keeps the current mode.
    static const std::pair<const char*, ClickMode> modes[] = {
        {"", ClickMode::Plain},
        {"remove_row", ClickMode::RemoveRow},
        {"remove_col", ClickMode::RemoveColumn},
        {"remove_block", ClickMode::RemoveBlock},
        {"remove_color", ClickMode::RemoveColor},
        {"recolor", ClickMode::Recolor},
        {"reshuffle", ClickMode::Reshuffle},
    };
    for (const auto& [name, mode] : modes)
    {
        if (armed == name)
        {
            return mode;
        }
    }
    return current;
}

int Board::CellIndex(float coordinate, float size, bool roundUp)
{
    // A size that is zero, negative or NaN gives cell 0.
    if (!(size > 0.0f))
    {
        return 0;
    }
    const float cell = roundUp ? std::ceil(coordinate / size) : std::floor(coordinate / size);
    // The result is clamped to int's range, and NaN goes to INT_MIN. For example, coordinate 95
    // with size 40 gives 2 rounding down and 3 rounding up.
    if (!(cell > static_cast<float>(INT_MIN)))
    {
        return INT_MIN;
    }
    return cell < static_cast<float>(INT_MAX) ? static_cast<int>(cell) : INT_MAX;
}

void Board::Click(const math::Point& point)
{
    // A running reshuffle is completed first, so the click sees every ball in its final cell.
    FinishSlide();
    const std::uint32_t scoreBefore = m_score;
    const std::uint32_t platesBefore = m_platesLeft;
    // The pointer position and cell size are taken before the click, so the effects below land at
    // the cell that was under the pointer.
    const math::Point mouse = m_mousePosition;
    const math::Point cellSize = m_cellSize;
    // A true result means the marked cells are to be removed now.
    if (HandleClick(point, false))
    {
        RemoveMarked();
    }
    CheckLevelState();
    m_lastClickTime = Now();
    if (m_platesLeft < platesBefore)
    {
        SpawnEffect(0, 0, "remove_plates");
    }
    const int x = CellIndex(mouse.x, cellSize.x, false);
    const int y = CellIndex(mouse.y, cellSize.y, false);
    const std::uint32_t gain = m_score - scoreBefore;
    // Thresholds are scanned from the last down, so only the highest index reached spawns. For
    // example, thresholds {100, 300} with a gain of 350 give "wow2".
    for (std::size_t wow = m_wowThresholds.size(); wow-- > 0;)
    {
        if (gain >= m_wowThresholds[wow])
        {
            SpawnEffect(x, y, "wow" + std::to_string(wow + 1));
            break;
        }
    }
    if (gain != 0)
    {
        SpawnEffect(x, y, "score", core::ToString(gain));
    }
}

void Board::Hover(const math::Point& point)
{
    m_mousePosition = point;
    m_pointerOnBoard = true;
    UpdateHover();
}

void Board::Unhover()
{
    m_pointerOnBoard = false;
    if (m_hoverBall)
    {
        m_hoverBall->SetMouseOver(false);
        m_hoverBall.Reset();
    }
    // Every ball's highlight is cleared once the pointer leaves.
    HighlightMarked(false);
}

bool Board::HandleClick(const math::Point& point, bool preview)
{
    m_clickMode = ClickModeFor(PowerupSet::Instance()->GetSelected(), m_clickMode);
    // Rounding up here shifts the search window. For example, pointer x 95 with size 40 gives cx
    // 3, so columns 1 to 4 are searched.
    const int cx = CellIndex(m_mousePosition.x, m_cellSize.x, true);
    const int cy = CellIndex(m_mousePosition.y, m_cellSize.y, true);
    // The upper bounds compare unsigned: a window left of or above the board
    // reaches across it.
    const auto lower = [](int centre) {
        return static_cast<unsigned>(std::max<std::int64_t>(std::int64_t{centre} - searchReach, 0));
    };
    const auto upper = [](int centre, unsigned size)
    { return std::min(static_cast<unsigned>(centre) + searchReach, size); };
    // For example, cx -3 casts and wraps to an upper bound equal to the width, so every column is
    // searched, while cx -1 wraps to 1.
    const unsigned right = upper(cx, GetWidth());
    const unsigned bottom = upper(cy, GetHeight());
    // m_acted is reset for each click; token collection and removals set it.
    m_acted = false;

    core::ptr<Ball> ball;
    for (unsigned x = lower(cx); x < right && !ball; ++x)
    {
        for (unsigned y = lower(cy); y < bottom && !ball; ++y)
        {
            // The scan goes column by column, and the first ball whose hit test takes the point is
            // the one clicked.
            if (m_balls(x, y) && m_balls(x, y)->HitTest(point))
            {
                ball = m_balls(x, y);
            }
        }
    }
    if (!ball)
    {
        if (m_hoverBall)
        {
            m_hoverBall->SetMouseOver(false);
        }
        return false;
    }
    const int x = ball->GetX();
    const int y = ball->GetY();
    // A token is collected rather than matched, and the click never reports a removal.
    if (ball->GetValue() == Token::Value)
    {
        if (!m_previewing)
        {
            m_acted = true;
            CollectToken(x, y, static_cast<const Token&>(*ball));
        }
        return false;
    }

    bool valid = false;
    // Recolor and reshuffle skip group marking and act only through ApplyPowerup.
    if (m_clickMode != ClickMode::Recolor && m_clickMode != ClickMode::Reshuffle)
    {
        ClearMarks();
        if (!ball->IsLocked())
        {
            MarkGroup(x, y);
            // The clicked ball is marked only through a matching neighbour, so a lone ball gives 0
            // marks and a pair gives 2. A group is valid when it reaches m_minGroupSize and not
            // every marked ball is locked.
            ball->Activate(*this);
            valid = m_markedCount >= m_minGroupSize && m_markedCount != m_markedLockedCount;
            if (valid && !preview)
            {
                // A value past Ball::MaxColor gives an empty effect name.
                SpawnEffect(0, 0,
                            Numbered("all_ball_remove", ball->GetValue() - 1, Ball::MaxColor));
            }
        }
        if (preview)
        {
            if (m_hoverBall && m_hoverBall != ball)
            {
                m_hoverBall->SetMouseOver(false);
            }
            ball->SetMouseOver(true);
            m_hoverBall = ball;
        }
    }
    if (m_clickMode != ClickMode::Plain)
    {
        return ApplyPowerup(x, y, preview, valid);
    }
    if (preview || valid)
    {
        return valid;
    }
    // A plain click that removed nothing plays the no-result effect, unless m_acted was set during
    // the click.
    if (!m_acted)
    {
        SpawnEffect(0, 0, "noresult");
    }
    return false;
}

void Board::UpdateHover()
{
    // The click logic runs as a preview: m_previewing makes removals mark cells instead of
    // removing them, and the marks are cleared again afterwards.
    m_previewing = true;
    HandleClick(m_mousePosition, true);
    // Marked balls light up only when the group would be large enough to remove.
    HighlightMarked(m_markedCount >= m_minGroupSize);
    ClearMarks();
    m_previewing = false;
}

void Board::HighlightMarked(bool highlight)
{
    for (unsigned x = 0; x < GetWidth(); ++x)
    {
        for (unsigned y = 0; y < GetHeight(); ++y)
        {
            if (const core::ptr<Ball>& ball = m_balls(x, y))
            {
                ball->SetHighlighted(highlight && m_marks(x, y));
            }
        }
    }
}

void Board::ClearMarks()
{
    m_marks.Fill(false);
    m_markedCount = 0;
    m_markedLockedCount = 0;
}

void Board::MarkGroup(int x, int y)
{
    const int width = static_cast<int>(GetWidth());
    const int height = static_cast<int>(GetHeight());
    // This is a recursive flood fill through VisitCell, so its depth grows with the size of the
    // group.
    if (x < width - 1)
    {
        VisitCell(x, y, x + 1, y);
    }
    if (x > 0)
    {
        VisitCell(x, y, x - 1, y);
    }
    if (y < height - 1)
    {
        VisitCell(x, y, x, y + 1);
    }
    if (y > 0)
    {
        VisitCell(x, y, x, y - 1);
    }
}

void Board::VisitCell(int x, int y, int nx, int ny)
{
    const core::ptr<Ball>& neighbour = m_balls.At(nx, ny);
    // A neighbour that doesn't match the ball at (x, y) stops the fill. A cell already marked is
    // never visited twice.
    if (!BallsMatch(m_balls.At(x, y), neighbour))
    {
        return;
    }
    bool& mark = m_marks.At(nx, ny);
    if (mark)
    {
        return;
    }
    mark = true;
    ++m_markedCount;
    m_markedLockedCount += neighbour->IsLocked() ? 1 : 0;
    MarkGroup(nx, ny);
}

void Board::RemoveMarked()
{
    // Passes repeat while the count is not 0. A pass that finds no marked cell sets it to 0, which
    // ends the loop.
    while (m_markedCount != 0)
    {
        if (!RemoveMarkedOnce())
        {
            m_markedCount = 0;
        }
    }
}

bool Board::RemoveMarkedOnce()
{
    bool found = false;
    for (unsigned x = 0; x < GetWidth(); ++x)
    {
        for (unsigned y = 0; y < GetHeight(); ++y)
        {
            if (m_marks(x, y))
            {
                found = true;
                --m_markedCount;
                m_marks(x, y) = false;
                RemoveBall(static_cast<int>(x), static_cast<int>(y), false);
            }
        }
    }
    return found;
}

void Board::RemoveBall(int x, int y, bool skipAction)
{
    // Held here: the ball's own action may replace it in its cell.
    const core::ptr<Ball> ball = m_balls.At(x, y);
    if (!ball)
    {
        return;
    }
    // A locked ball is only unlocked. It stays in its cell, scores nothing and runs no action.
    if (ball->IsLocked())
    {
        ball->SetLocked(false);
        SpawnEffect(x, y, "unlock");
        return;
    }
    if (!skipAction)
    {
        ball->OnRemove(*this);
    }
    // A token gets none of the ghost, plate or score handling below; only its removal effect
    // spawns.
    if (ball->GetValue() != Token::Value)
    {
        // The ghost takes the cell for m_fallDelay from now. ExpireGhosts empties the cell once
        // the ghost's IsAlive returns false.
        const core::ptr<Ball> ghost = NewGhost(Now(), m_fallDelay, m_cellSize);
        ghost->Place(x, y);
        ghost->SetTarget(x, y);
        m_balls.At(x, y) = ghost;
        // Clearing the mark here keeps m_markedCount right when a removal is set off outside
        // RemoveMarkedOnce.
        bool& mark = m_marks.At(x, y);
        if (mark)
        {
            mark = false;
            --m_markedCount;
        }
        BoardCell& cell = m_cells.At(x, y);
        // Each removal takes one plate layer. For example, a cell with 3 plates plays
        // remove_plate2 and drops to 2.
        if (cell.plates > 0)
        {
            SpawnEffect(x, y,
                        Numbered("remove_plate", static_cast<std::uint32_t>(cell.plates - 1), 3));
            --cell.plates;
            --m_platesLeft;
        }
        m_score += ballScore;
    }
    SpawnEffect(x, y, Numbered("remove_ball", ball->GetValue() - 1, Ball::MaxColor));
}

void Board::CheckLevelState()
{
    // Plated cells that exist are counted; none left means the level is won.
    const auto plated = static_cast<std::uint32_t>(
        std::count_if(m_cells.begin(), m_cells.end(),
                      [](const BoardCell& cell) { return cell.exists && cell.plates != 0; }));
    if (plated != 0)
    {
        // Highlights appear when fewer plated cells than highlight_threshold remain. The second
        // kind is used below highlight2_threshold.
        if (plated < Setting("highlight_threshold"))
        {
            m_highlightsShown = true;
            SyncSprites(plated < Setting("highlight2_threshold"));
        }
        return;
    }
    m_levelOver = true;
    m_won = true;
    m_levelOverTime = Now();
    m_highlightsShown = false;
    m_highlightKind = false;
    // For example, a limit of 60000 with 45000 elapsed leaves a rest of 15000, giving a bonus of
    // 15000 * 10000 / 60000 = 2500. The bonus is capped at 10000 and is 0 when the limit is 0.
    const double rest = m_elapsed < m_timeLimit ? m_timeLimit - m_elapsed : 0.0;
    m_timeBonus = m_timeLimit != 0 ? static_cast<std::uint32_t>(std::min(
                                         fullTimeBonus, rest * fullTimeBonus / m_timeLimit))
                                   : 0;
    // Setting this to 0 lets the first count-down portion pay at once.
    m_lastBonusTickTime = 0;
}

float Board::GetProgress() const
{
    // A target of 0 reports no progress rather than dividing by zero.
    return m_targetScore != 0 ? static_cast<float>(m_score) / static_cast<float>(m_targetScore)
                              : 0.0f;
}

void Board::Update()
{
    const std::uint32_t now = Now();
    m_effects.Update();
    // A pause stops power-ups and the clock, but not steps, slides or idle animations.
    if (!m_paused)
    {
        PowerupSet::Instance()->Update(now);
        UpdateClock(now);
    }
    // While a reshuffle slides, steps wait. Between steps, balls are drawn part of the way toward
    // their targets.
    if (m_reshuffling)
    {
        UpdateSlide(now);
    }
    else if (now - m_lastStepTime > m_stepPeriod)
    {
        Step(now);
    }
    else
    {
        // For example, 30 into a period of 120 draws each ball a quarter of the way toward its
        // target.
        SetDrawOffsets(static_cast<float>(now - m_lastStepTime) / static_cast<float>(m_stepPeriod));
    }
    UpdateIdle(now);
    m_timeLeft = m_elapsed < m_timeLimit ? m_timeLimit - m_elapsed : 0;
    if (m_elapsed > m_timeLimit)
    {
        m_levelOver = true;
        m_won = false;
    }
}

void Board::UpdateClock(std::uint32_t now)
{
    if (m_levelOver)
    {
        UpdateCountDown(now);
        return;
    }
    const std::uint32_t run = now - m_startTime;
    // Paused time is subtracted, and the result is floored at 0.
    m_elapsed = run > m_pausedTotal ? run - m_pausedTotal : 0;
    core::Context::Instance()->Set(gameTimeKey, Value(m_elapsed));
    // This is the share of time left: 1 at the start, 0 at the limit.
    PublishProgress(m_timeLimit != 0
                        ? 1.0f - static_cast<float>(m_elapsed) / static_cast<float>(m_timeLimit)
                        : 0.0f);
}

void Board::PublishProgress(float progress)
{
    core::Context::Instance()->Set(gameTimeProgressKey, Value(progress));
}

void Board::UpdateCountDown(std::uint32_t now)
{
    // The progress falls from the share of time left at the win to 0 over the
    // count-down's length; a count-down of no length or a level of no time
    // is over at once.
    double progress = -1.0;
    if (m_bonusAnimationLength != 0 && m_timeLimit != 0)
    {
        // For example, with a limit of 60000 and 45000 elapsed, progress is 0.25 at done 0 and 0
        // at done 1. After that it goes negative and is clamped below.
        const double done = static_cast<double>(now - m_levelOverTime) / m_bonusAnimationLength;
        const std::uint32_t rest = m_timeLimit - m_elapsed;
        progress = 1.0 - (done * rest + m_elapsed) / m_timeLimit;
    }
    // Once progress is clamped to 0, no more portions are paid.
    if (progress < 0.0)
    {
        progress = 0.0;
    }
    else if (m_bonusAnimationEmissions != 0 &&
             now - m_lastBonusTickTime > m_bonusAnimationLength / m_bonusAnimationEmissions)
    {
        PayBonusPortion(now, progress);
    }
    PublishProgress(static_cast<float>(progress));
}

void Board::PayBonusPortion(std::uint32_t now, double progress)
{
    // This is integer division. For example, 2510 over 20 emissions gives portions of 125.
    const std::uint32_t portion = m_timeBonus / m_bonusAnimationEmissions;
    const math::Point position(bonusX, bonusBottom - bonusRise * static_cast<float>(progress));
    StartEffect({"bonus_score", 0, 0, position, core::ToString(portion)},
                effects::EffectManager::Instance()->GetList());
    m_lastBonusTickTime = now;
    m_score += portion;
}

void Board::StartSlide(std::vector<core::ptr<Ball>> balls)
{
    // Any slide already running is placed first, so its balls reach their cells before the list is
    // replaced.
    FinishSlide();
    m_reshuffleBalls = std::move(balls);
    m_reshuffling = true;
    m_reshuffleStartTime = Now();
}

void Board::UpdateSlide(std::uint32_t now)
{
    const std::uint32_t time = now - m_reshuffleStartTime;
    // When the time is up, the balls snap to their targets.
    if (time >= m_reshuffleDuration)
    {
        FinishSlide();
        return;
    }
    const float fraction = static_cast<float>(time) / static_cast<float>(m_reshuffleDuration);
    for (const core::ptr<Ball>& ball : m_reshuffleBalls)
    {
        ball->SetDrawOffset(
            {fraction * static_cast<float>(ball->GetTargetX() - ball->GetX()) * m_cellSize.x,
             fraction * static_cast<float>(ball->GetTargetY() - ball->GetY()) * m_cellSize.y});
    }
}

void Board::FinishSlide()
{
    if (!m_reshuffling)
    {
        return;
    }
    for (const core::ptr<Ball>& ball : m_reshuffleBalls)
    {
        // Place moves the ball to its target, and the grid then stores it at that cell.
        ball->Place(ball->GetTargetX(), ball->GetTargetY());
        m_balls.At(ball->GetX(), ball->GetY()) = ball;
    }
    m_reshuffling = false;
    m_reshuffleBalls.clear();
}

void Board::Step(std::uint32_t now)
{
    // The counters reset for the new step.
    m_droppedThisStep = 0;
    m_movedThisStep.Fill(false);
    m_lastStepTime = now;
    // Moves are committed first, then sweepers and waves advance. Ghosts expire and the board
    // falls and refills only once both are idle, so nothing falls while a removal is still under
    // way.
    CommitMoves();
    UpdateSweepers();
    UpdateWaves();
    if (m_sweepers.empty() && m_waves.empty())
    {
        ExpireGhosts(now);
        FallAndRefill();
    }
    // Balls now sit in their cells, so offsets go back to 0. Update grows them again until the
    // next step.
    SetDrawOffsets(0.0f);
    if (!m_levelOver && m_pointerOnBoard)
    {
        // The board may have changed, so the hover preview is built again.
        UpdateHover();
    }
    if (m_droppedThisStep != 0)
    {
        SpawnEffect(0, 0, "ball_drop");
    }
}

void Board::ExpireGhosts(std::uint32_t now)
{
    for (core::ptr<Ball>& ball : m_balls)
    {
        // A ball whose IsAlive returns false at `now` is dropped from its cell.
        if (ball && !ball->IsAlive(now))
        {
            ball.Reset();
        }
    }
}

void Board::SetDrawOffsets(float fraction)
{
    for (const core::ptr<Ball>& ball : m_balls)
    {
        if (ball)
        {
            ball->SetDrawOffset(
                {fraction * static_cast<float>(ball->GetTargetX() - ball->GetX()) * m_cellSize.x,
                 fraction * static_cast<float>(ball->GetTargetY() - ball->GetY()) * m_cellSize.y});
        }
    }
}

} // namespace zk
