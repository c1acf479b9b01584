#include "vyr/gui/UserListBox.h"

#include "tests/gui/WidgetTestSupport.h"
#include "tests/support/TempFolder.h"
#include "vyr/game/UserList.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using Strings = std::vector<std::string>;

// A box of rows 20 high from (100, 100); "on_change" keeps the names it gets
// in $picked.
std::string BoxXml(int x)
{
    return R"(<userlistbox x=")" + std::to_string(x) +
           R"(" y="100" w="200" h="100" size="20" font="gui/look/digits.xml">
                <handlers><handler name="on_change" code="$picked << $value"/></handlers>
              </userlistbox>)";
}

// Each test starts from a list of profiles kept in a fresh folder.
class UserListBoxTest : public guitest::WidgetTest
{
protected:
    UserListBoxTest()
    {
        game::UserList::Destroy();
        game::UserList::SetPath(m_folder.Base() + "users.dat");
    }
    ~UserListBoxTest() override
    {
        game::UserList::Destroy();
        game::UserList::SetPath("");
    }

    void SetUp() override
    {
        WidgetTest::SetUp();
        script::Engine::Instance()->Eval("$picked = []");
    }

    static game::UserList& Users() { return *game::UserList::Instance(); }
    static void AddUsers(const Strings& names)
    {
        for (const std::string& name : names)
        {
            Users().AddUser(core::ptr<game::User>(new game::User(name)));
        }
    }

    gui::UserListBox& ShowBox(int x = 100)
    {
        return dynamic_cast<gui::UserListBox&>(*Show(BoxXml(x)));
    }

    static Strings Rows(const gui::ListBox& box)
    {
        Strings rows;
        for (std::size_t index = 0; index < box.GetItemCount(); ++index)
        {
            rows.push_back(box.GetItemText(index));
        }
        return rows;
    }

    std::filesystem::file_time_type Written() const
    {
        return std::filesystem::last_write_time(m_folder.Base() + "users.dat");
    }

    testsupport::TempFolder m_folder;
};

TEST_F(UserListBoxTest, ShowsTheProfilesWithTheCurrentOneSelected)
{
    const gui::UserListBox& empty = ShowBox();
    EXPECT_EQ(empty.GetItemCount(), 0u);
    EXPECT_EQ(empty.GetSelected(), gui::ListBox::none);

    AddUsers({"25", "70", "5"});
    Users().SelectUser("70");
    const gui::UserListBox& box = ShowBox(400);
    EXPECT_EQ(Rows(box), (Strings{"25", "70", "5"}));
    EXPECT_EQ(box.GetSelected(), 1);
}

// A click on another profile makes it current and saves the list; every box
// on the screen follows. A click on the current one saves nothing. Either
// tells "on_change" the current profile's name.
TEST_F(UserListBoxTest, AClickSelectsTheProfile)
{
    AddUsers({"25", "70", "5"});
    const gui::UserListBox& first = ShowBox(100);
    const gui::UserListBox& second = ShowBox(400);
    const std::uint32_t stamp = Users().ReadStamp();

    Click(150, 110);
    EXPECT_EQ(Users().GetSelectedUser()->GetName(), "25");
    EXPECT_EQ(Users().ReadStamp(), stamp + 1) << "users.dat rewritten";
    for (const gui::UserListBox* box : {&first, &second})
    {
        EXPECT_EQ(Rows(*box), (Strings{"25", "70", "5"}));
        EXPECT_EQ(box->GetSelected(), 0);
    }
    EXPECT_EQ(Global("$picked.inspect"), R"(["25"])");

    const auto written = Written();
    Click(450, 115);
    EXPECT_EQ(Users().ReadStamp(), stamp + 1);
    EXPECT_EQ(Written(), written) << "the current profile again: nothing saved";
    EXPECT_EQ(Global("$picked.inspect"), R"(["25", "25"])");
}

// Changes made elsewhere (the profile functors, scripts) show at once, in
// the list's order.
TEST_F(UserListBoxTest, FollowsTheProfileList)
{
    AddUsers({"25", "70"});
    const gui::UserListBox& box = ShowBox();
    AddUsers({"5"});
    EXPECT_EQ(Rows(box), (Strings{"25", "70", "5"}));
    EXPECT_EQ(box.GetSelected(), 2);
    Users().DeleteUser("5");
    EXPECT_EQ(Rows(box), (Strings{"25", "70"}));
    EXPECT_EQ(box.GetSelected(), 0) << "the first remaining profile is current";
}

// A box leaves the list's observers when it goes, even when the list went
// first, as at exit.
TEST_F(UserListBoxTest, ABoxGoneHearsNothing)
{
    AddUsers({"25"});
    ShowBox();
    root->Load("gui/empty.xml", true);
    AddUsers({"70"});
    EXPECT_EQ(Users().GetNames(), (Strings{"25", "70"}));

    core::ptr<gui::Window> box = guitest::Build(BoxXml(100));
    game::UserList::Destroy();
    box.Reset();
    EXPECT_EQ(game::UserList::Existing(), nullptr) << "not brought back by the box";
}

} // namespace
