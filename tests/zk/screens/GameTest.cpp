/*
 * Drives the zk::Game play screen end to end through the GameTest fixture, which sets up a player
 * list in a temporary folder, a level set built from a small Corner map, and a script engine that
 * records each handler the screen evaluates as "Eval(name)". Tests arrange players, levels and
 * context first, then Build the screen into the root, then step it with Frame, which returns the
 * handlers run in that one update. Press and Win turn cell coordinates into pointer events.
 * Functors, the saved profile, the statistics file and context values are read back to check what
 * the screen wrote. Every screen is dropped by loading gui/empty.xml before the next one is built.
 * GameFrameTest adds a full board, the repository's removal effects and an allocation counter.
 */
#include "zk/screens/Game.h"

#include "tests/gui/GuiTestSupport.h"
#include "tests/port/d3d8/GlWindow.h"
#include "tests/support/CountingNew.h"
#include "tests/support/QuietRender.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/RepositoryFiles.h"
#include "tests/support/ScopedTmpdir.h"
#include "tests/support/SettableMouse.h"
#include "tests/support/TempFolder.h"
#include "tests/zk/board/BoardTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "vyr/core/Context.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/effects/Effect.h"
#include "vyr/game/EffectTypes.h"
#include "vyr/game/UserList.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/input/Mouse.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/RenderD3D8.h"
#include "zk/board/BoardResources.h"
#include "zk/levels/LevelSet.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

using Calls = std::vector<std::string>;

// The layers of a map's top-left corner; the rest of the 22 by 16 board does
// not exist. By default three by three cells: colour 1 along the top row,
// plates under its left ball and the bottom-right ball.
struct Corner
{
    zktest::Rows exists{"111", "111", "111"};
    zktest::Rows plates{"100", "000", "001"};
    zktest::Rows balls{"111", "232", "323"};
    // Empty by default, so the locks layer comes out all zeros.
    zktest::Rows locks;

    // Pads each corner layer into a full board layer and hands MapText five layers in a fixed
    // order, the second always all zeros.
    std::string Map() const
    {
        auto layer = [](const zktest::Rows& corner)
        {
            zktest::Rows rows(16, std::string(22, '0'));
            for (size_t y = 0; y < corner.size(); ++y)
            {
                // Overwrites only the first corner[y].size() characters of row y, so "111" over
                // row 0 gives "111" followed by nineteen zeros.
                rows[y].replace(0, corner[y].size(), corner[y]);
            }
            return rows;
        };
        return zktest::MapText(
            {layer(exists), layer({}), layer(plates), layer(balls), layer(locks)});
    }
};

// Levels with ids 0 to count - 1, every one the map with a limit of 200
// seconds and three tokens (never spawned: the map has no spawn cell); the
// odd ones have the background "game_test", the even ones none.
std::string LevelSetText(int count, const std::string& map)
{
    // With a count of 0 this yields a level set with no levels, which EmptyLevelSetStartsNothing
    // relies on.
    std::string text = "<levelset name=\"play\">";
    for (int i = 0; i < count; ++i)
    {
        text += "<level name=\"" + std::to_string(i) + "\"><options><option name=\"map\" value=\"" +
                map +
                "\"/><option name=\"colors\" value=\"1\"/>"
                "<option name=\"time_limit\" value=\"200\"/>"
                "<option name=\"tokens_count\" value=\"3\"/>" +
                (i % 2 == 1 ? "<option name=\"background\" value=\"game_test\"/>" : "") +
                "</options></level>";
    }
    return text + "</levelset>";
}

// Records handlers as "Eval(name)" and runs the action given for one.
class ActingEngine : public testsupport::RecordingScriptEngine
{
public:
    // The entry is stored before its action runs, so a handler whose action unloads the screen is
    // still in calls afterwards.
    void Record(const std::string& entry) override
    {
        calls.push_back(entry);
        if (const auto action = actions.find(entry); action != actions.end())
        {
            action->second();
        }
    }

    // Keyed by the full recorded entry, such as "Eval(on_win)", not by the bare handler name.
    std::map<std::string, std::function<void()>> actions;
};

// The eleven handlers Build gives the screen; Build adds remove_row_appear on its own.
const char* const handlerNames[] = {
    "on_first_level_start", "on_first_frame", "on_timeout", "powerups_tutorial", "chain_appear",
    "after_first_remove",   "timer_tutorial", "on_win",     "on_lose",           "after_win",
    "after_last_level",
};

// A play screen at (10, 20), 440 by 320 (cells of 20 by 20), whose handlers
// evaluate their own names, over a level set of its own and a player list in
// a fresh folder.
class GameTest : public zktest::BoardTest
{
protected:
    // Destroying the user list before setting the path makes the next Instance read users.dat from
    // the fresh folder; timeout_time 0 and cheats off keep timer warnings and developer keys
    // silent unless a test turns them on.
    GameTest()
    {
        game::UserList::Destroy();
        game::UserList::SetPath(folder.Base() + "users.dat");
        zktest::UseSettingsRoot(folder.Base());
        core::Context::Instance()->Set("custom_play", Value(false));
        zktest::Settings("timeout_time = 0\ncheats_enabled = 0\n");
        UseLevels(6);
        root->Load("gui/empty.xml", true);
        root->Update();
    }
    // The screen is unloaded first so the game is deleted while the user list and level set it may
    // use still exist.
    ~GameTest() override
    {
        root->Load("gui/empty.xml", true);
        game::UserList::Destroy();
        game::UserList::SetPath("");
        LevelSet::Destroy();
    }

    // Destroy first so Instance builds a new set holding only these levels.
    static void UseLevels(int count, const Corner& corner = {})
    {
        LevelSet::Destroy();
        const std::string text = LevelSetText(count, corner.Map());
        LevelSet::Instance()->LoadFile(core::ptr<io::IStream>(
            new io::MemoryStream(text.data(), static_cast<std::uint32_t>(text.size()))));
    }

    // A missing statistics file reads as 0 lines, because getline fails at once.
    int StatisticsLines() const
    {
        std::ifstream file(folder.Base() + "Velmora/playing_stat.csv");
        int lines = 0;
        for (std::string line; std::getline(file, line);)
        {
            ++lines;
        }
        return lines;
    }

    // Removing the file as well as the in-memory list makes the next Instance start with no
    // players.
    void ForgetPlayers() const
    {
        game::UserList::Destroy();
        std::filesystem::remove(folder.Base() + "users.dat");
    }

    // Always named "ann", the name SavedPlayer looks up; an empty list adds a player with no
    // options set.
    static core::ptr<game::User>
    AddPlayer(std::initializer_list<std::pair<const char*, unsigned>> options)
    {
        core::ptr<game::User> player(new game::User("ann"));
        for (const auto& [name, value] : options)
        {
            player->Set(name, Value(value));
        }
        game::UserList::Instance()->AddUser(player);
        return player;
    }

    // The play screen, placed in the root.
    zk::Game& Build()
    {
        // Each handler's code is its own name, so the engine records "Eval(on_win)" for the on_win
        // handler.
        std::string xml =
            R"(<uw_board id="game" x="10" y="20" width="440" height="320"><handlers>)";
        for (const char* name : handlerNames)
        {
            xml += std::string("<handler name=\"") + name + "\" code=\"" + name + "\"/>";
        }
        xml +=
            R"(<handler name="remove_row_appear" code="remove_row_appear"/></handlers></uw_board>)";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        core::ptr<gui::Window> window(new zk::Game(document.RootElement()));
        root->AddChild(window);
        root->Layout(math::Rect());
        // The cast matches the type the window was created with; the reference is valid only until
        // the root drops the screen, for example on loading gui/empty.xml.
        return static_cast<zk::Game&>(*window);
    }

    // One update of the play screen; the handlers it ran.
    Calls Frame(zk::Game& game)
    {
        // Clearing first limits the result to the handlers run by this one update.
        engine.calls.clear();
        game.Update();
        return engine.calls;
    }

    // The pointer moves to the centre of the cell, then the button goes down.
    static void Press(zk::Game& game, int x, int y, std::int32_t button = 0)
    {
        // For cell (1, 0) this gives (35, 25): the screen's origin (10, 20) plus 20 pixels per
        // cell plus 5. A move precedes the press so the board sees the pointer over that cell.
        const math::Point point(10.0f + x * 20 + 5, 20.0f + y * 20 + 5);
        game.HandleEvent(gui::Event(gui::Event::MOVE, point, point));
        game.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, button, point));
    }

    // The developer key clears the plates, the next click wins.
    static void Win(zk::Game& game)
    {
        game.HandleEvent(gui::Event(gui::Event::KEY_UP, std::int32_t{119}));
        Press(game, 1, 1);
    }

    // A name with no registered functor does nothing, so this is harmless after the screen is
    // gone.
    static void CallFunctor(const char* name)
    {
        if (const core::ptr<core::Functor> functor =
                core::FunctorRegistry::Instance()->CreateOne(name))
        {
            functor->Call();
        }
    }

    static Value ContextValue(const char* key) { return core::Context::Instance()->Get(key); }

    // Reads the player back from the file.
    static core::ptr<game::User> SavedPlayer()
    {
        // Destroying the list forces Instance to re-read users.dat, so this checks what was
        // written to disk; it is null if the player was never saved.
        game::UserList::Destroy();
        return game::UserList::Instance()->FindUser("ann");
    }

    gui::RootWindow* root = gui::RootWindow::Instance();
    testsupport::TempFolder folder;
    ActingEngine engine;
    // Declared after engine, so the engine is installed after it exists and uninstalled before it
    // is destroyed.
    guitest::ScopedScriptEngine installed{engine};
};

TEST_F(GameTest, PlaysTheSelectedPlayersLevel)
{
    struct Case
    {
        bool player;
        bool custom;
        unsigned maxLevel;
        unsigned lastLevel;
        std::uint32_t played;
    };
    // With six levels (ids 0 to 5): max 4 plays level 4; custom play uses last_level 2; max 6 and
    // last_level 9 are past the end and fall back to level 0, as does having no player.
    const Case cases[] = {
        {true, false, 4, 2, 4}, {true, true, 4, 2, 2},   {true, false, 6, 2, 0},
        {true, true, 3, 9, 0},  {false, false, 4, 2, 0},
    };
    for (const Case& c : cases)
    {
        ForgetPlayers();
        if (c.player)
        {
            AddPlayer({{"max_level", c.maxLevel}, {"last_level", c.lastLevel}});
        }
        core::Context::Instance()->Set("custom_play", Value(c.custom));
        zk::Game& game = Build();
        EXPECT_EQ(game.GetBoard().GetLevel(), LevelSet::Instance()->GetLevel(c.played))
            << "player " << c.player << " custom " << c.custom << " max " << c.maxLevel;
        // Only level 0 opens with on_first_level_start; any other level opens with on_first_frame.
        EXPECT_EQ(Frame(game).front(),
                  c.played == 0 ? "Eval(on_first_level_start)" : "Eval(on_first_frame)");
        root->Load("gui/empty.xml", true);
    }
}

TEST_F(GameTest, LevelBackgroundGoesIntoBack)
{
    gui::Container::Register();
    testsupport::TempFolder data;
    std::filesystem::create_directories(data.Path() / "data/gui/backgrounds");
    std::ofstream(data.Path() / "data/gui/backgrounds/game_test.xml")
        << R"(<gui><container id="sky"/></gui>)";
    io::Loader::Instance()->AddSource(
        core::ptr<io::Loader::Source>(new io::FileSystemSource(data.Base())));
    // Level 1 carries the background "game_test"; level 0 has none, so its file name has an empty
    // stem and no sky is added.
    for (const unsigned level : {1u, 0u})
    {
        SCOPED_TRACE(level);
        ForgetPlayers();
        AddPlayer({{"max_level", level}});
        // A window named "back" must exist in the root for the background's children to be placed
        // under it.
        const core::ptr<gui::Window> back(new gui::Container("back", math::Rect(0, 0, 800, 600)));
        root->AddChild(back);
        Build();
        const std::string name =
            level == 1 ? "data/gui/backgrounds/game_test.xml" : "data/gui/backgrounds/.xml";
        EXPECT_TRUE(log.Contains("Replacing BG with " + name));
        EXPECT_EQ(bool(back->FindChild("sky")), level == 1);
        root->Load("gui/empty.xml", true);
    }
}

TEST_F(GameTest, EmptyLevelSetStartsNothing)
{
    UseLevels(0);
    zk::Game& game = Build();
    EXPECT_TRUE(log.Contains("Game: the level set holds no level to play"));
    // No level means no handlers on update, and presses change nothing.
    EXPECT_EQ(Frame(game), Calls{});
    Press(game, 1, 0);
    EXPECT_EQ(game.GetBoard().GetScore(), 0u);
}

TEST_F(GameTest, ClicksReachTheCellThroughTheOffset)
{
    // max_level 1 plays level 1 of the default six.
    AddPlayer({{"max_level", 1}, {"tokens", 7}});
    zk::Game& game = Build();
    EXPECT_EQ(Frame(game), Calls{"Eval(on_first_frame)"});
    EXPECT_FLOAT_EQ(ContextValue("board_plates_left").AsFloat(), 1.0f);
    Press(game, 1, 0, 1);
    EXPECT_EQ(game.GetBoard().GetScore(), 0u) << "a right press is ignored";
    Press(game, 1, 1);
    // Cell (1, 1) is the colour 3 in "232"; its neighbours hold 1, 2, 2 and 2, so there is no
    // group to remove.
    EXPECT_EQ(game.GetBoard().GetScore(), 0u) << "a lone ball of colour 3";
    Press(game, 1, 0);
    // The three colour 1 balls of the top row go, 30 points in all; the plate under the left one
    // is cleared, leaving one of two.
    EXPECT_EQ(game.GetBoard().GetScore(), 30u);
    EXPECT_FALSE(game.GetBoard().IsLevelOver());

    // Context values are checked only after this update, which is where the screen copies the
    // board's state into them.
    EXPECT_EQ(Frame(game), Calls{});
    EXPECT_EQ(ContextValue("game_score").AsUInt32(), 30u);
    EXPECT_EQ(ContextValue("total_tokens_count").AsUInt32(), 7u);
    EXPECT_EQ(ContextValue("collected_tokens_count").AsUInt32(), 0u);
    EXPECT_FLOAT_EQ(ContextValue("board_fill_rate").AsFloat(), 1.0f / 9.0f);
    EXPECT_FLOAT_EQ(ContextValue("board_plates_left").AsFloat(), 0.5f) << "one of two plates";
    EXPECT_EQ(ContextValue("board_progress").GetType(), Value::FLOAT);
    EXPECT_EQ(ContextValue("board_progress").AsFloat(), 0.0f) << "no target score";
}

TEST_F(GameTest, ALevelStartsByShowingItsOwnScoreAndTokens)
{
    AddPlayer({{"max_level", 1}, {"tokens", 7}});
    // What the last attempt left on the screen.
    core::Context::Instance()->Set("game_score", Value(450u));
    core::Context::Instance()->Set("collected_tokens_count", Value(3u));
    core::Context::Instance()->Set("total_tokens_count", Value(10u));
    const auto expectFreshCounts = [](const char* when)
    {
        EXPECT_EQ(ContextValue("game_score").AsUInt32(), 0u) << when;
        EXPECT_EQ(ContextValue("collected_tokens_count").AsUInt32(), 0u) << when;
        EXPECT_EQ(ContextValue("total_tokens_count").AsUInt32(), 7u) << when;
    };

    zk::Game& game = Build();
    expectFreshCounts("a new level, before its first frame");

    Frame(game);
    Press(game, 1, 0);
    Frame(game);
    ASSERT_EQ(ContextValue("game_score").AsUInt32(), 30u);
    // game_reset restarts the level and must clear the counts again, not keep the 30 just scored.
    CallFunctor("game_reset");
    expectFreshCounts("the level tried again");
}

TEST_F(GameTest, WinUpdatesAndSavesTheProfileOnce)
{
    struct Case
    {
        int levels;
        unsigned maxLevel;
        bool custom;
        unsigned savedMax;
        Value savedLast;
        unsigned savedTokens;
        const char* after = "Eval(after_win)";
    };
    // Per case: level count, player's max_level, custom play, then the saved max_level, last_level
    // and tokens. A normal win adds the level's three tokens to 12; custom play neither adds
    // tokens nor moves max_level; winning the last of 204 levels runs after_last_level.
    const Case cases[] = {
        {6, 4, false, 5, Value(4u), 15},
        {6, 5, false, 5, Value(0u), 15},
        {1, 0, false, 0, Value(), 15},
        {6, 4, true, 4, Value(), 12},
        {204, 203, false, 203, Value(0u), 15, "Eval(after_last_level)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.levels << " levels, max " << c.maxLevel << " custom " << c.custom);
        ForgetPlayers();
        UseLevels(c.levels);
        AddPlayer({{"max_level", c.maxLevel}, {"tokens", 12}});
        core::Context::Instance()->Set("custom_play", Value(c.custom));
        // Win uses a developer key, which only works with cheats enabled.
        zktest::Settings("cheats_enabled = 1");
        zk::Game& game = Build();
        Frame(game);
        // 125500 ms shows as "00:02:05", the half second dropped.
        clock.Advance(125500);
        Frame(game);
        Win(game);
        EXPECT_TRUE(log.Contains("cleaning level"));
        EXPECT_EQ(Frame(game), Calls{"Eval(on_win)"});
        EXPECT_EQ(ContextValue("play_time").ToString(), "00:02:05");
        EXPECT_EQ(ContextValue("collected_tokens_count").AsUInt32(), 3u);
        EXPECT_EQ(ContextValue("total_tokens_count").AsUInt32(), c.savedTokens);

        // on_win and the after handler arrive on separate updates, then nothing more runs.
        EXPECT_EQ(Frame(game), Calls{c.after}) << "the win effect did not load";
        EXPECT_EQ(Frame(game), Calls{});

        const core::ptr<game::User> saved = SavedPlayer();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Get("max_level").AsUInt32(), c.savedMax);
        EXPECT_EQ(saved->Get("last_level").ToString(), c.savedLast.ToString());
        EXPECT_EQ(saved->Get("tokens").AsUInt32(), c.savedTokens);
        // Two lines mean the win was recorded exactly once; removing the file keeps the next
        // case's count independent.
        EXPECT_EQ(StatisticsLines(), 2) << "a header and the level's line";
        std::filesystem::remove(folder.Base() + "Velmora/playing_stat.csv");
        root->Load("gui/empty.xml", true);
    }
}

TEST_F(GameTest, SpecialBallsAreAnnouncedOnePerUpdate)
{
    PowerupTable::Instance()->Load("zk/powerups.xml");
    for (const bool owned : {false, true})
    {
        SCOPED_TRACE(owned ? "power-ups owned" : "no power-ups");
        ForgetPlayers();
        Corner corner;
        // The middle ball, marked e, is expected to announce remove_row_appear; the lock under (0,
        // 2) is expected to announce chain_appear.
        corner.balls = {"111", "2e2", "323"};
        corner.locks = {"000", "000", "100"};
        UseLevels(2, corner);
        AddPlayer({{"max_level", 1}})
            ->Set("powerups", Value(std::string(owned ? "remove_row:0" : "")));
        // Destroyed so the set is rebuilt from the newly added player's powerups option.
        PowerupSet::Destroy();
        zk::Game& game = Build();
        Calls announced = Frame(game);
        // Owning a power-up adds powerups_tutorial to the first frame and pushes the remove_row
        // announcement to the next frame; without one it comes in the first frame. Each update
        // announces at most one special ball.
        if (owned)
        {
            EXPECT_EQ(announced, (Calls{"Eval(on_first_frame)", "Eval(powerups_tutorial)"}));
            announced = Frame(game);
        }
        else
        {
            EXPECT_EQ(announced.at(0), "Eval(on_first_frame)");
            announced.erase(announced.begin());
        }
        EXPECT_EQ(announced, Calls{"Eval(remove_row_appear)"});
        EXPECT_EQ(Frame(game), Calls{"Eval(chain_appear)"}) << "a locked ball";
        root->Load("gui/empty.xml", true);
    }
    PowerupSet::Destroy();
}

TEST_F(GameTest, FifthScoreChangeOnTheFirstLevelFiresAfterFirstRemove)
{
    Corner row;
    // One row of 19 cells: six groups of three balls and a last ball of its own colour, whose
    // plate is the only one, so removing the groups never wins the level.
    row.exists = {std::string(19, '1')};
    row.plates = {std::string(18, '0') + "1"};
    row.balls = {"1112223331112223337"};
    UseLevels(2, row);
    for (const unsigned level : {0u, 1u})
    {
        SCOPED_TRACE(level);
        ForgetPlayers();
        AddPlayer({{"max_level", level}});
        zk::Game& game = Build();
        Frame(game);
        std::vector<Calls> handlers;
        for (int group = 0; group < 6; ++group)
        {
            // Presses at x = 0, 3, 6, 9, 12, 15 each take a group of three for 30 points, 180 in
            // all.
            Press(game, group * 3, 0);
            handlers.push_back(Frame(game));
        }
        EXPECT_EQ(game.GetBoard().GetScore(), 180u);
        const Calls fifth = level == 0 ? Calls{"Eval(after_first_remove)"} : Calls{};
        // On level 0 the fifth press's update runs after_first_remove; on level 1 no update runs a
        // handler.
        EXPECT_EQ(handlers, (std::vector<Calls>{{}, {}, {}, {}, fifth, {}}));
        root->Load("gui/empty.xml", true);
    }
}

TEST_F(GameTest, LossRunsOnceUntilReset)
{
    AddPlayer({{"max_level", 1}});
    zk::Game& game = Build();
    Frame(game);
    // 200001 ms is one millisecond past the level's 200-second limit.
    clock.Advance(200001);
    EXPECT_EQ(Frame(game), Calls{"Eval(on_lose)"});
    EXPECT_TRUE(game.GetBoard().IsLevelOver());
    Press(game, 1, 0);
    EXPECT_EQ(game.GetBoard().GetScore(), 0u) << "input is ignored once the level is over";
    // The loss runs its handler only once, not on every later update.
    EXPECT_EQ(Frame(game), Calls{});

    // After a reset the level starts over and can be lost again.
    CallFunctor("game_reset");
    EXPECT_EQ(Frame(game), Calls{"Eval(on_first_frame)"});
    clock.Advance(200001);
    EXPECT_EQ(Frame(game), Calls{"Eval(on_lose)"});
    // Losing leaves max_level unchanged, and each loss adds one statistics line.
    EXPECT_EQ(SavedPlayer()->Get("max_level").AsUInt32(), 1u);
    EXPECT_EQ(StatisticsLines(), 3) << "a header and one line for each lost level";
}

TEST_F(GameTest, TimeoutWarnsBelowTheSetting)
{
    zktest::Settings("timeout_time = 10000");
    AddPlayer({{"max_level", 1}});
    zk::Game& game = Build();
    Frame(game);
    // 189 s of the 200 s limit leaves 11 s.
    clock.Advance(189000);
    EXPECT_EQ(Frame(game), Calls{"Eval(timer_tutorial)"}) << "11 s left";
    clock.Advance(2000);
    // Two more seconds leave 9 s, under the 10000 ms setting; on_timeout then runs on every
    // update.
    EXPECT_EQ(Frame(game), Calls{"Eval(on_timeout)"});
    EXPECT_EQ(Frame(game), Calls{"Eval(on_timeout)"});
}

TEST_F(GameTest, FunctorsFollowTheScreenBuiltLast)
{
    AddPlayer({{"max_level", 1}});
    zk::Game& first = Build();
    // The functors act on the screen built most recently, and disappear when it is deleted.
    CallFunctor("game_pause");
    EXPECT_TRUE(first.GetBoard().IsPaused());
    CallFunctor("game_resume");
    EXPECT_FALSE(first.GetBoard().IsPaused());
    CallFunctor("game_stop_effect");

    zk::Game& second = Build();
    CallFunctor("game_pause");
    EXPECT_TRUE(second.GetBoard().IsPaused());
    EXPECT_FALSE(first.GetBoard().IsPaused());

    root->Load("gui/empty.xml", true);
    EXPECT_TRUE(log.Contains("Game DELETE"));
    for (const char* name : {"game_reset", "game_pause", "game_resume", "game_stop_effect"})
    {
        EXPECT_FALSE(core::FunctorRegistry::Instance()->CreateOne(name)) << name;
    }
}

TEST_F(GameTest, WinHandlerMayLoadAnotherScreen)
{
    AddPlayer({{"max_level", 1}});
    zktest::Settings("cheats_enabled = 1");
    zk::Game& game = Build();
    // The action unloads the screen from inside its own on_win handler, during the root's update.
    engine.actions["Eval(on_win)"] = [this] { root->Load("gui/empty.xml", true); };
    root->Update();
    Win(game);
    engine.calls.clear();
    root->Update();
    EXPECT_EQ(engine.calls, Calls{"Eval(on_win)"});
    EXPECT_TRUE(log.Contains("Game DELETE"));
    EXPECT_FALSE(core::FunctorRegistry::Instance()->CreateOne("game_reset"));
    // max_level 2 shows the win was saved before the handler deleted the screen.
    EXPECT_EQ(SavedPlayer()->Get("max_level").AsUInt32(), 2u) << "the profile was written first";
}

TEST_F(GameTest, DeveloperKeysNeedTheSetting)
{
    AddPlayer({{"max_level", 1}});
    zk::Game& game = Build();
    game.HandleEvent(gui::Event(gui::Event::KEY_UP, std::int32_t{122}));
    EXPECT_TRUE(log.Contains("Game: KEY_DOWN: 122"));
    // Without the setting the key is logged and then refused.
    EXPECT_TRUE(log.Contains("cheats disabled"));
    zktest::Settings("cheats_enabled = 1");
    game.HandleEvent(gui::Event(gui::Event::KEY_UP, std::int32_t{122}));
    // With the setting the key gives every power-up at level 1 and saves the player.
    EXPECT_EQ(SavedPlayer()->Get("powerups").ToString(),
              "remove_color:1;rnd_bombs:1;remove_rb:1;remove_col:1;remove_block:1;remove_row:1;"
              "recolor:1");
}

// Where the pointer goes from the top row's group: beside the board or out of
// the window (where the mouse keeps its last position inside).
struct PointerLeaves
{
    const char* name;
    math::Point pointer;
    bool outsideWindow;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const PointerLeaves& leaves, std::ostream* stream)
{
    *stream << leaves.name;
}

// The play screen under the root window, with a mouse of the test's own.
class GameHoverTest : public GameTest, public testing::WithParamInterface<PointerLeaves>
{
protected:
    GameHoverTest() { input::Mouse::Instance()->SetImplementation(&mouse); }
    // The previous mouse was saved by the member initializer, which runs before the constructor
    // body replaced it.
    ~GameHoverTest() override { input::Mouse::Instance()->SetImplementation(m_previousMouse); }

    // The next frame of the root sees the pointer there.
    void MoveTo(const math::Point& pointer, bool outsideWindow)
    {
        mouse.x = pointer.x;
        mouse.y = pointer.y;
        mouse.outsideWindow = outsideWindow;
        // The clock moves on so the root's update sees time pass before reading the mouse.
        clock.Advance(51);
        root->Update();
    }

    testsupport::SettableMouse mouse;

private:
    input::IMouse* m_previousMouse = input::Mouse::Instance()->GetImplementation();
};

TEST_P(GameHoverTest, HoverAndHighlightGoWhenThePointerLeavesTheBoard)
{
    AddPlayer({{"max_level", 1}});
    zk::Game& game = Build();
    const zk::Board& board = game.GetBoard();
    // (35, 25) is over cell (1, 0); the three colour 1 balls of the top row form the hovered
    // group.
    MoveTo({10.0f + 25.0f, 20.0f + 5.0f}, false);
    ASSERT_TRUE(board.GetBall(0, 0)->IsHighlighted());
    ASSERT_TRUE(board.GetBall(1, 0)->IsMouseOver());

    MoveTo(GetParam().pointer, GetParam().outsideWindow);
    // A second step is needed before hover and highlight clear.
    MoveTo(GetParam().pointer, GetParam().outsideWindow); // the board steps again

    for (int x = 0; x < 3; ++x)
    {
        EXPECT_FALSE(board.GetBall(x, 0)->IsHighlighted()) << x;
        EXPECT_FALSE(board.GetBall(x, 0)->IsMouseOver()) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GameHoverTest,
    testing::Values(PointerLeaves{"BesideTheBoard", {5.0f, 5.0f}, false},
                    PointerLeaves{"OutOfTheWindow", {10.0f + 25.0f, 20.0f + 5.0f}, true}),
    [](const testing::TestParamInfo<PointerLeaves>& info) { return info.param.name; });

// The game's own removal effects in place of the test data's while it lives.
class GameEffects
{
public:
    GameEffects()
    {
        // Types are registered before any effect XML is parsed.
        effects::RegisterEffectTypes();
        auto& prototypes = zk::BoardResources::Instance()->effects;
        for (const std::string& stem : stems)
        {
            // The prototypes in use are saved first so the destructor can put each back.
            m_saved[stem] = prototypes[stem];
            TiXmlDocument document;
            document.Parse(testsupport::ReadWholeFile(testsupport::Repository() /
                                                      ("data/effects/" + stem + ".xml"))
                               .c_str());
            prototypes[stem] =
                core::ptr<effects::Effect>(new effects::Effect(document.RootElement()));
        }
    }
    ~GameEffects()
    {
        for (const auto& [stem, prototype] : m_saved)
        {
            // Restores every saved stem, leaving BoardResources as it was before the constructor.
            zk::BoardResources::Instance()->effects[stem] = prototype;
        }
    }

    GameEffects(const GameEffects&) = delete;
    GameEffects& operator=(const GameEffects&) = delete;

private:
    inline static const std::vector<std::string> stems = {
        "remove_ball0",  "remove_ball1",  "remove_ball2",     "remove_plate0",
        "remove_plate1", "remove_plate2", "all_ball_remove0", "score"};
    std::map<std::string, core::ptr<effects::Effect>> m_saved;
};

// A full board with plates; colour 1 fills the bottom ten rows, colours 2
// and 3 in stripes the rest.
Corner FullBoardWithGroup()
{
    Corner corner;
    corner.exists = zktest::Rows(16, std::string(22, '1'));
    corner.plates = corner.exists;
    corner.balls.clear();
    for (int y = 0; y < 16; ++y)
    {
        // Rows 6 to 15 are colour 1: ten rows of 22, 220 balls in one group. Row 0 is eleven 3s
        // then eleven 2s; row 1 is eleven 2s then eleven 3s, and so on.
        corner.balls.push_back(y >= 6 ? std::string(22, '1')
                                      : std::string(11, y % 2 ? '2' : '3') +
                                            std::string(11, '2' + y % 2));
    }
    return corner;
}

class GameFrameTest : public GameTest
{
protected:
    // A single level built from the full board replaces the fixture's default six.
    GameFrameTest() { UseLevels(1, FullBoardWithGroup()); }

    // Updates and draws, 20 ms apart.
    void Frames(zk::Game& game, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            clock.Advance(20);
            game.Update();
            game.Draw();
        }
    }

    // Plays the play screen on the renderer over a hidden OpenGL window, frame
    // by frame as the game does (the tree updates, then draws), and ends the
    // process: 0 when the frames after the first few allocated nothing. The
    // counter sees operator new, so it counts the game's own code: the OpenGL
    // driver allocates with malloc.
    [[noreturn]] void CountIdleFrameAllocationsOnOpenGl()
    {
        // Static so they are made once; std::_Exit below ends the process without running any
        // destructor.
        static port::d3d8::testing::GlWindow window;
        static render::RenderD3D8 glRenderer;
        if (!window.Get() || !glRenderer.Init(window.Get(), 800, 600, 32, false))
        {
            std::cerr << "no OpenGL window";
            // Exit code 2 differs from the expected 0, so the death test fails.
            std::_Exit(2);
        }
        const zktest::InstalledRender installed(&glRenderer);
        AddPlayer({{"tokens", 7}});
        Build();
        auto frames = [&](int count)
        {
            for (int i = 0; i < count; ++i)
            {
                clock.Advance(20);
                root->Update();
                glRenderer.BeginFrame();
                root->Draw();
                glRenderer.EndFrame();
            }
        };
        // Five warm-up frames come before the counter, which counts only from its construction.
        frames(5);
        const testsupport::AllocationCounter counter;
        frames(50);
        std::cerr << "allocations: " << counter.Count();
        // The exit code carries the result out of the child process.
        std::_Exit(counter.Count() == 0 ? 0 : 1);
    }

    testsupport::QuietRender renderer;
    zktest::InstalledRender installedRender{&renderer};
    GameEffects gameEffects;
};

TEST_F(GameFrameTest, IdleFrameAllocatesNothing)
{
    // The threadsafe style re-runs the test binary for the child process rather than forking the
    // running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testsupport::ScopedTmpdir tmpdir;
    // Passes only on exit code 0 with stderr ending in "allocations: 0".
    EXPECT_EXIT(CountIdleFrameAllocationsOnOpenGl(), testing::ExitedWithCode(0), "allocations: 0$");
}

TEST_F(GameFrameTest, LargeGroupCostsFewAllocationsOnceItsEffectsHaveEnded)
{
    AddPlayer({});
    zk::Game& game = Build();
    Frames(game, 2);
    // Cell (5, 12) lies in the colour 1 block, so all 220 balls go at 10 points each.
    Press(game, 5, 12);
    ASSERT_EQ(game.GetBoard().GetScore(), 2200u) << "the group of 220 balls";
    // A hundred frames of 20 ms give the removal effects two seconds to end before the reset.
    Frames(game, 100);
    CallFunctor("game_reset");
    Frames(game, 2);

    const math::Point point(10.0f + 5 * 20 + 5, 20.0f + 12 * 20 + 5);
    // The move is sent before the counter exists, so only the press's allocations are counted.
    game.HandleEvent(gui::Event(gui::Event::MOVE, point, point));
    const testsupport::AllocationCounter counter;
    game.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, std::int32_t{0}, point));
    const std::size_t allocations = counter.Count();
    EXPECT_EQ(game.GetBoard().GetScore(), 2200u);
    EXPECT_LT(allocations, 100u);
}

} // namespace
