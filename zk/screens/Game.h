#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/core/RegisteredFunctors.h"
#include "vyr/gui/ClickableWindow.h"
#include "zk/board/Board.h"
#include "zk/screens/LevelView.h"

#include <cstdint>
#include <string>

namespace effects
{
class Effect;
}

namespace zk
{

// The play screen, placed by screen files with the tag "uw_board": a 22 by
// 16 board in its frame over the widget's rectangle. It starts the selected
// player's level, passes the pointer to the board, publishes the board's
// figures to the context, ends the level once (progress, "on_win",
// "after_win" or "after_last_level", "on_lose") and fires the tutorial
// handlers. Scripts restart, pause and resume it through the functors
// "game_reset", "game_pause", "game_resume" and "game_stop_effect", which
// name the play screen built last and do nothing once it is gone.
//
// Handlers may change the scene: the screen's own state is written before
// each one runs, and the update stops once the window tree has changed.
class Game : public gui::ClickableWindow
{
public:
    // Chooses the level ("last_level" of the selected player for a custom
    // play, else "max_level"; the first level when there is none of that
    // index), loads its background into the root's window "back" and starts
    // the board on it. An empty level set starts nothing.
    explicit Game(const TiXmlElement* element);
    ~Game() override;

    // Registers the tag "uw_board" with the window factory.
    static void Register();
    // Whether the level set holds a level for the selected player; when not,
    // logs "Error loading level: " with the set's reason.
    static bool HasLevelToPlay();
    // Loads the shared win effect ("data/effects/win.xml") on the first call.
    static void LoadWinEffect();

    // The board in its frame, at the widget's top-left corner; no children.
    void Draw() override;
    // Base update, board, frame, then the start handlers, the published
    // figures and the level's running, ending or after-win step.
    void Update() override;
    // Pointer moves and left presses go to the board, right releases to its
    // release hook, released keys to the developer keys; nothing while the
    // level is over.
    void HandleEvent(const gui::Event& event) override;

    // "game_reset": the same level again, tutorials and level end re-armed;
    // a running win effect plays on.
    void Reset();
    void Pause();
    void Resume();
    // Stops the running win effect, if any.
    void StopEffect();

    Board& GetBoard() { return m_board; }

protected:
    void OnMouseDown(const math::Point& point, const gui::Event& event) override;
    void OnMouseUp(const math::Point& point) override;

private:
    static gui::Window* Create(const TiXmlElement* element);

    void LoadBackground(const Level& level);
    // Fires the handler; false when it changed the window tree, so the
    // caller stops.
    bool Fire(const std::string& name);
    bool Start();
    void PublishProgress();
    void PublishTokens();
    void FinishWin();
    void EndLevel();
    void UpdateProgress();
    void UpdateRunning();
    bool Announce();
    void HandleKey(std::int32_t code);

    Board m_board;
    LevelView m_view;
    bool m_winPending = false;
    core::ptr<effects::Effect> m_winEffect;
    std::uint32_t m_playedLevelId = 0;
    std::int32_t m_updateCount = 0;
    std::int32_t m_scoreChanges = 0;
    std::uint32_t m_lastScore = 0;
    bool m_timerTutorialShown = false;
    bool m_powerupTutorialShown = false;
    // The current end of the level has been handled.
    bool m_endHandled = false;
    core::RegisteredFunctors<Game> m_functors;
};

} // namespace zk
