/*
 * Tests PatternRegistry: Add takes a pattern whose first eight characters are read, where each
 * blank stands for both '0' and '1', and appends the given pieces to every key the blanks expand
 * to. Find returns the pieces of one exact key in the order they were added, repeats included, and
 * an empty list for any other string.
 */
#include "zk/screens/PatternRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Pieces = std::vector<int>;

TEST(PatternRegistryTest, BlanksExpandToEveryKeyInCounterOrder)
{
    zk::PatternRegistry registry;
    // Blanks at positions 5 and 7 give 2 * 2 = 4 keys; the last blank changes fastest, like the
    // low bit of a counter: 00000010, 00000011, 00000110, 00000111.
    registry.Add("00000 1 ", 16);

    std::vector<std::string> keys;
    for (const auto& [key, pieces] : registry.Keys())
    {
        keys.push_back(key);
        EXPECT_EQ(pieces, Pieces{16}) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"00000010", "00000011", "00000110", "00000111"}));

    // The order shows in a shared list: the first key formed gets the first
    // piece of a second registration that reaches it first.
    zk::PatternRegistry ordered;
    ordered.Add("0000000 ", 1);
    ordered.Add("000000  ", 2);
    // Key 00000001 comes from both patterns, so it lists 1 from the first Add, then 2 from the
    // second.
    EXPECT_EQ(ordered.Find("00000001"), (Pieces{1, 2}));
    EXPECT_EQ(ordered.Find("00000010"), (Pieces{2}));
    EXPECT_EQ(ordered.Find("00000000"), (Pieces{1, 2}));
}

TEST(PatternRegistryTest, ThreeBlanksGiveEightKeysOnce)
{
    zk::PatternRegistry registry;
    // Blanks at positions 2, 5 and 7 give 2 * 2 * 2 = 8 distinct keys, each holding the fixed
    // characters 0, 0, 0, 1, 1 around them.
    registry.Add("00 01 1 ", 3);
    ASSERT_EQ(registry.Keys().size(), 8u);
    for (const auto& [key, pieces] : registry.Keys())
    {
        EXPECT_EQ(key.substr(0, 2) + key.substr(3, 2) + key.substr(6, 1), "00011") << key;
        EXPECT_EQ(pieces, Pieces{3}) << key;
    }
}

TEST(PatternRegistryTest, PiecesAfterTheFirstOnlyWhenNotNegative)
{
    struct Case
    {
        int first, second, third, fourth;
        Pieces listed;
    };
    // The first piece is always listed, even -1; later ones only when zero or more, so -1, -1, 3,
    // -7 lists -1 and 3.
    const Case cases[] = {
        {5, -1, -1, -1, {5}},
        {0, 0, -1, 0, {0, 0, 0}},
        {-1, -1, 3, -7, {-1, 3}},
        {9, 10, 11, 12, {9, 10, 11, 12}},
    };
    for (const Case& c : cases)
    {
        zk::PatternRegistry registry;
        registry.Add("01010101", c.first, c.second, c.third, c.fourth);
        EXPECT_EQ(registry.Find("01010101"), c.listed) << c.first << " " << c.second;
    }
}

TEST(PatternRegistryTest, ListsGrowInOrderWithRepeats)
{
    zk::PatternRegistry registry;
    registry.Add("10010101", 15, 11);
    registry.Add("1001010 ", 11);
    registry.Add("10010101", 15, 11);
    // The exact key gets 15, 11 from the first Add, 11 from the blank pattern, then 15, 11 again;
    // the blank's other key 10010100 gets only 11.
    EXPECT_EQ(registry.Find("10010101"), (Pieces{15, 11, 11, 15, 11}));
    EXPECT_EQ(registry.Find("10010100"), (Pieces{11}));
}

TEST(PatternRegistryTest, OnlyExactKeysAreFound)
{
    zk::PatternRegistry registry;
    registry.Add("11111111", 0);
    // Seven and nine characters, a blank, an empty string and a different key all miss; Find does
    // not expand blanks.
    for (const char* key : {"1111111", "111111111", "1111111 ", "", "00000000"})
    {
        EXPECT_TRUE(registry.Find(key).empty()) << '"' << key << '"';
    }
    // A longer pattern registers its first eight characters.
    registry.Add("00000001extra", 11);
    EXPECT_EQ(registry.Find("00000001"), Pieces{11});
}

} // namespace
