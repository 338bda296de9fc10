// Hand enumeration: candidates, the tree, the best grouping and the
// completeness helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EnumModel.h"
#include "ModelTestTable.h"
#include "VectorUtil.h"

namespace {

typedef std::vector<std::vector<int>> Groups;

class EnumModelTest : public ::testing::Test {
protected:
    ModelTestTable table;
    // Takes the address of the manager inside the table, so the table must be declared first:
    // members are constructed in the order of declaration.
    CMjModelEnum wufan{WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager};
};

std::vector<int> ItemsOf(const std::vector<StEnumNode>& nodes)
{
    std::vector<int> items;
    for (const auto& n : nodes)
        items.push_back(n.item_id);
    return items;
}

TEST_F(EnumModelTest, SingleTileIsItsOwnGroup)
{
    EXPECT_EQ(wufan.GetExcellentGroups(0, {5}), (Groups{{5}}));
}

TEST_F(EnumModelTest, SinglesComeFirstThenTreeGroupsLeafFirst)
{
    table.SetLeft(9, 0);
    table.SetLeft(5, 1);
    // The chow is taken first and sits near the root, with the pair below it. Reading from the
    // leaf upwards therefore gives 5-5 before 1-2-3.
    EXPECT_EQ(wufan.GetExcellentGroups(0, {1, 2, 3, 5, 5, 9}), (Groups{{9}, {5, 5}, {1, 2, 3}}));
}

TEST_F(EnumModelTest, SinglesByUnseenCopiesThenHigherCodeFirst)
{
    table.SetLeft(30, 0);
    table.SetLeft(33, 0);
    table.SetLeft(35, 2);
    table.SetLeft(1, 1);
    // Fewest unseen copies first: 33 and 30 have none, and the higher code wins the tie. Then come
    // 1 with one copy and 35 with two.
    EXPECT_EQ(wufan.GetExcellentGroups(0, {1, 30, 33, 35}), (Groups{{33}, {30}, {1}, {35}}));
}

TEST_F(EnumModelTest, RepeatedGroupingFollowsChangedUnseenCounts)
{
    // Equal unseen counts: higher codes first. The same tiles asked again
    // after 30 is gone must not be answered from the earlier counts.
    EXPECT_EQ(wufan.GetExcellentGroups(0, {1, 30, 33, 35}), (Groups{{35}, {33}, {30}, {1}}));
    // The same tiles in another order must give the same grouping, whether it is remembered or
    // worked out again.
    EXPECT_EQ(wufan.GetExcellentGroups(0, {35, 1, 33, 30}), (Groups{{35}, {33}, {30}, {1}}));
    table.SetLeft(30, 0);
    EXPECT_EQ(wufan.GetExcellentGroups(0, {1, 30, 33, 35}), (Groups{{30}, {35}, {33}, {1}}));
    // Another seat's counts are its own.
    EXPECT_EQ(wufan.GetExcellentGroups(1, {1, 30, 33, 35}), (Groups{{35}, {33}, {30}, {1}}));
}

TEST_F(EnumModelTest, UnseenSnapshotHoldsCountsOnlyWhileOpen)
{
    {
        // Fixes the counts of seat 0 at this moment and until the end of the block. It needs a
        // name, since an unnamed temporary would be closed again at the end of its own statement.
        const CMjModelEnum::CUnseenSnapshot outer(&wufan, 0);
        table.SetLeft(30, 0);
        EXPECT_EQ(wufan.UnseenOf(0, 30), 3);  // held
        EXPECT_EQ(wufan.GetExcellentGroups(0, {1, 30, 33, 35}), (Groups{{35}, {33}, {30}, {1}}));
        EXPECT_EQ(wufan.UnseenOf(1, 30), 3);  // another seat reads live
        {
            // Opened after the count of 30 fell to 0, yet it must not read the live value, because
            // the outer snapshot is still in force. Its own end must not release the outer one
            // either.
            const CMjModelEnum::CUnseenSnapshot inner(&wufan, 0);
            EXPECT_EQ(wufan.UnseenOf(0, 30), 3);
        }
        EXPECT_EQ(wufan.UnseenOf(0, 30), 3);  // the inner one kept the outer
    }
    // Closed: the changed count shows, in counts and in the remembered groupings.
    EXPECT_EQ(wufan.UnseenOf(0, 30), 0);
    EXPECT_EQ(wufan.GetExcellentGroups(0, {1, 30, 33, 35}), (Groups{{30}, {35}, {33}, {1}}));
    table.SetLeft(30, 2);
    // A snapshot opened after the earlier ones have closed takes the counts of its own moment,
    // here 2, and nothing from before.
    const CMjModelEnum::CUnseenSnapshot reopened(&wufan, 0);
    EXPECT_EQ(wufan.UnseenOf(0, 30), 2);
}

TEST_F(EnumModelTest, OpenFragmentKeepsOneNodeWithItsAlternative)
{
    wufan.GetAllEnumNode(0, {}, {4, 5});
    // One node is the root and the other the fragment. The two possible chows share a node and do
    // not make two branches, which keeps the tree small.
    ASSERT_EQ(wufan.m_vTreeNode.size(), 2u);
    ASSERT_EQ(wufan.m_vLeafNode.size(), 1u);
    const CEnumModelTreeNode* node = wufan.m_vLeafNode[0];
    EXPECT_EQ(node->item_id, 36);  // 3-4-5 needing 3
    EXPECT_EQ(node->vNeed, (std::vector<int>{3}));
    EXPECT_EQ(node->alt_item_id, 37);  // or 4-5-6 needing 6
    EXPECT_EQ(node->alt_need, 6);
    EXPECT_EQ(node->pParent, wufan.m_vTreeNode[0]);

    // Without an unseen 3 only 4-5-6 is a fragment; it still remembers 3-4-5.
    table.SetLeft(3, 0);
    wufan.GetAllEnumNode(0, {}, {4, 5});
    // The second enumeration builds the tree again, so the leaf is fetched anew and the old
    // pointer is not used.
    node = wufan.m_vLeafNode[0];
    EXPECT_EQ(node->item_id, 37);
    EXPECT_EQ(node->alt_item_id, 36);
    EXPECT_EQ(node->alt_need, 3);
}

TEST_F(EnumModelTest, FragmentAlternatives)
{
    struct Case {
        std::vector<int> have;
        int need;
        int item;
        int altItem;
        int altNeed;
    } cases[] = {
        {{1, 2}, 3, 34, -1, 0},    // edge: 1-2 has no other chow
        {{8, 9}, 7, 40, -1, 0},    // edge: 8-9 likewise
        {{4, 6}, 5, 37, -1, 0},    // middle tile missing
        {{5, 5}, 5, 4, -1, 0},     // pair
        {{12, 13}, 14, 42, 41, 11},
        {{26, 27}, 25, 51, 52, 28},
    };
    for (const Case& c : cases) {
        // The alternative is worked out from the node's own tiles, without a tree. Two neighbours
        // open at both ends have one: 12-13 waiting for 14 is item 42, and the other side is item
        // 41 waiting for 11.
        CEnumModelTreeNode node(c.item, c.have, {c.need}, nullptr);
        EXPECT_EQ(node.alt_item_id, c.altItem) << c.item;
        EXPECT_EQ(node.alt_need, c.altNeed) << c.item;
        EXPECT_EQ(node.IsGroup1Effect(), c.altItem != -1);
    }
    // A root has item -1 and no tiles, and must not count as a group.
    CEnumModelTreeNode root(-1, {}, {}, nullptr);
    EXPECT_FALSE(root.IsNodeEffect());
}

TEST_F(EnumModelTest, CandidatesAndTheirThinning)
{
    std::vector<StEnumNode> three = wufan.GetThree(0, {1, 2, 3, 4, 5, 7, 7, 7});
    EXPECT_EQ(ItemsOf(three), (std::vector<int>{6, 34, 35, 36}));
    // A candidate that shares no tile with the others can be taken first without blocking them.
    // The pung of 7 is such a one, so it is kept alone and the chows wait for the next level.
    CMjModelEnum::EliminateRedudance(three);
    EXPECT_EQ(ItemsOf(three), (std::vector<int>{6}));  // nothing overlaps the pung of 7

    three = wufan.GetThree(0, {1, 2, 3, 4, 5});
    CMjModelEnum::EliminateRedudance(three);
    // The three chows all need the one 3, so taking any of them rules out the others. They are
    // real alternatives, and all must stay as branches.
    EXPECT_EQ(ItemsOf(three), (std::vector<int>{34, 35, 36}));

    EXPECT_TRUE(wufan.GetThree(0, {5, 5}).empty());

    // A pair always gives its pung fragment; chow fragments need an unseen
    // third tile.
    table.SetLeft(5, 0);
    table.SetLeft(3, 0);
    // With no 5 unseen, 4-6 cannot become 4-5-6, so just the pair of 4 is left. One unseen 5 is
    // enough to bring back item 37 below.
    EXPECT_EQ(ItemsOf(wufan.GetFragment(0, {4, 4, 6})), (std::vector<int>{3}));
    table.SetLeft(5, 1);
    std::vector<StEnumNode> fragments = wufan.GetFragment(0, {4, 4, 6});
    ASSERT_EQ(ItemsOf(fragments), (std::vector<int>{3, 37}));
    EXPECT_EQ(fragments[1].vHave, (std::vector<int>{4, 6}));
    EXPECT_EQ(fragments[1].vNeed, (std::vector<int>{5}));
    EXPECT_TRUE(wufan.GetFragment(0, {4}).empty());
}

TEST_F(EnumModelTest, StraightCombinations)
{
    CMjModelEnum* straight = table.manager.m_pModelEnum;
    std::vector<Groups> out;
    straight->GetAllStraightComb({1, 2, 3, 4, 5, 6}, out);
    // Taking 4-5-6 still leaves 1-2-3, so the two form one combination. After 2-3-4 the rest is 1,
    // 5, 6, and after 3-4-5 it is 1, 2, 6, so each of these stands alone.
    EXPECT_EQ(out, (std::vector<Groups>{{{4, 5, 6}, {1, 2, 3}}, {{2, 3, 4}}, {{3, 4, 5}}}));

    // Pungs are not runs; no run at all gives one empty combination.
    out.clear();
    straight->GetAllStraightComb({5, 5, 5, 30, 30, 30}, out);
    EXPECT_EQ(out, (std::vector<Groups>{{}}));
}

TEST_F(EnumModelTest, CompleteHands)
{
    const Groups sets = {{1, 2, 3}, {4, 5, 6}, {7, 7, 7}, {21, 22, 23}};
    // Each case starts from a new copy of the four complete groups, so the extra groups of one
    // case do not pile up in the next.
    auto with = [&sets](Groups extra) {
        Groups g = sets;
        g.insert(g.end(), extra.begin(), extra.end());
        return g;
    };
    EXPECT_TRUE(CMjModelEnum::IsCompleteHand(with({{9, 9}})));
    EXPECT_FALSE(CMjModelEnum::IsCompleteHand(with({{9, 9}, {8, 8}})));
    EXPECT_FALSE(CMjModelEnum::IsCompleteHand(sets));
    EXPECT_FALSE(CMjModelEnum::IsCompleteHand(with({{8, 9}})));
    EXPECT_FALSE(CMjModelEnum::IsCompleteHand(with({{9, 9}, {5}})));
    // The rule is one pair with complete groups around it. The number of groups is not checked, so
    // a lone pair is complete, which is the hand left after four melds.
    EXPECT_TRUE(CMjModelEnum::IsCompleteHand({{9, 9}}));
}

// The arguments are the alive tiles, the melds and the grouping. Each meld first cancels one equal
// group, since its tiles are not among the alive ones. The complete groups that remain are
// concealed, and their tiles are removed. In the second case one pung of 5 is cancelled and the
// other takes 5-5-5 away, leaving 9.
TEST_F(EnumModelTest, AliveTilesWithoutCompleteGroupsThatAreNotMelds)
{
    // The 30 pung is a meld (not among the alive tiles); 1-2-3 is concealed.
    EXPECT_EQ(CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup({1, 2, 3, 7, 7}, {{30, 30, 30}},
                                                                        {{1, 2, 3}, {30, 30, 30}}),
              (std::vector<int>{7, 7}));
    // A meld strikes one complete group only; the second pung of 5 is concealed.
    EXPECT_EQ(CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup({5, 5, 5, 9}, {{5, 5, 5}},
                                                                        {{5, 5, 5}, {5, 5, 5}}),
              (std::vector<int>{9}));
    // A chow meld stored with the claimed tile first still matches its group.
    EXPECT_EQ(CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup({4, 5, 6, 8}, {{4, 3, 5}},
                                                                        {{3, 4, 5}, {4, 5, 6}}),
              (std::vector<int>{8}));
}

// Order does not matter but copies do: 5-5 is not contained in 5-6-7, which has a single 5. An
// empty list on either side gives false, even though an empty set is usually a subset of any
// other.
TEST(MultisetTest, SubMultisets)
{
    EXPECT_FALSE(IsVectorInVector(std::vector<int>{5, 5}, std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(IsVectorInVector(std::vector<int>{5, 6}, std::vector<int>{6, 5, 5}));
    EXPECT_FALSE(IsVectorInVector(std::vector<int>{}, std::vector<int>{1}));
    EXPECT_FALSE(IsVectorInVector(std::vector<int>{1}, std::vector<int>{}));
}

// The enumeration tree, rebuilt the plain way: tile lists, candidate lists
// found item by item, EliminateRedudance on them. The enumerator's own
// search works on counts and must give the same tree.
struct PlainTree {
    const CMjModelEnum& e;
    CMjManager& manager;
    std::vector<std::vector<std::vector<int>>> leafPaths;  // per leaf: item, have..., need... from leaf up

    // Lists complete groups for k = 0 and groups lacking one tile for k = 1, in the order of the
    // model's items, and then thins the list as the enumerator does.
    std::vector<StEnumNode> Candidates(const std::vector<int>& tiles, int k)
    {
        std::vector<StEnumNode> found;
        for (size_t i = 0; i < e.m_vGroup.size(); ++i) {
            const std::vector<int>& g = e.m_vGroup[i];
            std::vector<int> bucket;
            // Only tiles with the same tens digit can belong to the group, so the rest are left
            // out of the comparison.
            for (int t : tiles)
                if (t / 10 == g[0] / 10)
                    bucket.push_back(t);
            if (k == 0) {
                if (tiles.size() > 2 && IsVectorInVector(g, bucket))
                    found.push_back({e.m_vItemId[i], g, {}});
                continue;
            }
            if (tiles.size() <= 1)
                continue;
            // Marks the positions of the group that the tiles cover. Exactly two marks mean that
            // one tile is missing; three would be a complete group, which belongs to k = 0.
            std::vector<bool> paired = VectorInVectorBool(g, bucket);
            if (std::count(paired.begin(), paired.end(), true) != 2)
                continue;
            StEnumNode n;
            n.item_id = e.m_vItemId[i];
            // Covered positions go to vHave and the open one to vNeed. For 4-5-6 with 4 and 6 held
            // this gives {4, 6} and {5}, so vNeed[0] below always exists.
            for (size_t p = 0; p < 3; ++p)
                (paired[p] ? n.vHave : n.vNeed).push_back(g[p]);
            // Items below 34 are pungs, and a pair stays useful without an unseen copy. A chow is
            // worth listing just while its third tile can still turn up.
            if (n.item_id < 34 || manager.GetMjPaiLeftNum_NpcCanSee(0, n.vNeed[0]) > 0)
                found.push_back(n);
        }
        CMjModelEnum::EliminateRedudance(found);
        return found;
    }

    void Grow(const std::vector<int>& tiles, std::vector<std::vector<int>>& path, int level)
    {
        // Fragments are tried only when no complete group is left. The search never goes back to
        // complete groups afterwards, because removing tiles cannot create one.
        for (int k = level; k < 2; ++k) {
            std::vector<StEnumNode> candidates = Candidates(tiles, k);
            if (candidates.empty())
                continue;
            for (const auto& c : candidates) {
                std::vector<int> node = {c.item_id};
                node.insert(node.end(), c.vHave.begin(), c.vHave.end());
                node.insert(node.end(), c.vNeed.begin(), c.vNeed.end());
                path.push_back(node);
                // Works on a copy, so every sibling candidate starts from the same tiles.
                std::vector<int> rest = tiles;
                RemoveVectorItem(rest, c.vHave);
                Grow(rest, path, k);
                path.pop_back();
            }
            // Branches were grown at this level, so this is not a leaf. Falling through would also
            // try fragments here and store a false path.
            return;
        }
        // Stored in reverse, from the leaf up, because the test reads the real tree by following
        // pParent.
        leafPaths.emplace_back(path.rbegin(), path.rend());
    }
};

TEST_F(EnumModelTest, TreeMatchesThePlainEnumeration)
{
    std::mt19937 rng(20240601);
    std::vector<int> wall;
    for (int kind : AllPlayPaiKinds())
        wall.insert(wall.end(), 4, kind);
    for (int round = 0; round < 150; ++round) {
        std::shuffle(wall.begin(), wall.end(), rng);
        // Tiles bunched in one or two suits give the deep trees.
        std::vector<int> hand;
        // Limits of 10, 20 and 40 take tiles from one suit, from two, or from all kinds in turn.
        // Even one suit has 36 tiles, so the hand of 13 or 14 can always be filled.
        const int suitLimit = round % 3 == 0 ? 10 : (round % 3 == 1 ? 20 : 40);
        for (int tile : wall)
            if (tile < suitLimit && hand.size() < static_cast<size_t>(13 + round % 2))
                hand.push_back(tile);
        for (int kind : AllPlayPaiKinds())
            table.SetLeft(kind, static_cast<int>(rng() % 4));

        PlainTree plain{wufan, table.manager, {}};
        std::vector<std::vector<int>> path;
        plain.Grow(hand, path, 0);

        wufan.GetAllEnumNode(0, {}, hand);
        std::vector<std::vector<std::vector<int>>> paths;
        for (const CEnumModelTreeNode* leaf : wufan.m_vLeafNode) {
            std::vector<std::vector<int>> p;
            // Stops at the root, which has no parent and holds no tiles; the plain paths have no
            // entry for it either.
            for (const CEnumModelTreeNode* n = leaf; n->pParent; n = n->pParent) {
                std::vector<int> node = {n->item_id};
                node.insert(node.end(), n->vHave.begin(), n->vHave.end());
                node.insert(node.end(), n->vNeed.begin(), n->vNeed.end());
                p.push_back(node);
            }
            paths.push_back(p);
        }
        // Compares the order of the leaves as well as their content, so both searches must visit
        // the candidates in the same sequence. A failure prints the hand and ends the test.
        ASSERT_EQ(paths, plain.leafPaths) << ::testing::PrintToString(hand);
    }
}

}  // namespace
