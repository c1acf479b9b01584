/*
 * Tests the root window's two screen stacks, Load, Clear and which file sets the root rectangle.
 * Each test starts from GuiTest's root, with the globals the screen files' handlers write set to
 * nil and the root sized 800 by 600. It then checks child ids, those globals and the log lines of
 * window deletion. Push and Pop save what lets Pop bring back the files' children and restore
 * handlers, while Push2 and Pop2 save the child windows themselves.
 */
#include "tests/gui/GuiTestSupport.h"
#include "vyr/gui/RootWindow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

class ScreenStackTest : public guitest::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Resets every global the screen files' handlers write, so a value left by an earlier test
        // cannot pass for one set here.
        script::Engine::Instance()->Eval(
            "$escaped = $popped = $include_loaded_into = $root_include_loaded = nil");
        root->SetRect(math::Rect(0.0f, 0.0f, 800.0f, 600.0f));
    }

    // Clearing $escaped first means an on_esc that no longer writes it gives an empty string
    // rather than a stale value; a nil global reads as "".
    std::string Escape()
    {
        script::Engine::Instance()->Eval("$escaped = nil");
        root->FireHandler("on_esc");
        return Global("$escaped");
    }
};

// Only gui/first.xml gives the rectangle (10, 20)-(310, 220); the later files loaded with false,
// and the final Clear, must all leave it as it was.
TEST_F(ScreenStackTest, RootRectangleOnlyFromAFileThatGivesAWidth)
{
    root->Load("gui/first.xml", true);
    const math::Rect first(10.0f, 20.0f, 310.0f, 220.0f);
    for (const char* file : {"gui/root_no_width.xml", "gui/second.xml", "gui/empty.xml"})
    {
        SCOPED_TRACE(file);
        root->Load(file, false);
        EXPECT_EQ(root->GetRect(), first);
    }
    root->Clear();
    EXPECT_EQ(root->GetRect(), first);
}

// The checks on $root_include_loaded and on_esc tell which file's handlers ran at load and which
// ones stayed attached to the root.
TEST_F(ScreenStackTest, IncludeOnTheGuiElementTakesThePlaceOfItsChildren)
{
    root->Load("gui/root_include.xml", true);
    EXPECT_EQ(ChildIds(*root), Strings{"from_include"});
    EXPECT_EQ(Global("$root_include_loaded"), "host")
        << "the include's own on_load ran first, as a handler of the root";
    EXPECT_EQ(Escape(), "outer") << "then the outer file's handlers replaced the include's";
}

TEST_F(ScreenStackTest, LoadLaysOutTheNewTree)
{
    root->Load("gui/first.xml", true);
    EXPECT_EQ(root->GetScreenRect(), math::Rect(10.0f, 20.0f, 310.0f, 220.0f));
    // The inner window's screen rectangle is already placed right after Load, with no Update call
    // in between.
    EXPECT_EQ(root->FindChild("panel/inner")->GetScreenRect(),
              math::Rect(15.0f, 25.0f, 15.0f, 25.0f));
}

// Push saves first.xml's handlers, and the on_pop set afterwards is what Push2 saves. Pop then
// restores first.xml's children yet fires the handler Push2 saved, and Pop2 fires the one Push
// saved.
TEST_F(ScreenStackTest, PopOfFilesTakesTheHandlersThatPush2SavedLast)
{
    root->Load("gui/first.xml", true);
    root->Push();
    root->SetHandler("on_pop", "$popped = 'second save'");
    root->Push2();
    root->Load("gui/second.xml", true);

    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "second save");
    root->Pop2();
    EXPECT_EQ(Global("$popped"), "first") << "the map that Push saved came back last";
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
}

TEST_F(ScreenStackTest, Pop2BringsBackTheSameWindows)
{
    root->Load("gui/first.xml", true);
    const core::ptr<gui::Window> panel = root->FindChild("panel");
    root->Push2();
    log.Clear();
    root->Load("gui/second.xml", true);
    EXPECT_TRUE(log.Contains("WindowList:Clear delete child #panel (4 refs)"))
        << "held by the test, the saved list and the root";
    // No DELETE line here shows the panel outlived the load while the saved list still held it.
    EXPECT_FALSE(log.Contains("DELETE Window #panel"));

    log.Clear();
    root->Pop2();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    // Compared by pointer: Pop2 restores the very window object, not a rebuilt copy.
    EXPECT_EQ(root->FindChild("panel"), panel);
    EXPECT_EQ(Global("$popped"), "first");
    EXPECT_TRUE(log.Contains("WindowList:Clear delete child #panel (4 refs)"))
        << "the discarded saved list lets go while the root holds the windows again";
    EXPECT_TRUE(root->IsTreeChanged());
}

// Saving more screens grows the stack of saved lists; the lists already saved
// move and keep their windows without a word, and each comes back whole.
TEST_F(ScreenStackTest, SavedScreensStayWholeWhileTheStackGrows)
{
    const char* files[] = {"gui/first.xml", "gui/second.xml", "gui/first.xml", "gui/second.xml",
                           "gui/first.xml"};
    std::vector<Strings> saved;
    for (const char* file : files)
    {
        root->Load(file, true);
        saved.push_back(ChildIds(*root));
        log.Clear();
        root->Push2();
        EXPECT_TRUE(log.Lines().empty()) << file;
    }
    // Pops run in reverse order of the pushes, so each Pop2 must return the last list still saved.
    for (auto screen = saved.rbegin(); screen != saved.rend(); ++screen)
    {
        root->Pop2();
        EXPECT_EQ(ChildIds(*root), *screen);
    }
}

// After a Push2 and Pop2, a Push records no file to reload, so the Pop that follows leaves the
// root empty even though first.xml was loaded before.
TEST_F(ScreenStackTest, AfterPop2NoFilesAreNoted)
{
    root->Load("gui/first.xml", true);
    root->Push2();
    root->Pop2();
    root->Push();
    root->Load("gui/second.xml", true);
    root->Pop();
    EXPECT_TRUE(root->GetChildren().IsEmpty()) << "the push saved no file";
}

// Clear empties the children but keeps the Push stack, so the later Pop still brings back
// first.xml and its on_pop.
TEST_F(ScreenStackTest, ClearLeavesTheStacks)
{
    root->Load("gui/first.xml", true);
    root->Push();
    root->Clear();
    EXPECT_TRUE(root->IsTreeChanged());
    root->Pop();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "first");
}

TEST_F(ScreenStackTest, PopsWithNothingSavedDoNothing)
{
    root->Load("gui/first.xml", true);
    // The Update between Load and the pops lets the final tree-changed check fall on the pops
    // alone.
    root->Update();
    root->Pop();
    root->Pop2();
    EXPECT_EQ(ChildIds(*root), (Strings{"status", "panel"}));
    EXPECT_EQ(Global("$popped"), "");
    EXPECT_FALSE(root->IsTreeChanged());
}

} // namespace
