// The seat's AI table: dispatcher, seven-pairs models, candidate list and
// the updates after exposed or fixed tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ModelTestTable.h"
#include "VectorUtil.h"

namespace {

typedef std::vector<std::vector<int>> Groups;

// The ids come back in table order, so comparing the result checks how the rows are ordered as
// well as which models are present.
std::vector<int> ModelIds(const std::vector<SModelMatchResult>& table)
{
    std::vector<int> ids;
    for (const auto& r : table)
        ids.push_back(r.model_id);
    return ids;
}

// Gives a pointer into the table itself, or null when no row has the id. The pointer is valid just
// as long as the vector is neither changed nor destroyed, so it must be looked up again after a
// table update.
const SModelMatchResult* Entry(const std::vector<SModelMatchResult>& table, int modelId)
{
    for (const auto& r : table)
        if (r.model_id == modelId)
            return &r;
    return nullptr;
}

class AiTableTest : public ::testing::Test {
protected:
    ModelTestTable table;  // 3 unseen copies of every kind
};

TEST_F(AiTableTest, SevenPairsCountsPairsThenPlansPartners)
{
    // The eight paired tiles leave three pairs to find. The singles are 7, 11, 12, 13 and 30. Once
    // 7 is dead, three of the other four are enough, and 30 is the one left out.
    auto seat = table.Seat({2, 2, 2, 2, 5, 5, 7, 9, 9, 11, 12, 13, 30});
    table.SetLeft(7, 0);
    SModelMatchResult r = seat->CalSevenPair({}, seat->m_vHandPai);
    // Four pairs (2-2 twice, 5-5, 9-9); 7 has no partner left, so 11, 12, 13.
    EXPECT_EQ(r.vMatched, (std::vector<int>{2, 2, 2, 2, 5, 5, 9, 9, 11, 12, 13}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{11, 12, 13}));
    // Four pairs still score 0.0, as five do in the next test. The ratio leaves zero at six pairs
    // (0.2) and reaches 1.0 at seven.
    EXPECT_FLOAT_EQ(r.complete_radio, 0.0f);
    EXPECT_EQ(r.absent_num, 3);
    // Three absent kinds with 3 unseen copies each give 9, set against 4 copies for each of the
    // three absent tiles, which gives 12.
    EXPECT_FLOAT_EQ(r.left_radio, 9.0f / 12);

    // A single meld rules out both seven-pairs models. An empty vMatched is how a matcher says
    // that the model cannot be reached.
    EXPECT_TRUE(seat->CalSevenPair({{3, 3, 3}}, seat->m_vHandPai).vMatched.empty());
    EXPECT_TRUE(seat->CalSequenceSevenPair({{3, 3, 3}}, seat->m_vHandPai).vMatched.empty());
}

TEST_F(AiTableTest, SevenPairsPlansWholePairsWhenSinglesAreDead)
{
    // Five pairs and the singles 6, 7 and 8. With all three singles dead no partner can be
    // planned, so the missing four tiles are asked for as two whole pairs: 10 matched plus 4
    // absent make 14.
    auto seat = table.Seat({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8});
    for (int t : {6, 7, 8})
        table.SetLeft(t, 0);
    SModelMatchResult r = seat->CalSevenPair({}, seat->m_vHandPai);
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_FLOAT_EQ(r.complete_radio, 0.0f);
    // The kinds 1 and 2 have 3 unseen copies each, so 6 in total; the four absent tiles count 4
    // copies each, so 16. A kind that is absent twice adds its unseen copies once.
    EXPECT_FLOAT_EQ(r.left_radio, 6.0f / 16);

    // Six pairs and a single: ratio 0.2; seven pairs: 1.0.
    auto six = table.Seat({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 9, 9, 30});
    EXPECT_FLOAT_EQ(six->CalSevenPair({}, six->m_vHandPai).complete_radio, 0.2f);
    auto seven = table.Seat({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 9, 9, 30, 30});
    SModelMatchResult done = seven->CalSevenPair({}, seven->m_vHandPai);
    EXPECT_FLOAT_EQ(done.complete_radio, 1.0f);
    EXPECT_TRUE(done.vAbsent.empty());
    // With nothing absent there is no unseen count to divide, and the ratio is expected to be 1.0.
    EXPECT_FLOAT_EQ(done.left_radio, 1.0f);
}

TEST_F(AiTableTest, SequenceSevenPairsPicksTheFullestRun)
{
    // The run from 1 to 7 holds thirteen of these tiles and lacks one 7, so 30 is left over. One
    // missing tile scores 0.85, and 3 unseen copies out of 4 give 0.75.
    auto seat = table.Seat({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 30});
    SModelMatchResult r = seat->GetSomeModelMatchResult(seat->m_pHandEnum, {}, seat->m_vHandPai, 39, {});
    EXPECT_EQ(r.model_id, 39);
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{7}));
    EXPECT_FLOAT_EQ(r.complete_radio, 0.85f);
    EXPECT_FLOAT_EQ(r.left_radio, 0.75f);

    // Without an unseen 7 the runs through 7 are impossible.
    table.SetLeft(7, 0);
    // The runs of seven in a suit are 1-7, 2-8 and 3-9, and 7 lies in each of them, so one dead
    // kind empties the whole result.
    r = seat->CalSequenceSevenPair({}, seat->m_vHandPai);
    EXPECT_TRUE(r.vMatched.empty());
}

TEST_F(AiTableTest, HonoursAndKnittedCompleteWithFourteenTiles)
{
    // Nine knitted tiles, 1-4-7, 12-15-18 and 23-26-29, plus the five honours 30 to 34. Model 6 is
    // complete with these fourteen tiles. Model 5 wants all seven honours, so it can use just
    // seven of the nine knitted tiles and is two short.
    auto seat = table.Seat({1, 4, 7, 12, 15, 18, 23, 26, 29, 30, 31, 32, 33, 34});
    SModelMatchResult six = seat->GetSomeModelMatchResult(seat->m_pHandEnum, {}, seat->m_vHandPai, 6, {});
    EXPECT_EQ(six.model_id, 6);
    EXPECT_FLOAT_EQ(six.complete_radio, 1.0f);
    EXPECT_TRUE(six.vAbsent.empty());
    // Seven honours and knitted still lacks 35 and 36.
    SModelMatchResult five = seat->GetSomeModelMatchResult(seat->m_pHandEnum, {}, seat->m_vHandPai, 5, {});
    EXPECT_FLOAT_EQ(five.complete_radio, 0.75f);
    EXPECT_EQ(five.vAbsent, (std::vector<int>{35, 36}));
}

TEST_F(AiTableTest, HumanTableHoldsEveryModelInIdOrder)
{
    // The last argument makes this the human seat, type 0. Its result keeps a row for models that
    // found no match, so the ids run from 0 to 40 without a gap, followed by 50 and 51.
    auto human = table.Seat({1, 2, 3, 5, 6, 7, 11, 12, 13, 21, 22, 23, 9}, 0);
    std::vector<SModelMatchResult> all = human->GetAllModelMatchResult({}, human->m_vHandPai);
    std::vector<int> ids;
    for (int id = 0; id <= 40; ++id)
        ids.push_back(id);
    ids.push_back(50);
    ids.push_back(51);
    EXPECT_EQ(ModelIds(all), ids);

    // The same tiles for a computer seat. Its stored table leaves out rows with an empty vMatched,
    // so it must come out shorter than the human one for this hand.
    auto npc = table.Seat(human->m_vHandPai, 1);
    npc->InitAiTable();
    for (const auto& r : npc->m_vAiTable)
        EXPECT_FALSE(r.vMatched.empty()) << r.model_id;
    EXPECT_LT(npc->m_vAiTable.size(), all.size());
}

TEST_F(AiTableTest, FlushTakesTheBestSuit)
{
    // Ten tiles lie between 11 and 19, which sets the lower bound of the size check below. The
    // tiles 2, 3 and 30 must not slip into vMatched.
    auto seat = table.Seat({11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 2, 3, 30});
    SModelMatchResult r = seat->GetSomeModelMatchResult(seat->m_pHandEnum, {}, seat->m_vHandPai, 50, {});
    EXPECT_EQ(r.model_id, 50);
    for (int tile : r.vMatched)
        EXPECT_TRUE(tile > 10 && tile < 20) << tile;
    EXPECT_GE(r.vMatched.size(), 10u);
}

TEST_F(AiTableTest, CandidateFilterDependsOnStyle)
{
    // Each row gives a model, its matched tiles, the style and whether the filter keeps it. Models
    // 37 and 5 show the effect of style at an equal count: 9 tiles for 37 and 10 for 5 pass under
    // style 1 and fail under style 0. Models 36 and 50 pass with as few as 1 and 0 tiles.
    struct Case {
        int model;
        int matched;
        int style;
        bool kept;
    } cases[] = {
        {37, 9, 1, true},  {37, 9, 0, false}, {37, 8, 1, false}, {37, 10, 0, true}, {5, 10, 1, true},
        {5, 10, 0, false}, {6, 11, 0, true},  {6, 9, 1, false},  {15, 5, 0, false}, {15, 6, 1, true},
        {38, 13, 1, false}, {38, 14, 0, true}, {40, 12, 1, false}, {40, 13, 0, true}, {2, 9, 0, false},
        {2, 10, 1, true},  {51, 9, 1, false}, {51, 10, 0, true}, {36, 1, 0, true},  {50, 0, 1, true},
    };
    for (const Case& c : cases) {
        // The seat holds no tiles, because the cases vary just the row and the style. With one row
        // going in, the list comes back with one entry or none.
        auto seat = table.Seat({}, 1, c.style);
        std::vector<SModelMatchResult> list = seat->adjustAITable_ForNpcDropOrCpg({ResultWith(c.model, c.matched)});
        EXPECT_EQ(list.size(), c.kept ? 1u : 0u) << c.model << " " << c.matched << " style " << c.style;
    }
}

TEST_F(AiTableTest, PromotionMovesPreferredModelsToTheFront)
{
    auto seat = table.Seat({}, 1, 1);  // ordering by matched tiles
    // The matched counts fall from row to row in each case, so the ordering of style 1 leaves the
    // input as it stands. Whatever differs in the expected order therefore comes from the
    // promotion step.
    struct Case {
        std::vector<SModelMatchResult> table;
        std::vector<int> order;
    } cases[] = {
        // Chained seven pairs third behind seven pairs.
        {{ResultWith(40, 13), ResultWith(24, 12), ResultWith(39, 11)}, {39, 40, 24}},
        // Big three dragons second behind all triplets; no row leads with 21.
        {{ResultWith(36, 12), ResultWith(21, 11), ResultWith(8, 10)}, {21, 36, 8}},
        // Column order decides, not the position: 18 before 21.
        {{ResultWith(36, 12), ResultWith(21, 11), ResultWith(18, 10)}, {18, 36, 21}},
        // A promoted model leads the rows after: 51 -> 40 -> 39.
        {{ResultWith(51, 14), ResultWith(40, 13), ResultWith(39, 12)}, {39, 40, 51}},
        // The fourth entry is never looked at.
        {{ResultWith(36, 12), ResultWith(8, 11), ResultWith(9, 10), ResultWith(21, 9)}, {8, 36, 9, 21}},
        // A single entry stays as it is.
        {{ResultWith(36, 12)}, {36}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelIds(seat->adjustAITable_ForNpcDropOrCpg(c.table)), c.order);
        // The discard and claim decisions read the leader in place.
        const SModelMatchResult* lead = seat->LeadingAiCandidate(c.table);
        // ASSERT and not EXPECT, since the next lines read through the pointer.
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(lead->model_id, c.order.front());
        // The leader must point into the caller's own vector and not to a copy, so the caller has
        // to keep that vector alive while using it.
        EXPECT_TRUE(lead >= c.table.data() && lead < c.table.data() + c.table.size());
    }
    // Twelve matched tiles are too few for model 40, as in the filter cases above. When no row
    // passes the filter the answer is null, so callers must test for it.
    EXPECT_EQ(seat->LeadingAiCandidate({ResultWith(40, 12)}), nullptr);  // no candidate
}

TEST_F(AiTableTest, StyleChoosesTheOrdering)
{
    // Both rows have nine matched tiles and differ in the third value, 0.9 against 0.1. The same
    // list is ordered 7, 8 under style 1 and 8, 7 under style 0.
    const std::vector<SModelMatchResult> list = {ResultWith(7, 9, 0.9f), ResultWith(8, 9, 0.1f)};
    EXPECT_EQ(ModelIds(table.Seat({}, 1, 1)->adjustAITable_ForNpcDropOrCpg(list)), (std::vector<int>{7, 8}));
    EXPECT_EQ(ModelIds(table.Seat({}, 1, 0)->adjustAITable_ForNpcDropOrCpg(list)), (std::vector<int>{8, 7}));
}

// A seat that melds a chow: all triplets is out of reach for it.
class MeldContradictionTest : public AiTableTest {
protected:
    // Builds the table from thirteen tiles and only then applies the chow by hand, so the stored
    // rows are still those from before the meld. The tests then send one notification and see what
    // it alone does to the table.
    std::unique_ptr<CPlayer> SeatAfterChow(int type)
    {
        auto seat = table.Seat({2, 2, 2, 5, 5, 5, 7, 7, 13, 15, 30, 30, 31}, type);
        seat->InitAiTable();
        // Copied, because the row itself may be changed or erased by the notification. Each call
        // overwrites the copy, so it belongs to the seat built last. The dereference relies on
        // this hand having a row for model 36.
        before = *Entry(seat->m_vAiTable, 36);
        CMjDeadGroup chow;
        // The claimed tile 14 stands first, followed by the two tiles from the hand. Just 13 and
        // 15 are removed from the concealed tiles, since 14 was never among them.
        chow.m_vPai = {14, 13, 15};
        seat->m_vDeadGroup.push_back(chow);
        RemoveVectorItem(seat->m_vHandPai, std::vector<int>{13, 15});
        // The hand has shrunk to eleven tiles, so the tree must be built again; otherwise later
        // matches would work from a tree that still holds 13 and 15.
        seat->RefreshHandPaiEnum();
        return seat;
    }
    SModelMatchResult before;
};

TEST_F(MeldContradictionTest, MineNotificationRemovesForComputersKeepsForHuman)
{
    auto npc = SeatAfterChow(1);
    // Guards the test itself: the old row has to mention 13, or the notification about 13 and 15
    // would have nothing to contradict.
    ASSERT_TRUE(IsItemInVector(before.vMatched, 13) || IsItemInVector(before.vSpare, 13));
    npc->ChangeAiTable_MineTileExposed_or_NotExposedButFixed({13, 15});
    EXPECT_EQ(Entry(npc->m_vAiTable, 36), nullptr);

    auto human = SeatAfterChow(0);
    human->ChangeAiTable_MineTileExposed_or_NotExposedButFixed({13, 15});
    const SModelMatchResult* kept = Entry(human->m_vAiTable, 36);
    ASSERT_NE(kept, nullptr);
    // The human's row keeps its earlier match although the chow contradicts it, and the table
    // keeps all 43 rows. The computer seat loses the row for the same event.
    EXPECT_EQ(kept->vMatched, before.vMatched);
    EXPECT_EQ(human->m_vAiTable.size(), 43u);
}

TEST_F(MeldContradictionTest, NotMineNotificationEmptiesTheHumansEntry)
{
    auto npc = SeatAfterChow(1);
    ASSERT_FALSE(before.vAbsent.empty());
    // Taken from the row's own absent list, so the notification surely concerns a tile that the
    // model still wants. The human seat gets the same hand, and the same tile is used again for
    // it.
    const int absent = before.vAbsent.front();
    npc->ChangeAiTable_NotMineTileExposed_or_HandinOneTile({absent});
    EXPECT_EQ(Entry(npc->m_vAiTable, 36), nullptr);

    auto human = SeatAfterChow(0);
    human->ChangeAiTable_NotMineTileExposed_or_HandinOneTile({absent});
    const SModelMatchResult* entry = Entry(human->m_vAiTable, 36);
    ASSERT_NE(entry, nullptr);
    // Unlike the notification about the seat's own tiles, this one matches the row anew for the
    // human. The row stays in place, and its empty vMatched marks the model as out of reach.
    EXPECT_TRUE(entry->vMatched.empty());
}

TEST_F(AiTableTest, RefreshRecomputesTheLeadingCandidates)
{
    auto seat = table.Seat({1, 2, 3, 5, 6, 7, 11, 12, 13, 21, 22, 23, 9}, 1);
    seat->InitAiTable();
    seat->m_vHandPai.push_back(9);  // the draw completes the eye
    // The tree comes before the table: the models are matched against m_pHandEnum, which has to
    // contain the drawn 9 by then.
    seat->RefreshHandPaiEnum();
    seat->RefreshAiTable_WhenHandInOrDeadGroup();
    const std::vector<SModelMatchResult> candidates = seat->adjustAITable_ForNpcDropOrCpg(seat->m_vAiTable);
    ASSERT_FALSE(candidates.empty());
    for (const auto& c : candidates) {
        // Matches the model again on the same tree and tiles. A candidate row that the refresh had
        // skipped would still show the thirteen-tile result and differ here.
        SModelMatchResult fresh = seat->GetSomeModelMatchResult(seat->m_pHandEnum, {}, seat->m_vHandPai, c.model_id, {});
        EXPECT_EQ(c.vMatched, fresh.vMatched) << c.model_id;
        EXPECT_EQ(c.vAbsent, fresh.vAbsent) << c.model_id;
    }
    // All chows (13 of 14 before the draw) was no candidate: left as it was.
    const SModelMatchResult* chows = Entry(seat->m_vAiTable, 38);
    ASSERT_NE(chows, nullptr);
    // Model 38 needs 14 matched tiles to be a candidate, as the filter cases show. Its row has 13,
    // so the refresh passes it by and the old values, 13 tiles and 0.8, remain even though the
    // second 9 is now in hand.
    EXPECT_EQ(chows->vMatched.size(), 13u);
    EXPECT_FLOAT_EQ(chows->complete_radio, 0.8f);
}

// Whole hands through the seat's events, for every style and seat kind: the
// tables stay well formed and no invariant of the matchers fires.
TEST(AiTablePlayTest, TablesFollowDrawsDiscardsAndClaims)
{
    CMjManager manager;
    manager.BuildModels();
    CPlayer* seats[PLAYER_NUM];
    // Owns the seats, while the array holds plain pointers to them. It is declared after the
    // manager, so the seats are destroyed first, while the manager they were given still exists.
    std::vector<std::unique_ptr<CPlayer>> owned;
    for (int i = 0; i < PLAYER_NUM; ++i) {
        owned.push_back(std::make_unique<CPlayer>(i, &manager));
        seats[i] = owned.back().get();
        seats[i]->m_nType = i == 0 ? 0 : 1;
    }
    manager.SetPlayers(seats);
    for (int hand = 0; hand < 4; ++hand) {
        manager.ClearData();
        manager.Shuffle();
        std::mt19937 rng(hand);
        // Sorting wipes out the order that Shuffle left. The wall then depends on the seed alone,
        // and a failing hand can be played again.
        std::sort(manager.m_vSupplyPai.begin(), manager.m_vSupplyPai.end());
        std::shuffle(manager.m_vSupplyPai.begin(), manager.m_vSupplyPai.end(), rng);
        for (int i = 0; i < PLAYER_NUM; ++i) {
            seats[i]->ClearData();
            // The style alternates by seat and by hand, so over the four hands each seat plays
            // both styles twice. Seat 0 starts with style 0 and has style 1 in the next hand.
            seats[i]->m_nStyle = (hand + i) % 2;
        }
        for (int i = 0; i < PLAYER_NUM; ++i)
            for (int k = 0; k < 13;) {
                // The counter moves on only for a tile that is kept, so a flower is dropped and
                // another tile drawn until the seat has thirteen.
                const int tile = manager.GetOnePai();
                if (IsFlowerPai(tile))
                    continue;
                seats[i]->DealMjPai(tile);
                ++k;
            }
        for (CPlayer* seat : seats) {
            seat->SortHandPai();
            seat->InitAiTable();
        }
        for (int turn = 0; turn < 48; ++turn) {
            CPlayer* seat = seats[turn % PLAYER_NUM];
            const int tile = manager.GetOnePai();
            // A flower uses up the turn without a replacement draw, so nobody discards and the
            // next turn belongs to the following seat.
            if (IsFlowerPai(tile))
                continue;
            seat->HandInOneMjPai(tile, false);
            // The grouping lists loose single tiles first, so the first tile of the first group is
            // the natural discard.
            const int discard = seat->m_pJudgeEnum->GetExcellentGroups(seat->Id(), seat->m_vHandPai).front().front();
            ASSERT_TRUE(IsItemInVector(seat->m_vHandPai, discard));
            seat->HandOutOneMjPai(discard);
            // The next seat pungs whenever it can.
            CPlayer* next = seat->m_pNext ? seat->m_pNext : seats[(turn + 1) % PLAYER_NUM];
            if (!next->KePeng(discard).empty()) {
                // The call takes an address and discard is const, so a separate variable is
                // passed.
                int claimed = discard;
                next->DeadOneGroup({discard, discard, discard}, &claimed);
                // A pung takes two tiles from the hand and no draw follows, so the claiming seat
                // must discard at once. The claim does not move the turn: the turn number alone
                // decides who draws next.
                next->HandOutOneMjPai(next->m_pJudgeEnum->GetExcellentGroups(next->Id(), next->m_vHandPai)[0][0]);
                manager.DropPaiJoinSeabed();
            } else {
                manager.DropPaiJoinSeabed();
            }
        }
        // The human's table must still have its 43 rows after a whole hand, whatever has been
        // drawn, discarded or claimed.
        EXPECT_EQ(seats[0]->m_vAiTable.size(), 43u);
        for (CPlayer* seat : seats) {
            std::vector<int> ids = ModelIds(seat->m_vAiTable);
            // Once the ids are sorted, equal ones stand side by side, so adjacent_find detects a
            // model that has two rows.
            std::sort(ids.begin(), ids.end());
            EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
            for (const auto& r : seat->m_vAiTable)
                EXPECT_LE(r.vMatched.size(), 14u) << r.model_id;
        }
    }
}

}  // namespace

// The remembered model results must follow every input a match reads: after
// any one of them changes, every model is matched as a fresh seat would.
namespace {
std::vector<int> AllModelIds()
{
    std::vector<int> ids;
    for (int id = 0; id <= SEVEN_PAIR_MODEL_ID; ++id)
        ids.push_back(id);
    ids.push_back(QINGYISE_MODEL_ID);
    ids.push_back(HUNYISE_MODEL_ID);
    return ids;
}

// One change to one input. It is run once for each of the two seats on the same table, so a change
// to the table must give the same state when repeated: it sets a count and does not subtract from
// it.
struct SInputChange {
    const char* name;
    void (*apply)(ModelTestTable& table, CPlayer& seat);
    bool refreshTree;  // the seat enumerates its tiles again afterwards
};

// Fourteen tiles with two copies each of 13, 24 and 31. The 16 stands last because the change of a
// concealed tile overwrites the last one.
const std::vector<int> HAND = {1, 2, 3, 12, 13, 14, 13, 22, 23, 24, 24, 31, 31, 16};

const SInputChange INPUT_CHANGES[] = {
    {"unseen count of a held kind", [](ModelTestTable& t, CPlayer&) { t.SetLeft(13, 0); }, true},
    {"unseen count of a missing kind", [](ModelTestTable& t, CPlayer&) { t.SetLeft(16, 1); }, true},
    {"unseen count of another seat only", [](ModelTestTable& t, CPlayer&) { t.SetLeft(13, 0, 2); }, true},
    {"a concealed tile", [](ModelTestTable&, CPlayer& s) { s.m_vHandPai.back() = 29; }, true},
    {"the order of the concealed tiles",
     [](ModelTestTable&, CPlayer& s) { std::reverse(s.m_vHandPai.begin(), s.m_vHandPai.end()); }, true},
    {"a meld",
     [](ModelTestTable&, CPlayer& s) {
         // The pung is added without taking the 31s out of the hand, so the melds are the one
         // input that changes.
         CMjDeadGroup pung;
         pung.m_vPai = {31, 31, 31};
         s.m_vDeadGroup.push_back(pung);
     },
     true},
    {"the style", [](ModelTestTable&, CPlayer& s) { s.m_nStyle = 1 - s.m_nStyle; }, true},
    // Same tiles and counts, but the stored tree was built for other tiles
    // in between.
    {"the hand tree only",
     [](ModelTestTable&, CPlayer& s) {
         // The tiles are put back after the tree was built for others. A memory that looks at
         // tiles and counts alone would wrongly answer from before, so the tree has to be part of
         // what it compares.
         const std::vector<int> held = s.m_vHandPai;
         s.m_vHandPai = {1, 1, 1, 5, 6, 7, 21, 22, 23, 35, 35, 35, 9, 9};
         s.RefreshHandPaiEnum();
         s.m_vHandPai = held;
     },
     false},
};
}  // namespace

TEST(ModelResultMemoTest, RememberedResultsFollowEveryInput)
{
    for (const SInputChange& change : INPUT_CHANGES) {
        ModelTestTable table;
        auto seat = table.Seat(HAND, 1, 0);
        auto fresh = table.Seat(HAND, 1, 0);  // never matches before the change
        const std::vector<int> ids = AllModelIds();
        // Fills the memory with a result for each model, so that the second round has old answers
        // it could wrongly return.
        for (int id : ids)
            seat->GetSomeModelMatchResult(seat->m_pHandEnum, seat->GetAiMelds(), seat->m_vHandPai, id, {});
        change.apply(table, *seat);
        change.apply(table, *fresh);
        if (change.refreshTree) {
            seat->RefreshHandPaiEnum();
            fresh->RefreshHandPaiEnum();
        }
        for (int id : ids) {
            const SModelMatchResult got =
                seat->GetSomeModelMatchResult(seat->m_pHandEnum, seat->GetAiMelds(), seat->m_vHandPai, id, {});
            // The expected value comes from ComputeModelMatchResult on a seat that has matched
            // nothing so far, so no remembered result can leak into it.
            const SModelMatchResult want =
                fresh->ComputeModelMatchResult(fresh->m_pHandEnum, fresh->GetAiMelds(), fresh->m_vHandPai, id, {});
            ExpectSameResult(got, want, std::string(change.name) + ", model " + std::to_string(id));
        }
    }
}
