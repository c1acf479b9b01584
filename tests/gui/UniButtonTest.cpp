/*
 * Checks the unibutton widget built from XML fragments. It covers which state look (default,
 * active, pressed, disabled) is visible as pointer events, the enabled flag and Update calls
 * arrive, and which handlers the recording engine sees evaluated. It also covers what shows when a
 * look element is absent, and how plain children and looks share ids. Each test builds a button
 * with Build, sends an event at its corner with SendAtCorner, calls Update and reads the visible
 * child ids through ShownLooks.
 */
#include "vyr/gui/UniButton.h"

#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/LookTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using Strings = std::vector<std::string>;

// The button's own on_update code "own" never appears in the expected calls below; the plain
// child's update does.
const std::string kHandlers = R"(<handlers><handler name="on_update" code="own"/>
    <handler name="on_click" code="click"/></handlers>)";

// A plain child that notes its update.
const std::string kPlain = R"(<container id="plain"><handlers>
    <handler name="on_update" code="plain"/></handlers></container>)";

using UniButtonTest = guitest::RecordingEngineTest;
using guitest::SendAtCorner;
using guitest::ShownLooks;

TEST_F(UniButtonTest, TheLookFollowsTheClickStateAndTheEnabledFlag)
{
    // The visible attributes here oppose the starting state, and the first expectation shows that
    // the button sets visibility itself: default shown, active hidden.
    const auto button = Build(R"(<unibutton w="50" h="20">)" + kHandlers + kPlain +
                              R"(<default visible="false"/><active visible="true"/><pressed/>
                              <disabled/></unibutton>)");
    ASSERT_TRUE(button);
    EXPECT_EQ(ShownLooks(*button), (Strings{"default", "plain"}));
    struct Step
    {
        std::uint32_t event;
        bool enabled;
        Strings shown;
        Strings calls;
    };
    // Traced: entering shows active, and a press shows pressed. Disabling shows disabled even
    // while the button is held, and the first update after disabling records no call. Re-enabling
    // returns to pressed because the button is still down. The release evaluates the click handler
    // before the plain child's update and shows active, and leaving shows default.
    const Step steps[] = {
        {gui::Event::ENTER, true, {"active", "plain"}, {"Eval(plain)"}},
        {gui::Event::BUTTON_DOWN, true, {"plain", "pressed"}, {"Eval(plain)"}},
        {gui::Event::MOVE, false, {"disabled", "plain"}, {}},
        {gui::Event::MOVE, false, {"disabled", "plain"}, {"Eval(plain)"}},
        {gui::Event::MOVE, true, {"plain", "pressed"}, {"Eval(plain)"}},
        {gui::Event::BUTTON_UP, true, {"active", "plain"}, {"Eval(click)", "Eval(plain)"}},
        {gui::Event::LEAVE, true, {"default", "plain"}, {"Eval(plain)"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.event);
        engine.calls.clear();
        SendAtCorner(*button, step.event);
        // The flag is set after the event, so each event is handled under the previous step's
        // flag.
        button->SetEnabled(step.enabled);
        button->Update();
        EXPECT_EQ(ShownLooks(*button), step.shown);
        EXPECT_EQ(engine.calls, step.calls);
    }
}

// No fallback: a state without its element shows no look.
TEST_F(UniButtonTest, AMissingLookShowsNothing)
{
    const auto button = Build(R"(<unibutton><default/><active/><pressed/><pressed id="second"/>
        </unibutton>)");
    ASSERT_TRUE(button);
    // Two pressed elements give one look, so the children are default, active and the first
    // pressed.
    EXPECT_EQ(button->GetChildren().GetWindows().size(), 3u) << "only the first pressed";

    const auto partial = Build("<unibutton><default/><active/></unibutton>");
    ASSERT_TRUE(partial);
    // A press with no pressed element leaves every look hidden, default included.
    SendAtCorner(*partial, gui::Event::BUTTON_DOWN);
    partial->Update();
    EXPECT_TRUE(ShownLooks(*partial).empty());
    partial->SetEnabled(false);
    partial->Update();
    EXPECT_TRUE(ShownLooks(*partial).empty()) << "no disabled look";
}

// A plain child named after a state takes the name; the look gets another.
TEST_F(UniButtonTest, PlainChildrenComeFirst)
{
    const auto button = Build(R"(<unibutton><container id="active"/><default/><active/>
        </unibutton>)");
    ASSERT_TRUE(button);
    const auto children = button->GetChildren().GetWindows();
    ASSERT_EQ(children.size(), 3u);
    const auto plain = button->FindChild("active");
    ASSERT_TRUE(plain);
    // The look for active is the child that is neither the plain one nor default, and its id must
    // differ from "active".
    const auto look = std::find_if(children.begin(), children.end(),
                                   [&](const auto& child)
                                   { return child != plain && child->GetId() != "default"; });
    ASSERT_NE(look, children.end());
    EXPECT_NE((*look)->GetId(), "active");
    SendAtCorner(*button, gui::Event::ENTER);
    button->Update();
    SendAtCorner(*button, gui::Event::LEAVE);
    button->Update();
    EXPECT_FALSE(plain->IsVisible()) << "the update hides the plain child";
    EXPECT_FALSE((*look)->IsVisible());

    // With a filename the children come from that file, which holds panel. The inline container is
    // not made, but the pressed look still is.
    const auto loaded = Build(R"(<unibutton filename="gui/first.xml"><container id="x"/>
        <pressed/></unibutton>)");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->FindChild("panel"));
    EXPECT_FALSE(loaded->FindChild("x"));
    EXPECT_TRUE(loaded->FindChild("pressed"));
}

} // namespace
