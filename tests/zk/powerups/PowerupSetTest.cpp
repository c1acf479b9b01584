/*
 * Tests for PowerupSet, the player's power-up inventory. They cover reading its text form against
 * the power-up table, filling each power-up's stages over time with pauses, arming one by name,
 * and buying and selling levels with the selected profile's tokens. The fixture loads the test
 * table and points the profile list at a temporary file. It destroys both singletons before and
 * after each test so no inventory or profile carries over.
 */
#include "zk/powerups/PowerupSet.h"

#include "tests/support/GameClock.h"
#include "tests/support/TempFolder.h"
#include "tests/zk/ZkTestSupport.h"
#include "vyr/core/Context.h"
#include "vyr/game/UserList.h"
#include "zk/powerups/PowerupTable.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

// A fresh profile list in a temporary folder and a fresh inventory per test.
class PowerupSetTest : public zktest::ZkTest
{
protected:
    void SetUp() override
    {
        PowerupTable::Instance()->Load("zk/powerups.xml");
        game::UserList::Destroy();
        game::UserList::SetPath(m_folder.Base() + "users.dat");
        PowerupSet::Destroy();
        log.Clear();
    }
    void TearDown() override
    {
        PowerupSet::Destroy();
        game::UserList::Destroy();
        game::UserList::SetPath("");
    }

    // Selects a new player with these tokens and stored inventory.
    static core::ptr<game::User> Player(unsigned tokens, const std::string& powerups = "")
    {
        const core::ptr<game::User> user(new game::User("Ann"));
        user->Set("tokens", Value(tokens));
        user->Set("powerups", Value(powerups));
        game::UserList::Instance()->AddUser(user);
        return user;
    }

    static PowerupSet& Set() { return *PowerupSet::Instance(); }
    static unsigned Tokens()
    {
        return game::UserList::Instance()->GetSelectedUser()->Get("tokens").AsUInt32();
    }

    testsupport::TempFolder m_folder;
};

TEST_F(PowerupSetTest, InventoryTextIsReadInNameOrder)
{
    const struct
    {
        const char* text;
        const char* dump;
        Strings logged;
    } cases[] = {
        {"remove_row:1;recolor", "recolor:0;remove_row:1", {"remove_row", "recolor"}},
        {"", "", {}},
        {";;remove_col:x;", "remove_col:0", {"remove_col"}},
        {"remove_row:9", "remove_row:2", {"remove_row"}},
        {"remove_col:2;remove_col:1", "remove_col:1", {"remove_col"}},
        {" recolor:1", "", {"Unknown power-up skipped:  recolor"}},
        {"ghost:1;hollow:1;ghost;reshuffle:1:4",
         "reshuffle:1",
         {"Unknown power-up skipped: ghost", "Power-up without levels skipped: hollow",
          "reshuffle"}},
    };
    for (const auto& c : cases)
    {
        log.Clear();
        const PowerupSet set(c.text);
        EXPECT_EQ(set.ToString(), c.dump) << c.text;
        EXPECT_EQ(set.IsEmpty(), std::string(c.dump).empty()) << c.text;
        EXPECT_EQ(log.Lines(), c.logged) << c.text;
    }
}

TEST_F(PowerupSetTest, ParseMergesKeepingTheFilling)
{
    testsupport::GameClock clock(0);
    PowerupSet set("remove_row:0;recolor:0");
    // At a maximum of 0, remove_row's first stage takes 3000, so an update 1500 after the restart
    // leaves it half full. Parse then raises the maximum without touching that fill, drops
    // recolor, and logs nothing.
    set.RestartAll(0);
    set.Update(1500);
    log.Clear();

    set.Parse("remove_row:2");
    EXPECT_EQ(set.ToString(), "remove_row:2");
    EXPECT_EQ(set.Get("remove_row")->GetFill(), 0.5f);
    EXPECT_FALSE(set.Get("recolor"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PowerupSetTest, LoadReadsTheSelectedProfile)
{
    EXPECT_TRUE(Set().IsEmpty()) << "no profile";
    Player(0, "remove_col:1");
    EXPECT_TRUE(Set().IsEmpty()) << "selecting does not reload";
    Set().Load();
    EXPECT_EQ(Set().ToString(), "remove_col:1");
}

TEST_F(PowerupSetTest, StagesFillOneAfterAnother)
{
    testsupport::GameClock clock(0);
    PowerupSet set("remove_col:2");
    const core::ptr<Powerup> powerup = set.Get("remove_col");
    powerup->RestartNow();
    const struct
    {
        std::uint32_t now;
        std::uint32_t level;
        float fill;
        const char* count;
    } steps[] = {
        {500, 0, 0.5f, ""},   {1000, 1, 0.0f, "1"}, {1250, 1, 0.25f, "1"},
        {2000, 2, 0.0f, "2"}, {3000, 2, 1.0f, "3"}, {9000, 2, 1.0f, "3"},
    };
    for (const auto& step : steps)
    {
        clock.Set(step.now);
        set.Update(clock.Now());
        EXPECT_EQ(powerup->GetLevel(), step.level) << step.now;
        EXPECT_EQ(powerup->GetFill(), step.fill) << step.now;
        EXPECT_EQ(powerup->GetLevelOption("count").ToString(), step.count) << step.now;
        EXPECT_EQ(core::Context::Instance()->Get("remove_col_fill").AsFloat(), step.fill);
    }
}

TEST_F(PowerupSetTest, LateUpdateCompletesOneStageAndPausesDoNotCount)
{
    PowerupSet set("remove_col:2");
    const core::ptr<Powerup> powerup = set.Get("remove_col");
    powerup->Restart(0);
    // An update 5000 after the restart completes only the first stage and starts the next at 5000,
    // so that one ends at 6000, not by 5999.
    powerup->Update(5000);
    EXPECT_EQ(powerup->GetLevel(), 1u);
    powerup->Update(5999);
    EXPECT_EQ(powerup->GetLevel(), 1u) << "the next stage began at the late update";

    powerup->Restart(0);
    set.Pause(400);
    set.Update(1500);
    EXPECT_EQ(powerup->GetFill(), 0.0f);
    // The pause from 400 to 1400 adds 1000 to the stage, which now ends at 2000 instead of 1000.
    set.Resume(1400);
    set.Update(1999);
    EXPECT_EQ(powerup->GetLevel(), 0u);
    set.Update(2000);
    EXPECT_EQ(powerup->GetLevel(), 1u);
}

TEST_F(PowerupSetTest, LoweredMaximumBelowTheLevelActsAtTheLevel)
{
    PowerupSet set("remove_col:2");
    const core::ptr<Powerup> powerup = set.Get("remove_col");
    powerup->Restart(0);
    powerup->Update(1000);
    powerup->Update(2000);
    // Lowering the maximum below the current level 2 keeps that level and lets its stage finish
    // with count 3; the restart then leaves count unset.
    set.Parse("remove_col:0");
    EXPECT_EQ(powerup->GetLevel(), 2u);
    powerup->Update(2500);
    EXPECT_EQ(powerup->GetFill(), 0.5f) << "the current stage goes on";
    powerup->Update(3000);
    EXPECT_EQ(powerup->GetFill(), 1.0f);
    EXPECT_EQ(powerup->GetLevelOption("count").ToString(), "3");
    powerup->Restart(3000);
    EXPECT_EQ(powerup->GetLevelOption("count").GetType(), Value::UNSET);
}

TEST_F(PowerupSetTest, ArmingAcceptsAnyNameAndRestartingDisarms)
{
    PowerupSet set("remove_col:0");
    set.Select("remove_row");
    EXPECT_EQ(set.GetSelected(), "remove_row");
    set.Select("remove_col");
    set.Use("remove_col", 0);
    EXPECT_EQ(set.GetSelected(), "remove_col") << "using does not disarm";
    set.RestartAll(0);
    EXPECT_EQ(set.GetSelected(), "");
}

TEST_F(PowerupSetTest, BuyingTakesTheNextLevelsPrice)
{
    testsupport::GameClock clock(700);
    Player(7);
    // With 7 tokens, remove_col level 0 costs 3, leaving 4. Its stage starts filling at the
    // purchase time 700, so at 1200 it is half full.
    EXPECT_TRUE(Set().Buy("remove_col"));
    EXPECT_EQ(Tokens(), 4u);
    EXPECT_EQ(Set().Get("remove_col")->GetFill(), 0.0f);
    clock.Set(1200);
    Set().Update(clock.Now());
    EXPECT_EQ(Set().Get("remove_col")->GetFill(), 0.5f) << "filling since the purchase";

    EXPECT_TRUE(Set().Buy("remove_col"));
    EXPECT_EQ(Tokens(), 0u) << "exactly the level 1 price";
    EXPECT_EQ(Set().Get("remove_col")->GetFill(), 0.5f) << "a raise keeps the filling";
    EXPECT_FALSE(Set().Buy("remove_col"));
    EXPECT_FALSE(Set().Buy("recolor"));
    EXPECT_EQ(Tokens(), 0u);
    EXPECT_EQ(Set().ToString(), "remove_col:1");
    EXPECT_EQ(game::UserList::Instance()->GetSelectedUser()->Get("tokens").GetType(),
              Value::UINT32);
}

TEST_F(PowerupSetTest, CanBuyListsWhatBuyAccepts)
{
    const struct
    {
        unsigned tokens;
        const char* owned;
        Strings buyable;
    } cases[] = {
        {0, "", {"Zap", "reshuffle"}},
        {5, "", {"Zap", "recolor", "remove_col", "reshuffle"}},
        {5, "remove_col:2;reshuffle:1;recolor:0;Zap:0", {}},
        {30, "remove_row:1", {"Zap", "recolor", "remove_col", "remove_row", "reshuffle"}},
        {29, "remove_row:1", {"Zap", "recolor", "remove_col", "reshuffle"}},
    };
    for (const auto& c : cases)
    {
        PowerupSet::Destroy();
        game::UserList::Destroy();
        std::filesystem::remove(m_folder.Base() + "users.dat");
        Player(c.tokens, c.owned);
        EXPECT_EQ(Set().CanBuy(), c.buyable) << c.tokens << " " << c.owned;
        for (const std::string& name : PowerupTable::Instance()->GetNames())
        {
            const bool listed =
                std::find(c.buyable.begin(), c.buyable.end(), name) != c.buyable.end();
            // Buy on a fresh inventory with the same holdings must succeed exactly when CanBuy
            // lists the name; the tokens are put back after every try.
            EXPECT_EQ(PowerupSet(c.owned).Buy(name), listed) << name << " " << c.owned;
            game::UserList::Instance()->GetSelectedUser()->Set("tokens", Value(c.tokens));
        }
    }
}

TEST_F(PowerupSetTest, SellingRefundsTheTopLevel)
{
    Player(1, "remove_col:2;recolor:0");
    Set().Select("recolor");
    // Selling remove_col at level 2 refunds 5 and lowers it to 1; selling recolor at level 0
    // refunds 5 and drops it from the inventory.
    EXPECT_TRUE(Set().Sell("remove_col"));
    EXPECT_EQ(Tokens(), 6u);
    EXPECT_EQ(Set().Get("remove_col")->GetMaxLevel(), 1u);
    EXPECT_TRUE(Set().Sell("recolor"));
    EXPECT_EQ(Tokens(), 11u);
    EXPECT_FALSE(Set().Get("recolor"));
    EXPECT_EQ(Set().GetSelected(), "recolor") << "the armed name stays";
    EXPECT_FALSE(Set().Sell("recolor"));
    EXPECT_EQ(Tokens(), 11u);

    game::UserList::Instance()->GetSelectedUser()->Set("tokens", Value(4294967293u));
    // The level 1 refund of 4 would take 4294967293 to 4294967297, so the count stops at
    // 4294967295.
    EXPECT_TRUE(Set().Sell("remove_col"));
    EXPECT_EQ(Tokens(), 4294967295u) << "a refund never wraps the count";
}

TEST_F(PowerupSetTest, ShopNeedsAProfileAndAPowerupWithLevels)
{
    EXPECT_FALSE(Set().Buy("Zap"));
    EXPECT_FALSE(Set().Sell("Zap"));
    EXPECT_TRUE(Set().CanBuy().empty());

    Player(100);
    EXPECT_FALSE(Set().Buy("ghost"));
    EXPECT_FALSE(Set().Buy("hollow"));
    // hollow is tried twice but logged once.
    EXPECT_FALSE(Set().Buy("hollow"));
    EXPECT_EQ(Tokens(), 100u);
    EXPECT_EQ(log.Lines(), (Strings{"Unknown power-up skipped: ghost",
                                    "Power-up without levels skipped: hollow"}));
}

TEST_F(PowerupSetTest, UnsavedPurchaseIsUndoneByAReloadButTheTokensStayMoved)
{
    const core::ptr<game::User> player = Player(10, "recolor:0");
    EXPECT_TRUE(Set().Buy("remove_col"));
    // Buy takes the tokens at once but does not write the inventory to the profile. Reloading
    // brings back the stored text while the 3 tokens stay spent; once the text is stored by hand,
    // a reload keeps the purchase.
    Set().Load();
    EXPECT_EQ(Set().ToString(), "recolor:0");
    EXPECT_EQ(Tokens(), 7u);

    EXPECT_TRUE(Set().Buy("remove_col"));
    player->Set("powerups", Value(Set().ToString()));
    Set().Load();
    EXPECT_EQ(Set().ToString(), "recolor:0;remove_col:0");
}

} // namespace
