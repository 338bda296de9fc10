// Saving the hand at the human's turns and after every hand, and resuming
// a match from the saved hand.
#include "GameTableFixture.h"

#include <map>

namespace {
// Compares a table before and after it is closed and opened again from its save. The table writes
// the save to m_pGameData on entering the human's turn and at the end of a hand; OpenTable(true)
// reads it back, and MakeRoundData gives both sides in a comparable form. Resuming sorts the
// hands, so the live side has to be sorted before comparing. The last tests spoil a good save and
// expect a new match.
ROUND_DATA_AFTER_PLAYER0_GET_CONTROL SortedHands(ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data)
{
    // Works on the by-value copy, so the caller's data keeps its order. Only the hands are sorted;
    // the wall is left alone, because its order decides the coming draws.
    for (auto& player : data.vPlayers)
        std::sort(player.vHandPai.begin(), player.vHandPai.end());
    return data;
}
}

TEST_F(GameTableTest, AResumedHandContinuesAtTheHumansDiscardWithSortedTiles)
{
    OpenTable();
    human->hold = true;
    // Let the computers play until the human's first turn after a draw.
    ASSERT_TRUE(StepUntil([&] { return !human->discardAsked.empty() && table->m_nFrameState == FRAME_PLAYER_OP; }));
    const auto saved = table->MakeRoundData(false);
    EXPECT_EQ(table->m_pGameData->LoadRoundData(), saved) << "entering the human's turn saves the hand";

    states.clear();
    OpenTable(true);
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
    EXPECT_EQ(table->m_pActivePlayer, &Seat(0));
    // Within a wind the dealer's seat and the hand number are the same.
    EXPECT_EQ(table->m_pDealer->Id(), saved.nHandInWind);
    const auto resumed = table->MakeRoundData(false);
    EXPECT_EQ(resumed, SortedHands(saved));
    EXPECT_TRUE(std::is_sorted(Seat(0).m_vHandPai.begin(), Seat(0).m_vHandPai.end()));
    EXPECT_EQ(table->m_nSelectedHandIndex, static_cast<int>(Seat(0).m_vHandPai.size()) - 1);
    // Entering the turn on the resumed table saves again, now with sorted hands, so the stored
    // round matches resumed rather than saved.
    EXPECT_EQ(table->m_pGameData->LoadRoundData(), resumed) << "the resumed hand saved itself again";
    // The first table had asked as well; a single entry shows that the list began anew and that
    // resuming asks once.
    EXPECT_EQ(human->discardAsked.size(), 1u);
    EXPECT_EQ(table->CheckTableInvariants(), "");

    // It plays on like any hand.
    human->hold = false;
    ASSERT_TRUE(StepUntil([&] { return table->m_nFrameState == FRAME_HU || table->m_nFrameState == FRAME_HUANGPAI; },
                          100000));
}

TEST_F(GameTableTest, QuittingDuringTheComputersTurnsResumesAtTheHumansLastTurn)
{
    OpenTable();
    ASSERT_TRUE(StepUntil([&] { return table->m_nFrameState == FRAME_PLAYER_OP; }));
    const auto saved = table->MakeRoundData(false);
    // The human discards; the computers play on for a while.
    ASSERT_TRUE(StepUntil([&] { return table->m_nFrameState == FRAME_NPC_OUT_MJPAI; }));
    // Leaves the table in the middle of a computer's turn, where nothing is saved, so the save of
    // the human's turn is still the latest.
    engine->step(5);

    OpenTable(true);
    EXPECT_EQ(table->MakeRoundData(false), SortedHands(saved));
}

// What every seat knows at the human's turn: the unseen counts, and the AI
// tables as they are built from them (a live table is updated piecemeal and
// may keep stale entries, so both sides are built afresh).
struct SSeatKnowledge {
    // For each seat, from tile to the number of copies it has not seen. A concealed kong is known
    // to its owner only, so the seats differ.
    std::map<int, int> unseen[PLAYER_NUM];
    std::vector<SModelMatchResult> aiTable[PLAYER_NUM];
};

SSeatKnowledge Knowledge(GameScene& t)
{
    SSeatKnowledge knowledge;
    for (int s = 0; s < PLAYER_NUM; ++s) {
        knowledge.unseen[s] = t.m_mjManager.m_mapNotExposed[s];
        CPlayer& seat = *t.m_pPlayers[s];
        // Resumed hands are sorted, so the live ones are brought into the same order before the AI
        // tables are built from them. This reorders the hands of the table passed in.
        seat.SortHandPai();
        knowledge.aiTable[s] = seat.GetAllModelMatchResult(seat.GetAiMelds(), seat.m_vHandPai);
    }
    return knowledge;
}

void ExpectSameAiTable(const std::vector<SModelMatchResult>& live, const std::vector<SModelMatchResult>& resumed,
                       int seat)
{
    // Guards the indexing below. An ASSERT leaves only this function, so the calling test goes on
    // with the next seat.
    ASSERT_EQ(live.size(), resumed.size()) << "seat " << seat;
    for (size_t i = 0; i < live.size(); ++i) {
        const SModelMatchResult& a = live[i];
        const SModelMatchResult& b = resumed[i];
        // Entries are compared by position and every field exactly, so a different order of the
        // same models fails too.
        EXPECT_TRUE(a.model_id == b.model_id && a.complete_radio == b.complete_radio &&
                    a.absent_num == b.absent_num && a.left_radio == b.left_radio &&
                    a.vCompleteGroup == b.vCompleteGroup && a.vMatched == b.vMatched && a.vAbsent == b.vAbsent &&
                    a.choice_index == b.choice_index && a.vSpare == b.vSpare)
            << "seat " << seat << ", model " << a.model_id << ": left " << a.left_radio << " live, "
            << b.left_radio << " resumed";
    }
}

TEST_F(GameTableTest, AResumedHandKnowsWhatTheLiveHandKnewConcealedKongsIncluded)
{
    OpenTable();
    // Seat 2 has declared a concealed kong of 32; the human declares one of 7
    // on its draw and is to discard.
    Hands hands = CONCEALED_KONG_OF_7;
    // Fourteen tiles, four of which leave the hand with the kong on the next lines. Ten remain,
    // and as a kong counts as three the seat is at its normal 13.
    hands[2] = {32, 32, 32, 32, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27};
    Arrange(hands, 0);
    Seat(2).DeadOneGroup({32, 32, 32, 32}, nullptr);
    // 34 is the next tile of the wall, for the human's draw; 36 goes to the other end, from which
    // a kong is replaced.
    PutFront(34);
    PutBack(36);
    // Has to be set before the draw, since the draw is what raises the question it answers.
    human->cpghScript = {PLAYER_CPGH_OP_GANG};
    GameSceneProbe::Draw(*table, 0);
    ASSERT_TRUE(StepUntilState(FRAME_PLAYER_OP));
    ASSERT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    ASSERT_FALSE(Seat(0).m_vDeadGroup[0].m_bExposed);
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(0, 7), 0);
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(2, 32), 0);
    // Seat 1 still counts all four copies of 32: a concealed kong tells the others nothing.
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(1, 32), 4);
    ASSERT_EQ(table->m_pGameData->LoadRoundData(), table->MakeRoundData(false)) << "the turn was saved";
    // Taken after the comparison above, because it sorts the live hands, and before the table is
    // opened again.
    const SSeatKnowledge live = Knowledge(*table);

    OpenTable(true);
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(0, 7), 0) << "the owner has seen its kong";
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(2, 32), 0) << "the owner has seen its kong";
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(1, 32), 4) << "nobody else has";
    EXPECT_EQ(table->m_mjManager.GetMjPaiLeftNum_NpcCanSee(3, 7), 4) << "nobody else has";
    for (int s = 0; s < PLAYER_NUM; ++s) {
        EXPECT_EQ(table->m_mjManager.m_mapNotExposed[s], live.unseen[s]) << "seat " << s;
        ExpectSameAiTable(live.aiTable[s], Seat(s).m_vAiTable, s);
    }
    EXPECT_EQ(table->CheckTableInvariants(), "");
}

TEST_F(GameTableTest, AFinishedHandResumesAsTheNextHandOfTheMatch)
{
    OpenTable(false, 8);
    // The last hand of the first wind, so that resuming has to change both: round 0, hand 3
    // becomes round 1, hand 0 with seat 0 dealing.
    table->m_nHandInWind = 3;
    table->m_pDealer = &Seat(3);
    table->m_nMatchScore = -40;
    table->m_seatStatistics[2].nWins = 2;
    DealQuietHands(3);
    table->ChangeFrameState(FRAME_HUANGPAI);
    const auto saved = table->m_pGameData->LoadRoundData();
    ASSERT_TRUE(saved.bHandFinished);

    OpenTable(true);
    EXPECT_EQ(table->m_nWindRound, 1);
    EXPECT_EQ(table->m_nHandInWind, 0);
    EXPECT_EQ(table->m_pDealer, &Seat(0));
    EXPECT_EQ(table->m_pActivePlayer, &Seat(0));
    EXPECT_EQ(table->m_nMinPoints, 8);
    EXPECT_EQ(table->m_nMatchScore, -40);
    EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
    for (int s = 0; s < PLAYER_NUM; ++s) {
        EXPECT_EQ(table->m_seatStatistics[s], saved.vSeatStatistics[s]);
        EXPECT_EQ(Seat(s).m_nSex, saved.vPlayers[s].nSex);
        EXPECT_EQ(Seat(s).m_nStyle, saved.vPlayers[s].nStyle);
        EXPECT_TRUE(Seat(s).m_vHandPai.empty());
    }
    EXPECT_EQ(table->m_seatStatistics[2].nWins, 2);
    // Nothing has been dealt yet, so all 144 tiles are in the wall and the hands above are empty.
    EXPECT_EQ(table->m_mjManager.GetSupplyPaiNum(), 144);
    ASSERT_TRUE(StepUntilState(FRAME_BUHUA, 1000)) << "the hand starts with banner, dice and deal";
}

struct BadSaveCase {
    const char* name;
    std::function<void(ROUND_DATA_AFTER_PLAYER0_GET_CONTROL&)> spoil;
    // The minimum of the new match: 4, as in the spoiled one, or 0 where the saved minimum is
    // itself not a valid one.
    int expectedMinimum;
};

// Gives googletest the case name to print instead of raw bytes.
void PrintTo(const BadSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadSaveTest : public GameTableTest, public ::testing::WithParamInterface<BadSaveCase> {};

TEST_P(BadSaveTest, IsNeverResumedAndANewMatchStartsInstead)
{
    OpenTable(false, 4);
    human->hold = true;
    ASSERT_TRUE(StepUntil([&] { return table->m_nFrameState == FRAME_PLAYER_OP; }));
    // A round other than 0, so that a save resumed by mistake shows in the checks below.
    table->m_nWindRound = 2;
    auto data = table->MakeRoundData(false);
    GetParam().spoil(data);
    // Replaces the good save that the table wrote on entering the human's turn.
    table->m_pGameData->SaveRoundData(data);

    OpenTable(true);
    EXPECT_EQ(table->m_nWindRound, 0);
    EXPECT_EQ(table->m_nHandInWind, 0);
    EXPECT_EQ(table->m_nMatchScore, 0);
    EXPECT_EQ(table->m_nMinPoints, GetParam().expectedMinimum);
    EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BadSaveTest,
    ::testing::Values(
        BadSaveCase{"AFifthCopyOfATile", [](auto& d) { d.vWall.push_back(d.vPlayers[0].vHandPai[0]); }, 4},
        BadSaveCase{"ATileMissing", [](auto& d) { d.vWall.pop_back(); }, 4},
        BadSaveCase{"NoSeats", [](auto& d) { d.vPlayers.clear(); }, 4},
        BadSaveCase{"AnUnknownMinimum", [](auto& d) { d.nMinPoints = 5; }, 0},
        BadSaveCase{"TheLastHandOfAMatchFinished",
                    [](auto& d) {
                        // Round 3, hand 3 is the sixteenth hand; once it is finished there is no
                        // next hand to resume with.
                        d.bHandFinished = true;
                        d.nWindRound = 3;
                        d.nHandInWind = 3;
                    },
                    4}),
    [](const ::testing::TestParamInfo<BadSaveCase>& info) { return std::string(info.param.name); });
