// The hand history's own parts: the notation of a seat's hand read back as
// the same hand, the options read back as the same situation, the line
// scored by the calculator's batch, and the file: whole lines only, the
// newest kept beyond the cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FanRequest.h"
#include "FanRun.h"
#include "HandHistory.h"
#include "HandNotation.h"
#include "TempSaveDir.h"

namespace {

// Builds a meld as the game holds it. A concealed one has no source, so its position becomes -1
// whatever is passed.
CMjDeadGroup Meld(std::vector<int> tiles, int dropPai, int fromPos, bool exposed = true)
{
    CMjDeadGroup m;
    m.m_vPai = tiles;
    m.m_nDropPai = dropPai;
    m.m_bExposed = exposed;
    m.m_nFromPos = exposed ? fromPos : -1;
    return m;
}

// A hand in the game's numbers beside its expected text. As the cases show, 1 to 9 are written
// with m, 11 to 19 with s, 21 to 29 with p, and honours from 30 as letters, such as 30 for E and
// 33 for N.
struct SHandCase {
    const char* label;
    std::vector<CMjDeadGroup> melds;
    std::vector<int> concealed;  // without the winning tile, in any order
    int winningTile;
    const char* notation;
};

// The digit closing an exposed meld has two meanings. In a chow it is the place of the claimed
// tile: 12 out of 11, 12, 13 gives [123s2]. In a pung or kong it is the source position plus one:
// position 1 gives [555p2]. A concealed kong has no digit.
const SHandCase HAND_CASES[] = {
    {"ConcealedOnlyEverySuitAndHonours", {}, {31, 21, 22, 23, 11, 12, 13, 1, 2, 3, 33, 33, 31}, 31,
     "123m123s123pSSNNS"},
    {"ChowClaimedInTheMiddlePungFromOpposite",
     {Meld({12, 11, 13}, 12, 0), Meld({25, 25, 25}, 25, 1)},
     {1, 1, 2, 3, 4, 5, 6},
     9,
     "[123s2][555p2]1123456m9m"},
    {"ExposedKongFromTheNextSeatAndConcealedKong",
     {Meld({36, 36, 36, 36}, 36, 2), Meld({7, 7, 7, 7}, 0, -1, false)},
     {18, 18, 21, 22, 23, 29, 29},
     18,
     "[PPPP3][7777m]88s12399p8s"},
    {"FourMeldsAndASingleWait",
     {Meld({1, 2, 3}, 1, 0), Meld({4, 5, 6}, 6, 0), Meld({30, 30, 30}, 30, 0), Meld({14, 14, 14}, 14, 2)},
     {35},
     35,
     "[123m1][456m3][EEE1][444s3]FF"},
};

void PrintTo(const SHandCase& c, std::ostream* os) { *os << c.notation; }

class HandNotationFormat : public ::testing::TestWithParam<SHandCase> {};

// The game's hand and the notation's reading of it must agree on what the
// scoring looks at: every meld's tiles, exposure and source, the concealed
// tiles and the winning tile last.
TEST_P(HandNotationFormat, ReadsBackAsTheSameHand)
{
    const SHandCase& c = GetParam();
    const std::string text = FormatHandNotation(c.melds, c.concealed, c.winningTile, 0);
    EXPECT_EQ(text, c.notation);
    SNotationHand hand;
    SNotationError error;
    // The size stays 14 for hands with kongs: the case with two of them holds 16 tiles, each kong
    // counting as three.
    ASSERT_TRUE(ParseHandNotation(text, 14, hand, error)) << error.Text();
    ASSERT_EQ(hand.vMeld.size(), c.melds.size());
    for (size_t i = 0; i < c.melds.size(); ++i) {
        // Sorted copies, because a chow may be listed with its claimed tile first, as 12, 11, 13,
        // and is read back in rank order.
        std::vector<int> want = c.melds[i].m_vPai, got = hand.vMeld[i].m_vPai;
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << "meld " << i;
        EXPECT_EQ(hand.vMeld[i].m_bExposed, c.melds[i].m_bExposed) << "meld " << i;
        // A chow's digit is spent on the claimed tile, so its source is not in the text; the chows
        // in the table all use position 0, which is what the reading gives.
        EXPECT_EQ(hand.vMeld[i].m_nFromPos, c.melds[i].m_nFromPos) << "meld " << i;
        // Only in a chow does the claimed tile say something the tiles themselves don't; the
        // concealed kong case even passes 0 for it.
        if (c.melds[i].IsChi()) {
            EXPECT_EQ(hand.vMeld[i].m_nDropPai, c.melds[i].m_nDropPai) << "meld " << i;
        }
    }
    ASSERT_FALSE(hand.vConcealed.empty());
    // The winning tile must stay last even when the hand holds its equals: with 18 won on top of
    // 18, 18 the text ends in a separate 8s.
    EXPECT_EQ(hand.vConcealed.back(), c.winningTile);
    std::vector<int> rest(hand.vConcealed.begin(), hand.vConcealed.end() - 1), want = c.concealed;
    std::sort(rest.begin(), rest.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(rest, want);
}

// The labels become parts of test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Hands, HandNotationFormat, ::testing::ValuesIn(HAND_CASES),
                         [](const ::testing::TestParamInfo<SHandCase>& info) { return info.param.label; });

TEST(HandHistoryOptions, ReadBackAsTheSameSituation)
{
    // The first case keeps the defaults, so unset flags and default winds are checked as well.
    // Robbing a kong excludes a self-drawn win, so the two flags sit in different cases.
    SFanSituation cases[3];
    cases[1].seatWind = 3;
    cases[1].prevailingWind = 2;
    cases[1].flowers = 8;
    cases[1].selfDrawn = cases[1].wallEmpty = cases[1].kongReplacement = true;
    cases[2].seatWind = 1;
    cases[2].robbing = cases[2].lastCopy = true;
    for (const SFanSituation& s : cases) {
        // A new request for each case, so that a flag left from the case before cannot hide a
        // missing option.
        FanRequest request;
        std::string error;
        ASSERT_TRUE(ParseFanArguments(SplitArguments(FanSituationOptions(s)), request, error)) << error;
        const SFanSituation& r = request.situation;
        EXPECT_EQ(r.seatWind, s.seatWind);
        EXPECT_EQ(r.prevailingWind, s.prevailingWind);
        EXPECT_EQ(r.flowers, s.flowers);
        EXPECT_EQ(r.selfDrawn, s.selfDrawn);
        EXPECT_EQ(r.wallEmpty, s.wallEmpty);
        EXPECT_EQ(r.kongReplacement, s.kongReplacement);
        EXPECT_EQ(r.robbing, s.robbing);
        EXPECT_EQ(r.lastCopy, s.lastCopy);
    }
}

// A finished hand of 3 melded, 10 concealed and 1 winning tile. Winner and chunker are the same
// seat, as in any self-drawn win, and the scores sum to zero: 105 against three times 35.
SHandRecord WonRecord()
{
    SHandRecord r;
    r.when = 1798000000;
    r.nHandNumber = 6;
    r.bWon = true;
    r.nWinner = r.nChunker = 1;
    // All pungs, self-drawn, with one flower.
    r.vMeld = {Meld({25, 25, 25}, 25, 1)};
    r.vConcealed = {1, 1, 1, 17, 17, 17, 31, 31, 31, 33};
    r.nWinningTile = 33;
    r.situation.selfDrawn = true;
    r.situation.seatWind = 1;
    r.situation.flowers = 1;
    r.vFan = {36, 76, 80};
    r.nTotal = 9;
    const int scores[] = {-35, 105, -35, -35};
    std::copy(std::begin(scores), std::end(scores), r.nHandScore);
    return r;
}

TEST(HandHistoryLine, AWonLineIsScoredByTheCalculatorAndADrawnLineIsSkipped)
{
    SHandRecord won = WonRecord();
    const std::string line = HandHistoryLine(won);
    // The line comes without its end; adding that is left to whoever writes it to a file.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // What stands before the # is the calculator's input, and the rest is a comment for readers.
    // The winning N closes the hand, after the N it pairs with.
    const std::string head = line.substr(0, line.find('#'));
    EXPECT_EQ(head, "[555p2]111m777sSSSNN --seat-wind S --round-wind E --flowers 1 --self-drawn ")
        << line;
    const std::string comment = line.substr(line.find('#'));
    // The spaces inside the searched parts make whole numbers match, so that hand 6 is not found
    // in hand 60.
    for (const char* part : {" hand 6 ", " winner 1 from 1 ", " total 9 ", " scores -35 105 -35 -35 ", "Self- draw 1",
                             "Flower tile 1"})
        EXPECT_NE(comment.find(part), std::string::npos) << "'" << part << "' in " << comment;

    // A record left at its defaults is a drawn hand with four zero scores.
    SHandRecord drawn;
    drawn.nHandNumber = 7;
    const std::string drawnLine = HandHistoryLine(drawn);
    EXPECT_EQ(drawnLine.rfind("# ", 0), 0u) << drawnLine;
    EXPECT_NE(drawnLine.find(" hand 7 drawn scores 0 0 0 0"), std::string::npos) << drawnLine;

    CFanCalculator calculator;
    std::istringstream in(line + "\n" + drawnLine + "\n");
    std::ostringstream out;
    FanRequest base;
    // In this format an answer takes one line, so the single newline counted below means the drawn
    // line was passed over without an answer.
    base.format = OutputFormat::Json;
    EXPECT_EQ(RunFanBatch(calculator, base, in, out), FAN_STATUS_SCORED);
    const std::string answer = out.str();
    EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 1) << answer;
    EXPECT_NE(answer.find("\"complete\": true"), std::string::npos) << answer;
}

// Reads the raw file, independently of the code under test. An unfinished last line would be
// listed too, so leftovers show up in the comparisons.
std::vector<std::string> Lines(const TempSaveDir& dir)
{
    std::ifstream in(dir.path() / HAND_HISTORY_FILE);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// Writes past the history's own code, as another process would. No line end is added, so a caller
// can leave a torn line.
void AppendText(const TempSaveDir& dir, const std::string& text)
{
    std::ofstream out(dir.path() / HAND_HISTORY_FILE, std::ios::app | std::ios::binary);
    out << text;
}

TEST(HandHistoryFile, KeepsTheNewestLinesBeyondTheCap)
{
    // The appends below name only the file, yet it is found under this directory, so the object
    // must exist before the first append and live until the last read.
    TempSaveDir dir("history");
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "line " + std::to_string(i), 3));
    EXPECT_EQ(Lines(dir), (std::vector<std::string>{"line 3", "line 4", "line 5"}));
    // The temporary file of a rewrite must not outlive it.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(HAND_HISTORY_FILE) + ".tmp")));
}

// The cap applies to what the file holds, not to what this process wrote: the foreign line makes
// three, so the fourth pushes out "ours 1". Counting only its own appends, the writer would have
// kept four.
TEST(HandHistoryFile, LinesAddedBehindItsBackAreCounted)
{
    TempSaveDir dir("history");
    ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "ours 1", 3));
    ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "ours 2", 3));
    AppendText(dir, "another game's line\n");
    ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "ours 3", 3));
    EXPECT_EQ(Lines(dir), (std::vector<std::string>{"ours 2", "another game's line", "ours 3"}));
}

// A crash of an earlier writer left half a line: it never runs into a new
// line, and is dropped when the file is written anew.
TEST(HandHistoryFile, ATornLastLineIsDropped)
{
    TempSaveDir dir("history");
    AppendText(dir, "whole 1\nwhole 2\n[123m]45");
    // With a cap of 10 nothing is dropped for age, so the missing half line can only be due to its
    // missing end.
    ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "next", 10));
    EXPECT_EQ(Lines(dir), (std::vector<std::string>{"whole 1", "whole 2", "next"}));
}

TEST(HandHistoryFile, ALineWithNewlinesStaysOneLine)
{
    TempSaveDir dir("history");
    ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "a\nb\r\nc"));
    // Each line-end character becomes one space, hence two between b and c, where \r\n stood.
    EXPECT_EQ(Lines(dir), (std::vector<std::string>{"a b  c"}));
}

TEST(HandHistoryFile, AnUnwritableDirectoryFailsAndKeepsTheFile)
{
    TempSaveDir dir("history");
    ASSERT_TRUE(AppendHandHistoryLine(HAND_HISTORY_FILE, "kept", 1));
    // The two permissions block different routes: a read-only directory stops a new file from
    // being put in place, a read-only file stops an append to it.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(dir.path() / HAND_HISTORY_FILE, std::filesystem::perms::owner_read);
    // Some users, such as root, can write regardless; the open is tried first, as the failures
    // below could not occur then.
    if (std::ofstream(dir.path() / HAND_HISTORY_FILE, std::ios::app))
        GTEST_SKIP() << "running with rights that ignore file permissions";
    // The cap decides the route: one line with a cap of 1 is full and must be rewritten, while a
    // cap of 5 leaves room to append. Either failure must be reported and leave the old line
    // whole.
    EXPECT_FALSE(AppendHandHistoryLine(HAND_HISTORY_FILE, "lost", 1));  // needs the rewrite
    EXPECT_FALSE(AppendHandHistoryLine(HAND_HISTORY_FILE, "lost", 5));  // needs the append
    EXPECT_EQ(Lines(dir), (std::vector<std::string>{"kept"}));
}

}  // namespace
