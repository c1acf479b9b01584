/*
 * Tests the frame patterns LevelView uses. Preload fills the shared FrameResources once, and its
 * pattern registry maps keys of eight 0s and 1s to lists of piece indices. The checks cover
 * Preload running only once, every key and its piece range, and the pieces for sixteen fixed keys.
 */
#include "tests/zk/ZkTestSupport.h"
#include "tests/zk/screens/FrameTestSupport.h"
#include "zk/screens/FrameResources.h"
#include "zk/screens/LevelView.h"

#include <bitset>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Pieces = std::vector<int>;

class LevelViewPatternsTest : public zktest::ZkTest
{
};

TEST_F(LevelViewPatternsTest, PreloadRunsOncePerProcess)
{
    // Destroyed first, so this Preload really loads.
    zk::FrameResources::Destroy();
    LevelView::Preload();
    EXPECT_EQ(log.Count("LevelView::Preload"), 1);
    EXPECT_TRUE(zk::FrameResources::Instance()->loaded) << "set although the pictures are missing";

    log.Clear();
    const auto keys = zk::FrameResources::Instance()->patterns.Keys();
    // A second Preload logs nothing and leaves the keys unchanged.
    LevelView::Preload();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(zk::FrameResources::Instance()->patterns.Keys(), keys);
}

TEST_F(LevelViewPatternsTest, EveryPatternButTwoHasPieces)
{
    const zk::PatternRegistry& patterns = zktest::SharedPatterns();
    EXPECT_EQ(patterns.Keys().size(), 254u);
    // bitset<8> spells each of the 256 values as eight digits, most significant first. Exactly two
    // of these keys have no pieces.
    for (unsigned bits = 0; bits < 256; ++bits)
    {
        const std::string key = std::bitset<8>(bits).to_string();
        const bool uncovered = key == "00000000" || key == "10101110";
        EXPECT_EQ(patterns.Find(key).empty(), uncovered) << key;
        for (int piece : patterns.Find(key))
        {
            EXPECT_TRUE(piece >= 0 && piece < zk::FramePictures::PieceCount) << key;
        }
    }
}

TEST_F(LevelViewPatternsTest, PiecesOfKnownPositions)
{
    struct Case
    {
        const char* key;
        Pieces pieces;
    };
    // A key may map to several pieces, including repeats, which are compared in the order listed.
    const Case cases[] = {
        {"11111111", {0}},
        {"00011000", {14, 15}},
        {"00000010", {16}},
        {"00000001", {11}},
        {"01000000", {13}},
        {"00001000", {14}},
        {"00010000", {15}},
        {"10000000", {10}},
        {"00100000", {9}},
        {"00000100", {12}},
        {"10010101", {15, 11, 15, 11, 11, 15}},
        {"11010000", {2, 2}},
        {"10100101", {9, 10, 11, 12}},
        {"01011010", {0}},
        {"00011111", {7}},
        {"01001010", {6}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(zktest::SharedPatterns().Find(c.key), c.pieces) << c.key;
    }
}

} // namespace
