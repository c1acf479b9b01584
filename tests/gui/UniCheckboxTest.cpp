/*
 * Checks the unicheckbox widget. Its default, active and pressed looks follow the pointer, while
 * the checkmark look follows a value kept in the global context under value_key, which a click
 * toggles. The value shows only after Update. The four looks are the box's only children, and
 * neither the windows inside them nor the box's on_update handler run.
 */
#include "vyr/gui/UniCheckbox.h"

#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/LookTestSupport.h"
#include "vyr/core/Context.h"

#include <gtest/gtest.h>

namespace
{

using guitest::Build;
using Strings = std::vector<std::string>;

// The default look holds a window with an update handler.
const std::string kLooks = R"(<default><container id="inner">
    <handlers><handler name="on_update" code="inner"/></handlers></container></default>
    <active visible="true"/><pressed/><checkmark visible="true"/>
    <handlers><handler name="on_check" code="check"/><handler name="on_click" code="click"/>
    <handler name="on_update" code="tick"/></handlers>)";

using UniCheckboxTest = guitest::RecordingEngineTest;
using guitest::SendAtCorner;
using guitest::ShownLooks;

TEST_F(UniCheckboxTest, TheLooksFollowTheClickStateAndTheCheck)
{
    // A text value is stored before the box exists, and the first Update treats it as checked.
    core::Context::Instance()->Set("unicheckbox_test.a", Value(std::string("yes")));
    const auto box = Build(R"(<unicheckbox w="20" h="20" value_key="unicheckbox_test.a">)" +
                           kLooks + "</unicheckbox>");
    ASSERT_TRUE(box);
    // Before any Update, the XML's visible="true" on active and checkmark does not show.
    EXPECT_EQ(ShownLooks(*box), (Strings{"default"})) << "looks start as the box says";
    box->Update();
    EXPECT_EQ(ShownLooks(*box), (Strings{"checkmark", "default"}));

    SendAtCorner(*box, gui::Event::ENTER);
    box->Update();
    EXPECT_EQ(ShownLooks(*box), (Strings{"active", "checkmark"}));
    SendAtCorner(*box, gui::Event::BUTTON_DOWN);
    box->Update();
    EXPECT_EQ(ShownLooks(*box), (Strings{"checkmark", "pressed"}));
    SendAtCorner(*box, gui::Event::BUTTON_UP);
    box->Update();
    // The release toggles the check off while the pointer stays over the box, and shows active.
    EXPECT_EQ(ShownLooks(*box), (Strings{"active"}));
    // The toggle stores a bool under the key in place of the text.
    EXPECT_EQ(core::Context::Instance()->Get("unicheckbox_test.a").GetType(), Value::BOOL);
    SendAtCorner(*box, gui::Event::BUTTON_DOWN);
    SendAtCorner(*box, gui::Event::BUTTON_UP);
    // A second click toggles the check back on; disabling then leaves the hover and check looks as
    // they were.
    box->SetEnabled(false);
    box->Update();
    EXPECT_EQ(ShownLooks(*box), (Strings{"active", "checkmark"})) << "no disabled look";
    // Two releases give three calls, and neither "tick" nor "inner" is evaluated.
    EXPECT_EQ(engine.calls, (Strings{"Eval(click)", "Eval(check)", "Eval(click)"}));
}

// Nothing inside the looks is updated; other windows in the element and a
// "filename" create nothing.
TEST_F(UniCheckboxTest, OnlyTheLooksAreItsChildrenAndNoneIsUpdated)
{
    // The probes counted by Alive are cleared, so the check sees only this build.
    guitest::Probe::Alive().clear();
    const auto box = Build(R"(<unicheckbox filename="gui/first.xml"><probe id="outside"/>)" +
                           kLooks + "</unicheckbox>");
    ASSERT_TRUE(box);
    EXPECT_TRUE(guitest::Probe::Alive().empty());
    // Only the four looks are children: neither the probe outside them nor the file's windows are
    // made.
    EXPECT_EQ(box->GetChildren().GetWindows().size(), 4u);
    box->Update();
    EXPECT_TRUE(engine.calls.empty()) << "no on_update";
}

} // namespace
