/*
 * Checks the log lines written when the level set or the powerup table fails to load, read from
 * the fixture's log. ExpectError pins down the fixed start of an error line and requires the
 * parser's own text after it. A second load of the same broken level set logs one line fewer,
 * dropping the LOAD line, and a missing powerup table logs only its LOAD line with no error.
 */
#include "tests/zk/ZkTestSupport.h"
#include "zk/levels/LevelSet.h"
#include "zk/powerups/PowerupTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Strings = std::vector<std::string>;

class LoadFailureTest : public zktest::ZkTest
{
protected:
    // The error line, checked for its exact beginning and a parser text.
    static void ExpectError(const std::string& line, const std::string& prefix)
    {
        // rfind from position 0 can only match at the start, so this passes only when line begins
        // with prefix.
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        EXPECT_GT(line.size(), prefix.size()) << "the parser's error text follows";
    }
};

TEST_F(LoadFailureTest, LevelSetThatDoesNotParseIsLogged)
{
    LevelSet::Instance()->Load("zk/levels_broken.xml");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0], "LevelSet::Load zk/levels_broken.xml");
    EXPECT_EQ(log.Lines()[1], "LOAD: zk/levels_broken.xml");
    ExpectError(log.Lines()[2], "Error loading levelset: zk/levels_broken.xml : ");

    log.Clear();
    LevelSet::Instance()->Load("zk/levels_broken.xml");
    ASSERT_EQ(log.Lines().size(), 2u) << "the cached document is not read again";
    ExpectError(log.Lines()[1], "Error loading levelset: zk/levels_broken.xml : ");
}

TEST_F(LoadFailureTest, MissingLevelSetIsLoggedWithItsReason)
{
    LevelSet::Instance()->Load("zk/no_levels.xml");
    EXPECT_EQ(log.Lines(), (Strings{"LevelSet::Load zk/no_levels.xml", "LOAD: zk/no_levels.xml",
                                    "Error loading levelset: zk/no_levels.xml : not found"}));
}

TEST_F(LoadFailureTest, PowerupTableThatDoesNotParseIsLogged)
{
    PowerupTable::Instance()->Load("zk/powerups_broken.xml");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "LOAD: zk/powerups_broken.xml");
    ExpectError(log.Lines()[1], "Error loading powerup table: zk/powerups_broken.xml : ");

    log.Clear();
    PowerupTable::Instance()->Load("zk/no_powerups.xml");
    EXPECT_EQ(log.Lines(), Strings{"LOAD: zk/no_powerups.xml"});
}

} // namespace
