// The seats' own choices: the discard (also the human's suggestion), the
// claim decisions of the computer seats and the human's autopilot.
#include "GameTableFixture.h"

#include "Npc.h"

namespace {
// Deals 14 tiles to `seat` and 13 to the others from a fresh wall.
void DealRandomHands(GameScene& table, int seat)
{
    // NewGame comes first, so each call deals from a new hand and one test can deal many times
    // over.
    table.NewGame();
    for (int s = 0; s < PLAYER_NUM; ++s) {
        CPlayer& player = *table.m_pPlayers[s];
        // The loop counts the tiles in the hand, not the draws. A flower that OutFlowerPai takes
        // out leaves the hand short, so another tile is drawn until 13 or 14 remain.
        while (static_cast<int>(player.m_vHandPai.size()) < (s == seat ? 14 : 13)) {
            const int pai = table.m_mjManager.GetOnePai();
            player.DealMjPai(pai);
            if (IsFlowerPai(pai))
                player.OutFlowerPai();
        }
        // The hand is sorted and its table set up only once it is complete, in the same order as
        // in Arrange.
        player.SortHandPai();
        player.InitAiTable();
    }
}
}

TEST_F(GameTableTest, TheDiscardIsAlwaysOneOfTheConcealedTiles)
{
    OpenTable();
    for (int deal = 0; deal < 40; ++deal) {
        // The seats take turns: deal 5 gives the 14 tiles to seat 1.
        const int seat = deal % PLAYER_NUM;  // the human's suggestion too
        DealRandomHands(*table, seat);
        // DropMjPai only names a tile; the discard itself is a separate step, so the choice must
        // still be found in the hand.
        const int pai = Seat(seat).DropMjPai();
        EXPECT_TRUE(IsItemInVector(Seat(seat).m_vHandPai, pai)) << "deal " << deal << " seat " << seat;
    }
}

TEST_F(GameTableTest, TheSuggestionRaisesTheLastCopyOfTheSuggestedTile)
{
    OpenTable();
    table->m_pGameData->SetDiscardSuggestOpen(true);
    DealRandomHands(*table, 0);
    // The scripted human still records the question but gives no answer, so the turn stays open
    // for the checks below.
    human->hold = true;
    const int suggested = Seat(0).DropMjPai();
    table->ChangeFrameState(FRAME_PLAYER_OP);
    const auto& hand = Seat(0).m_vHandPai;
    ASSERT_GE(table->m_nSelectedHandIndex, 0);
    EXPECT_EQ(hand[table->m_nSelectedHandIndex], suggested);
    // The search starts one place after the raised tile. In a hand 5, 5, 8 with 5 suggested, only
    // index 1 passes.
    EXPECT_EQ(std::find(hand.begin() + table->m_nSelectedHandIndex + 1, hand.end(), suggested), hand.end());
    EXPECT_EQ(table->m_nTouchedHandIndex, table->m_nSelectedHandIndex);
    EXPECT_EQ(table->m_nSuggestBlink, SUGGEST_BLINK_FRAMES);
    table->DiscardHandPai(table->m_nSelectedHandIndex);
    EXPECT_EQ(table->m_nSuggestBlink, 0) << "leaving the turn ends the highlight";
}

TEST_F(GameTableTest, WithoutTheSuggestionTheDrawnTileIsRaised)
{
    OpenTable();
    DealRandomHands(*table, 0);
    human->hold = true;
    table->ChangeFrameState(FRAME_PLAYER_OP);
    // With 14 tiles the places run from 0 to 13, so 13 is the last one.
    EXPECT_EQ(table->m_nSelectedHandIndex, 13);
    EXPECT_EQ(table->m_nSuggestBlink, 0);
    EXPECT_EQ(human->discardAsked, std::vector<int>{13});
}

TEST_F(GameTableTest, NoSeatClaimsWhenTheWallIsEmpty)
{
    OpenTable();
    DealQuietHands();
    EmptyWallInto(2, 0);
    // Seat 0 is left out because the cast to CNpc below holds only for computer seats.
    for (int s : {1, 2, 3}) {
        // A discard of a tile the seat holds twice: a pung is open to it.
        const int pai = Seat(s).m_vHandPai[0];
        Seat(s).m_vCpgOptions = {{pai, pai, pai}};
        // The discarder is the seat just before s: 0 for seat 1, 1 for seat 2, 2 for seat 3.
        table->m_mjManager.GetDropPai((s + 3) % PLAYER_NUM, pai);
        EXPECT_TRUE(static_cast<CNpc&>(Seat(s)).DecisionMakeGroupDead().empty()) << "seat " << s;
        // The discard and the options are cleared so that the next seat is asked about its own
        // tile alone.
        table->m_mjManager.ClearDopPai();
        Seat(s).m_vCpgOptions.clear();
    }
}

TEST_F(GameTableTest, ASeatBuildingSevenPairsPassesEveryPungAndKong)
{
    OpenTable();
    // Seat 1 has six pairs and a single 31. Seat 3 has a 14th tile to discard, and its 12 would
    // turn seat 1's pair into a pung.
    Arrange({{
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14},
                {1, 1, 3, 3, 5, 5, 7, 7, 12, 12, 24, 24, 31},
                {21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34},
                {12, 21, 22, 23, 25, 26, 27, 28, 29, 32, 33, 34, 35, 36},
            }},
            3);
    std::vector<SModelMatchResult> candidates = Seat(1).adjustAITable_ForNpcDropOrCpg(Seat(1).m_vAiTable);
    ASSERT_FALSE(candidates.empty());
    // This is a precondition: if another model led, an empty decision below would prove nothing
    // about this one.
    ASSERT_TRUE(candidates[0].model_id == 40 || candidates[0].model_id == 39)
        << "the hand leads with model " << candidates[0].model_id;
    GameSceneProbe::Discard(*table, 3, 12);
    Seat(1).m_vCpgOptions = {{12, 12, 12}};
    EXPECT_TRUE(static_cast<CNpc&>(Seat(1)).DecisionMakeGroupDead().empty());
}

TEST_F(GameTableTest, TheAutopilotTakesEveryWinItIsOffered)
{
    OpenTable();
    DealQuietHands();
    CHumanAutopilot autopilot(*table);
    const std::vector<std::vector<int>> offers = {
        {PLAYER_CPGH_OP_HU, PLAYER_CPGH_OP_GIVEUP},
        {PLAYER_CPGH_OP_ZIMO, PLAYER_CPGH_OP_GANG, PLAYER_CPGH_OP_GIVEUP},
        {PLAYER_CPGH_OP_GANG, PLAYER_CPGH_OP_ZIMO, PLAYER_CPGH_OP_GIVEUP},
    };
    // The answer is a position in the offer, not an operation code: in the third offer the win
    // stands second, hence 1.
    const int expected[] = {0, 0, 1};
    for (size_t i = 0; i < offers.size(); ++i)
        EXPECT_EQ(autopilot.ChooseCpghIndex(offers[i]), expected[i]);
}

TEST_F(GameTableTest, TheAutopilotPassesWhatTheComputerWouldPass)
{
    OpenTable();
    DealQuietHands();
    EmptyWallInto(2, 0);  // the computers' rule: nothing is claimed from an empty wall
    Seat(0).m_vCpgOptions = {{1, 1, 1}};
    CHumanAutopilot autopilot(*table);
    // Index 1 is the give-up entry.
    EXPECT_EQ(autopilot.ChooseCpghIndex({PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GIVEUP}), 1);
}

TEST_F(GameTableTest, TheAutopilotDiscardsTheSuggestedTileFromItsLastPlace)
{
    OpenTable();
    for (int deal = 0; deal < 10; ++deal) {
        DealRandomHands(*table, 0);
        CHumanAutopilot autopilot(*table);
        const int index = autopilot.ChooseDiscardIndex();
        const auto& hand = Seat(0).m_vHandPai;
        ASSERT_GE(index, 0);
        // Asking again on the unchanged hand must name the same tile.
        EXPECT_EQ(hand[index], Seat(0).DropMjPai());
        EXPECT_EQ(std::find(hand.begin() + index + 1, hand.end(), hand[index]), hand.end());
    }
}

TEST_F(GameTableTest, TheTilesTheLeadingModelLeavesDoNotCountItsMeldsAsConcealed)
{
    OpenTable();
    CPlayer& seat = Seat(1);
    CMjDeadGroup chow;
    chow.m_vPai = {3, 4, 5};
    seat.m_vDeadGroup = {chow};
    // The 11 concealed tiles and the chow make 14. They are listed out of order, so the sorted
    // expectation also checks the order of the result.
    seat.m_vHandPai = {32, 3, 11, 12, 13, 21, 22, 23, 9, 9, 31};
    SModelMatchResult leading;
    // The model needs one 3, which the chow already supplies. Matching against the hand alone
    // would use up the concealed 3 and leave just 31 and 32.
    leading.vMatched = {3, 4, 5, 11, 12, 13, 21, 22, 23, 9, 9};
    std::vector<SModelMatchResult> candidates = {leading};
    // The concealed 3 is not the meld's 3: the model leaves it.
    EXPECT_EQ(seat.GetTiles_Exclude_AItable_FirstModelNeed(candidates), (std::vector<int>{3, 31, 32}));
}
