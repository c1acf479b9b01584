/*
 * Drives the root window through a settable mouse and a fake keyboard, one root Update per frame,
 * and checks where events land by reading the trace that recorder windows write. Tab and arrow
 * keys move the pointer between tab stops, Enter and Space become button presses at the pointer,
 * and keys and typed characters go to the focus list ahead of the window under the pointer. Other
 * tests cover mouse capture, a pointer outside the application window, tooltip placement and draw
 * order, and handlers that clear, pop or replace the screen while an update or a key is being
 * handled. SetUp and TearDown reset the shared root, the input fakes and the script globals around
 * each test.
 */
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/SettableMouse.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/input/Keyboard.h"
#include "vyr/input/Mouse.h"
#include "vyr/render/Render.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using guitest::Probe;
using guitest::Recorder;
using Strings = std::vector<std::string>;

constexpr int tab = 9;
constexpr int enter = 13;
constexpr int space = 32;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;

// A recorder that takes the focus the way an edit box does: it leaves the
// focus list when destroyed, and runs "on_key" before it notes a key.
class Editor : public Recorder
{
public:
    explicit Editor(const TiXmlElement* element) : Recorder(element) {}
    // Leaving the focus list on destruction keeps the root from sending keys to a freed window;
    // the call is skipped when Existing gives null.
    ~Editor() override
    {
        if (gui::RootWindow* root = gui::RootWindow::Existing())
        {
            root->RemoveFocus(this);
        }
    }

    void HandleEvent(const gui::Event& event) override
    {
        if (event.type == gui::Event::KEY_DOWN)
        {
            // on_key fires before the key is recorded, so a handler that tears the screen down
            // still leaves this window's record, which FocusWindowGoneTest relies on.
            FireHandler("on_key");
        }
        Recorder::HandleEvent(event);
    }

    static gui::Window* Create(const TiXmlElement* element) { return new Editor(element); }
};

// Calls a function when the scripts call the functor.
struct Action : core::Functor
{
    explicit Action(std::function<void()> action) : action(std::move(action)) {}
    void Call() override { action(); }
    std::function<void()> action;
};

void RegisterAction(const std::string& name, std::function<void()> action)
{
    // Scripts reach the action through call_functor with this name.
    core::FunctorRegistry::Instance()->Register(
        name, core::ptr<core::Functor>(new Action(std::move(action))));
}

// Mouse and keyboard under the test's hand; every frame runs the root's
// update as the application does.
class RootInputTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The factory must know the editor element before any screen that uses it is loaded.
        gui::WindowFactory::Instance()->Register("editor", &Editor::Create);
        input::Mouse::Instance()->SetImplementation(&mouse);
        input::Keyboard::Instance()->SetImplementation(keyboard);
        root->SetRect(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
        // Capture and tooltip live on the shared root and would otherwise carry over from an
        // earlier test.
        root->ReleaseCapture();
        root->HideTooltip();
        Recorder::Trace().clear();
        // Handlers in the screens set these globals, so clearing them lets an empty result mean
        // the handler did not run in this test.
        script::Engine::Instance()->Eval(
            "$clicked = $escaped = $behind_updated = nil; $second_loads = 0");
    }

    void TearDown() override
    {
        // Keys and buttons are released and one more frame runs while the fakes are still
        // installed, so the root sees the releases and nothing stays pressed into the next test;
        // only then are the fakes removed.
        keyboard->down.clear();
        mouse.buttons = {};
        root->ReleaseCapture();
        Frame();
        input::Mouse::Instance()->SetImplementation(nullptr);
        input::Keyboard::Instance()->SetImplementation(nullptr);
    }

    void Frame() { root->Update(); }
    void Press(int key)
    {
        keyboard->down.insert(key);
        Frame();
    }
    void Release(int key)
    {
        keyboard->down.erase(key);
        Frame();
    }
    void Tap(int key)
    {
        Press(key);
        Release(key);
    }
    void PointAt(int x, int y)
    {
        mouse.SetPosition(x, y);
        Frame();
    }

    // The trace without the moves, which every frame brings.
    static Strings Records()
    {
        Strings records;
        for (const std::string& entry : Recorder::Trace())
        {
            // Every frame sends a move to the window under the pointer, which would bury the
            // records the tests look for.
            if (entry.find(" MOVE ") == std::string::npos)
            {
                records.push_back(entry);
            }
        }
        return records;
    }

    // dynamic_cast on a reference throws std::bad_cast when the child is not a Recorder.
    Recorder& Child(const std::string& id) { return dynamic_cast<Recorder&>(*root->FindChild(id)); }

    testsupport::SettableMouse mouse;
    guitest::FakeKeyboard* keyboard = new guitest::FakeKeyboard();
};

TEST_F(RootInputTest, TabAndArrowsMoveThePointerOverTheTabStops)
{
    root->Load("gui/keys.xml", true);
    // The first stop tab reaches depends on where the pointer starts, so tab is tapped up to five
    // times until the pointer rests on stop 1 at 50,50.
    for (int taps = 0; taps < 5 && !(mouse.x == 50 && mouse.y == 50); ++taps)
    {
        Tap(tab);
    }
    ASSERT_EQ(std::make_pair(mouse.GetX(), mouse.GetY()), std::make_pair(50, 50))
        << "on tab stop 1";

    Press(tab);
    EXPECT_EQ(std::make_pair(mouse.GetX(), mouse.GetY()), std::make_pair(50, 50))
        << "keys act on release";
    Release(tab);
    // Key 0 checks, without a tap, where the tab release just put the pointer, 250,50; later tab
    // goes on to 650,250 and wraps to 50,50, up from there gives 450,50, and left and right leave
    // the pointer where it is.
    const std::pair<int, std::pair<int, int>> steps[] = {
        {0, {250, 50}},  {down, {450, 50}}, {tab, {650, 250}},  {tab, {50, 50}},   {up, {450, 50}},
        {up, {250, 50}}, {left, {250, 50}}, {right, {250, 50}}, {down, {450, 50}},
    };
    for (const auto& [key, position] : steps)
    {
        SCOPED_TRACE(key);
        if (key != 0)
        {
            Tap(key);
        }
        EXPECT_EQ(std::make_pair(mouse.GetX(), mouse.GetY()), position);
    }
}

// The pointer goes to the tab stop's centre in whole units toward zero; a
// centre beyond the integer range is held to its ends, one that is not a
// number gives 0.
TEST_F(RootInputTest, TabStopCentresBeyondTheIntegerRangeAreHeldToIt)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // Centres are cut toward zero: 100 + 51/2 = 125.5 gives 125 and -100 - 25.5 = -125.5 gives
    // -125; 1e30 and 3e9 are above the int range and are held to its end, nan gives 0 and the
    // infinities give the ends.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {R"(x="100" y="200" w="51" h="21")", {125, 210}},
        {R"(x="-100" y="-200" w="-51" h="-21")", {-125, -210}},
        {R"(x="1e30" y="-1e30" w="10" h="10")", {most, least}},
        {R"(x="3e9" y="-3e9" w="0" h="0")", {most, least}},
        {R"(x="nan" y="inf" w="10" h="10")", {0, most}},
        {R"(x="0" y="-inf" w="nan" h="10")", {0, least}},
    };
    for (const auto& [rect, pointer] : cases)
    {
        SCOPED_TRACE(rect);
        // Each case starts from an empty screen holding one probe, so the tab can only land on
        // that probe.
        root->Load("gui/empty.xml", true);
        root->AddChild(guitest::Build(std::string(R"(<probe tabstop="1" )") + rect + "/>"));
        root->Layout(math::Rect());
        Tap(tab);
        EXPECT_EQ(std::make_pair(mouse.GetX(), mouse.GetY()), pointer);
    }
    // Leaves an empty screen so the last probe does not stay on the shared root.
    root->Load("gui/empty.xml", true);
}

TEST_F(RootInputTest, EnterAndSpaceClickAtThePointer)
{
    root->Load("gui/keys.xml", true);
    // Enter clicks window two at 250,50 and Space window five at 450,50; the screen's handlers
    // write the clicked name into $clicked.
    for (const auto& [key, x, clicked] :
         {std::tuple(enter, 250, "two"), std::tuple(space, 450, "five")})
    {
        SCOPED_TRACE(clicked);
        PointAt(x, 50);
        Press(key);
        EXPECT_EQ(Global("$clicked"), "") << "a press alone does not click";
        Release(key);
        EXPECT_EQ(Global("$clicked"), clicked);
        // Reset so the next key's press-alone check starts from an empty value.
        script::Engine::Instance()->Eval("$clicked = nil");
    }
}

TEST_F(RootInputTest, EnterPressesButtonZeroBeforeItsKeyRecord)
{
    root->Load("gui/focus.xml", true);
    PointAt(50, 50);
    log.Clear();
    Tap(enter);
    // ENTER comes from PointAt's frame; the key's button-down is delivered before its KEY_DOWN
    // record and its button-up before KEY_UP, while the log holds one KEYDOWN 13.
    EXPECT_EQ(Records(),
              (Strings{"under ENTER", "under BUTTON_DOWN 0 at 50,50", "under KEY_DOWN 13",
                       "under BUTTON_UP 0 at 50,50", "under KEY_UP 13"}));
    EXPECT_EQ(log.Count("KEYDOWN 13"), 1);
}

TEST_F(RootInputTest, KeysAndCharactersGoToTheFocusListInsteadOfThePointer)
{
    root->Load("gui/focus.xml", true);
    PointAt(50, 50);
    Recorder::Trace().clear();
    root->SetFocus(root->FindChild("edit").Get());
    EXPECT_TRUE(root->HasFocus(root->FindChild("edit").Get()));

    keyboard->typed = "ab";
    // Both typed characters go out as CHAR records ahead of the KEY_DOWN, and all of them to the
    // focused editor, not to the window under the pointer.
    Press('A');
    EXPECT_EQ(Records(), (Strings{"edit CHAR a", "edit CHAR b", "edit KEY_DOWN 65"}));

    root->RemoveFocus(root->FindChild("edit").Get());
    EXPECT_FALSE(root->HasFocus(root->FindChild("edit").Get()));
    Recorder::Trace().clear();
    keyboard->typed = "c";
    // The typed c has no focused window and is dropped, while KEY_UP goes to the window under the
    // pointer.
    Release('A');
    EXPECT_EQ(Records(), Strings{"under KEY_UP 65"})
        << "the character met the emptied entry; once compacted, the list sends records "
           "on to the window under the pointer";
}

class FocusWindowGoneTest : public RootInputTest, public testing::WithParamInterface<const char*>
{
};

// The handler of the focused window takes the screen away; the window lives
// until its handling returns and has left the focus list after it.
TEST_P(FocusWindowGoneTest, FocusWindowLivesThroughItsHandler)
{
    // Clearing the root from the editor's on_key destroys the screen that holds the editor while
    // it is handling the key.
    RegisterAction("clear_root", [] { gui::RootWindow::Instance()->Clear(); });
    root->Load("gui/focus.xml", true);
    PointAt(50, 50);
    gui::Window* edit = root->FindChild("edit").Get();
    root->SetFocus(edit);
    edit->SetHandler("on_key", GetParam());
    Recorder::Trace().clear();

    Press('A');
    // The editor still ran its Recorder handling after on_key tore the screen down, and its
    // destructor then took it off the focus list.
    EXPECT_EQ(Records(), Strings{"edit KEY_DOWN 65"});
    EXPECT_FALSE(root->HasFocus(edit));
    Recorder::Trace().clear();
    // Loading without clearing keeps what the handler left, an empty root or second.xml, and adds
    // a fresh focus screen to it.
    root->Load("gui/focus.xml", false);
    PointAt(50, 50);
    Release('A');
    EXPECT_EQ(Records(), (Strings{"under LEAVE", "under ENTER", "under KEY_UP 65"}))
        << "the old window under the pointer is left, the new one gets the key";
}

INSTANTIATE_TEST_SUITE_P(ClearingOrLoading, FocusWindowGoneTest,
                         testing::Values("call_functor('clear_root')",
                                         "gui_load('gui/second.xml')"));

TEST_F(RootInputTest, CaptureTakesTheMouseFromItsOwnCorner)
{
    root->Load("gui/focus.xml", true);
    // The slider takes the capture when a button is pressed over it, and 310,305 lies inside it.
    Child("slider").SetCaptureOnPress(true);
    PointAt(310, 305);
    mouse.buttons[0] = true;
    Frame();
    EXPECT_EQ(root->GetCapture(), root->FindChild("slider"));

    Recorder::Trace().clear();
    PointAt(500, 500);
    PointAt(50, 50);
    mouse.buttons[0] = false;
    Frame();
    Press(space);
    // The slider's corner is at 300,300: 500,500 arrives as 200,200 and 50,50 as -250,-250. A move
    // comes every frame, including those of the button release and of Space, while Space's
    // button-down carries the pointer's 50,50 unshifted.
    EXPECT_EQ(Recorder::Trace(), (Strings{
                                     "slider MOVE 200,200 pointer 200,200",
                                     "slider MOVE -250,-250 pointer -250,-250",
                                     "slider MOVE -250,-250 pointer -250,-250",
                                     "slider BUTTON_UP 0 at -250,-250",
                                     "slider MOVE -250,-250 pointer -250,-250",
                                     "slider BUTTON_DOWN 0 at 50,50",
                                     "slider KEY_DOWN 32",
                                 }))
        << "moves every frame, and Space still goes to the root at the pointer";

    root->ReleaseCapture();
    Recorder::Trace().clear();
    Frame();
    // With the capture released, the next frame finds the window really under the pointer and the
    // slider is left.
    EXPECT_EQ(Records(), (Strings{"slider LEAVE", "under ENTER"}));
}

TEST_F(RootInputTest, APointerOutOfTheWindowLeavesTheWindowsUnlessOneCapturedIt)
{
    root->Load("gui/focus.xml", true);
    PointAt(310, 305);
    Recorder::Trace().clear();
    mouse.outsideWindow = true; // the mouse keeps its last position inside
    Frame();
    // The second frame outside sends nothing, so LEAVE comes once.
    Frame();
    mouse.outsideWindow = false;
    Frame();
    // The uncaptured move carries 310,305 as it is, while the captured move below is shifted by
    // the slider's corner to 10,5.
    EXPECT_EQ(Recorder::Trace(),
              (Strings{"slider LEAVE", "slider ENTER", "slider MOVE 310,305 pointer 310,305"}));

    Child("slider").SetCaptureOnPress(true);
    mouse.buttons[0] = true;
    Frame();
    Recorder::Trace().clear();
    mouse.outsideWindow = true;
    Frame();
    EXPECT_EQ(Recorder::Trace(), (Strings{"slider MOVE 10,5 pointer 10,5"}))
        << "dragged out of the window";
}

TEST_F(RootInputTest, TooltipIsTurnedOverToStayOnTheScreen)
{
    const core::ptr<gui::Window> tip(new gui::Window("tip", math::Rect(0.0f, 0.0f, 100.0f, 20.0f)));
    // The tip is 100x20. At 100,100 it sits right of and below the point; at 750,100 its right
    // edge would reach 850, so it is turned left and above, 650..750 by 80..100; at 750,10 it
    // turns left but stays below, as above would start at -10; at 700,590 the right edge is
    // exactly 800 and it is not turned, though its bottom passes 600.
    const std::pair<math::Point, math::Rect> cases[] = {
        {{100.0f, 100.0f}, {100.0f, 100.0f, 200.0f, 120.0f}},
        {{750.0f, 100.0f}, {650.0f, 80.0f, 750.0f, 100.0f}},
        {{750.0f, 10.0f}, {650.0f, 10.0f, 750.0f, 30.0f}},
        {{700.0f, 590.0f}, {700.0f, 590.0f, 800.0f, 610.0f}},
        {{-20.0f, -5.0f}, {-20.0f, 15.0f, 80.0f, 35.0f}},
    };
    for (const auto& [point, rect] : cases)
    {
        root->ShowTooltip(tip, point);
        EXPECT_EQ(tip->GetRect(), rect);
    }
    EXPECT_EQ(root->GetShownTooltip(), tip);
    root->HideTooltip();
    EXPECT_FALSE(root->GetShownTooltip());
}

TEST_F(RootInputTest, TooltipIsDrawnOverTheTree)
{
    testsupport::RecordingRender renderer;
    // The renderer is a local, so it is uninstalled before the test returns.
    render::Render::Instance()->SetImplementation(&renderer);
    Strings order;
    root->AddChild(core::ptr<gui::Window>(new guitest::Drawn("lower", order)));
    root->AddChild(core::ptr<gui::Window>(new guitest::Drawn("upper", order)));
    root->ShowTooltip(core::ptr<gui::Window>(new guitest::Drawn("tip", order)),
                      math::Point(5.0f, 5.0f));
    root->Draw();
    // Drawn windows append their names as they draw, which shows the tooltip drawn after every
    // child of the tree.
    EXPECT_EQ(order, (Strings{"lower", "upper", "tip"}));
    // Zero depths show that every world and clip push of the pass was popped again.
    EXPECT_EQ(renderer.WorldDepth(), 0);
    EXPECT_EQ(renderer.ClipDepth(), 0);
    root->HideTooltip();
    root->Clear();
    render::Render::Instance()->SetImplementation(nullptr);
}

class TreeChangeTest : public RootInputTest,
                       public testing::WithParamInterface<std::pair<const char*, Strings>>
{
};

// "changer" runs its on_update in the middle of the update walk; the walk
// stops there and nothing of the old screen is touched again.
TEST_P(TreeChangeTest, OnUpdateThatChangesTheScreen)
{
    // pop2 pops the entry that Push2 saved, which holds second.xml.
    RegisterAction("pop2", [] { gui::RootWindow::Instance()->Pop2(); });
    root->Load("gui/second.xml", true);
    root->Push2();
    root->Load("gui/update_changes.xml", true);
    root->FindChild("holder/changer")->SetHandler("on_update", GetParam().first);
    // The frame of the load itself stops after the first child of each list.
    Frame();
    // changer survives the load's frame, and its on_update runs on the next one.
    EXPECT_TRUE(Probe::Alive().count("changer"));
    Frame();
    // Windows after changer were not updated, and every probe of the old screen is gone by the end
    // of that frame.
    EXPECT_EQ(Global("$behind_updated"), "");
    EXPECT_TRUE(Probe::Alive().empty());
    EXPECT_EQ(ChildIds(*root), GetParam().second);
    // The change flag raised by clearing or loading is reset within the frame that noticed it.
    EXPECT_FALSE(root->IsTreeChanged());
    if (GetParam().second != Strings{"second"})
    {
        // Unless pop2 already popped, the entry Push2 left is popped here so it does not reach the
        // next test.
        root->Pop2();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClearPop2OrLoad, TreeChangeTest,
    testing::Values(std::pair<const char*, Strings>("gui_clear", {}),
                    std::pair<const char*, Strings>("call_functor('pop2')", {"second"}),
                    std::pair<const char*, Strings>("gui_load('gui/scene.xml')", {"scene"})));

TEST_F(RootInputTest, ClickThatLoadsAnotherScreen)
{
    // A click at 50,50 on this screen loads scene.xml from a handler; press and release take one
    // frame each.
    root->Load("gui/update_changes.xml", true);
    PointAt(50, 50);
    mouse.buttons[0] = true;
    Frame();
    mouse.buttons[0] = false;
    Frame();
    EXPECT_EQ(ChildIds(*root), Strings{"scene"});
    EXPECT_TRUE(Probe::Alive().empty());
}

} // namespace
