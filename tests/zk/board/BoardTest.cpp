/*
 * Checks that Board::Preload fills the shared BoardResources exactly once. The first call loads 64
 * effect prototypes keyed by stem, each one non-null even when its file is missing. A second call
 * logs nothing and leaves the effect map equal to the first one.
 */
#include "zk/board/Board.h"

#include "tests/zk/ZkTestSupport.h"
#include "zk/board/BoardResources.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{

class BoardTest : public zktest::ZkTest
{
};

TEST_F(BoardTest, PreloadReadsOnlyOnce)
{
    zk::Board::Preload();
    const zk::BoardResources& resources = *zk::BoardResources::Instance();
    EXPECT_TRUE(resources.loaded);
    const auto first = resources.effects;
    EXPECT_EQ(first.size(), 64u);
    EXPECT_TRUE(first.contains("remove_ball0") && first.contains("all_ball_remove7"));
    EXPECT_FALSE(first.contains("remove_ball8"));
    for (const auto& [stem, effect] : first)
    {
        EXPECT_TRUE(effect) << stem << ": a missing file still gives an empty prototype";
    }

    log.Clear();
    zk::Board::Preload();
    EXPECT_TRUE(log.Lines().empty()) << "nothing is read again";
    EXPECT_EQ(resources.effects, first);
}

} // namespace
