#pragma once

#include "vyr/core/ObjectFunctor.h"
#include "vyr/core/Ptr.h"
#include "vyr/effects/EffectList.h"
#include "vyr/effects/EffectPool.h"
#include "vyr/game/Board.h"
#include "vyr/math/Point.h"
#include "zk/board/Ball.h"
#include "zk/board/BallGenerator.h"
#include "zk/board/BoardCell.h"
#include "zk/board/Sweeper.h"
#include "zk/board/TokenQueue.h"
#include "zk/board/Wave.h"
#include "zk/levels/Level.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace game
{
class Sprite;
}

namespace zk
{

class Token;

// The play field and its rules: cells with plates, the balls on them, the
// ball generator, gravity and refill, the level clock and the score. Cells
// are addressed (x, y), x the column from the left, y the row from the top;
// every single-cell access outside the board throws the grid's
// BadBoardCoordinatesException.
class Board
{
public:
    using BallGrid = game::Board<core::ptr<Ball>>;

    // An effect the board started: the shared effect's name, the cell it
    // starts at and the text it shows (the score popups and the bonus
    // portions). Bonus portions start at `position` on the screen, with cell
    // (0, 0).
    struct StartedEffect
    {
        std::string name;
        int x = 0;
        int y = 0;
        math::Point position;
        std::string text;
    };
    using EffectObserver = std::function<void(const StartedEffect&)>;

    // What the armed power-up makes of a click.
    enum class ClickMode
    {
        Plain = 0,
        RemoveRow = 1,
        RemoveColumn = 2,
        RemoveBlock = 3,
        RemoveColor = 4,
        Recolor = 6,
        Reshuffle = 7,
    };
    // The mode of an armed power-up's name; a name of no mode keeps `current`.
    static ClickMode ClickModeFor(const std::string& armed, ClickMode current);

    Board(unsigned width, unsigned height);
    ~Board();

    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Loads the resources shared by every board; only the first call in the
    // process reads anything.
    static void Preload();
    // The stems of the single effect files under "data/effects/" that Preload
    // reads, besides the per-colour ones.
    static std::span<const char* const> EffectStems();

    // Stores the level and puts it onto the board (Reset).
    void SetLevel(const core::ptr<Level>& level);
    // Starts the current level again: cells, plates and placed balls from its
    // map, time limit, tokens and ball kinds from its options and bonuses,
    // then the first gravity pass. Without a level only the game state is
    // cleared.
    void Reset();

    // Once per frame, also while paused and after the level has ended: the
    // level clock ("game_time", "game_time_progress"), the count-down of the
    // time bonus after a win, the reshuffle slide, and every 50 ms a step:
    // moves land, expired ghosts leave, balls fall and new ones come in.
    // Between steps the balls slide towards their targets. The level is lost
    // once the play time exceeds the limit.
    void Update();
    // Pausing freezes the level clock, the count-down and the power-ups'
    // filling only.
    void Pause();
    void Resume();

    // A left click at a point in the board's coordinates: a token is
    // collected; a group of at least three touching balls of one colour (not
    // all locked) is removed with its chain reactions, 10 points a ball.
    // Then the level check.
    void Click(const math::Point& point);
    // The pointer moved: the ball under it shows hover, the group a click
    // would remove is highlighted.
    void Hover(const math::Point& point);
    // The pointer left the board: no ball shows hover and no group is
    // highlighted until it moves over the board again.
    void Unhover();
    // Applies (or, with preview, only marks) a click at the point; true when
    // the marked cells are to be removed.
    bool HandleClick(const math::Point& point, bool preview);
    void UpdateHover();
    // Marks the balls that match, reached from the cell through its four
    // neighbours.
    void MarkGroup(int x, int y);
    // Removes every marked cell, again until no mark is left.
    void RemoveMarked();
    // Removes the ball (a ghost stays for "fall_delay" ms, a plate goes, 10
    // points) after its own action unless skipped; a locked ball is only
    // unlocked, a token stays.
    void RemoveBall(int x, int y, bool skipAction);
    // Wins the level when no plate is left; otherwise shows the plate
    // highlights once fewer plated cells than "highlight_threshold" remain.
    void CheckLevelState();

    // The removal patterns of the special balls and power-ups, at the cell
    // (x, y) with a half-width. A line removes its origin at once and sends
    // out sweepers that remove one cell per board step until they leave the
    // board; bands reaching past an edge are cut at it. While a click is
    // previewed every pattern only marks what it would remove.
    void RemoveRow(int x, int y, unsigned halfWidth);
    void RemoveColumn(int x, int y, unsigned halfWidth);
    void RemoveCross(int x, int y);
    // The diagonal rising to the right.
    void RemoveDiagonalLeft(int x, int y);
    // The diagonal falling to the right.
    void RemoveDiagonalRight(int x, int y);
    void RemoveDiagonalCross(int x, int y);
    // The square removed at once, the balls around the centre with their
    // actions. chainStart when a click or a power-up sets it off; the second
    // and later blocks of a chain sound different.
    void RemoveBlock(int x, int y, unsigned halfWidth, bool chainStart);
    // Ten seconds more for the level.
    void AddTime(int x, int y);
    // Every sweeper one cell on; the level check once the last has left.
    void UpdateSweepers();
    const std::vector<Sweeper>& GetSweepers() const { return m_sweepers; }

    // Every ball of the value at (x, y), removed by a wave from there; bad
    // balls, replating balls and bad-ball makers remove nothing.
    void RemoveColor(int x, int y);
    void StartWave(const Wave& wave);
    // One step of every wave; the level check once the last has ended.
    void UpdateWaves();
    std::size_t GetWaveCount() const { return m_waves.size(); }
    // The ball of the map character put in, as a wave inserts it: shown
    // "inserting", without removal of what was there.
    void InsertBall(int x, int y, char c);

    // The "recolor" power-up: every ball of the square but tokens becomes a
    // plain ball of the clicked ball's colour, locks kept; the square is
    // visited column by column, each from the top.
    void RecolorArea(int x, int y, unsigned halfWidth);
    // The "reshuffle" power-up: the square's unlocked balls of a colour slide
    // into its cells sorted by colour along a row-major scan.
    void ReshuffleArea(int x, int y, unsigned halfWidth);
    // A removing wave from a random cell over `count` random balls; nothing
    // when no cell holds a ball.
    void StartRemoveRandomBlocks(std::uint32_t count);
    // As above with the "count" of the player's power-up "remove_rb".
    void RemoveRandomBlocks();
    // An inserting wave putting bombs into `count` random balls' cells;
    // nothing when no cell holds a ball.
    void StartInsertRandomBombs(std::uint32_t count);
    // As above with the "count" of the player's power-up "rnd_bombs".
    void InsertRandomBombs();

    // Appends the finished level's line (player, level, score, play time,
    // won) to "playing_stat.csv" in the player's settings folder; with no
    // player selected or no level nothing is written.
    void WriteStatistics();

    // Starts a clone of the named shared effect at the centre of the cell;
    // with a text, the clone shows it. Nothing while muted or when the
    // effect is unknown.
    void SpawnEffect(int x, int y, const std::string& name, const std::string& text = {});

    // Gives every existing plated cell a highlight sprite of the second kind
    // or the first, keeps those of the right kind, drops those of cells
    // without plates.
    void SyncSprites(bool second);
    bool AreHighlightsShown() const { return m_highlightsShown; }
    // Empty when the cell has no highlight.
    core::ptr<game::Sprite> GetHighlight(int x, int y) const { return m_highlights.At(x, y); }
    // Shows "lightwave" on the balls of the anti-diagonal x + y = 2 step.
    void UpdateLightWave();
    bool IsLightwaveRunning() const { return m_lightwaveRunning; }
    unsigned GetLightwaveStep() const { return m_lightwaveStep; }
    // Shows "random" on one ball found in at most eleven random draws.
    void PlayRandomAnimation();
    // Highlights, balls with their lock marks, then the board's effects, in
    // the board's own coordinates.
    void Draw();

    // The balls, whose targets are set, slide to them for 500 ms and land
    // there; the board takes no step meanwhile.
    void StartSlide(std::vector<core::ptr<Ball>> balls);

    // The size of one cell in the board's own coordinates, given to new balls.
    void SetCellSize(const math::Point& size);
    const math::Point& GetCellSize() const { return m_cellSize; }

    unsigned GetWidth() const { return m_cells.GetWidth(); }
    unsigned GetHeight() const { return m_cells.GetHeight(); }
    bool Contains(int x, int y) const { return m_cells.Contains(x, y); }
    const BoardCell& GetCell(int x, int y) const { return m_cells.At(x, y); }
    // Empty when the cell holds no ball.
    core::ptr<Ball> GetBall(int x, int y) const { return m_balls.At(x, y); }

    // Places the ball on an existing cell, replacing what is there without a
    // removal; a ball put on a missing cell is dropped.
    void PutBall(int x, int y, const core::ptr<Ball>& ball);
    // PutBall of the ball of a level-map character, when it gives one.
    void PutBallFromChar(int x, int y, char c);
    // One plate layer more on an existing cell, at most 3; a missing cell
    // takes none.
    void AddPlate(int x, int y);
    void MarkCell(int x, int y);
    bool IsMarked(int x, int y) const { return m_marks.At(x, y); }
    int GetMarkedCount() const { return m_markedCount; }

    // The share of playable cells (existing, not spawning) that hold plates.
    float GetFillRate() const;
    // No existing cell holds a plate.
    bool IsCleared() const;
    // A cheat: every plate gone and every token collected.
    void CleanLevel();
    // The right button was released: the next step refills at once.
    void OnMouseUp();
    // The oldest first appearance of a special ball, taken out; empty when
    // there is none.
    core::ptr<Ball> PopAppearedBall();

    // One gravity step: every ball that can move is given the one cell it
    // moves to (straight down, else diagonally down), and on every second call
    // new balls and paced tokens enter through the empty spawn cells.
    void FallAndRefill();
    // Gives the ball at (x, y) the target (x + dx, y + dy) when the rules
    // allow: inside the board, not claimed, not taken by a resting ball, not a
    // ghost, tokens only straight down (through missing cells too), others
    // only into existing cells, diagonals only where nothing comes from above.
    bool TryMoveBall(int x, int y, int dx, int dy);
    // A ball, or new balls through a spawn cell, will come straight down into
    // (x, y): the first cell above that spawns, is missing or holds a ball
    // decides; past the top row nothing comes.
    bool IsFedFromAbove(int x, int y) const;
    // Moves the ball at (x, y) to its target, first moving on whatever moves
    // out of the target; a ball other than a ghost still resting there keeps
    // the cell and the mover stays. A token reaching the bottom row is
    // collected.
    void CommitMove(int x, int y);
    void CommitMoves();

    BallGenerator& GetGenerator() { return m_generator; }
    const core::ptr<Level>& GetLevel() const { return m_level; }

    std::uint32_t GetScore() const { return m_score; }
    // The score's share of the level's "target_score"; 0 without a target.
    float GetProgress() const;
    std::uint32_t GetTimeLimit() const { return m_timeLimit; }
    // Play time, pauses excluded; frozen once the level is over.
    std::uint32_t GetElapsed() const { return m_elapsed; }
    // The limit less the play time; 0 once the limit is passed.
    std::uint32_t GetTimeLeft() const { return m_timeLeft; }
    std::uint32_t GetTimeBonus() const { return m_timeBonus; }
    int GetMarkedLockedCount() const { return m_markedLockedCount; }
    ClickMode GetClickMode() const { return m_clickMode; }
    bool IsSliding() const { return m_reshuffling; }
    std::uint32_t GetLastClickTime() const { return m_lastClickTime; }
    std::uint32_t GetPlatesTotal() const { return m_platesTotal; }
    // Plate layers on the board.
    std::uint32_t GetPlatesLeft() const { return m_platesLeft; }
    std::uint64_t GetTokensTotal() const { return m_tokensTotal; }
    std::uint32_t GetCollectedTokens() const { return m_collectedTokens; }
    const TokenQueue& GetTokenQueue() const { return m_tokenQueue; }
    bool IsPaused() const { return m_paused; }
    bool IsLevelOver() const { return m_levelOver; }
    bool IsWon() const { return m_won; }

    // A preview board starts no effects.
    void SetEffectsMuted(bool muted) { m_effectsMuted = muted; }
    effects::EffectList& GetEffects() { return m_effects; }
    // Told of every effect started, after the mute and prototype checks.
    void SetEffectObserver(EffectObserver observer) { m_effectObserver = std::move(observer); }

private:
    void ClearBalls();
    void LoadKinds(const Level& level);
    void PlaceMapBalls(const std::vector<std::string>& layers);
    void LoadTokens(const Level& level);
    // What a spawn cell receives: the next token when the plates' pace lets
    // one in, else a random ball; nothing when the level has no ball kind.
    struct Spawn
    {
        std::uint32_t tokenWorth = 0;
        BallGenerator::Choice ball;

        bool IsToken() const { return tokenWorth != 0; }
        explicit operator bool() const { return IsToken() || bool(ball); }
    };
    Spawn ChooseSpawn(double tokenThreshold);
    core::ptr<Ball> BuildSpawn(const Spawn& spawn);
    // A spawned ball that cannot move down is thrown away at once; only what
    // outlives it is made: a token goes back to the queue, a special ball
    // still counts as appeared.
    void DiscardSpawn(const Spawn& spawn);
    double TokenThreshold() const;
    void Refill();
    // Nothing bars a ball (a token) from moving into (x, y) in this pass.
    bool CanFallInto(int x, int y, bool token) const;
    void FallStraight();
    void SlideDiagonally();
    void CollectToken(int x, int y, const Token& token);
    // Starts a clone of the shared effect in the list; nothing when there is
    // no such effect.
    void StartEffect(const StartedEffect& started, effects::EffectList& list);
    void PayBonusPortion(std::uint32_t now, double progress);
    void VisitCell(int x, int y, int nx, int ny);
    void ClearMarks();
    // Highlights the marked balls when asked, and no other.
    void HighlightMarked(bool highlight);
    // One pass over the marks; false when it found none.
    bool RemoveMarkedOnce();
    void UpdateClock(std::uint32_t now);
    void UpdateCountDown(std::uint32_t now);
    void UpdateSlide(std::uint32_t now);
    void FinishSlide();
    void Step(std::uint32_t now);
    void ExpireGhosts(std::uint32_t now);
    // The armed power-up's action at the clicked cell, after the group
    // search; true when the click counts.
    bool ApplyPowerup(int x, int y, bool preview, bool valid);
    // Uses and disarms the armed power-up; plain clicks follow.
    void ConsumePowerup(const std::string& name);
    // The cells that exist and hold a ball, row by row; unmarked ones only
    // when asked.
    std::vector<std::pair<int, int>> BallCells(bool unmarkedOnly) const;
    // A wave from a random cell over `count` cells drawn from `cells`.
    Wave RandomWave(const std::vector<std::pair<int, int>>& cells, std::uint32_t count);
    // The random animation and the light wave, on every update.
    void UpdateIdle(std::uint32_t now);
    // A line pattern: marks its cells in preview, else its effect, the
    // origins removed and their sweepers sent out.
    struct Line
    {
        int x;
        int y;
        std::vector<std::pair<int, int>> directions;
    };
    void RemoveLines(int x, int y, const std::string& effect, const std::vector<Line>& lines);
    // Every ball drawn the fraction of the way to its target.
    void SetDrawOffsets(float fraction);
    void PublishProgress(float progress);
    // The cell of a coordinate, rounded down or up: a size of 0 gives cell 0,
    // and the result stays within the int range.
    static int CellIndex(float coordinate, float size, bool roundUp);

    BallGrid m_balls;
    std::uint32_t m_timeLeft = 0;
    std::uint32_t m_score = 0;
    std::uint32_t m_timeBonus = 0;
    std::uint32_t m_lastBonusTickTime = 0;
    std::uint32_t m_targetScore = 0;
    core::ptr<Level> m_level;
    std::uint32_t m_elapsed = 0;
    std::uint32_t m_startTime = 0;
    std::uint32_t m_levelOverTime = 0;
    std::uint32_t m_timeLimit = 0;
    std::uint32_t m_pauseStartTime = 0;
    std::uint32_t m_pausedTotal = 0;
    bool m_paused = false;
    bool m_levelOver = false;
    bool m_won = false;
    bool m_reshuffling = false;
    std::uint32_t m_reshuffleStartTime = 0;
    std::uint32_t m_reshuffleDuration = 500;
    std::vector<core::ptr<Ball>> m_reshuffleBalls;
    ClickMode m_clickMode = ClickMode::Plain;
    math::Point m_cellSize;
    math::Point m_mousePosition;
    CellGrid m_cells;
    game::Board<bool> m_fallClaimed;
    BallGenerator m_generator;
    std::uint32_t m_stepPeriod = 50;
    std::uint32_t m_lastStepTime = 0;
    std::uint32_t m_refillInterval = 2;
    std::uint32_t m_stepsSinceRefill = 0;
    std::uint32_t m_fallDelay = 0;
    std::uint32_t m_bonusAnimationLength = 0;
    std::uint32_t m_bonusAnimationEmissions = 0;
    game::Board<bool> m_marks;
    int m_markedCount = 0;
    int m_markedLockedCount = 0;
    int m_minGroupSize = 3;
    bool m_previewing = false;
    std::uint32_t m_platesTotal = 0;
    std::uint32_t m_platesLeft = 0;
    std::uint64_t m_tokensTotal = 0;
    TokenQueue m_tokenQueue;
    std::uint32_t m_collectedTokens = 0;
    effects::EffectList m_effects;
    // Copies of the shared effects, reused once they have ended.
    effects::EffectPool m_effectCopies;
    std::uint32_t m_droppedThisStep = 0;
    game::Board<bool> m_movedThisStep;
    bool m_acted = false;
    std::uint32_t m_lastClickTime = 0;
    std::deque<core::ptr<Ball>> m_appearedBalls;
    std::array<std::uint32_t, 3> m_wowThresholds{};
    core::ptr<Ball> m_hoverBall;
    // Whether the pointer is over the board; nothing hovers before it came.
    bool m_pointerOnBoard = false;
    bool m_effectsMuted = false;
    EffectObserver m_effectObserver;
    std::vector<Sweeper> m_sweepers;
    std::vector<Wave> m_waves;
    game::Board<core::ptr<game::Sprite>> m_highlights;
    bool m_highlightsShown = false;
    bool m_highlightKind = false;
    std::uint32_t m_randomAnimationsPeriod = 0;
    std::uint32_t m_lastRandomAnimationTime = 0;
    std::uint32_t m_lightwavePeriod = 0;
    std::uint32_t m_lightwaveStepTime = 0;
    std::uint32_t m_lightwaveThreshold = 0;
    bool m_lightwaveRunning = false;
    core::ptr<core::ObjectFunctor<Board>> m_removeRandomBlocks;
    core::ptr<core::ObjectFunctor<Board>> m_insertRandomBombs;
    unsigned m_lightwaveStep = 0;
    std::uint32_t m_lightwaveStartTime = 0;
    std::uint32_t m_lightwaveStepStart = 0;
};

} // namespace zk
