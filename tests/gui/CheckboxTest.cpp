/*
 * Tests the checkbox widget built from markup by driving it with button events and context values.
 * Each test builds a 20 by 20 box at 5,6 with four pictures and four handlers. It then checks two
 * things: which pictures one draw pass uses, and which handler code the recording engine received.
 * The checked state shows only as the check mark picture drawn after the state picture. Tests that
 * bind a value each use their own context key, because the context is one shared instance.
 */
#include "vyr/gui/Checkbox.h"

#include "tests/gui/DrawTestSupport.h"
#include "tests/math/Printers.h"
#include "vyr/core/Context.h"
#include "vyr/render/TextureManager.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using Strings = std::vector<std::string>;

// Four distinct files let Draw tell the state picture (normal, hover or pressed) apart from the
// check mark, which uses shadow.png.
const std::string kPictures = R"(default="gui/widgets/normal.png" active="gui/widgets/hover.png"
    pressed="gui/widgets/pressed.png" checkmark="gui/widgets/shadow.png")";

// Each handler runs a distinct word, so the engine's call list shows which events fired and in
// what order. on_update is included so a test can show that Update runs none of them.
const std::string kHandlers = R"(<handlers><handler name="on_check" code="check"/>
    <handler name="on_uncheck" code="uncheck"/><handler name="on_click" code="click"/>
    <handler name="on_update" code="tick"/></handlers>)";

class CheckboxTest : public guitest::DrawTest
{
protected:
    core::ptr<gui::Window> Box(const std::string& attributes)
    {
        // The extra attributes land inside the opening tag after the pictures; an empty string
        // yields an unbound box.
        return Build(R"(<checkbox x="5" y="6" w="20" h="20" )" + kPictures + " " + attributes +
                     ">" + kHandlers + "</checkbox>");
    }

    // The pictures one pass draws, by file name.
    Strings Draw(gui::Window& box)
    {
        // Earlier draws are dropped, so the result holds only this pass.
        renderer.Forget();
        box.Draw();
        Strings drawn;
        for (const auto& draw : renderer.draws)
        {
            // Every picture covers the whole widget: x 5 to 25 and y 6 to 26, from the 20 by 20
            // size at 5,6.
            EXPECT_EQ(draw.rect, math::Rect(5, 6, 25, 26));
            for (const char* name : {"normal", "hover", "pressed", "shadow"})
            {
                const std::string file = "gui/widgets/" + std::string(name) + ".png";
                // A draw matches a name when its texture is the object the texture manager returns
                // for that file; a texture matching none of the four names is left out of the
                // list.
                if (render::TextureManager::Instance()->Get(file).Get() == draw.texture)
                {
                    drawn.push_back(name);
                }
            }
        }
        return drawn;
    }

    static void Click(gui::Window& box)
    {
        // Point 10,10 lies inside the box, and a press then release of button 0 makes one click.
        box.HandleEvent(gui::Event(gui::Event::BUTTON_DOWN, 0, math::Point(10, 10)));
        box.HandleEvent(gui::Event(gui::Event::BUTTON_UP, 0, math::Point(10, 10)));
    }

    static void Set(const std::string& key, const Value& value)
    {
        core::Context::Instance()->Set(key, value);
    }
    static Value Get(const std::string& key) { return core::Context::Instance()->Get(key); }

    // installed is declared after engine, so it is built after it and destroyed before it, and the
    // engine outlives its installation.
    testsupport::RecordingScriptEngine engine;
    guitest::ScopedScriptEngine installed{engine};
};

TEST_F(CheckboxTest, TheBoundValueChecksTheBoxWhenItIsBuilt)
{
    // Each text is stored as a string value; 1, true and yes start the box checked, while 0, no,
    // false and the empty string leave it unchecked.
    const std::pair<std::string, bool> cases[] = {
        {"1", true},   {"true", true},   {"yes", true}, {"0", false},
        {"no", false}, {"false", false}, {"", false},
    };
    for (const auto& [text, checked] : cases)
    {
        SCOPED_TRACE(text);
        Set("checkbox_test.start", Value(text));
        const auto box = Box(R"(value_key="checkbox_test.start")");
        ASSERT_TRUE(box);
        EXPECT_EQ(Draw(*box), checked ? (Strings{"normal", "shadow"}) : (Strings{"normal"}));
    }
    const auto unbound = Box("");
    ASSERT_TRUE(unbound);
    EXPECT_EQ(Draw(*unbound), (Strings{"normal"}));
}

// A click stores a boolean and fires "on_check" or "on_uncheck" before
// "on_click".
TEST_F(CheckboxTest, AClickWritesABooleanAndFiresItsHandlers)
{
    Set("checkbox_test.click", Value(std::string("0")));
    const auto box = Box(R"(value_key="checkbox_test.click")");
    ASSERT_TRUE(box);
    Click(*box);
    // The click replaces the stored string with a BOOL value.
    EXPECT_EQ(Get("checkbox_test.click").GetType(), Value::BOOL);
    EXPECT_EQ(Get("checkbox_test.click").ToString(), "true");
    // The release leaves the box in its hover state, so hover replaces normal under the mark.
    EXPECT_EQ(Draw(*box), (Strings{"hover", "shadow"}));
    Click(*box);
    EXPECT_EQ(Get("checkbox_test.click").ToString(), "false");
    EXPECT_EQ(Draw(*box), (Strings{"hover"}));
    // On each click on_check or on_uncheck runs before on_click.
    EXPECT_EQ(engine.calls,
              (Strings{"Eval(check)", "Eval(click)", "Eval(uncheck)", "Eval(click)"}));
    box->Update();
    EXPECT_EQ(engine.calls.size(), 4u) << "the update runs nothing";
}

// The check mark shows the box's own clicks; a click toggles from the value.
TEST_F(CheckboxTest, AValueSetElsewhereIsNotShownButToggledFrom)
{
    Set("checkbox_test.elsewhere", Value(false));
    const auto box = Box(R"(value_key="checkbox_test.elsewhere")");
    ASSERT_TRUE(box);
    // A value changed after building does not move the mark, so the box still draws unchecked.
    Set("checkbox_test.elsewhere", Value(true));
    EXPECT_EQ(Draw(*box), (Strings{"normal"}));
    // The click toggles from the stored true, writes false and fires on_uncheck, though the box
    // showed unchecked.
    Click(*box);
    EXPECT_EQ(Get("checkbox_test.elsewhere").ToString(), "false");
    EXPECT_EQ(Draw(*box), (Strings{"hover"}));
    EXPECT_EQ(engine.calls, (Strings{"Eval(uncheck)", "Eval(click)"}));
}

TEST_F(CheckboxTest, EachClickStateHasItsPictureWithoutFallback)
{
    // Only default and checkmark are given, so hover and pressed have no picture.
    const auto box = Build(R"(<checkbox x="5" y="6" w="20" h="20"
        default="gui/widgets/normal.png" checkmark="gui/widgets/shadow.png"/>)");
    ASSERT_TRUE(box);
    box->HandleEvent(gui::Event(gui::Event::ENTER));
    // Hover does not fall back to the default picture, and the box is unchecked, so nothing is
    // drawn.
    EXPECT_TRUE(Draw(*box).empty());
    Click(*box);
    EXPECT_EQ(Draw(*box), (Strings{"shadow"}));
    // Disabled and left, the box is back in its normal state and draws default under the mark.
    box->SetEnabled(false);
    box->HandleEvent(gui::Event(gui::Event::LEAVE));
    EXPECT_EQ(Draw(*box), (Strings{"normal", "shadow"})) << "no disabled picture";
}

} // namespace
