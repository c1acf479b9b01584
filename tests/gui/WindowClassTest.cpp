#include "vyr/gui/WindowClass.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using guitest::GuiTest;

class WindowClassTest : public GuiTest
{
};

TEST_F(WindowClassTest, DefinesBothClassesAndLogsEachStep)
{
    Window::InitRuby();
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{
                  "Window::InitRuby start", "Window::InitRuby Window class creation ok",
                  "Window::InitRuby RootWindow class creation ok", "Window::InitRuby done"}));
    EXPECT_EQ(Global("Window.superclass"), "Object");
    EXPECT_EQ(Global("RootWindow.superclass"), "Window");
}

} // namespace
