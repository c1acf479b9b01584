/*
 * Checks that making the powerup table defines the script class PowerupDefinition, and that
 * PowerupSet::InitRuby defines PowerupSet, each directly under Object, without logging anything.
 */
#include "tests/zk/ZkTestSupport.h"
#include "zk/PowerupSet.h"
#include "zk/PowerupTable.h"

#include <gtest/gtest.h>

namespace
{

class ScriptClassesTest : public zktest::ZkTest
{
};

TEST_F(ScriptClassesTest, CreatingThePowerupTableDefinesPowerupDefinition)
{
    PowerupTable::Instance();
    EXPECT_EQ(scripttest::Evaluate("PowerupDefinition.superclass"), "Object");
}

TEST_F(ScriptClassesTest, InitRubyDefinesPowerupSet)
{
    PowerupSet::InitRuby();
    EXPECT_EQ(scripttest::Evaluate("PowerupSet.superclass"), "Object");
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
