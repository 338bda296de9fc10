// The match sequence and the frame-state machine: dealers and winds, the
// end of a match, voices, every timing from the game speed, and the rule
// that a stopped table advances no frame counter.
#include "GameTableFixture.h"

#include "AdmobHelper.h"

// Checks the course of a match in two ways. Tests of dealers, scores and saves put the table
// straight into an end state with ChangeFrameState, which settles and saves the hand, and then
// call OneGameOver to move on. Timing tests step the engine frame by frame and count until the
// frame state changes or the recorded list of states grows.
TEST_F(GameTableTest, AMatchStartsWithTheHumanDealingTheEastRound)
{
    OpenTable(false, 4);
    EXPECT_EQ(table->m_nWindRound, 0);
    EXPECT_EQ(table->m_nHandInWind, 0);
    EXPECT_EQ(table->m_pDealer, &Seat(0));
    EXPECT_EQ(table->m_nMinPoints, 4);
    EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
    EXPECT_EQ(host.CallsOf("showAd").size(), 1u);
}

TEST_F(GameTableTest, TheDealMovesOnAfterEveryHandAndTheFourthHandStartsTheNextWind)
{
    OpenTable();
    struct Step {
        bool won;
        int round, hand, dealer;
    };
    // Won by the dealer or drawn, the next seat deals.
    const Step steps[] = {{true, 0, 1, 1}, {false, 0, 2, 2}, {false, 0, 3, 3}, {true, 1, 0, 0}, {false, 1, 1, 1}};
    for (const Step& step : steps) {
        // The dealer's seat equals the number of the hand within the wind, so one number serves
        // for both.
        DealQuietHands(table->m_nHandInWind);
        if (step.won) {
            // Winner and m_pChunker being the same seat means the win is self-drawn.
            table->m_pActivePlayer = table->m_pChunker = table->m_pDealer;
            // No real win is evaluated here; the fan and its points are set by hand because the
            // settlement in FRAME_HU reads them.
            table->m_vHuFan = {76};
            table->m_nHuFanPoints = 8;
            table->ChangeFrameState(FRAME_HU);
        } else {
            table->ChangeFrameState(FRAME_HUANGPAI);
        }
        // Takes effect only once a hand has ended. On the fourth step hand 3 becomes hand 0, the
        // round goes from 0 to 1 and the deal returns to seat 0.
        table->OneGameOver();
        EXPECT_EQ(table->m_nWindRound, step.round);
        EXPECT_EQ(table->m_nHandInWind, step.hand);
        EXPECT_EQ(table->m_pDealer->Id(), step.dealer);
        EXPECT_EQ(table->m_pActivePlayer, table->m_pDealer);
        EXPECT_EQ(table->m_pChunker, nullptr);
        EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
    }
}

TEST_F(GameTableTest, ContinueMeansNothingWhileAHandIsInPlay)
{
    OpenTable();
    // The table still shows the wind banner here, so the hand number has to stay 0.
    table->OneGameOver();
    EXPECT_EQ(table->m_nHandInWind, 0);
}

TEST_F(GameTableTest, TheSixteenthHandEndsTheMatchAndContinuingStartsANewOne)
{
    OpenTable(false, 4);
    // Stores a round first, so that the later check for no round data shows a deletion and not
    // just a save that never was.
    table->SaveGameRound(false);
    ASSERT_TRUE(table->m_pGameData->HasRoundData());
    // Round and hand count from 0: 3 * 4 + 3 = 15 hands are behind, which makes this the sixteenth
    // and last.
    table->m_nWindRound = 3;
    table->m_nHandInWind = 3;
    table->m_pDealer = &Seat(3);
    table->m_nMatchScore = 50;
    // Wins, losses, wasted hands, self-drawn wins, chucks and score, in that order. The drawn hand
    // below raises the wasted ones from 3 to 4 before the summary is made.
    table->m_seatStatistics[0] = {1, 2, 3, 4, 5, 50};
    DealQuietHands(3);
    host.ClearCalls();

    table->ChangeFrameState(FRAME_HUANGPAI);
    // An ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(table->ShownMessages().empty());
    EXPECT_EQ(table->ShownMessages().back(),
              "wins:1,  loses:2,  wastes:4,  self-drawn:4,  chucks:5,  round score:50");
    EXPECT_FALSE(table->m_pGameData->HasRoundData()) << "a finished match cannot be resumed";
    // Slot 1 is the one for the minimum of 4 this match was opened with.
    EXPECT_EQ(table->m_pGameData->m_nOneGameTotalPoints[1], 50);
    const auto submitted = host.CallsOf("submitScore");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(std::get<std::string>(submitted[0].vArgs[0]), MatchTotalLeaderboardId(4));
    EXPECT_EQ(std::get<int>(submitted[0].vArgs[1]), 50);

    // After the last hand the same call starts a new match: scores, statistics and dealer are
    // reset, but the minimum of 4 is kept.
    table->OneGameOver();
    EXPECT_EQ(table->m_nWindRound, 0);
    EXPECT_EQ(table->m_nHandInWind, 0);
    EXPECT_EQ(table->m_pDealer, &Seat(0));
    EXPECT_EQ(table->m_nMatchScore, 0);
    EXPECT_EQ(table->m_nMinPoints, 4);
    EXPECT_EQ(table->m_seatStatistics[0], PLAYER_STATISTICS());
}

TEST_F(GameTableTest, TheChineseSummaryIsUsedForBothChineseSettings)
{
    OpenTable();
    table->m_seatStatistics[0] = {1, 2, 3, 4, 5, 6};
    for (int language : {1, 2}) {
        table->m_pGameData->SetLanguage(language);
        EXPECT_EQ(table->MatchSummaryText(), "胜场:1,  负场:2,  荒牌:3,  自摸:4,  放枪:5,  总得分:6");
    }
}

TEST_F(GameTableTest, AnyOtherHandEndsWithTheFinishedHandSaved)
{
    OpenTable();
    DealQuietHands();
    table->ChangeFrameState(FRAME_HUANGPAI);
    ASSERT_TRUE(table->m_pGameData->HasRoundData());
    // The flag tells a later resume to go on with the next hand instead of replaying this one.
    EXPECT_TRUE(table->m_pGameData->LoadRoundData().bHandFinished);
}

TEST_F(GameTableTest, TheThreeComputerVoicesAreNeverAllTheSame)
{
    OpenTable();
    bool bothVoices[2] = {false, false};
    // NewRound picks the voices anew each time, so one pass would show little; over 200 both
    // voices must also turn up at seat 1.
    for (int match = 0; match < 200; ++match) {
        table->NewRound(0);
        // Used as an index into bothVoices below, so a voice has to be 0 or 1.
        const int v = Seat(1).m_nSex;
        EXPECT_FALSE(v == Seat(2).m_nSex && v == Seat(3).m_nSex);
        bothVoices[v] = true;
    }
    EXPECT_TRUE(bothVoices[0] && bothVoices[1]);
}

TEST_F(GameTableTest, AWonHandIsSettledOnce)
{
    OpenTable();
    DealQuietHands();
    table->m_pActivePlayer = table->m_pChunker = &Seat(2);
    table->m_vHuFan = {76};
    table->m_nHuFanPoints = 8;
    const int coins = table->m_pGameData->m_nPlayerCoinsNum[2];
    table->ChangeFrameState(FRAME_HU);
    // Entering the state again must not settle again.
    table->ChangeFrameState(FRAME_HU);
    EXPECT_EQ(table->m_seatStatistics[2].nWins, 1);
    // Self-drawn, each of the three others pays 8 plus the 8 fan points: 3 * 16 = 48. A second
    // settlement would make it 96.
    EXPECT_EQ(table->m_pGameData->m_nPlayerCoinsNum[2], coins + 3 * 8 + 24);
}

TEST_F(GameTableTest, TheWindBannerStaysNinetyFramesAndTheDealerThrowsTheDice)
{
    OpenTable();
    table->m_nHandInWind = 1;
    table->m_pDealer = &Seat(1);
    table->NewGame();
    int frames = 0;
    // The limit of 1000 ends the loop if the banner never goes away; the count below then fails
    // instead of the test hanging.
    while (table->m_nFrameState == FRAME_WINDROUND && frames < 1000) {
        engine->step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 91);  // 90 frames of banner, the change in the next
    EXPECT_EQ(table->m_nFrameState, FRAME_DICE);
    EXPECT_EQ(table->m_nDiceThrower, 1);
    ASSERT_TRUE(StepUntilState(FRAME_SEND_MJPAI, 200));
    EXPECT_GE(table->m_nDice1, 1);
    EXPECT_LE(table->m_nDice1, 6);
}

TEST_F(GameTableTest, TheDealGivesTheDealerFourteenAndTheOthersThirteen)
{
    OpenTable();
    ASSERT_TRUE(StepUntilState(FRAME_BUHUA, 1000));
    for (int s = 0; s < PLAYER_NUM; ++s) {
        EXPECT_EQ(Seat(s).m_vHandPai.size(), s == 0 ? 14u : 13u);
        // Flowers of the deal stay in the hand until the replacement.
        for (int flower : Seat(s).m_vFlowerPai)
            EXPECT_TRUE(IsItemInVector(Seat(s).m_vHandPai, flower));
    }
    // 53 tiles are dealt, 14 + 3 * 13. No flower has been replaced yet, or the wall would be
    // shorter still.
    EXPECT_EQ(table->m_mjManager.GetSupplyPaiNum(), 144 - 53);
}

class SpeedTest : public GameTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpeedTest, AComputerDiscardsAtHalfTheTicksAndTheOthersAreAskedAtTheTicks)
{
    const int speed = GetParam();
    OpenTable();
    auto hands = QUIET_HANDS;
    // The fourteenth tile makes seat 1 the one that has to discard.
    hands[1].push_back(36);
    Arrange(hands, 1);
    table->m_pGameData->SetGameSpeed(speed);
    human->hold = true;
    table->ChangeFrameState(FRAME_NPC_OUT_MJPAI);
    // Taken after the state was entered by hand, so the next entry in states is the table's own
    // change.
    const size_t changes = states.size();
    int frames = 0, discardFrame = -1;
    while (states.size() == changes && frames < 1000) {
        engine->step(1);
        ++frames;
        if (discardFrame < 0 && Seat(1).m_vHandPai.size() == 13)
            discardFrame = frames;
    }
    // Integer division: at speed 41 the discard falls on frame 20, the change of state on frame
    // 41.
    EXPECT_EQ(discardFrame, speed / 2);
    EXPECT_EQ(frames, speed);
}

TEST_P(SpeedTest, TheHumansDiscardIsMadeAtOnceAndResolvedAtHalfTheTicks)
{
    const int speed = GetParam();
    OpenTable();
    auto hands = QUIET_HANDS;
    hands[0].push_back(36);
    Arrange(hands, 0);
    table->m_pGameData->SetGameSpeed(speed);
    human->hold = true;
    table->ChangeFrameState(FRAME_PLAYER_OP);
    // Index 13 is the last of the fourteen tiles, the 36 added above.
    table->DiscardHandPai(13);
    ASSERT_EQ(table->m_nFrameState, FRAME_PLAYER_OUTPAI);
    const size_t changes = states.size();
    engine->step(1);
    EXPECT_EQ(Seat(0).m_vHandPai.size(), 13u);
    EXPECT_EQ(table->m_mjManager.m_dropMjPai, 36);
    // Starts at 1 for the step already made above, in which the tile left the hand.
    int frames = 1;
    while (states.size() == changes && frames < 1000) {
        engine->step(1);
        ++frames;
    }
    EXPECT_EQ(frames, speed / 2);
}

// Both ends of the range, and an even and an odd speed, as the odd one shows how the half is
// rounded.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest, ::testing::Values(GAME_SPEED_MIN, 40, 41, GAME_SPEED_MAX),
                         [](const ::testing::TestParamInfo<int>& info) { return "Speed" + std::to_string(info.param); });

TEST_F(GameTableTest, ADrawnHandFadesItsPictureInToEightTenths)
{
    OpenTable();
    DealQuietHands();
    table->ChangeFrameState(FRAME_HUANGPAI);
    for (int frame = 1; frame <= 15; ++frame)
        engine->step(1);
    // Frame 15 must still be below the end value and frame 16 must reach it; the 20 frames after
    // that show that the fade stops there.
    EXPECT_LT(table->m_fHuangpaiAlpha, 0.8f);
    engine->step(1);
    EXPECT_FLOAT_EQ(table->m_fHuangpaiAlpha, 0.8f);
    engine->step(20);
    EXPECT_FLOAT_EQ(table->m_fHuangpaiAlpha, 0.8f);
}

TEST_F(GameTableTest, AStoppedTableAdvancesNoCounterButItsTimedActionsRun)
{
    OpenTable();
    auto hands = QUIET_HANDS;
    hands[1].push_back(36);
    Arrange(hands, 1);
    table->ChangeFrameState(FRAME_NPC_OUT_MJPAI);
    engine->step(3);
    // The count began at 0 when the state was entered.
    ASSERT_EQ(table->m_nFrameCount, 3);
    table->stopAnimation();
    engine->step(50);
    EXPECT_EQ(table->m_nFrameCount, 3);
    EXPECT_EQ(table->m_nFrameState, FRAME_NPC_OUT_MJPAI);
    table->startAnimation();
    // Counting goes on from 3; the 50 frames spent stopped are not made up for.
    engine->step(1);
    EXPECT_EQ(table->m_nFrameCount, 4);

    // The pause after a hand is an engine action: it runs while stopped.
    table->ChangeFrameState(FRAME_HUANGPAI);
    table->stopAnimation();
    // The pause is longer than 170 frames and over by 190, so the question comes somewhere within
    // the second step call.
    engine->step(170);
    EXPECT_TRUE(human->continueAsked.empty());
    engine->step(20);
    ASSERT_EQ(human->continueAsked.size(), 1u);
    EXPECT_FALSE(human->continueAsked[0]);
}

TEST_F(GameTableTest, TheBackKeyStopsTheTableUntilTheQuestionIsAnswered)
{
    OpenTable();
    engine->step(5);
    const int frame = table->m_nFrameCount;
    const int banner = table->m_nWindBannerCount;
    engine->input().keyReleased(eng::Key::Back);
    EXPECT_FALSE(table->isAnimating());
    engine->step(30);
    EXPECT_EQ(table->m_nWindBannerCount, banner);
    // Closing the question is what starts the table again; state and frame count must be as they
    // were before the key.
    table->removeInquiryPannelView();
    EXPECT_TRUE(table->isAnimating());
    EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
    EXPECT_EQ(table->m_nFrameCount, frame);
    engine->step(1);
    EXPECT_EQ(table->m_nWindBannerCount, banner + 2);
}
