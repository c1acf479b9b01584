/*
 * Checks that after the generic window types and the Game, LevelPreview and Jigsaw tags are
 * registered, loading zk/screens.xml into the root window builds the board, preview and jigsaw
 * children as those classes.
 */
#include "tests/zk/ZkTestSupport.h"
#include "vyr/gui/RootWindow.h"
#include "vyr/gui/WindowTypes.h"
#include "zk/screens/Game.h"
#include "zk/screens/Jigsaw.h"
#include "zk/screens/LevelPreview.h"

#include <gtest/gtest.h>

namespace
{

class ScreenWidgetsTest : public zktest::ZkTest
{
};

TEST_F(ScreenWidgetsTest, RegisteredTagsBuildTheGameWidgets)
{
    gui::RegisterWindowTypes();
    zk::Game::Register();
    zk::LevelPreview::Register();
    zk::Jigsaw::Register();
    gui::RootWindow* root = gui::RootWindow::Instance();
    root->Load("zk/screens.xml", true);

    const gui::WindowList& children = root->GetChildren();
    EXPECT_NE(dynamic_cast<zk::Game*>(children.Find("board").Get()), nullptr);
    EXPECT_NE(dynamic_cast<zk::LevelPreview*>(children.Find("preview").Get()), nullptr);
    EXPECT_NE(dynamic_cast<zk::Jigsaw*>(children.Find("jigsaw").Get()), nullptr);
    // The board also takes the rect given to it in the screen file.
    EXPECT_EQ(children.Find("board")->GetRect(), math::Rect(100.0f, 50.0f, 540.0f, 370.0f));
}

} // namespace
