/*
 * Checks the Ruby classes PowerupDefinition and PowerupSet that PowerupSet::InitRuby registers.
 * Script code is evaluated against the test power-up table and a player with 10 tokens who owns
 * recolor at level 0, and each result's text is compared with the expected one. Calls with wrong
 * argument types must log one EngineRuby line and return nothing, and the run goes on.
 */
#include "tests/support/TempFolder.h"
#include "tests/zk/ZkTestSupport.h"
#include "vyr/game/UserList.h"
#include "zk/powerups/PowerupSet.h"
#include "zk/powerups/PowerupTable.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace
{

struct Evaluation
{
    const char* code;
    const char* result;
};

// Checks every case and reports a failing one with its code, so one bad case does not hide the
// rest.
void ExpectResults(std::initializer_list<Evaluation> cases)
{
    for (const Evaluation& c : cases)
    {
        EXPECT_EQ(scripttest::Evaluate(c.code), c.result) << c.code;
    }
}

// The power-up table of the test data, a player with tokens in a temporary
// profile list and a fresh inventory.
class ScriptClassesTest : public zktest::ZkTest
{
protected:
    void SetUp() override
    {
        PowerupTable::Instance()->Load("zk/powerups.xml");
        // The classes are registered before the singletons are reset and the player is added; the
        // log is cleared last so each test sees only its own lines.
        PowerupSet::InitRuby();
        game::UserList::Destroy();
        game::UserList::SetPath(m_folder.Base() + "users.dat");
        PowerupSet::Destroy();
        const core::ptr<game::User> player(new game::User("Ann"));
        player->Set("tokens", Value(10u));
        player->Set("powerups", Value(std::string("recolor:0")));
        game::UserList::Instance()->AddUser(player);
        log.Clear();
    }
    void TearDown() override
    {
        PowerupSet::Destroy();
        game::UserList::Destroy();
        game::UserList::SetPath("");
    }

    testsupport::TempFolder m_folder;
};

TEST_F(ScriptClassesTest, PowerupDefinitionReadsTheTable)
{
    ExpectResults({
        {"PowerupDefinition.superclass", "Object"},
        {"PowerupDefinition.names.join(',')", "Zap,hollow,recolor,remove_col,remove_row,reshuffle"},
        {"PowerupDefinition.get('remove_row').name", "remove_row"},
        {"PowerupDefinition.get('remove_row').level_count", "3"},
        {"PowerupDefinition.get('remove_row').level_price(1)", "20"},
        {"PowerupDefinition.get('remove_row').level_price(3)", "0"},
        {"PowerupDefinition.get('ghost').inspect", "nil"},
        {"PowerupDefinition.load_table('data/powerups.xml').inspect", "nil"},
        {"PowerupDefinition.new.name.inspect", "nil"},
        {"PowerupDefinition.new.level_count.inspect", "nil"},
        {"Class.new(PowerupDefinition).get('recolor').class.superclass", "PowerupDefinition"},
    });
    // After the load_table call the table still has its six names, and no call logged anything.
    EXPECT_EQ(PowerupTable::Instance()->GetNames().size(), 6u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScriptClassesTest, PowerupSetRunsTheInventoryAndTheShop)
{
    ExpectResults({
        {"PowerupSet.superclass", "Object"},
        {"PowerupSet.reload!", "true"},
        {"PowerupSet.empty?", "false"},
        {"PowerupSet.include?('recolor')", "true"},
        {"PowerupSet.include?('remove_col')", "false"},
        {"PowerupSet.max_level('recolor')", "0"},
        {"PowerupSet.level('recolor')", "0"},
        {"PowerupSet.filling('recolor').class", "Float"},
        {"PowerupSet.level('ghost').inspect", "nil"},
        {"PowerupSet.filling('ghost').inspect", "nil"},
        {"PowerupSet.can_buy.join(',')", "Zap,remove_col,remove_row,reshuffle"},
        {"PowerupSet.buy('remove_col')", "true"},
        {"PowerupSet.buy('remove_col')", "true"},
        {"PowerupSet.max_level('remove_col')", "1"},
        {"PowerupSet.buy('remove_row')", "false"},
        {"PowerupSet.dump", "recolor:0;remove_col:1"},
        {"PowerupSet.sell('remove_col')", "true"},
        {"PowerupSet.sell('ghost')", "false"},
        {"PowerupSet.select('remove_col').inspect", "nil"},
    });
    // select returns nil but arms the name in the shared inventory.
    EXPECT_EQ(PowerupSet::Instance()->GetSelected(), "remove_col");
    EXPECT_EQ(game::UserList::Instance()->GetSelectedUser()->Get("tokens").AsUInt32(), 7u);
}

TEST_F(ScriptClassesTest, WrongArgumentTypeIsLoggedNotFatal)
{
    const char* const calls[] = {
        "PowerupSet.buy(5)",
        "PowerupSet.select(nil)",
        "PowerupSet.filling(:recolor)",
        "PowerupDefinition.get(['remove_row'])",
        "PowerupDefinition.get('remove_row').level_price('1')",
        "PowerupDefinition.instance_method(:name).bind_call(PowerupSet)",
    };
    for (const char* call : calls)
    {
        log.Clear();
        // Each failing call gives an empty result and exactly one log line; the final dump shows
        // that none of them changed the inventory.
        EXPECT_EQ(scripttest::Evaluate(call), "") << call;
        ASSERT_EQ(log.Lines().size(), 1u) << call;
        EXPECT_EQ(log.Lines()[0].rfind("EngineRuby: ", 0), 0u) << log.Lines()[0];
    }
    EXPECT_EQ(scripttest::Evaluate("PowerupSet.dump"), "recolor:0");
}

} // namespace
