// The fast paths of the win test and of scoring held against the plain
// operations they stand in for: the count test of a hand's shape against
// the best grouping, the count shortcut of the completeness test against
// matching every model, and the unseen counts read in one walk against the
// manager's own count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "EnumModel.h"
#include "HandShape.h"
#include "ModelTestTable.h"

namespace {
const int RANKS = 9;

std::string Describe(const std::vector<int>& tiles)
{
    std::string text;
    for (int t : tiles)
        text += std::to_string(t) + " ";
    return text;
}

// The tie-break's numbers of a grouping, compared whole.
::testing::AssertionResult SameShape(const CMjModelEnum::SGroupingShape& got,
                                     const CMjModelEnum::SGroupingShape& expected)
{
    if (got.complete == expected.complete && got.sets == expected.sets && got.groups == expected.groups)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shape (" << got.complete << ", " << got.sets << ", " << got.groups
                                         << ") instead of (" << expected.complete << ", " << expected.sets << ", "
                                         << expected.groups << ")";
}

// Whether some leaf of the sets-only tree of one suit's tiles leaves nothing
// (wantPair false) or exactly one pair (wantPair true) over.
bool SetsTreeHasLeaf(CMjModelEnum& sets, const std::vector<int>& tiles, bool wantPair)
{
    std::vector<CEnumModelTreeNode*> all{new CEnumModelTreeNode(-1, {}, {}, nullptr)};
    std::vector<CEnumModelTreeNode*> leaves;
    sets.GetStraightAdv(1, all, leaves, tiles, all.front());
    bool found = false;
    for (const CEnumModelTreeNode* leaf : leaves) {
        MjTileCounts rest{};
        for (int t : tiles)
            ++rest[t];
        int left = static_cast<int>(tiles.size());
        for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent)
            for (int t : node->vHave) {
                --rest[t];
                --left;
            }
        const bool pairLeft = left == 2 && std::find(rest.begin(), rest.end(), 2) != rest.end();
        found = found || (wantPair ? pairLeft : left == 0);
    }
    for (CEnumModelTreeNode* node : all)
        delete node;
    return found;
}

// A hand of a seat: `sets` sets (pungs and chows) and a pair, at most four
// copies of a kind; the first `melds` sets are melded, and `spoil` of the
// concealed tiles are changed at random.
struct SRandomHand {
    MjGroups melds;
    std::vector<int> concealed;
};

SRandomHand RandomSeatHand(std::mt19937& rng, int sets, int melds, int spoil)
{
    const std::vector<int>& kinds = AllPlayPaiKinds();
    MjTileCounts used{};
    std::vector<int> tiles;
    auto take = [&](const std::vector<int>& group) {
        for (int t : group)
            if (used[t] + static_cast<int>(std::count(group.begin(), group.end(), t)) > MJPAI_COPY_NUM)
                return false;
        for (int t : group) {
            ++used[t];
            tiles.push_back(t);
        }
        return true;
    };
    // Tiles of one suit now and then, where the shapes are hardest.
    const int focus = static_cast<int>(rng() % 4) - 1;
    auto kind = [&] {
        for (;;) {
            const int t = kinds[rng() % kinds.size()];
            if (focus < 0 || (IsSuitPai(t) && PaiSuit(t) == focus) || rng() % 8 == 0)
                return t;
        }
    };
    for (int s = 0; s < sets;) {
        const int base = kind();
        const bool chow = IsSuitPai(base) && PaiRank(base) <= 7 && rng() % 2 == 0;
        s += take(chow ? std::vector<int>{base, base + 1, base + 2} : std::vector<int>(3, base)) ? 1 : 0;
    }
    for (bool paired = false; !paired;) {
        const int t = kind();
        paired = take({t, t});
    }
    SRandomHand hand;
    for (int m = 0; m < melds && m < sets; ++m)
        hand.melds.emplace_back(tiles.begin() + 3 * m, tiles.begin() + 3 * m + 3);
    hand.concealed.assign(tiles.begin() + 3 * hand.melds.size(), tiles.end());
    for (int k = 0; k < spoil; ++k) {
        int& victim = hand.concealed[rng() % hand.concealed.size()];
        const int t = kind();
        if (used[t] < MJPAI_COPY_NUM) {
            --used[victim];
            ++used[t];
            victim = t;
        }
    }
    std::shuffle(hand.concealed.begin(), hand.concealed.end(), rng);
    return hand;
}

std::vector<int> RandomHand(std::mt19937& rng, int sets, int spoil)
{
    return RandomSeatHand(rng, sets, 0, spoil).concealed;
}

void AddMelds(CPlayer& seat, const MjGroups& melds)
{
    for (const auto& tiles : melds) {
        CMjDeadGroup meld;
        meld.m_vPai = tiles;
        seat.m_vDeadGroup.push_back(meld);
    }
}
}  // namespace

// Every one-suit hand of at most 14 tiles: the count test equals the
// grouping, and the sets-only tree holds a leaf for every split the counts
// find. Sets of different suits never overlap, so the enumeration's leaves
// are combinations of the suits' own leaves, and these two facts carry over
// to every hand of a seat.
TEST(FastPath, CountTestEqualsTheGroupingOnEveryOneSuitHand)
{
    ModelTestTable table(2);
    CMjModelEnum sets(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    auto seat = table.Seat({}, 1, 1, 1);
    int c[RANKS] = {};
    long splits = 0;
    for (;;) {
        std::vector<int> tiles;
        for (int r = 0; r < RANKS; ++r)
            tiles.insert(tiles.end(), c[r], r + 1);
        if (tiles.size() <= 14 && tiles.size() % 3 != 1) {
            MjTileCounts counts{};
            for (int t : tiles)
                ++counts[t];
            const bool split = CountsMakeGroups(counts);
            ASSERT_EQ(split, seat->RemoveSomePai_CanMakeGroupByGroups(tiles, {})) << Describe(tiles);
            if (split) {
                ++splits;
                ASSERT_TRUE(SetsTreeHasLeaf(sets, tiles, tiles.size() % 3 == 2)) << Describe(tiles);
            }
        }
        int r = 0;
        while (r < RANKS && c[r] == MJPAI_COPY_NUM)
            c[r++] = 0;
        if (r == RANKS)
            break;
        ++c[r];
    }
    EXPECT_EQ(splits, 21743);
}

TEST(FastPath, CountTestEqualsTheGroupingOnMixedHands)
{
    ModelTestTable table;
    auto seat = table.Seat({}, 1, 1, 2);
    std::mt19937 rng(7);
    for (int n = 0; n < 4000; ++n) {
        std::vector<int> tiles = RandomHand(rng, 1 + n % 4, n % 3);
        std::vector<int> remove;
        if (n % 5 == 0)
            remove.assign(tiles.begin(), tiles.begin() + 3);
        if (n % 7 == 0)
            remove.push_back(tiles.back() % 9 + 1);  // possibly absent: nothing leaves
        ASSERT_EQ(seat->RemoveSomePai_CanMakeGroup(tiles, remove),
                  seat->RemoveSomePai_CanMakeGroupByGroups(tiles, remove))
            << Describe(tiles) << "minus " << Describe(remove);
    }
}

TEST(FastPath, OutsideASeatsHandsTheGroupingAnswers)
{
    ModelTestTable table;
    auto seat = table.Seat({}, 1, 1, 0);
    const std::vector<std::vector<int>> hands = {
        {1, 1, 1, 1, 1, 2, 3},         // five copies of a kind
        {41, 1, 1},                    // a flower
        {0, 5, 5},                     // no tile
    };
    for (const auto& tiles : hands) {
        MjTileCounts counts;
        EXPECT_FALSE(CountHandTiles(tiles, {}, counts)) << Describe(tiles);
        EXPECT_EQ(seat->RemoveSomePai_CanMakeGroup(tiles, {}), seat->RemoveSomePai_CanMakeGroupByGroups(tiles, {}));
    }
}

// The count shortcut answers only when matching every model would find
// nothing; complete hands and hands one tile off are both covered.
TEST(FastPath, CompletenessShortcutEqualsMatchingEveryModel)
{
    ModelTestTable table;
    std::mt19937 rng(11);
    int shortcuts = 0;
    for (int n = 0; n < 3000; ++n) {
        const int melds = static_cast<int>(rng() % 3);
        const SRandomHand hand = RandomSeatHand(rng, 4, melds, n % 2);
        auto seat = table.Seat({}, 1, 1, n % 4);
        AddMelds(*seat, hand.melds);
        const std::vector<int>& tiles = hand.concealed;
        for (int kind : AllPlayPaiKinds())
            table.SetLeft(kind, static_cast<int>(rng() % 4), n % 4);
        shortcuts += seat->CannotBeComplete(seat->GetAiMelds(), tiles) ? 1 : 0;
        ASSERT_EQ(seat->JudgeModelComplete(seat->m_vAiTable, tiles),
                  seat->JudgeModelCompleteByModels(seat->m_vAiTable, tiles))
            << Describe(tiles) << "with " << melds << " melds";
    }
    EXPECT_GT(shortcuts, 500);  // the shortcut was taken
}

TEST(FastPath, SnapshotOfUnseenCountsEqualsTheManager)
{
    ModelTestTable table;
    std::mt19937 rng(3);
    CMjModelEnum judge(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    for (int n = 0; n < 200; ++n) {
        const int seat = n % PLAYER_NUM;
        for (int kind : AllPlayPaiKinds())
            table.SetLeft(kind, static_cast<int>(rng() % 5), seat);
        table.manager.m_dropMjPai = n % 3 == 0 ? AllPlayPaiKinds()[rng() % 34] : 0;
        table.manager.m_nZimoGangMingPai = n % 5 == 0 ? AllPlayPaiKinds()[rng() % 34] : 0;
        const CMjModelEnum::CUnseenSnapshot snapshot(&judge, seat);
        for (int kind : AllPlayPaiKinds())
            ASSERT_EQ(judge.UnseenOf(seat, kind), table.manager.GetMjPaiLeftNum_NpcCanSee(seat, kind)) << kind;
    }
}

namespace {
// A seat of the table holding a random hand with up to two melds, its tree
// built and its unseen counts drawn at random.
std::unique_ptr<CPlayer> RandomSeat(ModelTestTable& table, std::mt19937& rng, int n)
{
    const SRandomHand hand = RandomSeatHand(rng, 4, static_cast<int>(rng() % 3), n % 3);
    auto seat = table.Seat({}, 1, n % 2, n % PLAYER_NUM);
    AddMelds(*seat, hand.melds);
    // One tile fewer now and then: the hand between a discard and a draw.
    seat->m_vHandPai.assign(hand.concealed.begin(), hand.concealed.end() - (n % 2));
    for (int kind : AllPlayPaiKinds())
        table.SetLeft(kind, static_cast<int>(rng() % 4), seat->Id());
    seat->RefreshHandPaiEnum();
    return seat;
}

}  // namespace

TEST(FastPath, FixedModelsOnMasksEqualTheMatchTrees)
{
    ModelTestTable table;
    std::mt19937 rng(5);
    const int FIXED_IDS[] = {0, 1, 2, 3, 4, 5, 19, 22};
    for (int n = 0; n < 1500; ++n) {
        auto seat = RandomSeat(table, rng, n);
        const auto melds = seat->GetAiMelds();
        std::array<int, 40> unseen;
        seat->m_pHandEnum->UnseenCounts(seat->Id(), unseen);
        for (int id : FIXED_IDS) {
            const CMjModelFixed* fixed = table.manager.m_pModelFixed[id];
            const SModelMatchResult reference = fixed->CombMjPaiByTree(seat->Id(), melds, seat->m_vHandPai, {});
            const std::string what = "model " + std::to_string(id) + ": " + Describe(seat->m_vHandPai);
            ExpectSameResult(fixed->CombMjPai(seat->Id(), melds, seat->m_vHandPai, {}), reference, what);
            // The table passes the unseen counts it holds.
            ExpectSameResult(fixed->CombMjPai(seat->Id(), melds, seat->m_vHandPai, {}, &unseen), reference,
                             what + " (held unseen counts)");
        }
    }
}

TEST(FastPath, BoundedCombinationsEqualScoringEveryCombination)
{
    ModelTestTable table;
    std::mt19937 rng(9);
    for (int n = 0; n < 1500; ++n) {
        auto seat = RandomSeat(table, rng, n);
        const auto melds = seat->GetAiMelds();
        for (int id = COMB_MODEL_FIRST_ID; id < COMB_MODEL_FIRST_ID + MODEL_TABLE_NUM; ++id) {
            if (!MODEL_TABLE_TABLE[id - COMB_MODEL_FIRST_ID])
                continue;
            seat->m_pHandEnum->m_bBoundCombinations = true;
            const SModelMatchResult bounded =
                seat->ComputeModelMatchResult(seat->m_pHandEnum, melds, seat->m_vHandPai, id, {});
            seat->m_pHandEnum->m_bBoundCombinations = false;
            const SModelMatchResult every =
                seat->ComputeModelMatchResult(seat->m_pHandEnum, melds, seat->m_vHandPai, id, {});
            ExpectSameResult(bounded, every, "model " + std::to_string(id) + ": " + Describe(seat->m_vHandPai));
        }
    }
}

// A whole table's models with the leaf searches passing over equivalent
// leaves and bounded paths and the tie-break groupings remembered across the
// models, against every leaf scored and every grouping made afresh. A seat
// is kept for several hands, so that what it remembers meets new hands and
// new unseen counts.
TEST(FastPath, SkippedEquivalentWorkEqualsDoingAllOfIt)
{
    ModelTestTable table;
    std::mt19937 rng(21);
    std::vector<int> modelIds;
    for (int id = 0; id <= SEVEN_PAIR_MODEL_ID; ++id)
        modelIds.push_back(id);
    modelIds.insert(modelIds.end(), {QINGYISE_MODEL_ID, HUNYISE_MODEL_ID});
    std::unique_ptr<CPlayer> seat;
    for (int n = 0; n < 2000; ++n) {
        auto drawn = RandomSeat(table, rng, n);
        if (n % 8 == 0) {
            seat = std::move(drawn);
        } else {
            seat->m_vDeadGroup = drawn->m_vDeadGroup;
            seat->m_vHandPai = drawn->m_vHandPai;
            seat->RefreshHandPaiEnum();
        }
        const auto melds = seat->GetAiMelds();
        std::vector<SModelMatchResult> skipping;
        seat->m_pHandEnum->m_bSkipEquivalentWork = true;
        for (int id : modelIds)
            skipping.push_back(seat->ComputeModelMatchResult(seat->m_pHandEnum, melds, seat->m_vHandPai, id, {}));
        seat->m_pHandEnum->m_bSkipEquivalentWork = false;
        for (size_t m = 0; m < modelIds.size(); ++m)
            ExpectSameResult(skipping[m],
                             seat->ComputeModelMatchResult(seat->m_pHandEnum, melds, seat->m_vHandPai, modelIds[m], {}),
                             "model " + std::to_string(modelIds[m]) + ": " + Describe(seat->m_vHandPai));
    }
}

// The enumerated and flush models with their leaves scored off the paths
// (and bounded) and their planning passing over repeated tiles, against
// the collected entries and every copy. Few kinds now and then, so that
// rests hold repeated tiles and trees hold many leaves.
TEST(FastPath, LeanEnumeratedStepsEqualTheCollectedEntries)
{
    ModelTestTable table;
    std::mt19937 rng(31);
    std::vector<int> modelIds{QINGYISE_MODEL_ID, HUNYISE_MODEL_ID};
    for (int id = ENUM_MODEL_FIRST_ID; id < ENUM_MODEL_FIRST_ID + MODEL_ENUM_TABLE_ROW_NUM; ++id)
        modelIds.push_back(id);
    for (int n = 0; n < 3000; ++n) {
        auto seat = RandomSeat(table, rng, n);
        if (n % 4 == 0) {
            seat->m_vDeadGroup.clear();
            seat->m_vHandPai.clear();
            const int suit = static_cast<int>(rng() % 3) * 10;
            while (seat->m_vHandPai.size() < 13 + static_cast<size_t>(n % 2)) {
                const int t = rng() % 6 ? suit + 1 + static_cast<int>(rng() % 9) : AllPlayPaiKinds()[rng() % 34];
                if (std::count(seat->m_vHandPai.begin(), seat->m_vHandPai.end(), t) < MJPAI_COPY_NUM)
                    seat->m_vHandPai.push_back(t);
            }
            seat->RefreshHandPaiEnum();
        }
        const auto melds = seat->GetAiMelds();
        CMjModelEnum& enumerator = *seat->m_pHandEnum;
        for (int id : modelIds) {
            enumerator.ForgetResults();
            enumerator.m_bLeanEnumSteps = true;
            const SModelMatchResult lean = seat->ComputeModelMatchResult(&enumerator, melds, seat->m_vHandPai, id, {});
            enumerator.ForgetResults();
            enumerator.m_bLeanEnumSteps = false;
            ExpectSameResult(lean, seat->ComputeModelMatchResult(&enumerator, melds, seat->m_vHandPai, id, {}),
                             "model " + std::to_string(id) + ": " + Describe(seat->m_vHandPai));
        }
    }
}

// The tree's candidates read from the bits of the held tiles against the
// walk over the item list: the same trees (leaf by leaf) and groupings.
TEST(FastPath, CandidatesByBitsEqualTheItemWalk)
{
    ModelTestTable table;
    std::mt19937 rng(29);
    CMjModelEnum byBits(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    CMjModelEnum byWalk(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    byWalk.m_bCandidatesByBits = false;
    auto leafPaths = [](const CMjModelEnum& e) {
        std::vector<std::vector<int>> paths;
        for (const CEnumModelTreeNode* leaf : e.m_vLeafNode) {
            paths.emplace_back();
            for (const CEnumModelTreeNode* node = leaf; node && node->pParent; node = node->pParent) {
                paths.back().push_back(node->item_id);
                paths.back().insert(paths.back().end(), node->vNeed.begin(), node->vNeed.end());
            }
        }
        return paths;
    };
    for (int n = 0; n < 2000; ++n) {
        for (int kind : AllPlayPaiKinds())
            table.SetLeft(kind, static_cast<int>(rng() % 4), 1);
        std::vector<int> tiles;
        const size_t size = 2 + rng() % 13;
        // Few kinds, so that pairs, pungs and runs come often.
        const int suit = static_cast<int>(rng() % 3) * 10;
        while (tiles.size() < size) {
            const int tile =
                rng() % 5 ? suit + 1 + static_cast<int>(rng() % 9) : AllPlayPaiKinds()[rng() % MJPAI_KIND_NUM];
            if (std::count(tiles.begin(), tiles.end(), tile) < 4)
                tiles.push_back(tile);
        }
        ASSERT_EQ(byBits.GetExcellentGroupsByTree(1, tiles), byWalk.GetExcellentGroupsByTree(1, tiles))
            << Describe(tiles);
        byBits.GetAllEnumNode(1, {}, tiles);
        byWalk.GetAllEnumNode(1, {}, tiles);
        ASSERT_EQ(leafPaths(byBits), leafPaths(byWalk)) << Describe(tiles);
    }
}

// The table's sort (places sorted, entries moved once) against the stable
// sort of the entries, on tables full of ties in both orderings.
TEST(FastPath, TableSortEqualsTheStableSort)
{
    ModelTestTable table;
    std::mt19937 rng(23);
    for (int n = 0; n < 3000; ++n) {
        auto seat = table.Seat({}, 1, n % 2);
        std::vector<SModelMatchResult> entries;
        const int size = static_cast<int>(rng() % 44);
        for (int e = 0; e < size; ++e)
            entries.push_back(ResultWith(static_cast<int>(rng() % 41), static_cast<int>(rng() % 6),
                                         static_cast<float>(rng() % 3) / 4.0f));
        if (n % 3 == 0)
            std::stable_sort(entries.begin(), entries.end(), [&](const SModelMatchResult& a, const SModelMatchResult& b) {
                return seat->AiTableOrderBefore(a, b);
            });
        std::vector<SModelMatchResult> expected = entries;
        std::stable_sort(expected.begin(), expected.end(), [&](const SModelMatchResult& a, const SModelMatchResult& b) {
            return seat->AiTableOrderBefore(a, b);
        });
        seat->SortAiTable(entries);
        ASSERT_EQ(entries.size(), expected.size());
        for (size_t e = 0; e < entries.size(); ++e)
            ExpectSameResult(entries[e], expected[e], "table " + std::to_string(n) + " entry " + std::to_string(e));
    }
}

TEST(FastPath, SevenPairsFromCountsEqualTheListForms)
{
    ModelTestTable table;
    std::mt19937 rng(13);
    for (int n = 0; n < 3000; ++n) {
        auto seat = RandomSeat(table, rng, n);
        if (n % 3 == 0) {
            // Pairs-heavy hands, without melds.
            seat->m_vDeadGroup.clear();
            seat->m_vHandPai.clear();
            while (seat->m_vHandPai.size() < 13) {
                const int t = AllPlayPaiKinds()[rng() % 34];
                const int copies = 1 + static_cast<int>(rng() % 2);
                if (std::count(seat->m_vHandPai.begin(), seat->m_vHandPai.end(), t) + copies <= MJPAI_COPY_NUM)
                    seat->m_vHandPai.insert(seat->m_vHandPai.end(), copies, t);
            }
        }
        const auto melds = seat->GetAiMelds();
        const std::string what = Describe(seat->m_vHandPai);
        ExpectSameResult(seat->CalSevenPair(melds, seat->m_vHandPai), seat->CalSevenPairByLists(melds, seat->m_vHandPai),
                         "seven pairs: " + what);
        ExpectSameResult(seat->CalSequenceSevenPair(melds, seat->m_vHandPai),
                         seat->CalSequenceSevenPairByLists(melds, seat->m_vHandPai), "chained pairs: " + what);
    }
}

// Tiles that split into sets and a pair: the first split the tree meets,
// found without the tree; everything else goes to the tree. The same for
// the numbers of the grouping alone.
TEST(FastPath, GroupingOfSplittingTilesEqualsTheTree)
{
    ModelTestTable table;
    CMjModelEnum judge(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    CMjModelEnum shapes(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    std::mt19937 rng(17);
    int splits = 0;
    for (int n = 0; n < 4000; ++n) {
        std::vector<int> tiles = RandomHand(rng, n % 5, n % 4 == 0 ? 1 : 0);
        if (n % 6 == 0)
            tiles.erase(tiles.begin());
        if (n % 6 == 3) {
            // Without the pair: sets alone.
            for (int t : tiles)
                if (std::count(tiles.begin(), tiles.end(), t) % 3 == 2) {
                    tiles.erase(std::remove(tiles.begin(), tiles.end(), t), tiles.end());
                    break;
                }
        }
        for (int kind : AllPlayPaiKinds())
            table.SetLeft(kind, static_cast<int>(rng() % 5), 1);
        MjTileCounts counts;
        splits += CountHandTiles(tiles, {}, counts) && CountsMakeGroups(counts) ? 1 : 0;
        const MjGroups groups = judge.GetExcellentGroups(1, tiles);
        ASSERT_EQ(groups, judge.GetExcellentGroupsByTree(1, tiles)) << Describe(tiles);
        // The tie-break's numbers, read without the groups (from an
        // enumerator that never made them, the same one again answering from
        // its remembered shapes, and one that remembers the groups).
        const CMjModelEnum::SGroupingShape expected = CMjModelEnum::ShapeOf(groups);
        ASSERT_TRUE(SameShape(shapes.ExcellentGroupingShape(1, tiles), expected)) << Describe(tiles);
        ASSERT_TRUE(SameShape(shapes.ExcellentGroupingShape(1, tiles), expected)) << "remembered " << Describe(tiles);
        ASSERT_TRUE(SameShape(judge.ExcellentGroupingShape(1, tiles), expected)) << Describe(tiles);
    }
    EXPECT_GT(splits, 1500);
}

// Hands far from complete: many fragments, several pairs, tiles with no
// unseen copy. The best grouping found by walking the tree equals the one
// of the built tree, and so does the tie-break's shape read from the walk.
TEST(FastPath, GroupingOfScatteredTilesByWalkEqualsTheTree)
{
    ModelTestTable table;
    CMjModelEnum judge(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    judge.m_bGroupingByWalk = false;
    CMjModelEnum walker(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    CMjModelEnum shapes(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    const std::vector<int>& kinds = AllPlayPaiKinds();
    std::mt19937 rng(29);
    for (int n = 0; n < 3000; ++n) {
        // One suit most of the time, where fragments overlap most.
        const int suit = static_cast<int>(rng() % 4);
        MjTileCounts used{};
        std::vector<int> tiles;
        const int size = 2 + static_cast<int>(rng() % 13);
        while (static_cast<int>(tiles.size()) < size) {
            const int t = suit < 3 && rng() % 4 != 0 ? 10 * suit + 1 + static_cast<int>(rng() % RANKS)
                                                     : kinds[rng() % kinds.size()];
            if (used[t] < MJPAI_COPY_NUM) {
                ++used[t];
                tiles.push_back(t);
            }
        }
        for (int kind : kinds)
            table.SetLeft(kind, static_cast<int>(rng() % 5), 1);
        const MjGroups groups = judge.GetExcellentGroupsByTree(1, tiles);
        ASSERT_EQ(walker.GetExcellentGroupsByTree(1, tiles), groups) << Describe(tiles);
        ASSERT_TRUE(SameShape(shapes.ExcellentGroupingShape(1, tiles), CMjModelEnum::ShapeOf(groups)))
            << Describe(tiles);
    }
}
