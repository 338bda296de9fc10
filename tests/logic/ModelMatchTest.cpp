// Enumerated and combination models, matched on the seat's stored tree.
#include <gtest/gtest.h>

#include <map>

#include "ModelTestTable.h"

namespace {

typedef std::vector<std::vector<int>> Groups;

std::vector<int> EnumRow(int modelId)
{
    std::vector<int> items;
    for (int item : MODEL_ENUM_TABLE[modelId - 24]) {
        if (item == -1)
            break;
        items.push_back(item);
    }
    return items;
}

class ModelMatchTest : public ::testing::Test {
protected:
    CMjModelEnum hand{WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager};
    CMjModelEnum judge{WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager};
    ModelTestTable table;  // 3 unseen copies of every kind

    SModelMatchResult Enumerated(int modelId, const std::vector<int>& concealed, const Groups& melds = {})
    {
        hand.GetAllEnumNode(0, melds, concealed);
        return hand.CombEnumMjPai(0, EnumRow(modelId), melds, concealed);
    }
    SModelMatchResult Combined(const Groups& combinations, const std::vector<int>& concealed,
                               const Groups& melds = {})
    {
        hand.GetAllEnumNode(0, melds, concealed);
        return hand.CombFixedMjPai(0, combinations, melds, concealed, &judge);
    }
};

// The planning steps of the enumerated models: free copies are the unseen
// ones minus those already planned, and a kind counts only when enough of it
// is free.
TEST_F(ModelMatchTest, PlanningStepsTakeTheMostObtainableGroup)
{
    table.SetLeft(6, 1);
    std::vector<int> rest = {5, 30};
    SNodeInfo info;
    std::map<int, int> needMap = {{4, 1}};
    // Around the 5: 5-5-5 frees 3 (two 5s wanted, counted once), 4-5-6
    // frees 2 + 1, 3-4-5 frees 3 + 2.
    const Groups chowsAndPung = {{5, 5, 5}, {4, 5, 6}, {3, 4, 5}};
    ASSERT_TRUE(hand.FindPotentialEnumTiles_AlreadyHadOne(3, rest, 0, chowsAndPung, info, needMap, false));
    EXPECT_EQ(info.vMatched, (std::vector<int>{5}));
    EXPECT_EQ(info.vAbsent, (std::vector<int>{3, 4}));
    EXPECT_EQ(info.left_num, 5);
    EXPECT_EQ(rest, (std::vector<int>{30}));
    EXPECT_EQ(needMap, (std::map<int, int>{{3, 1}, {4, 2}}));
    EXPECT_FALSE(hand.FindPotentialEnumTiles_AlreadyHadOne(3, rest, 0, chowsAndPung, info, needMap, true));

    // From nothing: equal sums keep the first; planned copies are not free.
    const Groups pungs = {{5, 5, 5}, {30, 30, 30}};
    ASSERT_TRUE(hand.FindPotentialEnumTiles_AlreadyHadZero(3, 0, pungs, info, needMap));
    ASSERT_TRUE(hand.FindPotentialEnumTiles_AlreadyHadZero(3, 0, pungs, info, needMap));
    EXPECT_EQ(info.vAbsent, (std::vector<int>{3, 4, 5, 5, 5, 30, 30, 30}));
    EXPECT_EQ(info.group_num, 3);
    EXPECT_EQ(info.left_num, 11);
    EXPECT_EQ(needMap, (std::map<int, int>{{3, 1}, {4, 2}, {5, 3}, {30, 3}}));
}

// The planning groups are kept per item list: asking for one model must not
// leave its groups to the next.
TEST_F(ModelMatchTest, ModelsAskedInTurnMatchAFreshEnumerator)
{
    const std::vector<int> concealed = {1, 2, 3, 5, 5, 5, 12, 13, 14, 22, 22, 31, 31};
    for (int round = 0; round < 2; ++round) {
        for (int modelId = 24; modelId <= 38; ++modelId) {
            CMjModelEnum fresh{WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager};
            fresh.GetAllEnumNode(0, {}, concealed);
            const SModelMatchResult expected = fresh.CombEnumMjPai(0, EnumRow(modelId), {}, concealed);
            const SModelMatchResult r = Enumerated(modelId, concealed);
            EXPECT_EQ(r.vMatched, expected.vMatched) << modelId;
            EXPECT_EQ(r.vAbsent, expected.vAbsent) << modelId;
            EXPECT_EQ(r.vSpare, expected.vSpare) << modelId;
            EXPECT_EQ(r.complete_radio, expected.complete_radio) << modelId;
        }
    }
}

TEST_F(ModelMatchTest, AllChowsRefusesAnHonourEye)
{
    // Four chows and a pair of East: the pair is no eye for model 38, so a
    // whole chow (the first, 1-2-3) and then an eye (4-4, the first pair
    // with the most unseen copies once 1, 2 and 3 are planned) come from the
    // unseen tiles.
    SModelMatchResult r = Enumerated(38, {1, 2, 3, 5, 6, 7, 11, 12, 13, 21, 22, 23, 30, 30});
    EXPECT_EQ(r.vMatched, (std::vector<int>{21, 22, 23, 11, 12, 13, 5, 6, 7, 1, 2, 3}));
    EXPECT_EQ(r.vCompleteGroup, (Groups{{21, 22, 23}, {11, 12, 13}, {5, 6, 7}, {1, 2, 3}}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_TRUE(r.vSpare.empty());
    EXPECT_FLOAT_EQ(r.complete_radio, 0.8f);
    EXPECT_EQ(r.absent_num, 2);
    EXPECT_FLOAT_EQ(r.left_radio, 12.0f / 20);
}

TEST_F(ModelMatchTest, AllChowsTakesASuitedPairAsEye)
{
    SModelMatchResult r = Enumerated(38, {1, 2, 3, 5, 6, 7, 11, 12, 13, 21, 22, 23, 9, 9});
    EXPECT_EQ(r.vMatched, (std::vector<int>{21, 22, 23, 11, 12, 13, 5, 6, 7, 1, 2, 3, 9, 9}));
    EXPECT_FLOAT_EQ(r.complete_radio, 1.0f);
    EXPECT_EQ(r.absent_num, 0);
    // The eye's third tile is still listed while copies of it are unseen.
    EXPECT_EQ(r.vAbsent, (std::vector<int>{9}));
    EXPECT_FLOAT_EQ(r.left_radio, 0.0f);
}

TEST_F(ModelMatchTest, AllTripletsPlansPungsAndSpares)
{
    SModelMatchResult r = Enumerated(36, {5, 5, 5, 7, 7, 7, 30, 30, 31, 31, 2, 9, 15});
    // Eye: of the pairs 31 and 30 (equal unseen counts) the later, 30.
    EXPECT_EQ(r.vMatched, (std::vector<int>{7, 7, 7, 5, 5, 5, 30, 30, 31, 31, 2}));
    EXPECT_EQ(r.vCompleteGroup, (Groups{{7, 7, 7}, {5, 5, 5}}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{30, 31, 2, 2, 9, 9, 15, 15}));
    EXPECT_EQ(r.vSpare, (std::vector<int>{9, 15}));
    EXPECT_FLOAT_EQ(r.complete_radio, 0.6f);
    EXPECT_EQ(r.absent_num, 3);
    EXPECT_FLOAT_EQ(r.left_radio, 6.0f / 32);
}

TEST_F(ModelMatchTest, MeldsMustBeAllowedItems)
{
    EXPECT_TRUE(Enumerated(36, {5, 5, 5, 7, 7, 7, 30, 30, 31, 31}, {{2, 1, 3}}).vMatched.empty());
    SModelMatchResult r = Enumerated(36, {5, 5, 5, 7, 7, 7, 30, 30, 31, 31}, {{2, 2, 2, 2}});
    EXPECT_EQ(r.vCompleteGroup.back(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(r.vMatched.size(), 13u);
}

TEST_F(ModelMatchTest, UnreachableWithoutUnseenTiles)
{
    // Big three dragons-like rows need honour pungs that are all gone.
    for (int kind : AllPlayPaiKinds())
        table.SetLeft(kind, 0);
    EXPECT_TRUE(Enumerated(25, {30, 30, 31, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}).vMatched.empty());
}

TEST_F(ModelMatchTest, AllSuitThroughUsesTheAlternativeChow)
{
    const int modelId = 17;
    const int t = modelId - 7;
    Groups combinations;
    for (int c = 0; c < MODEL_TABLE_COMB_NUM[t]; ++c)
        combinations.emplace_back(MODEL_TABLE_TABLE[t] + 3 * c, MODEL_TABLE_TABLE[t] + 3 * c + 3);
    // 7-8 is stored as 6-7-8 needing 6; its alternative 7-8-9 completes the straight.
    SModelMatchResult r = Combined(combinations, {1, 2, 3, 4, 5, 6, 7, 8, 11, 11, 30, 30, 30});
    EXPECT_EQ(r.choice_index, 0);
    EXPECT_EQ(r.vMatched, (std::vector<int>{4, 5, 6, 1, 2, 3, 7, 8}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{9}));
    EXPECT_EQ(r.vCompleteGroup, (Groups{{4, 5, 6}, {1, 2, 3}}));
    EXPECT_FLOAT_EQ(r.complete_radio, 2.0f / 3);
    EXPECT_EQ(r.absent_num, 1);
    EXPECT_FLOAT_EQ(r.left_radio, 0.75f);
}

TEST_F(ModelMatchTest, CombinationNeedsUnseenTilesAndFreeGroups)
{
    table.SetLeft(9, 0);
    SModelMatchResult r = Combined({{34, 37, 40}, {41, 44, 47}}, {1, 2, 3, 4, 5, 6, 7, 8, 11, 11, 30, 30, 30});
    EXPECT_EQ(r.choice_index, 1);  // 7-8-9 cannot be finished any more
    EXPECT_EQ(r.vMatched, (std::vector<int>{11}));

    // A four-group combination leaves no room for a meld outside it.
    EXPECT_TRUE(Combined({{34, 35, 36, 37}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, {{30, 30, 30}}).vMatched.empty());
    r = Combined({{34, 35, 36, 37}}, {2, 3, 4, 5, 6, 7, 8, 9, 9, 9}, {{2, 1, 3}});
    EXPECT_EQ(r.vMatched.size() + r.vAbsent.size(), 12u);
    EXPECT_EQ(r.vCompleteGroup.back(), (std::vector<int>{2, 1, 3}));
}

TEST_F(ModelMatchTest, EqualFillPrefersTheRestThatFormsACompleteHand)
{
    const std::vector<int> concealed = {1, 2, 3, 4, 4, 4, 8, 8};
    // Without 1-2-3 the rest is 4-4-4 and 8-8; without 2-3-4 it is 1, 4-4, 8-8.
    EXPECT_EQ(Combined({{34}, {35}}, concealed).choice_index, 0);
    EXPECT_EQ(Combined({{35}, {34}}, concealed).choice_index, 1);
    // The record is the winner's, also when a later tie loses on its rest.
    const SModelMatchResult r = Combined({{35}, {34}, {35}}, concealed);
    EXPECT_EQ(r.choice_index, 1);
    EXPECT_EQ(r.vCompleteGroup, (Groups{{1, 2, 3}}));
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 2, 3}));
}

TEST_F(ModelMatchTest, FlatCombinationTableMatchesTheListForm)
{
    const std::vector<int> concealed = {1, 2, 3, 4, 4, 4, 8, 8, 11, 12, 13};
    const Groups combinations = {{35, 44}, {34, 43}, {34, 44}};
    const int flat[] = {35, 44, 34, 43, 34, 44};
    hand.GetAllEnumNode(0, {}, concealed);
    const SModelMatchResult all = hand.CombFixedMjPai(0, flat, 3, 2, -1, {}, concealed, &judge);
    const SModelMatchResult listed = Combined(combinations, concealed);
    EXPECT_EQ(all.choice_index, listed.choice_index);
    EXPECT_EQ(all.vMatched, listed.vMatched);
    EXPECT_EQ(all.vAbsent, listed.vAbsent);
    EXPECT_EQ(all.vCompleteGroup, listed.vCompleteGroup);
    // One chosen combination reports itself as choice 0, as a list of one.
    hand.GetAllEnumNode(0, {}, concealed);
    const SModelMatchResult second = hand.CombFixedMjPai(0, flat, 3, 2, 1, {}, concealed, &judge);
    const SModelMatchResult alone = Combined({{34, 43}}, concealed);
    EXPECT_EQ(second.choice_index, 0);
    EXPECT_EQ(second.vMatched, alone.vMatched);
    EXPECT_EQ(second.vAbsent, alone.vAbsent);
    hand.GetAllEnumNode(0, {}, concealed);
    EXPECT_TRUE(hand.CombFixedMjPai(0, flat, 3, 2, 3, {}, concealed, &judge).vMatched.empty());
}

TEST_F(ModelMatchTest, EqualFillPrefersFewerLeftoverGroups)
{
    const std::vector<int> concealed = {1, 2, 3, 4, 5, 7, 7};
    // Without 1-2-3 the rest groups as 4-5 and 7-7; without 2-3-4 as 1, 5, 7-7.
    EXPECT_EQ(Combined({{34}, {35}}, concealed).choice_index, 0);
    EXPECT_EQ(Combined({{35}, {34}}, concealed).choice_index, 1);
}

}  // namespace
