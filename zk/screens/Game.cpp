/*
 * Runs the play screen. It builds a 22 by 16 board and its view, picks the selected player's level
 * and resets the board on it. Each update then advances the board, rebuilds the view and walks the
 * level through its start, running, end and after-win steps. Script handlers fire through Fire,
 * which reports whether the window tree changed; each caller stops its update at the first change,
 * so nothing more runs on a scene a handler may have replaced. Figures go to the shared context
 * under fixed keys, and progress goes to the selected user's options, saved through the user list.
 */
#include "zk/screens/Game.h"

#include "vyr/core/Context.h"
#include "vyr/core/Log.h"
#include "vyr/core/Singleton.h"
#include "vyr/core/Text.h"
#include "vyr/effects/Effect.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/game/UserList.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/input/VirtualKeys.h"
#include "vyr/io/Config.h"
#include "vyr/math/Matrix.h"
#include "vyr/render/IRender.h"
#include "zk/levels/LevelSet.h"
#include "zk/powerups/PowerupSet.h"

#include <algorithm>

namespace zk
{
namespace
{

// The board's size in cells. The constructor divides the widget's rectangle by these, so a 704 by
// 512 rectangle gives cells of 32 by 32.
constexpr unsigned BoardWidth = 22;
constexpr unsigned BoardHeight = 16;
// Levels with a greater id end with "after_last_level" instead of "after_win".
constexpr std::uint32_t LastRegularLevelId = 202;
// The timer tutorial fires once the board's elapsed time passes this value.
constexpr std::uint32_t TimerTutorialAfter = 9999;
// On the level with id 0, the fifth change of score fires "after_first_remove".
constexpr std::int32_t FirstRemoveChanges = 5;
// Button codes as they arrive in event.code.
constexpr std::int32_t LeftButton = 0;
constexpr std::int32_t RightButton = 1;
// Where the win effect is launched.
const math::Point ScreenCentre(400.0f, 300.0f);
// Keys published on every update, made once.
const std::string CollectedTokensKey = "collected_tokens_count";
const std::string TotalTokensKey = "total_tokens_count";
const std::string PlatesLeftKey = "board_plates_left";
// Written to the player's "powerups" option by the F11 developer key.
const char* const AllPowerups =
    "remove_color:1;rnd_bombs:1;remove_rb:1;remove_col:1;remove_block:1;remove_row:1;recolor:1";

// The prototype of the effect played over the screens when a level is won,
// kept for the whole process.
struct WinEffect : core::Singleton<WinEffect>
{
    // EndLevel launches clones of this, not the prototype itself.
    core::ptr<effects::Effect> prototype;
    // Set after the first load, so the file is read at most once per process.
    bool loaded = false;
};

core::ptr<game::User> SelectedPlayer()
{
    return game::UserList::Instance()->GetSelectedUser();
}

unsigned PlayerNumber(const game::User* player, const std::string& option)
{
    // A numeric player option, or 0 without a player.
    return player ? player->Get(option).AsUInt32() : 0;
}

bool CustomPlay()
{
    // This flag makes ChooseLevel use "last_level" instead of "max_level", and keeps EndLevel from
    // updating the player's progress.
    return core::Context::Instance()->Get("custom_play").AsBool();
}

void Publish(const std::string& key, const Value& value)
{
    core::Context::Instance()->Set(key, value);
}

std::uint32_t TreeVersion()
{
    // Fire and Update compare this before and after a call to tell whether the window tree
    // changed.
    return gui::RootWindow::Instance()->GetTreeVersion();
}

// The level the selected player plays: "last_level" for a custom play, else
// "max_level"; the first level when that index has none or no player is
// selected.
core::ptr<Level> ChooseLevel()
{
    const LevelSet& levels = *LevelSet::Instance();
    core::ptr<Level> level;
    if (const core::ptr<game::User> player = SelectedPlayer())
    {
        const char* option = CustomPlay() ? "last_level" : "max_level";
        // A player with "max_level" 7 gets the set's level 7, or level 0 when the set has none
        // there.
        level = levels.GetLevel(PlayerNumber(player.Get(), option));
    }
    return level ? level : levels.GetLevel(0);
}

// Some ball is still on its way to a cell of another row.
bool BallsFalling(const Board& board)
{
    for (unsigned y = 0; y < board.GetHeight(); ++y)
    {
        for (unsigned x = 0; x < board.GetWidth(); ++x)
        {
            const core::ptr<Ball> ball = board.GetBall(int(x), int(y));
            // A ball whose target row differs from its current row is still falling; empty cells
            // are skipped, and the first falling ball ends the scan.
            if (ball && ball->GetTargetY() != ball->GetY())
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Game::Game(const TiXmlElement* element)
    : ClickableWindow(element), m_board(BoardWidth, BoardHeight), m_view(m_rect, &m_board, false)
{
    // The cell width is the width over 22; the height factor 0.0625 is one over 16, the board's
    // height.
    m_board.SetCellSize({m_rect.Width() / float(BoardWidth), m_rect.Height() * 0.0625f});
    const core::ptr<Level> level = ChooseLevel();
    if (level)
    {
        LoadBackground(*level);
    }
    // Functors and the win effect are set up even without a level, so scripts calling them still
    // reach this window.
    m_functors.Register(this, {
                                  {"game_reset", &Game::Reset},
                                  {"game_pause", &Game::Pause},
                                  {"game_resume", &Game::Resume},
                                  {"game_stop_effect", &Game::StopEffect},
                              });
    LoadWinEffect();
    if (!level)
    {
        // Without a level the board holds none, so Update and HandleEvent return at once and Reset
        // is not called.
        core::Log::Instance()->Write("Game: the level set holds no level to play");
        return;
    }
    m_board.SetLevel(level);
    // Kept for the level-0 tutorials and for the last-level test in FinishWin.
    m_playedLevelId = static_cast<std::uint32_t>(level->GetId());
    Reset();
}

Game::~Game()
{
    core::Log::Instance()->Write("Game DELETE");
    // Withdrawn first, so no script functor reaches this window while it is torn down.
    m_functors.Withdraw();
    effects::EffectManager::Instance()->StopMouseEffect();
    // A win effect still playing stops with the screen.
    effects::StopEffect(m_winEffect);
}

void Game::Register()
{
    gui::WindowFactory::Instance()->Register("uw_board", &Game::Create);
}

gui::Window* Game::Create(const TiXmlElement* element)
{
    return new Game(element);
}

bool Game::HasLevelToPlay()
{
    if (ChooseLevel())
    {
        return true;
    }
    // Nothing is chosen only when even level 0 is missing, so the set's reason is logged.
    core::Log::Instance()->Write("Error loading level: " + LevelSet::Instance()->WhyEmpty());
    return false;
}

void Game::LoadWinEffect()
{
    WinEffect& win = *WinEffect::Instance();
    if (!win.loaded)
    {
        win.prototype = core::ptr<effects::Effect>(new effects::Effect("data/effects/win.xml"));
        win.loaded = true;
    }
}

void Game::LoadBackground(const Level& level)
{
    const Value background = level.Get("background");
    // An unset value leaves the name part empty instead of converting an unset value.
    const std::string text = background.GetType() == Value::UNSET ? "" : background.ToString();
    const std::string name = "data/gui/backgrounds/" + text + ".xml";
    core::Log::Instance()->Printf("Replacing BG with %s", name.c_str());
    // Without a root child named "back", the background stays as it was.
    if (const core::ptr<gui::Window> back = gui::RootWindow::Instance()->FindChild("back"))
    {
        back->LoadChildren(name);
    }
}

// A level starts by showing its own score and tokens, not the last attempt's.
void Game::Reset()
{
    // The count restarts, so the fifth-change tutorial can fire again on a replay.
    m_scoreChanges = 0;
    m_board.Reset();
    // Read after the board's reset, so the first update sees no score change.
    m_lastScore = m_board.GetScore();
    Publish("game_score", Value(m_lastScore));
    PublishTokens();
    // Zero makes the next update run the start handlers again.
    m_updateCount = 0;
    m_timerTutorialShown = false;
    m_powerupTutorialShown = false;
    m_endHandled = false;
    effects::EffectManager::Instance()->StopMouseEffect();
}

void Game::Pause()
{
    m_board.Pause();
}

void Game::Resume()
{
    m_board.Resume();
}

void Game::StopEffect()
{
    effects::StopEffect(m_winEffect);
}

void Game::Draw()
{
    if (!BeginDraw())
    {
        return;
    }
    if (m_renderer)
    {
        m_renderer->PushWorld();
        // The view draws in board-local coordinates; the translation puts its origin at the
        // widget's top-left corner.
        m_renderer->MultiplyWorld(math::Matrix::Translation(m_rect.left, m_rect.top, 0.0f));
        m_view.Draw();
        m_renderer->PopWorld();
    }
    EndDraw();
}

void Game::HandleEvent(const gui::Event& event)
{
    // Leaving clears the hover even when the level is over.
    if (event.type == gui::Event::LEAVE)
    {
        m_board.Unhover();
        return;
    }
    if (m_board.IsLevelOver() || !m_board.GetLevel())
    {
        return;
    }
    // Board coordinates are relative to the widget, matching the translation in Draw.
    const math::Point point(event.pos.x - m_rect.left, event.pos.y - m_rect.top);
    switch (event.type)
    {
    case gui::Event::MOVE:
        m_board.Hover(point);
        break;
    case gui::Event::BUTTON_DOWN:
        if (event.code == LeftButton)
        {
            OnMouseDown(point, event);
        }
        break;
    case gui::Event::BUTTON_UP:
        if (event.code == LeftButton)
        {
            OnMouseUp(point);
        }
        else if (event.code == RightButton)
        {
            m_board.OnMouseUp();
        }
        break;
    case gui::Event::KEY_UP:
        HandleKey(event.code);
        break;
    default:
        break;
    }
}

void Game::OnMouseDown(const math::Point& point, const gui::Event&)
{
    m_board.Click(point);
}

void Game::OnMouseUp(const math::Point&) {}

void Game::HandleKey(std::int32_t code)
{
    core::Log::Instance()->Printf("Game: KEY_DOWN: %i", code);
    // Every developer key needs the config flag "cheats_enabled".
    if (!core::Config::Instance()->Get("cheats_enabled").AsBool())
    {
        core::Log::Instance()->Write("cheats disabled");
        return;
    }
    if (code == input::keys::F8 || code == input::keys::F10)
    {
        m_board.CleanLevel();
        core::Log::Instance()->Write("cleaning level");
    }
    else if (code == input::keys::F11)
    {
        core::Log::Instance()->Write("get all powerups");
        if (const core::ptr<game::User> player = SelectedPlayer())
        {
            // Every power-up at one charge each, saved at once.
            player->Set("powerups", Value(std::string(AllPowerups)));
            game::UserList::Instance()->Save();
        }
    }
}

bool Game::Fire(const std::string& name)
{
    // The handler may rebuild the window tree. An unchanged version means this screen is still in
    // place and the caller may go on.
    const std::uint32_t version = TreeVersion();
    FireHandler(name);
    return TreeVersion() == version;
}

void Game::Update()
{
    const std::uint32_t version = TreeVersion();
    Window::Update();
    // The base update may have changed the tree, and without a level there is nothing to run.
    if (TreeVersion() != version || !m_board.GetLevel())
    {
        return;
    }
    m_board.Update();
    // The view takes the window's current alpha before it is rebuilt.
    m_view.alpha = GetCurrentState().alpha;
    m_view.Build();
    // A start handler that changed the tree ends this update.
    if (!Start())
    {
        return;
    }
    PublishProgress();
    // After a win, only FinishWin runs, until the win effect stops.
    if (m_winPending)
    {
        FinishWin();
    }
    else if (m_board.IsLevelOver())
    {
        // m_endHandled keeps EndLevel to one call per level end; Reset re-arms it.
        if (!m_endHandled)
        {
            EndLevel();
        }
    }
    else
    {
        UpdateRunning();
    }
}

bool Game::Start()
{
    const bool first = m_updateCount == 0;
    // The count rises before any handler fires, so the start handlers run only on the first
    // update. When "on_first_level_start" changes the tree, "on_first_frame" is skipped.
    ++m_updateCount;
    if (!first)
    {
        return true;
    }
    if (m_playedLevelId == 0 && !Fire("on_first_level_start"))
    {
        return false;
    }
    return Fire("on_first_frame");
}

void Game::PublishProgress()
{
    Publish("board_fill_rate", Value(m_board.GetFillRate()));
    // The share of the level's plates still to wear away (restored plates may
    // add to it), 0 on a level without plates.
    const std::uint32_t total = m_board.GetPlatesTotal();
    // With 40 plates in all and 10 left, the share is 0.25; 50 left would give 1.25, which is
    // published as 1.
    const float platesLeft =
        total != 0 ? static_cast<float>(m_board.GetPlatesLeft()) / static_cast<float>(total) : 0.0f;
    Publish(PlatesLeftKey, Value(std::min(platesLeft, 1.0f)));
    // The score's share of the board's target, 0 without one, at most 1.
    Publish("board_progress", Value(std::min(m_board.GetProgress(), 1.0f)));
}

void Game::PublishTokens()
{
    const std::uint32_t collected = m_board.GetCollectedTokens();
    Publish(CollectedTokensKey, Value(collected));
    // During play the total is the player's saved tokens plus those collected so far, since the
    // saved count grows only at the level's end.
    Publish(TotalTokensKey, Value(collected + PlayerNumber(SelectedPlayer().Get(), "tokens")));
}

void Game::FinishWin()
{
    Publish("game_score", Value(m_board.GetScore()));
    // While the win effect plays, the score is republished each update and the after-win handler
    // waits.
    if (!effects::IsEffectRunning(m_winEffect))
    {
        m_winPending = false;
        // Levels from 203 on fire "after_last_level".
        Fire(m_playedLevelId > LastRegularLevelId ? "after_last_level" : "after_win");
    }
}

void Game::EndLevel()
{
    // Set first, so an end handler that lets Update run again does not end the level twice.
    m_endHandled = true;
    m_board.WriteStatistics();
    if (!m_board.IsWon())
    {
        Fire("on_lose");
        return;
    }
    if (!CustomPlay())
    {
        UpdateProgress();
    }
    const core::ptr<game::User> player = SelectedPlayer();
    Publish(CollectedTokensKey, Value(m_board.GetCollectedTokens()));
    // In a regular play, UpdateProgress has already added the collected tokens to the saved count,
    // so the total is that count alone.
    Publish(TotalTokensKey, Value(PlayerNumber(player.Get(), "tokens")));
    Publish("game_score", Value(m_board.GetScore()));
    // The board's elapsed time is divided by 1000 before it is formatted.
    Publish("play_time", Value(core::FormatTime(m_board.GetElapsed() / 1000)));
    // Set before the effect starts and before "on_win" fires, so the next update goes to
    // FinishWin.
    m_winPending = true;
    // Without a loaded prototype, no effect is launched and m_winEffect keeps its last value.
    if (const core::ptr<effects::Effect>& prototype = WinEffect::Instance()->prototype)
    {
        core::ptr<effects::Effect> copy = prototype->Clone();
        copy->SetPosition(ScreenCentre);
        m_winEffect = effects::EffectManager::Instance()->GetList().Launch(copy);
    }
    Fire("on_win");
}

// The tokens won, and the furthest level reached: the level after
// "max_level", or the second level when "max_level" is the last. Saved
// whenever something changed, so no token won is lost at exit.
void Game::UpdateProgress()
{
    const core::ptr<game::User> player = SelectedPlayer();
    if (!player)
    {
        return;
    }
    const LevelSet& levels = *LevelSet::Instance();
    const std::uint32_t collected = m_board.GetCollectedTokens();
    // The collected tokens are added to the stored count.
    player->Set("tokens", Value(PlayerNumber(player.Get(), "tokens") + collected));
    // With "max_level" 5 and a next level of id 6, this sets "max_level" to 6 and "last_level" to
    // 5.
    core::ptr<Level> next = levels.GetNextLevel(PlayerNumber(player.Get(), "max_level"));
    if (!next)
    {
        // When "max_level" has no next level, the level after level 0 is used.
        next = levels.GetNextLevel(0);
    }
    if (next)
    {
        const auto id = static_cast<std::uint32_t>(next->GetId());
        // The furthest level only rises, so replaying an earlier level keeps it.
        if (PlayerNumber(player.Get(), "max_level") < id)
        {
            player->Set("max_level", Value(id));
        }
        player->Set("last_level", Value(id - 1));
    }
    if (next || collected != 0)
    {
        game::UserList::Instance()->Save();
    }
}

void Game::UpdateRunning()
{
    const unsigned timeout = core::Config::Instance()->Get("timeout_time").AsUInt32();
    // Below the configured "timeout_time", "on_timeout" fires on every update.
    if (m_board.GetTimeLeft() < timeout)
    {
        if (!Fire("on_timeout"))
        {
            return;
        }
    }
    else if (!m_board.IsPaused() && !m_board.IsSliding() && !BallsFalling(m_board) && !Announce())
    {
        return;
    }
    PublishTokens();
    const std::uint32_t score = m_board.GetScore();
    if (score != m_lastScore)
    {
        m_lastScore = score;
        // This counts score changes seen between updates, not points.
        ++m_scoreChanges;
        Publish("game_score", Value(score));
        if (m_playedLevelId == 0 && m_scoreChanges == FirstRemoveChanges &&
            !Fire("after_first_remove"))
        {
            return;
        }
    }
    // Fires once per reset.
    if (!m_timerTutorialShown && m_board.GetElapsed() > TimerTutorialAfter)
    {
        m_timerTutorialShown = true;
        Fire("timer_tutorial");
    }
}

// The power-up tutorial first when the player owns power-ups, else the first
// appearance of one special ball.
bool Game::Announce()
{
    // Fires at most once per reset, and before any ball announcement.
    if (!PowerupSet::Instance()->IsEmpty() && !m_powerupTutorialShown)
    {
        m_powerupTutorialShown = true;
        return Fire("powerups_tutorial");
    }
    // One appeared ball is announced per update; any others wait for later still updates.
    const core::ptr<Ball> ball = m_board.PopAppearedBall();
    if (!ball)
    {
        // With nothing to announce, the update goes on.
        return true;
    }
    // A locked ball fires "chain_appear"; any other fires its kind name followed by "_appear".
    return Fire(ball->IsLocked() ? "chain_appear" : std::string(ball->GetKindName()) + "_appear");
}

} // namespace zk
