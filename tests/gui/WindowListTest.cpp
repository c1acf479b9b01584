/*
 * Tests gui::WindowList and gui::WindowFactory through the GuiTest fixture, whose log collects the
 * lines the code under test writes. Windows go in through Add, which renames a taken id with a
 * counter suffix, and come back newest first through GetWindows, Find and FindAt. Draw walks the
 * visible children oldest first and Update newest first. UseCount shows what the list, its id
 * lookup, copies and moves each hold. The factory tests register tags on the instance returned by
 * Instance and build windows from XML elements.
 */
#include "vyr/gui/WindowList.h"

#include "tests/gui/GuiTestSupport.h"
#include "vyr/gui/Container.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using guitest::GuiTest;
using Strings = std::vector<std::string>;

// Wraps a plain window with an empty rectangle in a counted pointer, so the caller starts with the
// only reference.
core::ptr<gui::Window> MakeWindow(const std::string& id)
{
    return core::ptr<gui::Window>(new gui::Window(id, math::Rect()));
}

// Lists the ids in the order GetWindows yields them, which the tests below show to be newest
// first.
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
    // Each case adds its ids in order and expects them back newest first. Three "ok" become ok,
    // ok_1 and ok_2. In the second case the third "a" cannot take "a_1" because a window already
    // holds that id, so it ends up as "a_1_2". An empty id is renamed like any other.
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
        // Every renamed id must also be reachable through Find, not just appear in the list.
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
    // After three "ok" the counter stands at 2. Clear leaves it there, so the first new "ok" keeps
    // its now free id while the second gets ok_3 rather than ok_1.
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
    // Drops the lines written by Add, so only those written by Clear are compared.
    log.Clear();
    list.Clear();
    // Clear logs newest first, with the reference count each child has at that moment. "held"
    // shows 2 because the test still holds it, so only "alone" is deleted. Afterwards the test's
    // reference is the last one, so neither the list nor its id lookup keeps the window.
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
        // Before the copy the window has three holders: the test, the list and the list's id
        // lookup. The copy adds its own two, and both go when the copy leaves the scope.
        EXPECT_EQ(window.UseCount(), 5);
    }
    EXPECT_EQ(window.UseCount(), 3);
}

// A move passes the children, their ids and the counter on; the emptied
// source lets go of nothing.
TEST_F(WindowListTest, MoveHandsTheChildrenOverWithoutReleasingThem)
{
    const core::ptr<gui::Window> window = MakeWindow("w");
    gui::WindowList list;
    list.Add(window);
    // The second "w" is renamed w_1, so the counter has already moved on before the move.
    list.Add(MakeWindow("w"));
    log.Clear();

    gui::WindowList moved(std::move(list));
    // No log line and an unchanged count of three show that the move released and deleted nothing.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(window.UseCount(), 3);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Find("w"));

    gui::WindowList assigned;
    assigned.Add(MakeWindow("old"));
    log.Clear();
    // Move assignment first clears the target's own child, which is logged and deleted, then takes
    // over the source's children.
    assigned = std::move(moved);
    EXPECT_EQ(log.Lines(),
              (Strings{"WindowList:Clear delete child #old (1 refs)", "DELETE Window #old"}));
    EXPECT_EQ(Ids(assigned), (Strings{"w_1", "w"}));
    EXPECT_EQ(assigned.Find("w"), window);
    EXPECT_EQ(window.UseCount(), 3);
    assigned.Add(MakeWindow("w"));
    EXPECT_EQ(Ids(assigned).front(), "w_2") << "the counter came along";
}

TEST_F(WindowListTest, DrawsVisibleChildrenOldestFirst)
{
    Strings order;
    gui::WindowList list;
    for (const char* id : {"a", "b", "hidden", "c"})
    {
        const core::ptr<gui::Window> window(new guitest::Drawn(id, order));
        // The hidden window is added like the others but must leave nothing in order.
        window->SetVisible(std::string(id) != "hidden");
        list.Add(window);
    }
    list.Draw();
    EXPECT_EQ(order, (Strings{"a", "b", "c"})) << "the newest on top";
}

TEST_F(WindowListTest, UpdatesVisibleChildrenNewestFirst)
{
    // Each window's on_update script appends its id to the global $order array, so the array
    // records the update order.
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

// A window that notes its id in "$order" when it updates.
core::ptr<gui::Window> OrderedWindow(const std::string& id)
{
    const core::ptr<gui::Window> window = MakeWindow(id);
    window->SetHandler("on_update", "$order << '" + id + "'");
    return window;
}

// An ordered window whose first update adds the ordered "d" to the list it is
// in, then updates that list from inside its own update.
class Nesting : public gui::Window
{
public:
    // Registers the same order-noting handler as OrderedWindow, so b's own update shows up in
    // $order.
    Nesting(const std::string& id, gui::WindowList& list) : Window(id, math::Rect()), m_list(list)
    {
        SetHandler("on_update", "$order << '" + id + "'");
    }

    void Update() override
    {
        Window::Update();
        // The flag limits the nested add and update to the first call. Without it the inner Update
        // would reach this window again and recurse without end.
        if (!m_nested)
        {
            m_nested = true;
            m_list.Add(OrderedWindow("d"));
            m_list.Update();
        }
    }

private:
    gui::WindowList& m_list;
    bool m_nested = false;
};

TEST_F(WindowListTest, AnUpdateInsideAnUpdateOfTheSameListLeavesTheOuterWalkWhole)
{
    script::Engine::Instance()->Eval("$order = []");
    gui::WindowList list;
    const core::ptr<gui::Window> a = OrderedWindow("a");
    list.Add(a);
    list.Add(core::ptr<gui::Window>(new Nesting("b", list)));
    list.Add(OrderedWindow("c"));
    list.Update();
    // Trace: the outer walk starts at c, then b, whose nested walk covers d, c, b (now only its
    // handler) and a. The outer walk then goes on to a. So d, added mid-walk, is not visited by
    // the outer walk, and a is not skipped.
    EXPECT_EQ(Global("$order.join(',')"), "c,b,d,c,b,a,a");
    EXPECT_EQ(a.UseCount(), 3) << "only the list, its ids and the test hold it";
}

// Children at one place, added in order: "a", a disabled "b", an invisible
// "c", a disabled "d" with a disabled tooltip, then "e".
TEST_F(WindowListTest, FindAtTakesTheNewestVisibleChildThatTakesThePointer)
{
    const core::ptr<gui::Window> parent =
        guitest::Build("<container w='100' h='100'>"
                       "<recorder id='a' w='10' h='10'/>"
                       "<probe id='b' w='10' h='10'/>"
                       "<recorder id='c' w='10' h='10' visible='no'/>"
                       "<probe id='d' w='10' h='10'><disabled_tooltip/></probe>"
                       "<recorder id='e' x='20' w='10' h='10'/>"
                       "</container>");
    const gui::WindowList& list = parent->GetChildren();
    // All children span 0..10 on both axes except e, which spans 20..30 in x. Both (5,5) and the
    // corner (10,10) hit a, b and d, and d is newest. (15,5) and (10.1,5) fall in the gap. d is
    // disabled but still found, since it has a disabled tooltip.
    const std::pair<math::Point, const char*> cases[] = {
        {{5.0f, 5.0f}, "d"},  {{10.0f, 10.0f}, "d"},    {{30.0f, 10.0f}, "e"},
        {{20.0f, 0.0f}, "e"}, {{15.0f, 5.0f}, nullptr}, {{10.1f, 5.0f}, nullptr},
    };
    for (const auto& [point, id] : cases)
    {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        const core::ptr<gui::Window> found = list.FindAt(point);
        ASSERT_EQ(static_cast<bool>(found), id != nullptr);
        if (found)
        {
            EXPECT_EQ(found->GetId(), id);
        }
    }
    parent->FindChild("d")->SetVisible(false);
    EXPECT_EQ(list.FindAt(math::Point(5.0f, 5.0f))->GetId(), "a")
        << "the disabled b without a tooltip is passed over";
}

TEST_F(WindowListTest, TabStopSearches)
{
    // Added in this order, so the list holds them the other way round.
    const core::ptr<gui::Window> parent =
        guitest::Build("<container>"
                       "<recorder id='three' tabstop='3'/>"
                       "<recorder id='one' tabstop='1'/>"
                       "<recorder id='two' tabstop='2'/>"
                       "<container id='five' tabstop='5'>"
                       "  <recorder id='seven' tabstop='7'/><recorder id='four' tabstop='4'/>"
                       "</container>"
                       "<container id='plain'><recorder id='six' tabstop='6'/></container>"
                       "<recorder id='other_two' tabstop='2'/>"
                       "</container>");
    struct Case
    {
        bool forward;
        std::int32_t from;
        const char* expected;
    };
    // Both searches skip the from value itself: next after 2 is three. Tabstop 2 is held by two
    // and other_two, and both directions return the newer other_two. Forward after 3 gives the
    // container five, not its child four, while after 6 the search finds seven inside five.
    // Backward finds six inside the tabstop-less plain, but neither child of five. Nothing lies
    // after 7 or before 1.
    const Case cases[] = {
        {true, -1, "one"},      {true, 1, "other_two"},  {true, 2, "three"},
        {true, 3, "five"},      {true, 5, "six"},        {true, 6, "seven"},
        {true, 7, nullptr},     {false, 3, "other_two"}, {false, 9, "six"},
        {false, 6, "five"},     {false, 5, "three"},     {false, 1, nullptr},
        {false, 999999, "six"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.forward ? "next after " : "previous before ") +
                     std::to_string(c.from));
        const core::ptr<gui::Window> found =
            c.forward ? parent->FindNextTabStop(c.from) : parent->FindPreviousTabStop(c.from);
        ASSERT_EQ(static_cast<bool>(found), c.expected != nullptr);
        if (found)
        {
            EXPECT_EQ(found->GetId(), c.expected);
        }
    }
}

TEST_F(WindowListTest, FactoryCreatesRegisteredTagsOnly)
{
    TiXmlDocument document;
    document.Parse("<gui><container id='made'/><Container/><unknown/></gui>");
    const TiXmlElement* made = document.RootElement()->FirstChildElement();
    // made is the <container> element. Its next sibling is <Container>, which is not created, so
    // tag lookup is case-sensitive.
    const core::ptr<gui::Window> window = gui::WindowFactory::Instance()->Create(made);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetId(), "made");
    EXPECT_TRUE(window->IsEnabled()) << "a container";
    EXPECT_FALSE(gui::WindowFactory::Instance()->Create(made->NextSiblingElement()));
    EXPECT_FALSE(gui::WindowFactory::Instance()->Create(made->NextSiblingElement("unknown")));
}

// Whatever a window's construction throws, the factory logs it and gives no
// window; the next element is created as usual.
TEST_F(WindowListTest, FactoryTurnsAThrowingConstructionIntoItsErrorLine)
{
    gui::WindowFactory* factory = gui::WindowFactory::Instance();
    // Each creator throws a different kind of value: a std::bad_alloc, a std::invalid_argument
    // with its own message, and a plain int.
    factory->Register("out_of_memory",
                      [](const TiXmlElement*) -> gui::Window* { throw std::bad_alloc(); });
    factory->Register("bad_value",
                      [](const TiXmlElement*) -> gui::Window*
                      { throw std::invalid_argument("no such size"); });
    factory->Register("odd_throw", [](const TiXmlElement*) -> gui::Window* { throw 7; });
    const struct
    {
        const char* tag;
        std::string line;
    } cases[] = {
        {"out_of_memory", "Error creating window <out_of_memory>: std::bad_alloc"},
        {"bad_value", "Error creating window <bad_value>: no such size"},
        {"odd_throw", "Error creating window <odd_throw>: unknown error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        log.Clear();
        EXPECT_FALSE(guitest::Build("<" + std::string(c.tag) + " id='x'/>"));
        EXPECT_EQ(log.Lines(), Strings{c.line});
        // A valid build right after the failure still succeeds, so a throwing construction leaves
        // the factory usable.
        EXPECT_TRUE(guitest::Build("<container id='next'/>"));
    }
}

TEST_F(WindowListTest, LaterRegistrationOfATagWins)
{
    gui::WindowFactory* factory = gui::WindowFactory::Instance();
    factory->Register("swapped", &gui::Container::Create);
    // Registering the same tag a second time replaces the creator, so the build yields a Recorder.
    factory->Register("swapped", &guitest::Recorder::Create);
    const core::ptr<gui::Window> made = guitest::Build("<swapped id='s'/>");
    EXPECT_TRUE(dynamic_cast<guitest::Recorder*>(made.Get()));
}

} // namespace
