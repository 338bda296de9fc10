// The settlement of a hand: hand scores, coins, statistics, best hands and
// the leaderboard submissions.
#include "GameTableFixture.h"

#include "AdmobHelper.h"

// One won hand and what its settlement must give. The scores follow from the points: on a discard
// of 10 the discarder pays 8 + 10 = 18, the other two pay 8 each and the winner gets 34;
// self-drawn with 9, three seats pay 17 each for 51. They sum to zero.
struct SettleCase {
    const char* name;
    int winner;
    int chunker;  // the winner itself for a self-drawn win
    std::vector<int> fans;
    int points;
    std::vector<int> scores;
    bool selfDrawn;
};

void PrintTo(const SettleCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettleTest : public GameTableTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleTest, MovesThePointsAndCountsTheHand)
{
    const SettleCase& c = GetParam();
    OpenTable();
    DealQuietHands();
    CGameData& data = *table->m_pGameData;
    int coinsBefore[PLAYER_NUM];
    std::copy(data.m_nPlayerCoinsNum, data.m_nPlayerCoinsNum + PLAYER_NUM, coinsBefore);
    // A copy, because data refers to the table's live object and the settlement changes it in
    // place.
    const PLAYER_STATISTICS humanBefore = data.m_player0Statistics;
    // Drops the calls made while opening and dealing, so that the exact comparison of submissions
    // below sees the settlement's own.
    host.ClearCalls();

    // The win is set by hand instead of being played; entering FRAME_HU settles it within the
    // call, so the checks need no frame step.
    table->m_pActivePlayer = &Seat(c.winner);
    table->m_pChunker = &Seat(c.chunker);
    table->m_vHuFan = c.fans;
    table->m_nHuFanPoints = c.points;
    table->ChangeFrameState(FRAME_HU);

    EXPECT_EQ(table->m_vHandScore, c.scores);
    for (int s = 0; s < PLAYER_NUM; ++s) {
        EXPECT_EQ(data.m_nPlayerCoinsNum[s], coinsBefore[s] + c.scores[s]) << "seat " << s;
        const PLAYER_STATISTICS& match = table->m_seatStatistics[s];
        EXPECT_EQ(match.nWins, s == c.winner ? 1 : 0);
        EXPECT_EQ(match.nLoses, s == c.winner ? 0 : 1);
        EXPECT_EQ(match.nSelfDrawn, s == c.winner && c.selfDrawn ? 1 : 0);
        // In a self-drawn win the chunker is the winner, who must not be charged with a discard.
        EXPECT_EQ(match.nChucks, !c.selfDrawn && s == c.chunker ? 1 : 0);
        EXPECT_EQ(match.nRoundScore, c.scores[s]);
    }
    EXPECT_EQ(table->m_nMatchScore, c.scores[0]);

    // The lasting statistics may start from earlier values, so they are checked as differences,
    // unlike the table's own counts above.
    const PLAYER_STATISTICS& lasting = data.m_player0Statistics;
    EXPECT_EQ(lasting.nWins - humanBefore.nWins, c.winner == 0 ? 1 : 0);
    EXPECT_EQ(lasting.nSelfDrawn - humanBefore.nSelfDrawn, c.winner == 0 && c.selfDrawn ? 1 : 0);
    EXPECT_EQ(lasting.nLoses - humanBefore.nLoses, c.winner == 0 ? 0 : 1);
    EXPECT_EQ(lasting.nChucks - humanBefore.nChucks, !c.selfDrawn && c.chunker == 0 && c.winner != 0 ? 1 : 0);
    // A newly built CGameData reads the saved files, so equality shows that the change did not
    // stay in memory.
    EXPECT_EQ(CGameData().m_player0Statistics, lasting) << "the statistics are saved at once";

    // Leaderboards: the best hand only when the human won, the coins always.
    std::vector<std::pair<std::string, int>> submitted;
    for (const auto& call : host.CallsOf("submitScore"))
        submitted.emplace_back(std::get<std::string>(call.vArgs[0]), std::get<int>(call.vArgs[1]));
    std::vector<std::pair<std::string, int>> expected;
    // The submitted value is the hand's winnings and the stored record its points: 34 against 10
    // for HumanOnADiscard. The order counts too, as whole vectors are compared.
    if (c.winner == 0)
        expected.emplace_back(LEADERBOARD_ID_BEST_HAND, c.scores[0]);
    expected.emplace_back(LEADERBOARD_ID_COINS, data.m_nPlayerCoinsNum[0]);
    EXPECT_EQ(submitted, expected);
    EXPECT_EQ(data.m_pointsList[0].nPoints, c.winner == 0 ? c.points : 0);

    // Three seconds later the result is shown.
    engine->step(170);
    // The two steps bracket the delay: nothing after 170, exactly one question after 190.
    EXPECT_TRUE(human->continueAsked.empty());
    engine->step(20);
    EXPECT_EQ(human->continueAsked, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(
    Hands, SettleTest,
    ::testing::Values(
        SettleCase{"HumanOnADiscard", 0, 2, {38}, 10, {34, -8, -18, -8}, false},
        SettleCase{"ComputerSelfDrawnWithAFlower", 2, 2, {76, 80}, 9, {-17, -17, 51, -17}, true},
        SettleCase{"RobbedKongPaysAsTheDiscarder", 1, 0, {74, 62}, 12, {-20, 36, -8, -8}, false},
        SettleCase{"SelfTilesOnlyWithoutSelfDrawIsSelfDrawn", 3, 3, {72, 38}, 10, {-18, -18, -18, 54}, true},
        SettleCase{"HumanSelfDrawn", 0, 0, {76, 38}, 8, {48, -16, -16, -16}, true}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

// No winner or chunker is set here: the drawn state alone must settle the hand, and the final
// question carries false instead of true.
TEST_F(GameTableTest, ADrawnHandMovesNoCoinsAndGivesEverySeatAWaste)
{
    OpenTable();
    DealQuietHands();
    CGameData& data = *table->m_pGameData;
    int coinsBefore[PLAYER_NUM];
    std::copy(data.m_nPlayerCoinsNum, data.m_nPlayerCoinsNum + PLAYER_NUM, coinsBefore);
    const int wastesBefore = data.m_player0Statistics.nWastes;
    host.ClearCalls();

    table->ChangeFrameState(FRAME_HUANGPAI);
    for (int s = 0; s < PLAYER_NUM; ++s) {
        EXPECT_EQ(data.m_nPlayerCoinsNum[s], coinsBefore[s]);
        EXPECT_EQ(table->m_seatStatistics[s].nWastes, 1);
    }
    EXPECT_EQ(data.m_player0Statistics.nWastes, wastesBefore + 1);
    EXPECT_TRUE(host.CallsOf("submitScore").empty());
    engine->step(190);
    EXPECT_EQ(human->continueAsked, std::vector<bool>{false});
}
