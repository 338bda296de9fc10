// Whole matches played by the autopilot: every finished hand leaves one line
// in hands.log, and the calculator scores every won hand's line with the
// fans and total the game settled.
#include "GameTableFixture.h"

#include <cstdlib>
#include <fstream>

#include "FanRequest.h"
#include "HandHistory.h"

namespace {

// A budget that makes a stuck game fail instead of running forever; it is multiplied by the number
// of hands.
const int FRAMES_PER_HAND_AT_MOST = 100000;

// One match; MJ_HISTORY_HANDS=N plays N hands (a long run, see the README).
int HandsToPlay()
{
    const char* hands = std::getenv("MJ_HISTORY_HANDS");
    // Text that is no number reads as 0 and, like a negative count, falls back to one match.
    return hands && std::atoi(hands) > 0 ? std::atoi(hands) : HAND_NUM_IN_MATCH;
}

// Taken from the table at the moment a hand ends. For a drawn hand the scores are zeros, and the
// fans and total are not compared.
struct SSettled {
    bool won;
    std::vector<int> fans;
    int total;
    std::vector<int> scores;
};

class HandHistoryMatchTest : public GameTableTest {
protected:
    // Plays until `hands` hands have ended, noting each settlement.
    void PlayHands(int hands, int minPoints)
    {
        OpenTable(false, minPoints);
        // The values are copied inside the notification, since the table goes on to further hands
        // before the test looks at them.
        table->SetStateChangeObserver([this](int, int to) {
            if (to == FRAME_HU || to == FRAME_HUANGPAI)
                settled.push_back({to == FRAME_HU, table->m_vHuFan, table->m_nHuFanPoints,
                                   to == FRAME_HU ? table->m_vHandScore : std::vector<int>(PLAYER_NUM, 0)});
        });
        ASSERT_TRUE(StepUntil([&] { return static_cast<int>(settled.size()) >= hands; }, hands * FRAMES_PER_HAND_AT_MOST));
    }

    // The lines in file order, so that line i belongs to settled[i]; a missing file gives an empty
    // list.
    std::vector<std::string> HistoryLines() const
    {
        std::ifstream in(GetWritablePath() + HAND_HISTORY_FILE);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::vector<SSettled> settled;
};

// Works on its own copy; fans are compared as a set with repeats, whatever order either side lists
// them in.
std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The text to look for, such as " scores 34 -8 -18 -8 ". The closing space keeps a last score of
// -8 from matching -80.
std::string ScoresText(const std::vector<int>& scores)
{
    std::string text = " scores";
    for (int s : scores)
        text += " " + std::to_string(s);
    return text + (scores.empty() ? "" : " ");
}

TEST_F(HandHistoryMatchTest, EveryLineOfAMatchScoresAsTheGameSettled)
{
    PlayHands(HandsToPlay(), 0);
    const std::vector<std::string> lines = HistoryLines();
    // Fatal, because the loop indexes settled by line number.
    ASSERT_EQ(lines.size(), settled.size());
    CFanCalculator calculator;
    int won = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const SSettled& game = settled[i];
        // The number starts again at 1 with each match. The spaces around it keep hand 1 from
        // matching hand 10.
        EXPECT_NE(line.find(" hand " + std::to_string(i % HAND_NUM_IN_MATCH + 1) + " "), std::string::npos) << line;
        if (!game.won) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: a drawn hand's line is wholly a comment.
            EXPECT_EQ(line.rfind("# ", 0), 0u) << line;
            EXPECT_NE(line.find(" drawn scores 0 0 0 0"), std::string::npos) << line;
            continue;
        }
        ++won;
        // The added space lets the scores match even when they end the line.
        EXPECT_NE((line + " ").find(ScoresText(game.scores)), std::string::npos) << line;
        FanRequest request;
        std::string error;
        ASSERT_TRUE(ParseFanArguments(SplitArguments(line), request, error)) << error << "\n" << line;
        SNotationHand hand;
        SNotationError notationError;
        ASSERT_TRUE(ParseHandNotation(request.hand, 14, hand, notationError)) << notationError.Text() << "\n" << line;
        SHuFanResult result;
        ASSERT_TRUE(calculator.Score(hand, request.situation, result, error)) << error << "\n" << line;
        EXPECT_EQ(Sorted(result.vFan), Sorted(game.fans)) << line;
        EXPECT_EQ(result.total, game.total) << line;
    }
    // Without a won hand the loop would have scored nothing and still passed.
    EXPECT_GT(won, 0);
    EXPECT_EQ(table->LastHandHistoryLine(), lines.back());
}

}  // namespace
