// Fixed-model matching: explicit layouts filled by a seat's tiles.
#include <gtest/gtest.h>

#include <random>

#include "ModelTestTable.h"

namespace {

// Checks the fixed-layout matcher by giving hand-written tiles and melds to a model and comparing
// the result field by field. Match passes them for seat 0 to the model stored under the given id,
// and the table supplies the unseen counts that decide which missing tiles can still be drawn.
// Tests therefore call SetLeft before the Match it should influence. The last test skips Match and
// compares two static search functions of CMjModelFixed on random tiles.
typedef std::vector<std::vector<int>> Groups;
// The order is the layout order of model 2, and expected results depend on it: index 8 is the 32
// erased further down.
const std::vector<int> ORPHANS = {1, 9, 11, 19, 21, 29, 30, 31, 32, 33, 34, 35, 36};

class ModelFixedTest : public ::testing::Test {
protected:
    // The id indexes m_pModelFixed directly and has no range check here, so it must stay below
    // FIXED_MODEL_TABLE_NUM.
    SModelMatchResult Match(int id, const std::vector<int>& concealed, const Groups& melds = {})
    {
        return table.manager.m_pModelFixed[id]->CombMjPai(0, melds, concealed, {});
    }
    // GoogleTest builds a new fixture for each test, so SetLeft calls do not leak between tests,
    // but within one test they add up.
    ModelTestTable table;  // 3 unseen copies of every kind
};

TEST_F(ModelFixedTest, ThirteenOrphansWithADuplicate)
{
    std::vector<int> hand = ORPHANS;
    hand.push_back(36);
    SModelMatchResult r = Match(2, hand);
    std::vector<int> matched = ORPHANS;
    // The second 36 comes after the thirteen layout tiles instead of beside the first 36, because
    // the pair is matched last.
    matched.push_back(36);
    EXPECT_EQ(r.model_id, 2);
    EXPECT_EQ(r.vMatched, matched);
    EXPECT_TRUE(r.vAbsent.empty());
    EXPECT_EQ(r.absent_num, 0);
    EXPECT_FLOAT_EQ(r.complete_radio, 1.0f);
    EXPECT_FLOAT_EQ(r.left_radio, 1.0f);
    EXPECT_TRUE(r.vCompleteGroup.empty());  // no group of three tiles in this layout
}

TEST_F(ModelFixedTest, ThirteenOrphansWaitingForTheFourteenthTile)
{
    std::vector<int> hand = ORPHANS;
    hand.push_back(5);
    table.SetLeft(32, 0);
    SModelMatchResult r = Match(2, hand);
    EXPECT_EQ(r.vMatched, ORPHANS);
    // Any orphan kind could form the pair, so vAbsent lists twelve candidates while absent_num
    // stays 1, the number of tiles really needed.
    std::vector<int> absent = ORPHANS;
    absent.erase(absent.begin() + 8);  // no 32 left to draw
    EXPECT_EQ(r.vAbsent, absent);
    EXPECT_EQ(r.absent_num, 1);
    EXPECT_FLOAT_EQ(r.complete_radio, 0.9f);
    EXPECT_FLOAT_EQ(r.left_radio, 1.0f);

    // Nothing of the thirteen kinds left unseen: out of reach.
    for (int tile : ORPHANS)
        table.SetLeft(tile, 0);
    // The hand still holds all thirteen kinds, yet the result is empty because no tile for the
    // pair can be drawn.
    EXPECT_TRUE(Match(2, hand).vMatched.empty());
}

TEST_F(ModelFixedTest, ThirteenOrphansWithSevenKinds)
{
    SModelMatchResult r = Match(2, {1, 9, 11, 19, 21, 29, 30, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 9, 11, 19, 21, 29, 30}));
    std::vector<int> absent = {31, 32, 33, 34, 35, 36};
    // The whole list follows the six missing kinds because the pair is still open too: 6 + 13
    // entries in vAbsent, but absent_num is 6 + 1 = 7.
    absent.insert(absent.end(), ORPHANS.begin(), ORPHANS.end());
    EXPECT_EQ(r.vAbsent, absent);
    EXPECT_EQ(r.absent_num, 7);
    EXPECT_FLOAT_EQ(r.complete_radio, 0.0f);   // fewer than 8 matched
    EXPECT_FLOAT_EQ(r.left_radio, 18.0f / 24);  // six missing kinds, 3 unseen each
}

TEST_F(ModelFixedTest, ConcealedHandsRefuseAnyMeld)
{
    const Groups pung = {{2, 2, 2}};
    EXPECT_TRUE(Match(2, ORPHANS, pung).vMatched.empty());
    EXPECT_TRUE(Match(1, {1, 1, 1, 3, 4, 5, 6, 7, 8, 9, 9}, pung).vMatched.empty());
    EXPECT_TRUE(Match(5, {1, 4, 7, 12, 15, 18, 30, 31, 32, 33, 34}, pung).vMatched.empty());
    // The same concealed tiles match without the pung, which shows that the meld caused the
    // refusal above.
    EXPECT_FALSE(Match(5, {1, 4, 7, 12, 15, 18, 30, 31, 32, 33, 34}).vMatched.empty());
}

// Layout 0 has eight of its nine tiles here. Two of its three groups are complete, giving 2/3, and
// the missing 29 has 3 of 4 copies unseen, giving 0.75.
TEST_F(ModelFixedTest, KnittedThroughChoosesTheFullestLayout)
{
    const std::vector<int> hand = {1, 4, 7, 12, 15, 18, 23, 26, 30, 31, 5, 5, 5};
    SModelMatchResult r = Match(0, hand);
    EXPECT_EQ(r.choice_index, 0);
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 4, 7, 12, 15, 18, 23, 26}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{29}));
    EXPECT_EQ(r.vCompleteGroup, (Groups{{1, 4, 7}, {12, 15, 18}}));
    EXPECT_EQ(r.absent_num, 1);
    EXPECT_FLOAT_EQ(r.complete_radio, 2.0f / 3);
    EXPECT_FLOAT_EQ(r.left_radio, 0.75f);

    // No 29 left: layout 0 is out; layouts 1 (1-4-7) and 4 (12-15-18) tie
    // on groups and missing tiles, and the earlier one stays.
    table.SetLeft(29, 0);
    r = Match(0, hand);
    EXPECT_EQ(r.choice_index, 1);
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{22, 25, 28, 13, 16, 19}));
    EXPECT_FLOAT_EQ(r.complete_radio, 1.0f / 3);
    EXPECT_EQ(r.absent_num, 6);
    EXPECT_FLOAT_EQ(r.left_radio, 18.0f / 24);

    // Fewer unseen copies behind layout 1's missing tiles: layout 4 wins.
    table.SetLeft(13, 1);
    r = Match(0, hand);
    EXPECT_EQ(r.choice_index, 4);
    EXPECT_EQ(r.vAbsent, (std::vector<int>{21, 24, 27, 3, 6, 9}));
}

// The straight takes nine of fourteen tiles, leaving five for one set and a pair. A second foreign
// meld would leave 14 - 6 = 8 places, too few for the nine.
TEST_F(ModelFixedTest, KnittedThroughToleratesOneForeignMeld)
{
    const std::vector<int> hand = {1, 4, 7, 12, 15, 18, 23, 26, 30, 31};
    EXPECT_EQ(Match(0, hand, {{5, 5, 5}}).vMatched.size(), 8u);
    EXPECT_TRUE(Match(0, hand, {{5, 5, 5}, {33, 33, 33}}).vMatched.empty());
}

// A layout of this model lists 16 tiles, nine knitted and seven honours, while a hand has 14, so
// two of them may stay out of reach. With 34 gone as well, only 13 could be collected.
TEST_F(ModelFixedTest, KnittedAndHonoursToleratesTwoShortKinds)
{
    table.SetLeft(35, 0);
    table.SetLeft(36, 0);
    SModelMatchResult r = Match(5, {1, 4, 7, 12, 15, 18, 23, 26, 29, 30, 31, 32, 33, 34});
    EXPECT_EQ(r.choice_index, 0);
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 4, 7, 12, 15, 18, 23, 26, 29, 30, 31, 32, 33, 34}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{35, 36}));
    EXPECT_FLOAT_EQ(r.complete_radio, 0.75f);
    EXPECT_FLOAT_EQ(r.left_radio, 0.0f);

    // A third short kind rules out every layout.
    table.SetLeft(34, 0);
    EXPECT_TRUE(Match(5, {1, 4, 7, 12, 15, 18, 23, 26, 29, 30, 31, 32, 5, 5}).vMatched.empty());
}

// Meld tiles are matched along with the concealed ones: two melded pungs, the concealed 33 pung
// and a single 30 fill ten of eleven places. The 2, 3 and 4 do not belong to the layout and are
// left out of vMatched.
TEST_F(ModelFixedTest, MeldsFillTheirGroups)
{
    // Little four winds with the 31 and 32 pungs melded.
    SModelMatchResult r = Match(19, {33, 33, 33, 30, 2, 3, 4}, {{31, 31, 31}, {32, 32, 32}});
    EXPECT_EQ(r.choice_index, 0);
    EXPECT_EQ(r.vMatched, (std::vector<int>{31, 31, 31, 32, 32, 32, 33, 33, 33, 30}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{30}));
    EXPECT_EQ(r.vCompleteGroup, (Groups{{31, 31, 31}, {32, 32, 32}, {33, 33, 33}}));
    EXPECT_FLOAT_EQ(r.complete_radio, 0.75f);

    // Edge sequences need every meld in place: a 2-3-4 chow fits no layout.
    EXPECT_TRUE(Match(3, {1, 2, 3, 7, 8, 9, 7, 8, 9, 5}, {{3, 2, 4}}).vMatched.empty());
    // The meld is written with the claimed tile first, and 2-1-3 still fills a 1-2-3 group. Its
    // three tiles and the ten concealed ones cover 13 of the 14 places.
    EXPECT_EQ(Match(3, {1, 2, 3, 7, 8, 9, 7, 8, 9, 5}, {{2, 1, 3}}).vMatched.size(), 13u);
}

// The layout stores thirteen tiles, so the fourteenth is matched separately and appended: the
// second 15 ends up last.
TEST_F(ModelFixedTest, NineGatesTakesAnyTileOfItsSuit)
{
    SModelMatchResult r = Match(1, {11, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19, 15});
    EXPECT_EQ(r.choice_index, 1);
    EXPECT_EQ(r.vMatched.size(), 14u);
    EXPECT_EQ(r.vMatched.back(), 15);
    EXPECT_FLOAT_EQ(r.complete_radio, 1.0f);
}

// The bit-mask search must choose the same placement as the explicit match
// tree, ties included: repeated tiles (nine gates, orphans with a pair) give
// many equal leaves.
TEST_F(ModelFixedTest, MaskSearchChoosesLikeTheMatchTree)
{
    // The fixed seed repeats the same hands on each run, so a reported mismatch can be reproduced.
    std::mt19937 rng(7);
    for (int id = 0; id < FIXED_MODEL_TABLE_NUM; ++id) {
        const CMjModelFixed* model = table.manager.m_pModelFixed[id];
        // Models without stored layouts skip this loop, so their ids need no special case.
        for (const std::vector<int>& alternative : model->m_vAlternative) {
            for (int round = 0; round < 30; ++round) {
                std::vector<int> concealed;
                // About two tiles in three come from the layout itself, which makes repeated tiles
                // and equal placements frequent. The others are drawn from the full set of kinds.
                for (int k = 0; k < 14; ++k)
                    concealed.push_back(rng() % 3 ? alternative[rng() % alternative.size()]
                                                  : AllPlayPaiKinds()[rng() % MJPAI_KIND_NUM]);
                // There is one flag per layout position. Odd rounds set one of them beforehand, so
                // both searches are also compared with a position already marked.
                std::vector<bool> bits(alternative.size(), false);
                if (round % 2)
                    bits[rng() % bits.size()] = true;
                EXPECT_EQ(CMjModelFixed::GetExcellentMatch(alternative, concealed, bits, model->m_vItemNum),
                          CMjModelFixed::GetExcellentMatchByTree(alternative, concealed, bits, model->m_vItemNum))
                    << "model " << id << " tiles " << ::testing::PrintToString(concealed);
            }
        }
    }
}

}  // namespace
