#include "vyr/gui/EditBox.h"

#include "tests/gui/WidgetTestSupport.h"
#include "tests/math/Printers.h"
#include "tests/support/GameClock.h"

#include <gtest/gtest.h>

namespace
{

using math::Rect;

constexpr int backspace = 8;
constexpr int enter = 13;

// An edit box at (100, 50) in the digits font (glyphs 10 wide), bound to
// "edit_test.name"; its handlers note what they get in $changes and $enters.
std::string EditXml(const std::string& attributes)
{
    return R"(<edit id="name" x="100" y="50" w="200" h="20" size="16" color="00ff00"
                    font="gui/look/digits.xml" value_key="edit_test.name" )" +
           attributes + R"(>
                <handlers>
                  <handler name="on_change" code="$changes << $value"/>
                  <handler name="on_enter" code="$enters += 1"/>
                </handlers>
              </edit>)";
}

class EditBoxTest : public guitest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        SetContext("edit_test.name", Value(std::string()));
        SetContext("$", Value(std::string("before")));
        script::Engine::Instance()->Eval("$changes = []; $enters = 0");
    }

    gui::EditBox& ShowBox(const std::string& attributes = "")
    {
        return dynamic_cast<gui::EditBox&>(*Show(EditXml(attributes)));
    }

    static std::string Name() { return Context("edit_test.name").ToString(); }
};

// Every step of a player typing, with what the key, "$", the handlers and the
// log show after it. The engine hands an empty text to scripts as nil.
TEST_F(EditBoxTest, TypingBackspaceAndEnter)
{
    gui::EditBox& box = ShowBox();
    Click(150, 60);
    ASSERT_TRUE(root->HasFocus(&box)) << "a click gives the box the keyboard";
    PointAt(600, 500);

    struct Step
    {
        std::string typed;
        int key;
        std::string name;
        std::string changes;
        std::vector<std::string> logged;
    };
    const Step steps[] = {
        {"25", 0, "25", R"(["2", "25"])", {}},
        {"",
         backspace,
         "2",
         R"(["2", "25", "2"])",
         {"EditBox::Keydown 25 (2)", "EditBox::Keydown ABs 2 (1)"}},
        {"",
         backspace,
         "",
         R"(["2", "25", "2", nil])",
         {"EditBox::Keydown 2 (1)", "EditBox::Keydown ABs  (0)"}},
        {"", backspace, "", R"(["2", "25", "2", nil])", {"EditBox::Keydown  (0)"}},
        {"7 ", enter, "7 ", R"(["2", "25", "2", nil, "7", "7 "])", {}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        log.Clear();
        if (!step.typed.empty())
        {
            Type(step.typed);
        }
        if (step.key != 0)
        {
            Tap(step.key);
        }
        EXPECT_EQ(Name(), step.name);
        EXPECT_EQ(Context("$").ToString(), step.name);
        EXPECT_EQ(Global("$changes.inspect"), step.changes);
        std::vector<std::string> logged;
        for (const std::string& line : log.Lines())
        {
            if (line.starts_with("EditBox::"))
            {
                logged.push_back(line);
            }
        }
        EXPECT_EQ(logged, step.logged);
    }
    EXPECT_EQ(Global("$enters"), "1") << "Enter changes no text";
}

TEST_F(EditBoxTest, MaxSizeLimitsTyping)
{
    struct Case
    {
        std::string attribute;
        std::string name;
    };
    const Case cases[] = {
        {R"(max_size="3")", "257"},     {R"(max_size="0")", "25702"},          {"", "25702"},
        {R"(max_size="abc")", "25702"}, {R"(max_size="4294967295")", "25702"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        root->Load("gui/empty.xml", true);
        SetContext("edit_test.name", Value(std::string()));
        script::Engine::Instance()->Eval("$changes = []");
        ShowBox(c.attribute + R"( focused="yes")");
        Type("25702");
        EXPECT_EQ(Name(), c.name);
        EXPECT_EQ(Global("$changes.size"), std::to_string(c.name.size()))
            << "refused characters tell nothing";
    }
    Tap(backspace);
    Type("0");
    EXPECT_EQ(Name(), "25700") << "room again after a Backspace";
}

// Without the focus keys go to the window under the pointer; "focused", and
// a press with any button, give the box the focus, which it loses when
// another window takes it or when it goes.
TEST_F(EditBoxTest, TheFocus)
{
    gui::EditBox& box = ShowBox();
    EXPECT_FALSE(root->HasFocus(&box));
    PointAt(150, 60);
    Type("5");
    EXPECT_EQ(Name(), "5") << "the hovered box takes characters";
    EXPECT_FALSE(root->HasFocus(&box));

    for (const int button : {1, 2, 0})
    {
        SCOPED_TRACE(button);
        root->RemoveFocus(&box);
        Click(150, 60, button);
        EXPECT_TRUE(root->HasFocus(&box));
    }

    root->Load("gui/empty.xml", true);
    const auto focused = Show(EditXml(R"(focused="true")"));
    EXPECT_TRUE(root->HasFocus(focused.Get()));
    const gui::Window* gone = focused.Get();
    root->Load("gui/empty.xml", true);
    EXPECT_FALSE(root->HasFocus(gone));

    core::ptr<gui::Window> alone = guitest::Build(EditXml(R"(focused="true")"));
    const gui::Window* address = alone.Get();
    ASSERT_TRUE(root->HasFocus(address));
    alone.Reset();
    EXPECT_FALSE(root->HasFocus(address)) << "a destroyed box leaves the list";
}

// At exit the root may go with a focused box in its tree: the box must not
// reach for the root being destroyed (the sanitizer build sees it).
TEST_F(EditBoxTest, AFocusedBoxGoesWithTheRoot)
{
    ShowBox(R"(focused="true")");
    gui::RootWindow::Destroy();
    root = gui::RootWindow::Instance();
    root->Load("gui/empty.xml", true);
}

// Enter and Space also click at the pointer: a button there is clicked
// while the box keeps the keys.
TEST_F(EditBoxTest, EnterAndSpaceAlsoClickThePointersButton)
{
    gui::EditBox& box = ShowBox(R"(focused="yes")");
    Show(R"(<clickable x="400" y="400" w="50" h="50">
              <handlers><handler name="on_click" code="$clicks += 1"/></handlers>
            </clickable>)");
    script::Engine::Instance()->Eval("$clicks = 0");
    PointAt(420, 420);
    Tap(enter);
    keyboard->down.insert(32);
    Type(" ");
    keyboard->down.erase(32);
    Frame();
    EXPECT_EQ(Global("$enters"), "1");
    EXPECT_EQ(Name(), " ");
    EXPECT_EQ(Global("$clicks"), "2");
    EXPECT_TRUE(root->HasFocus(&box));
}

TEST_F(EditBoxTest, TheTextPropertyAndTheKeyChangeWhatIsEdited)
{
    SetContext("edit_test.name", Value(250));
    gui::EditBox& box = ShowBox(R"(focused="1")");
    EXPECT_EQ(box.GetProperty("text").ToString(), "250");

    box.SetProperty("text", Value(std::string("77")));
    EXPECT_EQ(Name(), "77");
    EXPECT_EQ(Context("$").ToString(), "before") << "the property publishes nothing";
    EXPECT_EQ(Global("$changes.size"), "0");

    SetContext("edit_test.name", Value(12));
    Type("5");
    EXPECT_EQ(Name(), "125");
    EXPECT_EQ(Context("edit_test.name").GetType(), Value::STRING);
}

// The caret blinks every 300 ms of the system clock after the text's right
// end, as high as "size", in the window colour, and only with the focus.
TEST_F(EditBoxTest, TheCaret)
{
    testsupport::GameClock clock(1000);
    struct Case
    {
        std::string align;
        std::string text;
        float x;
    };
    const Case cases[] = {
        {"left", "25", 120}, {"center", "25", 110}, {"right", "25", 100},
        {"left", "", 100},   {"center", "", 100},   {"right", "", 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.align + " '" + c.text + "'");
        root->Load("gui/empty.xml", true);
        clock.SetRaw(1000);
        SetContext("edit_test.name", Value(c.text));
        gui::EditBox& box = ShowBox(R"(align=")" + c.align + R"(")");

        clock.SetRaw(1299);
        box.Update();
        EXPECT_FALSE(box.IsCaretVisible());
        clock.SetRaw(1300);
        box.Update();
        EXPECT_TRUE(box.IsCaretVisible());

        renderer.Forget();
        box.Draw();
        EXPECT_EQ(renderer.draws.size(), c.text.empty() ? 0u : 1u) << "no caret without focus";

        root->SetFocus(&box);
        renderer.Forget();
        box.Draw();
        ASSERT_FALSE(renderer.draws.empty());
        const auto& caret = renderer.draws.back();
        EXPECT_EQ(caret.kind, "FillRect");
        EXPECT_EQ(caret.rect, Rect(0, 0, 4, 16));
        EXPECT_EQ(caret.color.ToString(), "00ff00ff");
        EXPECT_EQ(math::Point(caret.world.m[0][3], caret.world.m[1][3]), math::Point(c.x, 50));
        EXPECT_EQ(renderer.WorldDepth(), 0);

        clock.SetRaw(1599);
        box.Update();
        EXPECT_TRUE(box.IsCaretVisible());
        clock.SetRaw(1600);
        box.Update();
        EXPECT_FALSE(box.IsCaretVisible());
    }
}

} // namespace
