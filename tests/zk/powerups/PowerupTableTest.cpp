#include "zk/powerups/PowerupTable.h"

#include "tests/zk/ZkTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

class PowerupTableTest : public zktest::ZkTest
{
protected:
    void SetUp() override { PowerupTable::Instance()->Load("zk/powerups.xml"); }

    static core::ptr<PowerupDefinition> Find(const std::string& name)
    {
        return PowerupTable::Instance()->Find(name);
    }
};

TEST_F(PowerupTableTest, NamesInByteOrderLastDefinitionOfANameWins)
{
    EXPECT_EQ(PowerupTable::Instance()->GetNames(),
              (Strings{"Zap", "hollow", "recolor", "remove_col", "remove_row", "reshuffle"}));
    EXPECT_FALSE(Find("ignored"));
    EXPECT_FALSE(Find("missing"));
    EXPECT_EQ(Find("reshuffle")->GetLevelCount(), 2u);
    EXPECT_EQ(Find("hollow")->GetLevelCount(), 0u);
}

TEST_F(PowerupTableTest, LevelPricesAndOptions)
{
    const struct
    {
        const char* name;
        std::uint32_t level;
        std::uint32_t price;
        const char* halfwidth;
    } cases[] = {
        {"remove_row", 0, 10, "1"},                           // the later of two options of a name
        {"remove_row", 2, 30, "3"}, {"remove_row", 3, 0, ""}, // out of range
        {"reshuffle", 0, 0, ""},                              // a price that is not a number
        {"reshuffle", 1, 7, ""},    {"Zap", 0, 0, ""},        // no price
    };
    for (const auto& c : cases)
    {
        const auto definition = Find(c.name);
        EXPECT_EQ(definition->GetLevelPrice(c.level), c.price) << c.name << " " << c.level;
        EXPECT_EQ(definition->GetLevelOption(c.level, "halfwidth").ToString(), c.halfwidth)
            << c.name << " " << c.level;
    }
    EXPECT_EQ(Find("remove_row")->GetLevelOption(0, "count").GetType(), Value::UNSET)
        << "an option without value is skipped";
    EXPECT_EQ(Find("remove_row")->GetLevelOption(0, "halfwidth").GetType(), Value::STRING);
}

TEST_F(PowerupTableTest, FillingTimesRepeatTheLastEntryAndDefaultToOneSecond)
{
    const struct
    {
        std::uint32_t level;
        std::uint32_t maxLevel;
        std::uint32_t time;
    } cases[] = {
        {0, 0, 3000}, // the first "filling_time" only; a stage without time is skipped
        {0, 1, 2000}, {0, 5, 2000}, // past the end: the last entry
        {1, 2, 1500}, {2, 2, 1000}, // a level without filling times
        {3, 2, 1000},               // a level out of range
        {1, 0, 1500},               // a maximum below the level: the last entry
    };
    const auto definition = Find("remove_row");
    for (const auto& c : cases)
    {
        EXPECT_EQ(definition->GetFillingTime(c.level, c.maxLevel), c.time)
            << c.level << " at " << c.maxLevel;
    }
}

} // namespace
