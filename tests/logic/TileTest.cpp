/*
 * Pins down the arithmetic on tile codes: suit and rank, the codes between and beyond the suits
 * that are no tile, the flowers, and the order and make-up of the full set of 144.
 */
#include <gtest/gtest.h>

#include <map>

#include "MjPai.h"

TEST(Tile, DerivedValues)
{
    EXPECT_EQ(PaiSuit(29), 2);
    EXPECT_EQ(PaiSuit(30), 3);
    EXPECT_EQ(PaiRank(30), 0);
    EXPECT_FALSE(IsPlayPai(10));
    EXPECT_FALSE(IsPlayPai(20));
    EXPECT_FALSE(IsValidPai(37));
    EXPECT_FALSE(IsValidPai(40));
    EXPECT_TRUE(IsFlowerPai(41));
    EXPECT_TRUE(IsFlowerPai(48));
    EXPECT_FALSE(IsFlowerPai(49));
    for (int t : {1, 9, 11, 19, 21, 29})
        EXPECT_TRUE(IsTerminalPai(t)) << t;
    for (int t : {2, 10, 30, 36})
        EXPECT_FALSE(IsTerminalPai(t)) << t;
}

TEST(Tile, UnshuffledSetHoldsEveryTileInOrder)
{
    std::vector<int> set = UnshuffledPaiSet();
    ASSERT_EQ(set.size(), 144u);
    EXPECT_EQ(std::vector<int>(set.begin(), set.begin() + 5), (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(set[36], 11);  // bamboo follows the nine characters
    // The 34 playing kinds with four copies each fill indices 0 to 135; the eight flowers, one
    // copy each, follow from 136.
    EXPECT_EQ(set[135], 36);
    EXPECT_EQ(std::vector<int>(set.begin() + 136, set.end()), (std::vector<int>{41, 42, 43, 44, 45, 46, 47, 48}));
    std::map<int, int> counts;
    for (int t : set)
        ++counts[t];
    EXPECT_EQ(counts.size(), 42u);
    for (auto [tile, n] : counts)
        EXPECT_EQ(n, PaiCopiesInSet(tile)) << tile;
}
