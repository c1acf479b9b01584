/*
 * Tests gui::PowerupButton built from XML: the tiles it draws for the owned level, fill and click
 * state, the masked clockwise sector that shows the front tile, when it plays its ready, not-ready
 * and mouse effects, and how a press selects the power-up and runs its on_activate handler. Each
 * tile's colour stores its index in TileNames as red, so Drawn can turn recorded tile draws back
 * into names. The fixture's constructor replaces the script engine, the mouse and several
 * singletons with fresh or recording ones; its destructor restores or destroys them. Tests call
 * Set before Build and Update so the button starts from the state under test; the last one renders
 * with the OpenGL-backed renderer and reads pixels back.
 */
#include "zk/screens/PowerupButton.h"

#include "tests/port/d3d8/GlWindow.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/SettableMouse.h"
#include "tests/support/TempFolder.h"
#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/board/ProbeEffect.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "vyr/effects/EffectManager.h"
#include "vyr/game/UserList.h"
#include "vyr/gui/Container.h"
#include "vyr/gui/Image.h"
#include "vyr/gui/WindowFactory.h"
#include "vyr/input/Mouse.h"
#include "vyr/render/RenderD3D8.h"
#include "vyr/script/Engine.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace
{

// Every tile of the button, told apart by the red of its colour.
std::vector<std::string> TileNames()
{
    // Two level-free tiles, then five per level for three levels, 17 names in all; a name's
    // position fixes its colour.
    std::vector<std::string> names = {"disabled", "unavailable"};
    for (int level = 0; level < 3; ++level)
    {
        for (const char* part : {"back", "front", "normal", "active", "pressed"})
        {
            names.push_back(part + std::to_string(level));
        }
    }
    return names;
}

std::string TileElement(const std::string& name)
{
    const std::vector<std::string> names = TileNames();
    const auto index = std::find(names.begin(), names.end(), name) - names.begin();
    char color[8];
    // The red byte is index + 1, so back0 at index 2 gets 030000 and no tile has red 0; Drawn
    // reverses this by rounding red * 255 and subtracting 1.
    std::snprintf(color, sizeof color, "%02X0000", static_cast<int>(index) + 1);
    const std::string tag =
        name == "disabled" || name == "unavailable" ? name : name.substr(0, name.size() - 1);
    return "<" + tag + " color=\"" + color + "\"/>";
}

struct Layout
{
    // By default the button shows the owned remove_row, has three level entries and an unavailable
    // tile.
    const char* powerup = "remove_row";
    int entries = 3;
    bool unavailable = true;
};

// A 40 by 40 button at (100, 60) with probe effects and `entries` levels.
std::string ButtonXml(const Layout& layout)
{
    // The 40 by 40 rect at (100, 60) puts the centre at (120, 80), where presses land and the
    // ready and not-ready effects are expected to play.
    std::string xml = std::string(R"(<powerup_button x="100" y="60" w="40" h="40" powerup=")") +
                      layout.powerup + R"(">
        <handlers><handler name="on_activate" code="activated"/></handlers>
        <ready_effect><probe_effect name="ready"/></ready_effect>
        <not_ready_effect><probe_effect name="not_ready"/></not_ready_effect>
        <mouse_effect><probe_effect name="mouse"/></mouse_effect>)";
    xml += TileElement("disabled");
    if (layout.unavailable)
    {
        xml += TileElement("unavailable");
    }
    xml += "<levels><ignored/>";
    for (int level = 0; level < layout.entries; ++level)
    {
        xml += "<level>";
        for (const char* part : {"back", "front", "normal", "active", "pressed"})
        {
            xml += TileElement(part + std::to_string(level));
        }
        xml += "</level>";
    }
    return xml + "</levels></powerup_button>";
}

// The current player owns remove_row up to level 2; handlers go to a
// recording engine, effects to a fresh global list, the pointer stands at
// (7, 9).
class PowerupButtonTest : public zktest::ZkTest
{
protected:
    static void SetUpTestSuite()
    {
        ZkTest::SetUpTestSuite();
        // Registered once for the suite so probe_effect elements in the button XML can be built.
        zktest::ProbeEffect::Register();
    }

    PowerupButtonTest()
    {
        PowerupTable::Instance()->Load("zk/powerups.xml");
        // The user list is rebuilt on a path inside this test's temporary folder.
        game::UserList::Destroy();
        game::UserList::SetPath(m_folder.Base() + "users.dat");
        PowerupSet::Destroy();
        // The current player owns remove_row at level 2; Set then moves it between levels.
        PowerupSet::Instance()->Parse("remove_row:2");
        effects::EffectManager::Destroy();
        zktest::ProbeEffect::Trace().clear();
        // The previous engine is kept so the destructor can put it back.
        m_previousEngine = script::Engine::Instance()->GetImplementation();
        script::Engine::Instance()->SetImplementation(&engine);
        mouse.x = 7;
        mouse.y = 9;
        input::Mouse::Instance()->SetImplementation(&mouse);
    }
    ~PowerupButtonTest() override
    {
        input::Mouse::Instance()->SetImplementation(nullptr);
        script::Engine::Instance()->SetImplementation(m_previousEngine);
        effects::EffectManager::Destroy();
        PowerupSet::Destroy();
        game::UserList::Destroy();
        game::UserList::SetPath("");
    }

    void Build(const Layout& layout = {})
    {
        // The document is cleared and reparsed each time, so a test may build several buttons in
        // turn.
        m_document.Clear();
        m_document.Parse(ButtonXml(layout).c_str());
        button = std::make_unique<gui::PowerupButton>(m_document.RootElement());
    }

    static Powerup& Owned() { return *PowerupSet::Instance()->Get("remove_row"); }

    // Puts the power-up at the level with the fill; a fill of 1 only at its
    // top level.
    static void Set(std::uint32_t level, float fill)
    {
        // The filling time from level 0 to the top level scales the fill; Update then advances by
        // that fraction of it.
        Powerup& powerup = Owned();
        const std::uint32_t stage =
            powerup.GetDefinition()->GetFillingTime(0, powerup.GetMaxLevel());
        powerup.Restart(0);
        powerup.SetLevel(level);
        // A fill of 1 passes the whole time, not a rounded product, so the top level is sure to
        // fill; 0.25 passes a quarter of it.
        powerup.Update(fill >= 1.0f ? stage : static_cast<std::uint32_t>(fill * stage));
    }

    // The tiles drawn, in order; a tile drawn inside the mask is marked "*".
    std::string Drawn()
    {
        // Walks the log, where an EndMask starts the masked part and a DisableMask ends it; only
        // DrawTile entries, not DrawTileQuad, name a tile.
        renderer.Forget();
        button->Draw();
        const std::vector<std::string> names = TileNames();
        std::string drawn;
        bool masked = false;
        std::size_t draw = 0;
        for (const std::string& entry : renderer.log)
        {
            if (entry == "EndMask" || entry == "DisableMask")
            {
                masked = entry == "EndMask";
            }
            else if (entry.rfind("DrawTile", 0) == 0 && entry.rfind("DrawTileQuad", 0) != 0)
            {
                const int index = static_cast<int>(std::lround(renderer.draws[draw].color.r * 255));
                drawn += (drawn.empty() ? "" : " ") + names.at(index - 1) + (masked ? "*" : "");
            }
            // Every Draw or Fill entry advances the index into renderer.draws, keeping the two
            // records in step.
            draw += entry.rfind("Draw", 0) == 0 || entry.rfind("Fill", 0) == 0 ? 1 : 0;
        }
        return drawn;
    }

    std::vector<testsupport::RecordingRender::Draw> Triangles() const
    {
        std::vector<testsupport::RecordingRender::Draw> triangles;
        for (const auto& draw : renderer.draws)
        {
            if (draw.kind == "DrawTriangle")
            {
                triangles.push_back(draw);
            }
        }
        return triangles;
    }

    void Press(int buttonCode)
    {
        // Every press lands on the button's centre, (120, 80).
        button->HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, buttonCode, math::Point(120, 80)));
    }

    testsupport::RecordingRender renderer;
    zktest::InstalledRender installed{&renderer};
    testsupport::RecordingScriptEngine engine;
    testsupport::SettableMouse mouse;
    std::unique_ptr<gui::PowerupButton> button;

private:
    testsupport::TempFolder m_folder;
    TiXmlDocument m_document;
    script::IEngine* m_previousEngine = nullptr;
};

TEST_F(PowerupButtonTest, DrawsTheTilesOfTheLevelFillAndClickState)
{
    enum Click
    {
        NORMAL,
        HOVER,
        PRESSED
    };
    const struct
    {
        Layout layout;
        std::uint32_t level;
        float fill;
        Click click;
        const char* drawn;
    } cases[] = {
        {{"remove_col"}, 0, 0.0f, NORMAL, "unavailable"},
        {{"remove_col", 3, false}, 0, 0.0f, HOVER, "disabled"},
        {{}, 0, 0.25f, NORMAL, "disabled back0 front0*"},
        {{}, 0, 0.25f, HOVER, "disabled back0 front0*"},
        {{}, 1, 0.5f, NORMAL, "back1 front1* normal0"},
        {{}, 1, 0.5f, HOVER, "back1 front1* active0"},
        {{}, 1, 0.5f, PRESSED, "back1 front1* pressed0"},
        {{}, 2, 1.0f, NORMAL, "back2 front2 normal2"},
        {{}, 2, 1.0f, PRESSED, "back2 front2 pressed2"},
        {{"remove_row", 2}, 2, 0.5f, NORMAL, ""},
        {{"remove_row", 0}, 0, 0.5f, NORMAL, "disabled"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.layout.powerup << " entries " << c.layout.entries << " level " << c.level
                     << " fill " << c.fill << " click " << c.click);
        Set(c.level, c.fill);
        Build(c.layout);
        button->Update();
        if (c.click == HOVER)
        {
            button->HandleEvent(gui::Event(gui::Event::ENTER));
        }
        if (c.click == PRESSED)
        {
            Press(0);
        }
        EXPECT_EQ(Drawn(), c.drawn);
    }
}

// The sector fans clockwise from 12 o'clock around the centre (120, 80),
// 60 units out, at most 30 degrees a triangle, and ends at the fill's angle.
TEST_F(PowerupButtonTest, TheFrontShowsInAClockwiseSectorOfTheFill)
{
    // One button serves all fills; each pass resets the power-up and updates the button again.
    Build();
    for (float fill : {0.0f, 0.25f, 0.5f, 0.999f})
    {
        SCOPED_TRACE(fill);
        Set(0, fill);
        button->Update();
        Drawn();
        const auto triangles = Triangles();
        ASSERT_FALSE(triangles.empty());
        EXPECT_LE(triangles.size(), 12u);
        // The fan starts 60 units straight above the centre, at (120, 20).
        const math::Point first = triangles.front().quad.corners[1];
        EXPECT_NEAR(first.x, 120.0f, 1e-3f);
        EXPECT_NEAR(first.y, 20.0f, 1e-3f);
        float swept = 0.0f;
        for (const auto& triangle : triangles)
        {
            const auto& corners = triangle.quad.corners;
            EXPECT_EQ(corners[0].x, 120.0f);
            EXPECT_EQ(corners[0].y, 80.0f);
            // atan2 of the x offset and the upward y offset gives each edge's angle measured
            // clockwise from 12 o'clock.
            const float from = std::atan2(corners[1].x - 120.0f, 80.0f - corners[1].y);
            const float to = std::atan2(corners[2].x - 120.0f, 80.0f - corners[2].y);
            // Wrapped into minus pi to pi so a step that crosses the 6 o'clock seam still measures
            // small and positive.
            const float step = std::remainder(to - from, 2 * std::numbers::pi_v<float>);
            EXPECT_GE(step, -1e-4f);
            // No triangle spans more than 30 degrees, which is why at most 12 are allowed for a
            // whole turn.
            EXPECT_LE(step, std::numbers::pi_v<float> / 6 + 1e-4f);
            EXPECT_NEAR(std::hypot(corners[2].x - 120.0f, corners[2].y - 80.0f), 60.0f, 1e-3f);
            swept += step;
        }
        // The steps sum to the fill's share of a full turn: 0.25 sweeps pi / 2. A fill of 0 still
        // draws at least one triangle, sweeping nothing.
        EXPECT_NEAR(swept, fill * 2 * std::numbers::pi_v<float>, 1e-3f);
        const auto clear = std::find(renderer.log.begin(), renderer.log.end(), "ClearMask");
        ASSERT_LE(clear + 4, renderer.log.end());
        const std::vector<std::string> maskSteps(clear, clear + 4);
        // The mask is cleared, enabled and begun, and blend mode 3 is set, in that order, before
        // the sector is drawn.
        EXPECT_EQ(maskSteps, (std::vector<std::string>{"ClearMask", "EnableMask", "BeginMask",
                                                       "SetBlendMode 3"}));
        EXPECT_EQ(renderer.log.back(), "DisableMask");
        // The last log entry turns the mask off, and blend mode 1 is in force after the draw.
        EXPECT_EQ(renderer.GetBlendMode(), 1);
    }
}

TEST_F(PowerupButtonTest, TheReadyEffectPlaysOnceWhenALevelIsGainedOrTheTopLevelFills)
{
    // The button is built while level 1 is already owned, so the first Update plays nothing.
    Set(1, 0.0f);
    Build();
    button->Update();
    EXPECT_TRUE(zktest::ProbeEffect::Trace().empty()) << "no effect for the level seen at start";

    const struct
    {
        std::uint32_t level;
        float fill;
        std::vector<std::string> played;
    } steps[] = {
        {0, 0.25f, {}},
        {0, 0.5f, {}},
        {1, 0.0f, {"ready at 120,80"}},
        {1, 0.0f, {}},
        {2, 0.5f, {"ready at 120,80"}},
        {2, 1.0f, {"ready at 120,80"}},
        {2, 1.0f, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "level " << step.level << " fill " << step.fill);
        zktest::ProbeEffect::Trace().clear();
        Set(step.level, step.fill);
        button->Update();
        EXPECT_EQ(zktest::ProbeEffect::Trace(), step.played);
    }
}

TEST_F(PowerupButtonTest, APressArmsAReadyPowerupAndOnlyPlaysNotReadyOtherwise)
{
    const struct
    {
        std::uint32_t level;
        float fill;
        int button;
        bool pressedLook;
        std::vector<std::string> calls;
        std::vector<std::string> played;
        const char* selected;
    } cases[] = {
        {0, 0.25f, 0, true, {}, {"not_ready at 120,80"}, ""},
        {0, 0.25f, 2, false, {}, {"not_ready at 120,80"}, ""},
        {1, 0.5f, 0, true, {"Eval(activated)"}, {"mouse at 7,9"}, "remove_row"},
        {1, 0.5f, 1, false, {"Eval(activated)"}, {"mouse at 7,9"}, "remove_row"},
        {2, 1.0f, 0, true, {"Eval(activated)"}, {"mouse at 7,9"}, "remove_row"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " button " << c.button);
        Set(c.level, c.fill);
        Build();
        button->Update();
        // Selection is cleared after the build so the check sees only what the press selects.
        PowerupSet::Instance()->Select("");
        engine.calls.clear();
        zktest::ProbeEffect::Trace().clear();
        Press(c.button);
        EXPECT_EQ(engine.calls, c.calls);
        EXPECT_EQ(zktest::ProbeEffect::Trace(), c.played);
        EXPECT_EQ(PowerupSet::Instance()->GetSelected(), c.selected);
        EXPECT_EQ(button->GetClickState() == gui::ClickableWindow::PRESSED, c.pressedLook);
    }
}

TEST_F(PowerupButtonTest, ASecondPressRearmsAndRestartsTheMouseEffect)
{
    Set(1, 0.5f);
    Build();
    button->Update();
    Press(0);
    // Clearing the selection lets the second press select again; the mouse effect restarts at the
    // pointer's new x of 30.
    PowerupSet::Instance()->Select("");
    mouse.x = 30;
    Press(0);
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"Eval(activated)", "Eval(activated)"}));
    EXPECT_EQ(zktest::ProbeEffect::Trace(),
              (std::vector<std::string>{"mouse at 7,9", "mouse at 30,9"}));
    EXPECT_EQ(PowerupSet::Instance()->GetSelected(), "remove_row");
}

TEST_F(PowerupButtonTest, LetsGoOfAPowerupThatLeavesTheSetAndFollowsANewOne)
{
    Set(1, 0.5f);
    Build();
    button->Update();
    // The new set has no remove_row, so the button shows unavailable and a press runs no handler.
    PowerupSet::Instance()->Parse("remove_col:1");
    button->Update();
    EXPECT_EQ(Drawn(), "unavailable");
    Press(0);
    EXPECT_TRUE(engine.calls.empty());

    PowerupSet::Instance()->Parse("remove_row:2");
    Set(2, 1.0f);
    zktest::ProbeEffect::Trace().clear();
    button->Update();
    EXPECT_EQ(Drawn(), "back2 front2 pressed2");
    // When remove_row comes back at a full top level, the ready effect plays once.
    EXPECT_EQ(zktest::ProbeEffect::Trace(), std::vector<std::string>{"ready at 120,80"});
}

TEST_F(PowerupButtonTest, BothTagsMakeAPowerupButton)
{
    // Both tag spellings below must be known to the factory after Register.
    gui::PowerupButton::Register();
    for (const char* tag : {"powerup_button", "powerupbutton"})
    {
        TiXmlDocument document;
        document.Parse((std::string("<") + tag + " powerup=\"remove_row\"/>").c_str());
        const core::ptr<gui::Window> window =
            gui::WindowFactory::Instance()->Create(document.RootElement());
        EXPECT_NE(dynamic_cast<gui::PowerupButton*>(window.Get()), nullptr) << tag;
    }
}

// An 80 by 80 button at (100, 100), a quarter full at level 0, drawn by the
// OpenGL renderer: its blue "disabled" tile everywhere, its red front only
// from 12 to 3 o'clock; a green image drawn after it, away from the sector,
// shows whole.
TEST_F(PowerupButtonTest, AQuarterFillShowsTheFrontInTheTopRightQuarterOnly)
{
    // Needs a real GL window; the assertion shows the SDL error when none can be made.
    const port::d3d8::testing::GlWindow window;
    ASSERT_NE(window.Get(), nullptr) << SDL_GetError();
    render::RenderD3D8 gl;
    ASSERT_TRUE(gl.Init(window.Get(), 800, 600, 32, false));
    gl.SetVirtualSize(800, 600);
    const zktest::InstalledRender glInstalled(&gl);
    Set(0, 0.25f);
    TiXmlDocument document;
    document.Parse(R"(<powerup_button x="100" y="100" w="80" h="80" powerup="remove_row">
        <disabled color="0000FF"/><levels><level><front color="FF0000"/></level></levels>
        </powerup_button>)");
    gui::Container screen("screen", math::Rect(0, 0, 800, 600));
    // The 80 by 80 button at (100, 100) has its centre at (140, 140), so a quarter fill covers x
    // 140 to 180 and y 100 to 140.
    screen.AddChild(core::ptr<gui::Window>(new gui::PowerupButton(document.RootElement())));
    render::Tile greenTile;
    greenTile.color = math::Color{0.0f, 1.0f, 0.0f, 1.0f};
    screen.AddChild(
        core::ptr<gui::Window>(new gui::Image("after", math::Rect(300, 100, 380, 180), greenTile)));
    screen.Update();
    gl.BeginFrame();
    gl.Clear();
    screen.Draw();
    const std::vector<std::uint32_t> pixels = gl.GetDevice()->ReadBackBuffer();
    // The back buffer is read row by row, 800 pixels a row, so (x, y) is at y * 800 + x.
    const auto at = [&](int x, int y) { return pixels.at(std::size_t(y) * 800 + x); };

    // Colours compare as packed 32-bit values with alpha in the top byte and red, green, blue
    // after it.
    constexpr std::uint32_t red = 0xFFFF0000;
    constexpr std::uint32_t blue = 0xFF0000FF;
    constexpr std::uint32_t green = 0xFF00FF00;
    const struct
    {
        int x, y;
        std::uint32_t colour;
    } expected[] = {
        {142, 102, red},  {178, 102, red},   {178, 138, red},   {160, 120, red},
        {137, 102, blue}, {102, 120, blue},  {178, 142, blue},  {102, 178, blue},
        {160, 160, blue}, {302, 102, green}, {378, 178, green}, {340, 140, green},
    };
    for (const auto& point : expected)
    {
        EXPECT_EQ(at(point.x, point.y), point.colour) << point.x << "," << point.y;
    }
}

} // namespace
