/*
 * Tests the manager's wall and the tiles each seat has not yet seen. The wall tests cover the
 * shuffle, its dependence on the time source and draws from both ends. The count tests run draws,
 * discards, claims and kongs on small tables and compare each seat's unseen copies, which start at
 * 4 per tile, before and after. Further tests rebuild the counts for a resumed hand and check that
 * impossible states stop the program with the failed condition.
 */
#include "TableFixture.h"

#include "MjAssert.h"

namespace {
std::map<int, int> Count(const std::vector<int>& tiles)
{
    std::map<int, int> counts;
    for (int pai : tiles)
        ++counts[pai];
    return counts;
}
}

using WallTest = TableFixture;

TEST_F(WallTest, ShuffleHoldsTheFullSetAndFreshCounts)
{
    // 34 playing tiles in four copies make 136. The other 8 of the 42 kinds are flowers with one
    // copy each, which gives 144.
    EXPECT_EQ(manager.GetSupplyPaiNum(), 144);
    std::map<int, int> counts = Count(manager.m_vSupplyPai);
    EXPECT_EQ(counts.size(), 42u);
    for (auto [pai, n] : counts)
        EXPECT_EQ(n, PaiCopiesInSet(pai)) << pai;
    for (int s = 0; s < PLAYER_NUM; ++s) {
        // The seats' maps have 34 entries, not 42, because flowers are not tracked.
        EXPECT_EQ(manager.m_mapNotExposed[s].size(), 34u);
        for (auto [pai, n] : manager.m_mapNotExposed[s])
            EXPECT_EQ(n, 4) << "seat " << s << " tile " << pai;
    }
    EXPECT_NE(manager.m_vSupplyPai, UnshuffledPaiSet());
}

TEST_F(WallTest, ShuffleIsReproducibleFromTheTimeSource)
{
    auto shuffleWith = [this](std::time_t seed) {
        // The source must be in place before Shuffle, which takes its seed from it. The seed is
        // captured by value because the stored function outlives this call.
        SetRandomTimeSource([seed] { return seed; });
        manager.ClearData();
        manager.Shuffle();
        std::vector<int> styles;
        for (int s = 0; s < PLAYER_NUM; ++s)
            styles.push_back(seat(s).m_nStyle);
        return std::make_pair(manager.m_vSupplyPai, styles);
    };
    EXPECT_EQ(shuffleWith(777), shuffleWith(777));
    // Compares the walls only, since different seeds may still give the seats equal styles.
    EXPECT_NE(shuffleWith(777).first, shuffleWith(778).first);

    // A stepping source gives every re-seeding within one real second a new wall.
    SetRandomTimeSource(SteppingTimeSource(5));
    manager.ClearData();
    manager.Shuffle();
    std::vector<int> first = manager.m_vSupplyPai;
    manager.ClearData();
    manager.Shuffle();
    EXPECT_NE(first, manager.m_vSupplyPai);
}

TEST_F(WallTest, DrawsComeFromBothEnds)
{
    // A copy, because the draws below change the manager's own wall.
    std::vector<int> wall = manager.m_vSupplyPai;
    EXPECT_EQ(manager.GetOnePaiReverse(), wall.back());
    EXPECT_EQ(manager.GetOnePai(), wall.front());
    EXPECT_EQ(manager.GetOnePai(), wall[1]);  // the replacement did not move the front
    EXPECT_EQ(manager.GetSupplyPaiNum(), 141);
    while (manager.HasSupplyPai())
        manager.GetOnePai();
    EXPECT_EQ(manager.GetSupplyPaiNum(), 0);
}

// How one event changes the seats' counts of one tile.
struct CountEvent {
    const char* name;
    int tile;
    void (*setup)(MjTable&);   // tiles in hands before the measured event
    void (*event)(MjTable&);   // the measured event
    int expectedDelta[PLAYER_NUM];  // count change per seat
};

TEST(VisibilityCounts, EachEventChangesTheRightCounts)
{
    // A seat's count falls only for copies it had not seen. A draw therefore concerns the drawer
    // alone, and a discard left unclaimed the three others. A discard still on offer changes
    // nothing yet.
    static const CountEvent events[] = {
        {"draw", 5, [](MjTable&) {}, [](MjTable& t) { t.Draw(1, 5); }, {0, -1, 0, 0}},
        {"flower draw", 41, [](MjTable&) {}, [](MjTable& t) { t.Draw(1, 41); }, {0, 0, 0, 0}},
        {"unclaimed discard", 7, [](MjTable& t) { t.DealTiles(2, {7}); },
         [](MjTable& t) { t.DiscardUnclaimed(2, 7); }, {-1, -1, 0, -1}},
        {"discard on offer", 7, [](MjTable& t) { t.DealTiles(2, {7}); },
         [](MjTable& t) { t.seat(2).HandOutOneMjPai(7); }, {0, 0, 0, 0}},
        {"pung from the opposite seat", 23,
         [](MjTable& t) {
             t.DealTiles(0, {23, 23});
             t.DealTiles(2, {23});
             t.seat(2).HandOutOneMjPai(23);
         },
         [](MjTable& t) {
             // Seat 0 held two of the three and newly sees one, a change of -1. Discarder 2 knew
             // its own tile and sees two more, and the two onlookers see three.
             int discard = 23;
             t.seat(0).DeadOneGroup({23, 23, 23}, &discard);
         },
         {-1, -3, -2, -3}},
        {"concealed kong", 31, [](MjTable& t) { t.DealTiles(3, {31, 31, 31, 31, 1}); },
         [](MjTable& t) { t.seat(3).DeadOneGroup({31, 31, 31, 31}, nullptr); }, {0, 0, 0, 0}},
        {"added kong", 15,
         [](MjTable& t) {
             t.DealTiles(1, {15, 15, 2, 3});
             t.DealTiles(0, {15});
             t.seat(0).HandOutOneMjPai(15);
             int discard = 15;
             t.seat(1).DeadOneGroup({15, 15, 15}, &discard);
             // The drawer counts the fourth tile here, during setup, so the measured kong lowers
             // only the other seats' counts.
             t.Draw(1, 15);
         },
         [](MjTable& t) { t.seat(1).DeadOneGroup({15, 15, 15, 15}, nullptr); }, {-1, 0, -1, -1}},
    };
    for (const CountEvent& e : events) {
        MjTable t;
        e.setup(t);
        // Taken after the setup, so only the measured event shows in the difference. Flowers have
        // no count, hence the fixed 0.
        int before[PLAYER_NUM];
        for (int s = 0; s < PLAYER_NUM; ++s)
            before[s] = IsFlowerPai(e.tile) ? 0 : t.NotExposed(s, e.tile);
        e.event(t);
        for (int s = 0; s < PLAYER_NUM; ++s) {
            int after = IsFlowerPai(e.tile) ? 0 : t.NotExposed(s, e.tile);
            EXPECT_EQ(after - before[s], e.expectedDelta[s]) << e.name << ", seat " << s;
        }
    }
}

using CountTest = TableFixture;

TEST_F(CountTest, ChowChangesEachSeatByWhatItHadNotSeen)
{
    DealTiles(1, {3, 5});
    DealTiles(0, {4});
    seat(0).HandOutOneMjPai(4);
    int discard = 4;
    seat(1).DeadOneGroup({3, 4, 5}, &discard);
    for (int pai : {3, 4, 5}) {
        // Neither onlooker held any of these tiles, so each count drops from 4 to 3.
        EXPECT_EQ(NotExposed(2, pai), 3) << pai;
        EXPECT_EQ(NotExposed(3, pai), 3) << pai;
    }
    EXPECT_EQ(NotExposed(1, 4), 3);                          // the claimer had seen 3 and 5
    EXPECT_EQ(NotExposed(0, 3) + NotExposed(0, 5), 3 + 3);   // the discarder had held the 4
    EXPECT_EQ(NotExposed(0, 4), 3);
}

TEST_F(CountTest, TheOfferedDiscardAndTheRobbableTileCountAsSeen)
{
    DealTiles(2, {9});
    seat(2).HandOutOneMjPai(9);
    EXPECT_EQ(NotExposed(0, 9), 4);
    // The stored count is still 4, but the query takes off the tile on offer. Once it joins the
    // discards the stored count falls instead, so the answer stays 3 and the tile is not counted
    // twice.
    EXPECT_EQ(manager.GetMjPaiLeftNum_NpcCanSee(0, 9), 3);
    manager.DropPaiJoinSeabed();
    EXPECT_EQ(manager.GetMjPaiLeftNum_NpcCanSee(0, 9), 3);

    manager.SetZimoGangMingpai(28);
    EXPECT_EQ(manager.GetMjPaiLeftNum_NpcCanSee(1, 28), 3);
    manager.ClearZimoGangMingpai();
    EXPECT_EQ(manager.GetMjPaiLeftNum_NpcCanSee(1, 28), 4);
    EXPECT_EQ(manager.GetMjPaiLeftNum_NpcCanSee(1, 41), 0);  // flowers are not counted
}

TEST_F(CountTest, ResumeRebuildsCountsFromDiscardsMeldsAndOwnHand)
{
    manager.m_vSeabedPai[1] = {2, 2, 30};
    CMjDeadGroup pung;
    pung.m_vPai = {25, 25, 25};
    CMjDeadGroup concealed;
    concealed.m_bExposed = false;
    concealed.m_vPai = {33, 33, 33, 33};
    seat(2).m_vDeadGroup = {pung, concealed};
    seat(0).m_vHandPai = {2, 25, 41};
    manager.MakeSeeMapBySeabedAndDeadGroup();
    // Seat 0 sees two 2s among the discards and holds one, so 4 - 3 = 1. Seat 3 sees only the
    // discards, which leaves 2. The flower 41 in the hand has no count to change.
    EXPECT_EQ(NotExposed(0, 2), 1);
    EXPECT_EQ(NotExposed(3, 2), 2);
    EXPECT_EQ(NotExposed(0, 25), 0);
    EXPECT_EQ(NotExposed(1, 25), 1);
    // A concealed kong is seen by its owner only, as in a hand never interrupted.
    EXPECT_EQ(NotExposed(2, 33), 0);
    EXPECT_EQ(NotExposed(0, 33), 4);
    EXPECT_EQ(NotExposed(1, 33), 4);
    EXPECT_EQ(NotExposed(3, 33), 4);
    EXPECT_EQ(NotExposed(1, 30), 3);
}

using ManagerDeathTest = TableFixture;

// gtest runs suites whose names end in DeathTest ahead of the others, so the suffix matters.
TEST_F(ManagerDeathTest, ImpossibleStatesStopWithTheCondition)
{
    EXPECT_DEATH(manager.DropPaiJoinSeabed(), "m_dropMjPai != 0");
    // EXPECT_DEATH runs its statement in a child process, so the state is prepared out here. At 0
    // unseen copies, one more draw would take the count to -1.
    manager.m_mapNotExposed[1][6] = 0;
    // The text is a regular expression, so the bars and brackets of the condition need escaping.
    EXPECT_DEATH(manager.SomePlayerHandInPai(1, 6), "pai >= HUA_1 \\|\\| m_mapNotExposed\\[player\\]\\[pai\\] >= 0");
    EXPECT_DEATH(seat(0).OutFlowerPai(), "Assertion failed: false");
    manager.m_vSupplyPai.clear();
    EXPECT_DEATH(manager.GetOnePai(), "m_vSupplyPai.empty");
}
