/*
 * Drives seats through dealing, drawing, discarding and melding, and checks the hand, the melds
 * and the table's current discard after each action. A claim needs its steps in order: the
 * discarder hands out the tile, then the claimer calls DeadOneGroup with a pointer to it. A null
 * pointer means that the tiles come from the seat's own hand.
 */
#include "TableFixture.h"

using V = std::vector<int>;
using SeatTest = TableFixture;

TEST_F(SeatTest, ChowKeepsTheClaimedTileFirst)
{
    DealTiles(1, {3, 5, 9});
    DealTiles(0, {4});
    seat(0).HandOutOneMjPai(4);
    int discard = 4;
    seat(1).DeadOneGroup({3, 4, 5}, &discard);
    ASSERT_EQ(seat(1).m_vDeadGroup.size(), 1u);
    const CMjDeadGroup& chow = seat(1).m_vDeadGroup[0];
    // The claimed 4 moves to the front although the group was passed as 3, 4, 5. Code reading a
    // chow must therefore not expect ascending tiles.
    EXPECT_EQ(chow.m_vPai, (V{4, 3, 5}));
    EXPECT_EQ(chow.m_nFromPos, 0);
    EXPECT_EQ(chow.m_nFromId, 0);
    EXPECT_EQ(chow.m_nDropPai, 4);
    EXPECT_TRUE(chow.m_bExposed);
    EXPECT_TRUE(chow.IsChi());
    EXPECT_EQ(seat(1).m_vHandPai, (V{9}));
    EXPECT_FALSE(manager.HasDropPai());
}

TEST_F(SeatTest, PungRecordsWhereTheDiscardCameFrom)
{
    struct Case {
        int discarder;
        int fromPos;
    };
    // The position counts seats backwards from the claimer, starting at 0 for the previous one.
    // For seat 0 and discarder 2 that is (0 - 2 + 4) % 4 - 1 = 1.
    for (Case c : {Case{2, 1}, Case{1, 2}, Case{3, 0}}) {
        // A new table for each case keeps the hands and melds of the previous claim out of the
        // next.
        MjTable t;
        t.DealTiles(0, {17, 17, 8});
        t.DealTiles(c.discarder, {17});
        t.seat(c.discarder).HandOutOneMjPai(17);
        int discard = 17;
        t.seat(0).DeadOneGroup({17, 17, 17}, &discard);
        const CMjDeadGroup& pung = t.seat(0).m_vDeadGroup.at(0);
        EXPECT_EQ(pung.m_nFromPos, c.fromPos) << "discarder " << c.discarder;
        EXPECT_EQ(pung.m_nFromId, c.discarder);
        EXPECT_EQ(t.seat(0).m_vHandPai, (V{8}));
    }
}

TEST_F(SeatTest, ConcealedKongTakesAllFourFromTheHand)
{
    DealTiles(2, {34, 34, 34, 34, 12});
    seat(2).m_vCpgOptions = {{34, 34, 34, 34}};
    seat(2).DeadOneGroup({34, 34, 34, 34}, nullptr);
    const CMjDeadGroup& kong = seat(2).m_vDeadGroup.at(0);
    EXPECT_FALSE(kong.m_bExposed);
    EXPECT_EQ(kong.m_nDropPai, 0);
    EXPECT_EQ(kong.m_nFromId, 2);
    // No other seat supplied a tile, so the position is -1 and the source id is the seat's own.
    EXPECT_EQ(kong.m_nFromPos, -1);
    EXPECT_EQ(kong.m_vPai, (V{34, 34, 34, 34}));
    EXPECT_EQ(seat(2).m_vHandPai, (V{12}));
    EXPECT_TRUE(seat(2).m_vCpgOptions.empty());
}

TEST_F(SeatTest, AddedKongGrowsThePungInPlace)
{
    MjTable t;
    t.DealTiles(1, {26, 26, 7, 7, 3});
    t.DealTiles(0, {26, 7});
    t.seat(0).HandOutOneMjPai(26);
    int d1 = 26;
    t.seat(1).DeadOneGroup({26, 26, 26}, &d1);
    t.seat(0).HandOutOneMjPai(7);
    int d2 = 7;
    t.seat(1).DeadOneGroup({7, 7, 7}, &d2);
    t.Draw(1, 26);
    ASSERT_EQ(t.seat(1).m_vHandPai, (V{3, 26}));
    // Seat 1 owns two pungs, so the fourth 26 has to find its own by tile. The meld keeps its
    // index and its original source, seat 0.
    t.seat(1).DeadOneGroup({26, 26, 26, 26}, nullptr);
    ASSERT_EQ(t.seat(1).m_vDeadGroup.size(), 2u);
    EXPECT_EQ(t.seat(1).m_vDeadGroup[0].m_vPai, (V{26, 26, 26, 26}));
    EXPECT_TRUE(t.seat(1).m_vDeadGroup[0].m_bExposed);
    EXPECT_EQ(t.seat(1).m_vDeadGroup[0].m_nFromId, 0);
    EXPECT_EQ(t.seat(1).m_vDeadGroup[1].m_vPai, (V{7, 7, 7}));
    EXPECT_EQ(t.seat(1).m_vHandPai, (V{3}));
}

TEST_F(SeatTest, ADrawnTileStaysLastUntilTheNextDiscard)
{
    DealTiles(0, {5, 9, 12});
    Draw(0, 2);
    // The 2 stays unsorted at the end, where GetLastAlivePai finds it. Discarding the 9 then sorts
    // the hand.
    EXPECT_EQ(seat(0).m_vHandPai, (V{5, 9, 12, 2}));
    EXPECT_EQ(seat(0).GetLastAlivePai(), 2);
    seat(0).HandOutOneMjPai(9);
    EXPECT_EQ(seat(0).m_vHandPai, (V{2, 5, 12}));
    EXPECT_EQ(manager.m_dropMjPai, 9);
    EXPECT_EQ(manager.m_nDropPlayer, 0);

    Draw(1, 8);
    EXPECT_FALSE(manager.HasDropPai());  // a draw ends the offer of the discard
}

TEST_F(SeatTest, FlowersAreSetAsideInDrawingOrder)
{
    DealTiles(3, {1, 46});
    EXPECT_EQ(seat(3).m_vFlowerPai, (V{46}));
    Draw(3, 43);
    Draw(3, 41);
    EXPECT_EQ(seat(3).m_vFlowerPai, (V{46, 43, 41}));
    EXPECT_TRUE(seat(3).HasFlowerPai());
    EXPECT_EQ(seat(3).OutFlowerPai(), 46);  // first in hand order
    EXPECT_EQ(seat(3).OutFlowerPai(), 43);
    EXPECT_EQ(seat(3).OutFlowerPai(), 41);
    EXPECT_FALSE(seat(3).HasFlowerPai());
    EXPECT_EQ(seat(3).m_vHandPai, (V{1}));
    // OutFlowerPai takes flowers out of the hand but leaves this record of drawn flowers intact.
    EXPECT_EQ(seat(3).m_vFlowerPai, (V{46, 43, 41}));
}

TEST_F(SeatTest, KongReplacementIsFlaggedForScoring)
{
    PutBack(14);
    // The second argument marks the tile as a kong replacement, and the next ordinary draw clears
    // the flag.
    seat(2).HandInOneMjPai(manager.GetOnePaiReverse(), true);
    EXPECT_TRUE(seat(2).m_bGangSupplement);
    Draw(2, 15);
    EXPECT_FALSE(seat(2).m_bGangSupplement);
}

TEST_F(SeatTest, ScoringListReplacesChowsAndCountsKongsAsThree)
{
    CMjDeadGroup chow, pung, kong;
    chow.m_vPai = {4, 3, 5};
    pung.m_vPai = {31, 31, 31};
    kong.m_vPai = {9, 9, 9, 9};
    seat(0).m_vDeadGroup = {chow, pung, kong};
    seat(0).m_vHandPai = {22, 22};
    int winning = 22;
    // The chow is dropped, the kong shrinks to three tiles, and the winning 22 joins the concealed
    // pair ahead of the melds.
    EXPECT_EQ(seat(0).GetAllPai_RemoveChi_AndGangNeed3Pai(&winning), (V{22, 22, 22, 31, 31, 31, 9, 9, 9}));
    EXPECT_EQ(seat(0).GetAllPai_RemoveChi_AndGangNeed3Pai(nullptr), (V{22, 22, 31, 31, 31, 9, 9, 9}));
}

TEST_F(SeatTest, RingLinksFollowTurnOrder)
{
    for (int s = 0; s < PLAYER_NUM; ++s) {
        EXPECT_EQ(seat(s).m_pNext->Id(), (s + 1) % 4);
        EXPECT_EQ(seat(s).m_pPrev->Id(), (s + 3) % 4);
        EXPECT_EQ(seat(s).Type(), s == 0 ? 0 : 1);
    }
}

using SeatDeathTest = TableFixture;

TEST_F(SeatDeathTest, AddedKongFromADiscardStops)
{
    DealTiles(1, {26, 26, 26, 3});
    DealTiles(0, {26});
    int d = 3;
    CMjDeadGroup pung;
    pung.m_vPai = {26, 26, 26};
    seat(1).m_vDeadGroup = {pung};
    // The text is matched against the error output of the dying process, so rewording the asserted
    // condition breaks this test.
    EXPECT_DEATH(seat(1).DeadOneGroup({26, 26, 26, 26}, &d), "dropPai == NULL");
}
