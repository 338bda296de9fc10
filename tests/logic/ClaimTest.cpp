/*
 * Checks which chows, pungs and kongs a seat may claim from a discard or declare from its own
 * tiles. Tiles are put straight into the seats, and where a claim is tested seat 0 discards first,
 * because the questions refer to that discard. The PlayerCan calls collect the offers in
 * m_vCpgOptions, and the getters are asked afterwards.
 */
#include "TableFixture.h"

using V = std::vector<int>;
using VV = std::vector<std::vector<int>>;

TEST(ClaimLegality, ChowShapesInTheirOfferOrder)
{
    struct Case {
        V hand;
        int tile;
        VV expected;
    };
    const Case cases[] = {
        {{2, 3}, 1, {{1, 2, 3}}},
        {{3, 4, 6, 7}, 5, {{3, 4, 5}, {4, 5, 6}, {5, 6, 7}}},
        {{30, 31, 32}, 31, {}},                // no chow of honours
        {{17, 18, 21, 22}, 19, {{17, 18, 19}}},  // 19 never reaches 20 or 21
        {{8, 9, 12}, 11, {}},                  // 9-10-11 is no run
        {{12, 13}, 11, {{11, 12, 13}}},
        {{1, 2}, 41, {}},
    };
    for (const Case& c : cases) {
        // A new table for each case, so tiles dealt for one cannot help the next.
        MjTable t;
        t.DealTiles(1, c.hand);
        EXPECT_EQ(t.seat(1).KeChi(c.tile), c.expected) << "tile " << c.tile;
    }
}

using ClaimTest = TableFixture;

TEST_F(ClaimTest, PungWithChowOffersBothToTheNextSeat)
{
    DealTiles(1, {5, 5, 6, 7, 30});
    DealTiles(0, {5});
    seat(0).HandOutOneMjPai(5);
    EXPECT_TRUE(seat(1).PlayerCanQiangPengGangChi(true));
    // The options list the pung before the chow, while the operations name the chow first. The two
    // orders are independent, so neither can be derived from the other.
    EXPECT_EQ(seat(1).m_vCpgOptions, (VV{{5, 5, 5}, {5, 6, 7}}));
    EXPECT_EQ(seat(1).GetPlayerCpgOpS(), (V{PLAYER_CPGH_OP_CHI, PLAYER_CPGH_OP_PENG}));
    EXPECT_EQ(seat(1).GetChiResult(), (VV{{5, 6, 7}}));
    EXPECT_EQ(seat(1).GetPengResult(), (V{5, 5, 5}));
    EXPECT_TRUE(seat(1).GetGangResult().empty());
}

TEST_F(ClaimTest, ChowAloneWaitsForTheChowQuestion)
{
    DealTiles(1, {6, 7});
    DealTiles(0, {5});
    seat(0).HandOutOneMjPai(5);
    // A chow without a pung or kong is no reason to say yes here, and nothing is stored. It
    // appears after PlayerCanChi.
    EXPECT_FALSE(seat(1).PlayerCanQiangPengGangChi(true));
    EXPECT_TRUE(seat(1).m_vCpgOptions.empty());
    EXPECT_TRUE(seat(1).PlayerCanChi());
    EXPECT_EQ(seat(1).GetPlayerCpgOpS(), (V{PLAYER_CPGH_OP_CHI}));
}

TEST_F(ClaimTest, ThreeCopiesOfferPungThenKong)
{
    DealTiles(2, {33, 33, 33, 1});
    DealTiles(0, {33});
    seat(0).HandOutOneMjPai(33);
    EXPECT_TRUE(seat(2).PlayerCanQiangPengGangChi(false));
    EXPECT_EQ(seat(2).m_vCpgOptions, (VV{{33, 33, 33}, {33, 33, 33, 33}}));
    EXPECT_EQ(seat(2).GetPlayerCpgOpS(), (V{PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GANG}));
    EXPECT_TRUE(seat(2).IsRobGang(33));
    EXPECT_FALSE(seat(2).IsZiMoMingGang(33));
}

TEST_F(ClaimTest, OwnKongsListAddedBeforeConcealed)
{
    // An exposed pung of 12 with its fourth copy drawn, and four 3s in hand.
    CMjDeadGroup pung;
    pung.m_vPai = {12, 12, 12};
    seat(0).m_vDeadGroup = {pung};
    seat(0).m_vHandPai = {3, 3, 3, 3, 8, 8, 9, 12};
    // Without a discard, the kongs come back as one flat list of four tiles each.
    EXPECT_EQ(seat(0).KeGang(nullptr), (V{12, 12, 12, 12, 3, 3, 3, 3}));
    EXPECT_TRUE(seat(0).PlayerCanZimoGang());
    EXPECT_EQ(seat(0).GetGangResult(), (VV{{12, 12, 12, 12}, {3, 3, 3, 3}}));
    EXPECT_TRUE(seat(0).IsZiMoMingGang(12));
    EXPECT_FALSE(seat(0).IsRobGang(12));  // four copies: a pung plus one in hand
    EXPECT_FALSE(seat(0).IsRobGang(3));   // four concealed copies
}

TEST_F(ClaimTest, TestsAppendWithoutClearing)
{
    DealTiles(1, {6, 6, 7, 8});
    DealTiles(0, {6});
    seat(0).HandOutOneMjPai(6);
    EXPECT_TRUE(seat(1).PlayerCanQiangPengGangChi(false));
    // The first call put in the pung and this one adds the chow behind it, so a caller who wants a
    // new list has to clear it.
    EXPECT_TRUE(seat(1).PlayerCanChi());
    EXPECT_EQ(seat(1).m_vCpgOptions, (VV{{6, 6, 6}, {6, 7, 8}}));
}
