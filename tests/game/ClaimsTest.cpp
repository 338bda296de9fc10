// Who is asked what on a discard, a draw and an added kong, and in which
// order; replacement draws; the win check's minimum.
#include "GameTableFixture.h"

namespace {
// Seats 0 and 1 both win on the 9 that seat 3 discards.
const Hands TWO_WINNERS_ON_9 = HandsForSeat3sNine({0, 1});

// Seat 0 holds a pair of 5 dots to be punged from seat 3 and then added to;
// seat 1's last two tiles decide whether it waits on that 5 dots.
Hands AddedKongHands(int seat1Tile12, int seat1Tile13)
{
    return {{
        {25, 25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31},
        {11, 11, 11, 12, 13, 14, 15, 16, 17, 18, 18, seat1Tile12, seat1Tile13},
        {27, 28, 29, 31, 31, 32, 32, 33, 33, 34, 34, 35, 35},
        {1, 1, 2, 2, 3, 3, 19, 19, 19, 36, 36, 36, 9},
    }};
}
}

struct WinOrderCase {
    int humanAnswer;
    int expectedWinner;
};

void PrintTo(const WinOrderCase& c, std::ostream* os)
{
    *os << "human answers " << c.humanAnswer << ", seat " << c.expectedWinner << " wins";
}

class WinOrderTest : public GameTableTest, public ::testing::WithParamInterface<WinOrderCase> {};

TEST_P(WinOrderTest, OnlyTheFirstSeatAfterTheDiscarderIsAskedAndAPassMovesOn)
{
    OpenTable();
    Arrange(TWO_WINNERS_ON_9, 3);
    human->cpghScript = {GetParam().humanAnswer};
    GameSceneProbe::Discard(*table, 3, 9);
    GameSceneProbe::OfferDiscard(*table);

    // The human sits right after the discarder and is asked first.
    ASSERT_EQ(human->cpghAsked.size(), 1u);
    EXPECT_EQ(human->cpghAsked[0], (std::vector<int>{PLAYER_CPGH_OP_HU, PLAYER_CPGH_OP_GIVEUP}));
    ASSERT_TRUE(StepUntilState(FRAME_HU));
    EXPECT_EQ(table->m_pActivePlayer->Id(), GetParam().expectedWinner);
    EXPECT_EQ(table->m_pChunker->Id(), 3);
    EXPECT_TRUE(IsItemInVector(table->m_pActivePlayer->m_vHandPai, 9));
    EXPECT_FALSE(table->m_mjManager.HasDropPai());
}

INSTANTIATE_TEST_SUITE_P(HumanTakesOrPasses, WinOrderTest,
                         ::testing::Values(WinOrderCase{PLAYER_CPGH_OP_HU, 0}, WinOrderCase{PLAYER_CPGH_OP_GIVEUP, 1}),
                         [](const ::testing::TestParamInfo<WinOrderCase>& info) {
                             return std::string(info.param.humanAnswer == PLAYER_CPGH_OP_HU ? "HumanWins"
                                                                                            : "HumanPassesToSeat1");
                         });

TEST_F(GameTableTest, AComputerSeatTakesItsWinAndTheSeatsAfterItAreNotAsked)
{
    OpenTable();
    // Seats 1 and 2 both wait on the 9 that seat 3 discards; the human does not.
    Arrange(HandsForSeat3sNine({1, 2}), 3);
    GameSceneProbe::Discard(*table, 3, 9);
    GameSceneProbe::OfferDiscard(*table);
    EXPECT_TRUE(human->cpghAsked.empty());
    EXPECT_EQ(table->m_nFrameState, FRAME_NPC_CHIPENGGANG);
    EXPECT_EQ(table->m_pCurOpPlayer->Id(), 1);
    EXPECT_EQ(table->m_nNpcCpghOperation, PLAYER_CPGH_OP_HU);
    ASSERT_TRUE(StepUntilState(FRAME_HU));
    EXPECT_EQ(table->m_pActivePlayer->Id(), 1);
    EXPECT_EQ(table->m_pChunker->Id(), 3);
}

TEST_F(GameTableTest, APungOfTheOppositeSeatGoesBeforeTheNextSeatsChowWhichIsOfferedAfterAPass)
{
    OpenTable();
    // Seat 2 discards the 5 dots: seat 0 (opposite) holds two of them, seat
    // 3 (next) could chow it with 24 and 26.
    Arrange({{
                {25, 25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32},
                {11, 12, 13, 14, 15, 16, 17, 18, 19, 33, 33, 34, 34},
                {25, 11, 12, 13, 14, 15, 16, 17, 18, 19, 35, 35, 35, 36},
                {24, 26, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 32},
            }},
            2);
    // With the wall empty the computer seats pass everything, so what the
    // next seat was offered stays visible.
    EmptyWallInto(1, 0);
    human->cpghScript = {PLAYER_CPGH_OP_GIVEUP};
    GameSceneProbe::Discard(*table, 2, 25);
    GameSceneProbe::OfferDiscard(*table);
    ASSERT_EQ(human->cpghAsked.size(), 1u);
    EXPECT_EQ(human->cpghAsked[0], (std::vector<int>{PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GIVEUP}));

    ASSERT_TRUE(StepUntilState(FRAME_HUANGPAI));
    EXPECT_EQ(Seat(3).GetChiResult(), (std::vector<std::vector<int>>{{24, 25, 26}}));
    EXPECT_EQ(table->m_mjManager.m_vSeabedPai[2], (std::vector<int>{25}));
}

TEST_F(GameTableTest, TheNextSeatThatCanChowAndPungIsOfferedBothAndAPassEndsTheClaims)
{
    OpenTable();
    Arrange({{
                {24, 25, 25, 26, 1, 2, 3, 4, 5, 6, 7, 8, 31},
                {11, 12, 13, 14, 15, 16, 17, 18, 19, 33, 33, 34, 34},
                {11, 12, 13, 14, 15, 16, 17, 18, 19, 35, 35, 35, 36},
                {25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 31, 31, 32, 32},
            }},
            3);
    PutFront(31);  // the human's next draw completes nothing
    human->cpghScript = {PLAYER_CPGH_OP_GIVEUP};
    GameSceneProbe::Discard(*table, 3, 25);
    GameSceneProbe::OfferDiscard(*table);
    ASSERT_EQ(human->cpghAsked.size(), 1u);
    EXPECT_EQ(human->cpghAsked[0],
              (std::vector<int>{PLAYER_CPGH_OP_CHI, PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GIVEUP}));
    engine->step(1);
    // Declined: the tile joins seat 3's discards and the human draws.
    EXPECT_EQ(table->m_mjManager.m_vSeabedPai[3], (std::vector<int>{25}));
    EXPECT_EQ(human->cpghAsked.size(), 1u);
    EXPECT_EQ(table->m_pActivePlayer->Id(), 0);
}

TEST_F(GameTableTest, AnAddedKongIsShownAndRobbedByTheFirstSeatThatWinsOnIt)
{
    OpenTable();
    Arrange(AddedKongHands(24, 26), 0);
    MakePung(0, 3, 25);
    PutFront(25);
    human->cpghScript = {PLAYER_CPGH_OP_GANG};
    GameSceneProbe::Draw(*table, 0);
    ASSERT_EQ(human->cpghAsked.size(), 1u);
    EXPECT_EQ(human->cpghAsked[0], (std::vector<int>{PLAYER_CPGH_OP_GANG, PLAYER_CPGH_OP_GIVEUP}));

    ASSERT_TRUE(StepUntilState(FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU));
    EXPECT_EQ(table->m_mjManager.GetZimoGangMingpai(), 25);
    ASSERT_TRUE(StepUntilState(FRAME_HU));
    EXPECT_EQ(table->m_pActivePlayer->Id(), 1);
    EXPECT_EQ(table->m_pChunker->Id(), 0);
    EXPECT_TRUE(IsItemInVector(table->m_vHuFan, 74));
    // The robbed seat's pung stays a pung; the tile is the winner's.
    ASSERT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    EXPECT_EQ(Seat(0).m_vDeadGroup[0].m_vPai, (std::vector<int>{25, 25, 25}));
    EXPECT_FALSE(IsItemInVector(Seat(0).m_vHandPai, 25));
    // The kong's seat pays as the discarder.
    const int x = table->m_nHuFanPoints;
    EXPECT_EQ(table->m_vHandScore, (std::vector<int>{-(x + 8), x + 24, -8, -8}));
}

TEST_F(GameTableTest, AnAddedKongNobodyRobsBecomesAKongWithAReplacementFromTheBack)
{
    OpenTable();
    Arrange(AddedKongHands(33, 34), 0);
    MakePung(0, 3, 25);
    PutFront(25);
    PutBack(12);
    human->cpghScript = {PLAYER_CPGH_OP_GANG};
    GameSceneProbe::Draw(*table, 0);
    ASSERT_TRUE(StepUntilState(FRAME_PLAYER_OP));
    EXPECT_EQ(Seat(0).m_vDeadGroup[0].m_vPai, (std::vector<int>{25, 25, 25, 25}));
    EXPECT_TRUE(Seat(0).m_bGangSupplement);
    EXPECT_TRUE(IsItemInVector(Seat(0).m_vHandPai, 12));
    EXPECT_FALSE(table->m_mjManager.HasZimoGangMingpai());
}

TEST_F(GameTableTest, AFlowerDrawnAsAKongReplacementIsReplacedWithoutTheKongMark)
{
    OpenTable();
    Arrange(CONCEALED_KONG_OF_7, 0);
    PutFront(34);
    PutBack(32);
    PutBack(HUA_1);
    human->cpghScript = {PLAYER_CPGH_OP_GANG};
    GameSceneProbe::Draw(*table, 0);
    ASSERT_TRUE(StepUntilState(FRAME_SINGLEBUHUA));
    EXPECT_TRUE(Seat(0).m_bGangSupplement);
    ASSERT_TRUE(StepUntilState(FRAME_PLAYER_OP));
    EXPECT_FALSE(Seat(0).m_bGangSupplement);
    EXPECT_EQ(Seat(0).m_vFlowerPai, (std::vector<int>{HUA_1}));
    EXPECT_TRUE(IsItemInVector(Seat(0).m_vHandPai, 32));
    EXPECT_FALSE(IsItemInVector(Seat(0).m_vHandPai, HUA_1));
}

struct ComputerKongCase {
    const char* name;
    bool onDiscard;  // seat 0 discards the fourth 21; else seat 1 draws it
};

void PrintTo(const ComputerKongCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComputerKongTest : public GameTableTest, public ::testing::WithParamInterface<ComputerKongCase> {};

TEST_P(ComputerKongTest, TheKongIsMeldedAndItsReplacementComesFromTheBack)
{
    const bool onDiscard = GetParam().onDiscard;
    OpenTable();
    // Seat 1 builds all pungs and holds a pung of 21 already.
    Hands hands = {{
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14},
        {21, 21, 21, 22, 22, 22, 24, 24, 24, 26, 26, 28, 28},
        {17, 18, 19, 28, 29, 31, 31, 32, 32, 33, 34, 35, 36},
        {8, 8, 8, 3, 4, 5, 6, 7, 12, 13, 15, 16, 33},
    }};
    if (onDiscard)
        hands[0].push_back(21);
    Arrange(hands, 0);
    PutBack(31);
    if (onDiscard) {
        GameSceneProbe::Discard(*table, 0, 21);
        GameSceneProbe::OfferDiscard(*table);
    } else {
        PutFront(21);
        GameSceneProbe::Draw(*table, 1);
    }
    EXPECT_EQ(table->m_nFrameState, FRAME_NPC_CHIPENGGANG);
    EXPECT_EQ(table->m_nNpcCpghOperation, PLAYER_CPGH_OP_GANG);
    ASSERT_TRUE(StepUntilState(FRAME_NPC_OUT_MJPAI, 200));
    EXPECT_EQ(table->m_pActivePlayer->Id(), 1);
    ASSERT_EQ(Seat(1).m_vDeadGroup.size(), 1u);
    EXPECT_EQ(Seat(1).m_vDeadGroup[0].m_vPai, (std::vector<int>{21, 21, 21, 21}));
    EXPECT_EQ(Seat(1).m_vDeadGroup[0].m_bExposed, onDiscard);
    EXPECT_FALSE(IsItemInVector(Seat(1).m_vHandPai, 21));
    EXPECT_TRUE(IsItemInVector(Seat(1).m_vHandPai, 31));
    EXPECT_TRUE(Seat(1).m_bGangSupplement);
    EXPECT_FALSE(table->m_mjManager.HasDropPai());
    EXPECT_TRUE(table->m_mjManager.m_vSeabedPai[0].empty());
}

INSTANTIATE_TEST_SUITE_P(
    OnADiscardOrOwnDraw, ComputerKongTest,
    ::testing::Values(ComputerKongCase{"ExposedOnADiscard", true}, ComputerKongCase{"ConcealedOnItsDraw", false}),
    [](const ::testing::TestParamInfo<ComputerKongCase>& info) { return std::string(info.param.name); });

TEST_F(GameTableTest, AKongWhenTheWallHasRunOutEndsTheHandDrawn)
{
    OpenTable();
    Arrange(CONCEALED_KONG_OF_7, 0);
    PutFront(34);
    EmptyWallInto(2, 1);  // only the 34 is left
    human->cpghScript = {PLAYER_CPGH_OP_GANG};
    GameSceneProbe::Draw(*table, 0);
    ASSERT_TRUE(StepUntilState(FRAME_HUANGPAI, 50));
    EXPECT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    EXPECT_EQ(table->m_mjManager.GetSupplyPaiNum(), 0);
}

TEST_F(GameTableTest, AfterPassingASelfDrawnWinTheHumanMustDiscard)
{
    OpenTable();
    Hands hands = TWO_WINNERS_ON_9;
    hands[3].erase(hands[3].begin());  // seat 3 keeps 13 tiles
    Arrange(hands, 0);
    PutFront(9);
    human->cpghScript = {PLAYER_CPGH_OP_GIVEUP};
    GameSceneProbe::Draw(*table, 0);
    ASSERT_EQ(human->cpghAsked.size(), 1u);
    EXPECT_EQ(human->cpghAsked[0], (std::vector<int>{PLAYER_CPGH_OP_ZIMO, PLAYER_CPGH_OP_GIVEUP}));
    engine->step(1);
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
    EXPECT_EQ(Seat(0).m_vHandPai.size(), 14u);
}

TEST_F(GameTableTest, BelowTheMinimumTheHumanSeesTheMessageAndIsNotOffered)
{
    OpenTable(false, 8);
    // A plain hand won on a discard is worth far less than 8 points.
    Arrange(TWO_WINNERS_ON_9, 3);
    table->m_nMinPoints = 8;
    GameSceneProbe::Discard(*table, 3, 9);
    GameSceneProbe::OfferDiscard(*table);
    EXPECT_TRUE(human->cpghAsked.empty());
    ASSERT_FALSE(table->ShownMessages().empty());
    EXPECT_EQ(table->ShownMessages().back(), "Less than 8 points.Can not be a ready hand.");
    // Seat 1 is a computer: it fails silently and nobody wins the tile.
    EXPECT_NE(table->m_nFrameState, FRAME_NPC_CHIPENGGANG);
    EXPECT_NE(table->m_nFrameState, FRAME_HU);
}

TEST_F(GameTableTest, EverySeatScoresItsOwnWindAsTheGameWind)
{
    OpenTable();
    // Seat 1 is dealt in hand 3 of the round, so its own wind is South
    // (31); it wins with a pung of South and must score Game wind triplet.
    Arrange({{
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14},
                {31, 31, 31, 21, 22, 23, 24, 25, 26, 27, 28, 29, 19},
                {11, 12, 13, 14, 15, 16, 17, 18, 33, 33, 34, 34, 35},
                {19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 32, 32, 35, 36},
            }},
            0);
    table->m_nHandInWind = 0;  // dealer seat 0: seat 1 sits South
    table->m_pDealer = &Seat(0);
    GameSceneProbe::Discard(*table, 3, 19);
    GameSceneProbe::OfferDiscard(*table);
    ASSERT_TRUE(StepUntilState(FRAME_HU));
    EXPECT_EQ(table->m_pActivePlayer->Id(), 1);
    EXPECT_TRUE(IsItemInVector(table->m_vHuFan, 64)) << "a pung of the seat's own wind";
}

TEST_F(GameTableTest, ADealerWhoseDealIsCompleteIsOfferedTheSelfDrawnWinBeforeTheFirstDiscard)
{
    OpenTable();
    // The deal: three passes of four tiles from the dealer on, one tile
    // each, then the dealer's 14th. Seat 0 deals itself a complete hand.
    const Hands hands = {{
        {1, 1, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 9, 9},
        {21, 21, 21, 22, 23, 24, 25, 26, 27, 14, 15, 16, 8},
        {17, 18, 19, 28, 29, 31, 31, 32, 32, 33, 34, 35, 36},
        {8, 8, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 33},
    }};
    std::vector<int> front;
    for (int pass = 0; pass < 3; ++pass)
        for (int s = 0; s < PLAYER_NUM; ++s)
            for (int i = 0; i < 4; ++i)
                front.push_back(hands[s][pass * 4 + i]);
    for (int s = 0; s < PLAYER_NUM; ++s)
        front.push_back(hands[s][12]);
    front.push_back(hands[0][13]);
    auto& wall = table->m_mjManager.m_vSupplyPai;
    std::vector<int> rest = wall;
    RemoveVectorItem(rest, front);
    ASSERT_EQ(rest.size() + front.size(), wall.size());
    wall = front;
    CopyVectorItem(wall, rest);
    // The table is in the wind banner of its first hand: let it deal.
    ASSERT_TRUE(StepUntil([&] { return !human->cpghAsked.empty(); }, 2000));

    EXPECT_EQ(human->cpghAsked[0], (std::vector<int>{PLAYER_CPGH_OP_ZIMO, PLAYER_CPGH_OP_GIVEUP}));
    EXPECT_EQ(Seat(0).m_vHandPai.size(), 14u);
    EXPECT_TRUE(table->m_mjManager.m_vSeabedPai[0].empty());
}

TEST_F(GameTableTest, AChooserAnswerWithoutSeveralOptionsStopsTheProgram)
{
    OpenTable();
    DealQuietHands();
    table->m_pCurOpPlayer = &Seat(0);
    table->ChangeFrameState(FRAME_PLAYER_CHIPENGGANG);
    EXPECT_DEATH(table->TouchEnded_Frame_Player_MutiChiSel(0), "vChi.size\\(\\) > 1");
    EXPECT_DEATH(table->TouchEnded_Frame_Player_MutiGangSel(0), "vGang.size\\(\\) > 1");
}

TEST_F(GameTableTest, AnAnswerOutsideTheOfferIsIgnored)
{
    OpenTable();
    DealQuietHands();
    // No offer is open: a late panel callback changes nothing.
    table->TouchEnded_Frame_Player_ChiPengGang(0);
    table->DiscardHandPai(0);
    EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
    EXPECT_EQ(Seat(0).m_vHandPai.size(), 13u);
}
