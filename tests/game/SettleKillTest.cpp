// The end of a hand killed at every step of its saving: after a restart the
// files hold either the hand uncounted with the hand in progress saved, or
// the hand counted exactly once with the finished hand saved, and a resume
// goes on from there.
#include "GameTableFixture.h"

#include <fstream>
#include <iterator>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The steps of a save sequence seen so far, and the one to be killed after
// (-1: none). Read in the forked child only.
int g_nSaveSteps = 0;
int g_nKillAfterStep = -1;

void CountOrKill(const std::string&, bool)
{
    if (g_nSaveSteps++ == g_nKillAfterStep)
        raise(SIGKILL);
}

// What the files say, as a restarted game reads them. Dates of best hands are
// left out: they are the minute of the run.
struct SStoredState {
    PLAYER_STATISTICS statistics;
    std::vector<int32_t> coins;
    std::vector<int32_t> fanCounts;
    std::vector<int32_t> matchTotals;
    std::vector<std::vector<int>> bestHands;  // points, then fan ids
    bool hasSavedHand = false;
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL savedHand;

    bool operator==(const SStoredState& o) const
    {
        return statistics == o.statistics && coins == o.coins && fanCounts == o.fanCounts &&
               matchTotals == o.matchTotals && bestHands == o.bestHands && hasSavedHand == o.hasSavedHand &&
               savedHand == o.savedHand;
    }
};

SStoredState ReadStoredState()
{
    CGameData data;  // a restart: completes what a kill left undone
    SStoredState state;
    state.statistics = data.m_player0Statistics;
    state.coins.assign(data.m_nPlayerCoinsNum, data.m_nPlayerCoinsNum + PLAYER_NUM);
    state.fanCounts.assign(data.m_nFanCompleteTime, data.m_nFanCompleteTime + FAN_COUNTED_NUM);
    state.matchTotals.assign(data.m_nOneGameTotalPoints, data.m_nOneGameTotalPoints + MIN_POINTS_SETTING_NUM);
    for (const POINTS_RECORD& record : data.m_pointsList) {
        std::vector<int> hand = PointsRecordFanIds(record);
        hand.insert(hand.begin(), record.nPoints);
        state.bestHands.push_back(hand);
    }
    state.hasSavedHand = data.HasRoundData();
    state.savedHand = data.LoadRoundData();
    return state;
}

std::vector<std::string> TempFilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".tmp")
            names.push_back(entry.path().filename().string());
    return names;
}

using Files = std::map<std::string, std::string>;

Files ReadFiles(const std::string& dir)
{
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void WriteFiles(const std::string& dir, const Files& files)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files)
        std::ofstream(dir + name, std::ios::binary) << bytes;
}

struct SHandEnd {
    const char* name;
    int windRound;
    int handInWind;
    int winner;   // -1: a drawn hand
    int chunker;  // the winner itself when self-drawn
    std::vector<int> fans;
    int points;
};

void PrintTo(const SHandEnd& c, std::ostream* os)
{
    *os << c.name;
}

class SettleKillTest : public GameTableTest, public ::testing::WithParamInterface<SHandEnd> {
protected:
    // The human's turn of the given hand, saved.
    void OpenHandInProgress()
    {
        const SHandEnd& c = GetParam();
        OpenTable();
        table->m_nWindRound = c.windRound;
        table->m_nMatchScore = 30;
        table->m_seatStatistics[1].nWins = 1;
        DealQuietHands(c.handInWind);
        human->hold = true;
        ASSERT_TRUE(StepUntilState(FRAME_PLAYER_OP));
        // Resumed once, the saved hand stays the same at every resume.
        OpenTable(true);
    }

    // Resumes the saved hand in progress and ends it in a child process that
    // is killed after save step killAfter (never when -1); returns the
    // number of steps it went through.
    int EndHandInChild(int killAfter)
    {
        const SHandEnd& c = GetParam();
        OpenTable(true);
        EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            g_nSaveSteps = 0;
            g_nKillAfterStep = killAfter;
            SetSaveStepHook(CountOrKill);
            if (c.winner >= 0) {
                table->m_pActivePlayer = &Seat(c.winner);
                table->m_pChunker = &Seat(c.chunker);
                table->m_vHuFan = c.fans;
                table->m_nHuFanPoints = c.points;
            }
            table->ChangeFrameState(c.winner >= 0 ? FRAME_HU : FRAME_HUANGPAI);
            _exit(g_nSaveSteps);
        }
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        if (killAfter >= 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill after step " << killAfter;
            return killAfter + 1;
        }
        EXPECT_TRUE(WIFEXITED(status));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    }
};

TEST_P(SettleKillTest, ARestartNeitherCountsTheHandTwiceNorLosesIt)
{
    const SHandEnd& c = GetParam();
    OpenHandInProgress();
    const std::string dir = GetWritablePath();
    const Files filesBefore = ReadFiles(dir);
    const SStoredState before = ReadStoredState();
    ASSERT_TRUE(before.hasSavedHand);
    ASSERT_FALSE(before.savedHand.bHandFinished);

    const int steps = EndHandInChild(-1);
    EXPECT_EQ(TempFilesIn(dir), std::vector<std::string>());
    ASSERT_GT(steps, 2);
    const SStoredState after = ReadStoredState();
    ASSERT_FALSE(after == before) << "the hand changed nothing";
    const bool matchOver = c.windRound == 3 && c.handInWind == 3;
    EXPECT_EQ(after.hasSavedHand, !matchOver);

    bool counted = false;
    for (int k = 0; k < steps; ++k) {
        SCOPED_TRACE("killed after save step " + std::to_string(k));
        WriteFiles(dir, filesBefore);
        EndHandInChild(k);
        const SStoredState restarted = ReadStoredState();
        EXPECT_EQ(TempFilesIn(dir), std::vector<std::string>()) << "stale temporary files are removed";
        const bool isBefore = restarted == before;
        const bool isAfter = restarted == after;
        ASSERT_TRUE(isBefore || isAfter) << "the files hold part of the hand";
        EXPECT_FALSE(counted && isBefore) << "a hand counted by an earlier kill point is lost";
        counted = isAfter;

        // Resuming goes on from what the files say.
        OpenTable(true);
        if (isBefore) {
            EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP) << "the hand in progress is resumed";
            EXPECT_EQ(table->m_nHandInWind, c.handInWind);
        } else if (!matchOver) {
            EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
            EXPECT_EQ(table->m_nHandInWind, (c.handInWind + 1) % PLAYER_NUM) << "the next hand starts";
        } else {
            EXPECT_EQ(table->m_nWindRound, 0) << "a new match starts";
            EXPECT_EQ(table->m_nHandInWind, 0);
        }
        EXPECT_EQ(table->m_pGameData->m_player0Statistics, restarted.statistics);
    }
    EXPECT_TRUE(counted) << "a hand whose saving completed is counted";
}

INSTANTIATE_TEST_SUITE_P(
    HandEnds, SettleKillTest,
    ::testing::Values(SHandEnd{"HumanWinsOnADiscard", 0, 1, 0, 2, {38, 80}, 10},
                      SHandEnd{"DrawnHand", 1, 2, -1, -1, {}, 0},
                      SHandEnd{"LastHandOfTheMatchSelfDrawn", 3, 3, 2, 2, {76}, 9},
                      SHandEnd{"HumanWinsTheLastHand", 3, 3, 0, 1, {62}, 8}),
    [](const ::testing::TestParamInfo<SHandEnd>& info) { return std::string(info.param.name); });

}  // namespace
