#include "vyr/gui/WindowList.h"

#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using guitest::GuiTest;
using Strings = std::vector<std::string>;

core::ptr<gui::Window> MakeWindow(const std::string& id)
{
    return core::ptr<gui::Window>(new gui::Window(id, math::Rect()));
}

std::vector<std::string> Ids(const gui::WindowList& list)
{
    std::vector<std::string> ids;
    for (const auto& window : list.GetWindows())
    {
        ids.push_back(window->GetId());
    }
    return ids;
}

class WindowListTest : public GuiTest
{
};

TEST_F(WindowListTest, TakenIdsGetTheCounterAsSuffix)
{
    struct Case
    {
        const char* name;
        Strings added;
        Strings expected;
    };
    const Case cases[] = {
        {"repeated", {"ok", "ok", "ok"}, {"ok_2", "ok_1", "ok"}},
        {"suffix already taken", {"a", "a_1", "a"}, {"a_1_2", "a_1", "a"}},
        {"empty ids", {"", "", ""}, {"_2", "_1", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui::WindowList list;
        for (const std::string& id : c.added)
        {
            list.Add(MakeWindow(id));
        }
        EXPECT_EQ(Ids(list), c.expected);
        for (const std::string& id : c.expected)
        {
            ASSERT_TRUE(list.Find(id));
            EXPECT_EQ(list.Find(id)->GetId(), id);
        }
    }
}

TEST_F(WindowListTest, CounterSurvivesClear)
{
    gui::WindowList list;
    for (int i = 0; i < 3; ++i)
    {
        list.Add(MakeWindow("ok"));
    }
    list.Clear();
    list.Add(MakeWindow("ok"));
    list.Add(MakeWindow("ok"));
    EXPECT_EQ(Ids(list), (Strings{"ok_3", "ok"}));
}

TEST_F(WindowListTest, ClearLogsEachChildWithItsReferences)
{
    gui::WindowList list;
    const core::ptr<gui::Window> heldElsewhere = MakeWindow("held");
    list.Add(MakeWindow("alone"));
    list.Add(heldElsewhere);
    log.Clear();
    list.Clear();
    EXPECT_EQ(log.Lines(),
              (Strings{"WindowList:Clear delete child #held (2 refs)",
                       "WindowList:Clear delete child #alone (1 refs)", "DELETE Window #alone"}));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Find("held"));
    EXPECT_EQ(heldElsewhere.UseCount(), 1);
}

TEST_F(WindowListTest, CopyHoldsItsOwnReferences)
{
    const core::ptr<gui::Window> window = MakeWindow("w");
    gui::WindowList list;
    list.Add(window);
    {
        const gui::WindowList copy = list;
        EXPECT_EQ(window.UseCount(), 5);
    }
    EXPECT_EQ(window.UseCount(), 3);
}

TEST_F(WindowListTest, UpdatesVisibleChildrenNewestFirst)
{
    script::Engine::Instance()->Eval("$order = []");
    gui::WindowList list;
    for (const char* id : {"a", "b", "hidden", "c"})
    {
        const core::ptr<gui::Window> window = MakeWindow(id);
        window->SetHandler("on_update", std::string("$order << '") + id + "'");
        window->SetVisible(std::string(id) != "hidden");
        list.Add(window);
    }
    list.Update();
    EXPECT_EQ(Global("$order.join(',')"), "c,b,a");
}

TEST_F(WindowListTest, FactoryCreatesRegisteredTagsOnly)
{
    TiXmlDocument document;
    document.Parse("<gui><container id='made'/><Container/><unknown/></gui>");
    const TiXmlElement* made = document.RootElement()->FirstChildElement();
    const core::ptr<gui::Window> window = gui::WindowFactory::Instance()->Create(made);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetId(), "made");
    EXPECT_TRUE(window->IsEnabled()) << "a container";
    EXPECT_FALSE(gui::WindowFactory::Instance()->Create(made->NextSiblingElement()));
    EXPECT_FALSE(gui::WindowFactory::Instance()->Create(made->NextSiblingElement("unknown")));
}

} // namespace
