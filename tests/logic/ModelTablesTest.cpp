// Model items, model tables and the two orderings of match results.
#include <gtest/gtest.h>

#include "Core.h"
#include "EnumModel.h"
#include "ModelTestTable.h"

namespace {

// Pins the contents of the model tables and the behaviour of the two result comparators, so that a
// changed entry or row order shows up here. Combination cuts one row out of a flat table: a row
// has n item ids and starts at index * n, so row 6 of a four-item table begins at offset 24. It
// must not be called for a model whose table pointer is null. Item ids lead back to tiles through
// ENUM_MODEL_ITEM_TABLE, and the tile totals are what the fraction comparator divides by.
std::vector<int> Combination(int modelId, int index)
{
    const int t = modelId - COMB_MODEL_FIRST_ID;
    const int n = MODEL_TABLE_GROUP_NUM[t];
    return std::vector<int>(MODEL_TABLE_TABLE[t] + index * n, MODEL_TABLE_TABLE[t] + (index + 1) * n);
}

// Ids 0 to 33 are triplets, nine per suit and then the honours from 27, so 33-33-33 is 27 + 3 =
// 30. Chows follow, seven per suit from 34, 41 and 48, so 17-18-19 is 41 + 6 = 47. A kong shares
// the id of its pung, and the tile order within a chow does not matter.
TEST(ModelItemTest, ItemIdsOfGroups)
{
    struct Case {
        std::vector<int> group;
        int item;
    } cases[] = {
        {{33, 33, 33, 33}, 30}, {{7, 8, 9}, 40},    {{9, 7, 8}, 40},    {{21, 22, 23}, 48}, {{1, 1, 1}, 0},
        {{9, 9, 9}, 8},         {{11, 11, 11}, 9},  {{29, 29, 29}, 26}, {{30, 30, 30}, 27}, {{36, 36, 36}, 33},
        {{19, 17, 18}, 47},     {{1, 2, 3}, 34},    {{27, 28, 29}, 54}, {{5, 5, 5, 5}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMjModelEnum::GetModelItemId(c.group), c.item) << ::testing::PrintToString(c.group);
}

TEST(ModelItemTest, ItemTableRowsRoundTrip)
{
    for (int item = 0; item < ENUM_MODEL_ITEM_NUM; ++item) {
        const auto& t = ENUM_MODEL_ITEM_TABLE[item];
        EXPECT_EQ(CMjModelEnum::GetModelItemId({t[0], t[1], t[2]}), item);
    }
    // The round trip would still hold if rows and ids were shifted together, so three rows are
    // also pinned to their tiles.
    EXPECT_EQ(ENUM_MODEL_ITEM_TABLE[27][0], 30);
    EXPECT_EQ(ENUM_MODEL_ITEM_TABLE[41][0], 11);
    EXPECT_EQ(ENUM_MODEL_ITEM_TABLE[54][2], 29);
}

// A total counts the tiles the model itself fixes, not the whole hand: model 19 has three pungs
// and a pair, 3 * 3 + 2 = 11, and model 22 has 3 + 3 + 2 = 8.
TEST(ModelTableTest, TileTotals)
{
    EXPECT_EQ(MODEL_TILE_TOTAL[0], 9);
    EXPECT_EQ(MODEL_TILE_TOTAL[19], 11);
    EXPECT_EQ(MODEL_TILE_TOTAL[22], 8);
    EXPECT_EQ(MODEL_TILE_TOTAL[23], 9);
    for (int id = 24; id <= 40; ++id)
        EXPECT_EQ(MODEL_TILE_TOTAL[id], 14) << id;
    EXPECT_EQ(MODEL_TILE_TOTAL[41], 12);
    EXPECT_EQ(MODEL_TILE_TOTAL[45], 3);
    EXPECT_EQ(MODEL_TILE_TOTAL[50], 14);
    EXPECT_EQ(MODEL_TILE_TOTAL[52], 14);
    // These zero totals cannot serve as a divisor, which is why the fraction ordering needs its
    // fallback to plain counts.
    for (int id = 53; id < MODEL_TILE_TOTAL_NUM; ++id)
        EXPECT_EQ(MODEL_TILE_TOTAL[id], 0) << id;
}

TEST(ModelTableTest, CombinationCountsAndOrder)
{
    // Counts times lengths of every table, and the entries whose place in the
    // stored order decides ties.
    EXPECT_EQ(Combination(7, 0), (std::vector<int>{0, 1, 2, 3}));
    // Four consecutive pungs can start at six ranks of a suit, so rows 0 to 5 belong to the first
    // suit and row 6 opens the second.
    EXPECT_EQ(Combination(7, 6), (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(Combination(8, 20), (std::vector<int>{24, 25, 26}));
    // For each start k there are six suit orders. The three places hold pungs k, k + 1 and k + 2
    // of their suits, so (X,Y,Z) at k = 0 gives 0, 9 + 1 and 18 + 2. Row 41 is 6 * 6 + 5, the last
    // order of k = 6.
    EXPECT_EQ(Combination(9, 0), (std::vector<int>{0, 10, 20}));   // (X,Y,Z)
    EXPECT_EQ(Combination(9, 1), (std::vector<int>{0, 19, 11}));   // (X,Z,Y)
    EXPECT_EQ(Combination(9, 3), (std::vector<int>{18, 1, 11}));   // (Z,X,Y)
    EXPECT_EQ(Combination(9, 41), (std::vector<int>{24, 16, 8}));  // k = 6, (Z,Y,X)
    EXPECT_EQ(Combination(10, 20), (std::vector<int>{54, 54, 54, 54}));
    EXPECT_EQ(Combination(12, 6), (std::vector<int>{40, 47, 54}));
    // In each suit, four rows of chows one step apart come first, then the single row two steps
    // apart. A suit thus takes five rows, and row 5 starts the next one.
    EXPECT_EQ(Combination(13, 3), (std::vector<int>{37, 38, 39, 40}));
    EXPECT_EQ(Combination(13, 4), (std::vector<int>{34, 36, 38, 40}));
    EXPECT_EQ(Combination(13, 5), (std::vector<int>{41, 42, 43, 44}));
    // Three chows leave more room: five starts one step apart and three starts two steps apart
    // make eight rows per suit.
    EXPECT_EQ(Combination(14, 5), (std::vector<int>{34, 36, 38}));
    EXPECT_EQ(Combination(14, 8), (std::vector<int>{41, 42, 43}));
    EXPECT_EQ(Combination(15, 0), (std::vector<int>{34, 42, 50}));
    EXPECT_EQ(Combination(15, 29), (std::vector<int>{52, 46, 40}));
    EXPECT_EQ(Combination(16, 4), (std::vector<int>{41, 51, 40}));
    EXPECT_EQ(Combination(17, 2), (std::vector<int>{48, 51, 54}));
    EXPECT_EQ(Combination(18, 0), (std::vector<int>{27, 28, 29, 30}));
    EXPECT_EQ(Combination(20, 1), (std::vector<int>{27, 29, 30}));
    EXPECT_EQ(Combination(21, 0), (std::vector<int>{31, 32, 33}));
    EXPECT_EQ(Combination(23, 8), (std::vector<int>{8, 17, 26}));
    // Slots 12 and 15 belong to models 19 and 22, which are described by fixed layouts instead.
    // The -1 sizes go with the null pointers, so test for them before slicing.
    EXPECT_EQ(MODEL_TABLE_TABLE[12], nullptr);
    EXPECT_EQ(MODEL_TABLE_TABLE[15], nullptr);
    EXPECT_EQ(MODEL_TABLE_COMB_NUM[12], -1);
    EXPECT_EQ(MODEL_TABLE_GROUP_NUM[15], -1);
}

// Rows are padded with -1, and readers stop at the first one. Row 12 holds the 34 triplets and row
// 14 the 21 chows, so their terminators stand at positions 34 and 21.
TEST(ModelTableTest, EnumeratedAndFlushRows)
{
    EXPECT_EQ(MODEL_ENUM_TABLE[0][3], 42);
    EXPECT_EQ(MODEL_ENUM_TABLE[0][7], -1);
    EXPECT_EQ(MODEL_ENUM_TABLE[12][33], 33);
    EXPECT_EQ(MODEL_ENUM_TABLE[12][34], -1);
    EXPECT_EQ(MODEL_ENUM_TABLE[14][0], 34);
    EXPECT_EQ(MODEL_ENUM_TABLE[14][20], 54);
    EXPECT_EQ(MODEL_ENUM_TABLE[14][21], -1);
    // A one-suit row holds nine triplets and then seven chows, 16 items. The HUNYISE rows append
    // the seven honour triplets at positions 16 to 22.
    EXPECT_EQ(QINGYISE_MODEL_ENUM_TABLE[1][8], 17);
    EXPECT_EQ(QINGYISE_MODEL_ENUM_TABLE[1][9], 41);
    EXPECT_EQ(QINGYISE_MODEL_ENUM_TABLE[2][15], 54);
    EXPECT_EQ(HUNYISE_MODEL_ENUM_TABLE[0][16], 27);
    EXPECT_EQ(HUNYISE_MODEL_ENUM_TABLE[2][22], 33);
}

TEST(ModelTableTest, FixedLayouts)
{
    ModelTestTable table;
    CMjModelFixed** fixed = table.manager.m_pModelFixed;
    EXPECT_EQ(fixed[2]->m_vAlternative,
              (std::vector<std::vector<int>>{{1, 9, 11, 19, 21, 29, 30, 31, 32, 33, 34, 35, 36}}));
    // The run lengths add up to the thirteen tiles of the layout. The longest is 7, which
    // m_nMaxItemNum repeats.
    EXPECT_EQ(fixed[2]->m_vItemNum, (std::vector<int>{2, 2, 2, 7}));
    EXPECT_EQ(fixed[2]->m_nMaxItemNum, 7);
    // Knitted layouts list ranks 1-4-7, then 2-5-8, then 3-6-9, and the index selects which suit
    // takes which ranks. Ties between layouts keep the lower index, so this order affects results.
    EXPECT_EQ(fixed[0]->m_vAlternative[3], (std::vector<int>{11, 14, 17, 22, 25, 28, 3, 6, 9}));
    EXPECT_EQ(fixed[5]->m_vAlternative[5],
              (std::vector<int>{21, 24, 27, 2, 5, 8, 13, 16, 19, 30, 31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(fixed[1]->m_vAlternative[2], (std::vector<int>{21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 29, 29}));
    EXPECT_EQ(fixed[3]->m_vAlternative[0], (std::vector<int>{1, 2, 3, 1, 2, 3, 7, 8, 9, 7, 8, 9, 5, 5}));
    EXPECT_EQ(fixed[4]->m_vAlternative[2],
              (std::vector<int>{11, 12, 13, 17, 18, 19, 21, 22, 23, 27, 28, 29, 5, 5}));
    EXPECT_EQ(fixed[19]->m_vAlternative[0], (std::vector<int>{31, 31, 31, 32, 32, 32, 33, 33, 33, 30, 30}));
    EXPECT_EQ(fixed[19]->m_vAlternative[3], (std::vector<int>{30, 30, 30, 31, 31, 31, 32, 32, 32, 33, 33}));
    EXPECT_EQ(fixed[22]->m_vAlternative[0], (std::vector<int>{34, 34, 34, 36, 36, 36, 35, 35}));
    EXPECT_EQ(fixed[22]->m_vAlternative[1], (std::vector<int>{35, 35, 35, 36, 36, 36, 34, 34}));
    // These entries are still valid objects but have no layouts, so loops over m_vAlternative
    // simply do nothing for them.
    for (int id : {6, 7, 12, 18, 20, 21}) {
        EXPECT_TRUE(fixed[id]->m_vAlternative.empty()) << id;
        EXPECT_EQ(fixed[id]->m_nMaxItemNum, 0) << id;
    }
}

// With 9 matched tiles, model 8 is complete at 9/9 while model 7 stands at 9/12, so model 8 goes
// first despite its lower left_radio.
TEST(ModelOrderingTest, MatchedAndTotalComparesFractions)
{
    // Model 7 (12 tiles) and model 8 (9 tiles), both with 9 matched.
    SModelMatchResult seven = ResultWith(7, 9, 0.9f);
    SModelMatchResult eight = ResultWith(8, 9, 0.1f);
    EXPECT_TRUE(SModelMatchResult_Sort_byMatchedAndTotal(eight, seven));
    EXPECT_FALSE(SModelMatchResult_Sort_byMatchedAndTotal(seven, eight));
    // By matched alone they tie and left_radio decides.
    EXPECT_TRUE(SModelMatchResult_Sort_byMatched(seven, eight));
    EXPECT_FALSE(SModelMatchResult_Sort_byMatched(eight, seven));
    // Equal fractions: left_radio.
    EXPECT_TRUE(SModelMatchResult_Sort_byMatchedAndTotal(ResultWith(24, 7, 0.6f), ResultWith(25, 7, 0.5f)));
    // Equal results must compare false, since a sort needs a strict ordering.
    EXPECT_FALSE(SModelMatchResult_Sort_byMatchedAndTotal(ResultWith(24, 7, 0.5f), ResultWith(25, 7, 0.5f)));
}

TEST(ModelOrderingTest, ZeroTotalFallsBackToPlainCounts)
{
    // 5/14 would lose to 4/9, but model 60 has no total: plain 5 > 4.
    EXPECT_TRUE(SModelMatchResult_Sort_byMatchedAndTotal(ResultWith(60, 5), ResultWith(8, 4)));
    EXPECT_FALSE(SModelMatchResult_Sort_byMatchedAndTotal(ResultWith(8, 4), ResultWith(60, 5)));
    // Both models have a total here, so the fractions decide again: 4/9 is about 0.44 and beats
    // 5/14, about 0.36, although 5 is the larger count.
    EXPECT_TRUE(SModelMatchResult_Sort_byMatchedAndTotal(ResultWith(8, 4), ResultWith(24, 5)));
}

}  // namespace
