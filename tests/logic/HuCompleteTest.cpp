// The completeness test and the seat's helpers of fan evaluation, on seats
// set up from the notation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FanCalculator.h"
#include "FanTable.h"
#include "VectorUtil.h"

namespace {
class HuSeat : public ::testing::Test {
protected:
    // Puts a 14-tile hand won on a discard (or self-drawn) on the table.
    CPlayer& SetUp(const std::string& text, bool selfDrawn = false)
    {
        SNotationError error;
        EXPECT_TRUE(ParseHandNotation(text, 14, m_hand, error)) << error.Text();
        SFanSituation situation;
        situation.selfDrawn = selfDrawn;
        return m_calculator.SetUpTable(m_hand, situation);
    }
    // The pattern list of the hand as the win check takes it.
    std::vector<int> Patterns(const std::string& text)
    {
        CPlayer& seat = SetUp(text);
        return seat.JudgeRobHu(CFanCalculator::WinningTile(m_hand));
    }

    CFanCalculator m_calculator;
    SNotationHand m_hand;
};
}

TEST_F(HuSeat, SetsAndAPairWithoutAPatternGiveTheMarker)
{
    EXPECT_EQ(Patterns("[234m1][567s1][345p1]EE789m"), (std::vector<int>{FAN_WUFANHU}));
}

TEST_F(HuSeat, IncompleteHandHasNoPatterns)
{
    EXPECT_TRUE(Patterns("[234m1][567s1][345p1]EE781m").empty());
    EXPECT_TRUE(Patterns("123m456m789m12p5s9s1m").empty());
}

TEST_F(HuSeat, SelfDrawnTestUsesTheConcealedTilesAsTheyStand)
{
    CPlayer& seat = SetUp("[234m1][567s1][345p1]EE789m", true);
    EXPECT_EQ(seat.JudgeZimo(), (std::vector<int>{FAN_WUFANHU}));
}

TEST_F(HuSeat, SevenPairsGivesWayOnlyToTheRichPatterns)
{
    EXPECT_EQ(Patterns("112233m445566p7s7s"), (std::vector<int>{FAN_QIDUI}));  // 38 removed
    const std::vector<int> sameSequences = Patterns("111122223333m4p4p");
    EXPECT_TRUE(IsItemInVector(sameSequences, static_cast<int>(FAN_YISESITONGSHUN)));
    EXPECT_FALSE(IsItemInVector(sameSequences, static_cast<int>(FAN_QIDUI)));
}

TEST_F(HuSeat, SpecialShapes)
{
    EXPECT_EQ(Patterns("19m19s19pESWNCFP1m"), (std::vector<int>{FAN_SHISANYAO}));
    EXPECT_EQ(Patterns("147m258s369pESWNC"), (std::vector<int>{FAN_QUANBUKAO, FAN_ZUHELONG}));
    EXPECT_EQ(Patterns("14m25s369pESWNCFP"), (std::vector<int>{FAN_QUANBUKAO, FAN_QIXINGBUKAO}));
}

TEST_F(HuSeat, KnittedThroughNeedsTheRestToGroup)
{
    EXPECT_EQ(Patterns("147m258s369p55p23m4m"), (std::vector<int>{FAN_ZUHELONG}));
    EXPECT_TRUE(Patterns("147m258s369p23m5s8p9p").empty());
}

TEST_F(HuSeat, LittleFourWindsWithAChow)
{
    const std::vector<int> patterns = Patterns("[SSS1][EEE2]WWWNN23m4m");
    EXPECT_TRUE(IsItemInVector(patterns, static_cast<int>(FAN_XIAOSIFENGHUI)));
}

TEST_F(HuSeat, RemoveSomePaiLeavesTheRemovalListAlone)
{
    CPlayer& seat = SetUp("[234m1][567s1][345p1]EE789m");
    const std::vector<int> remove = {30, 30};
    EXPECT_TRUE(seat.RemoveSomePai_CanMakeGroup({7, 8, 9, 30, 30}, remove));
    EXPECT_EQ(remove, (std::vector<int>{30, 30}));
    EXPECT_TRUE(seat.RemoveSomePai_CanMakeGroup({}, {}));
    EXPECT_TRUE(seat.RemoveSomePai_CanMakeGroup({5, 5}, {}));
    EXPECT_FALSE(seat.RemoveSomePai_CanMakeGroup({5, 5, 7, 7}, {}));  // two pairs
    EXPECT_FALSE(seat.RemoveSomePai_CanMakeGroup({5, 6}, {}));
    EXPECT_FALSE(seat.RemoveSomePai_CanMakeGroup({5}, {}));
}

TEST_F(HuSeat, DisjointPairsOfValues)
{
    CPlayer& seat = SetUp("[234m1][567s1][345p1]EE789m");
    int distances[] = {10, 20};
    EXPECT_EQ(seat.o0o0o0o0({5, 15, 25}, 2, distances), 1);
    EXPECT_EQ(seat.o0o0o0o0({1, 19, 9, 21}, 2, distances), 2);
    EXPECT_EQ(seat.o0o0o0o0({4, 15}, 2, distances), 0);
    EXPECT_EQ(seat.o0o0o0o0({5}, 2, distances), 0);
    EXPECT_EQ(seat.o0o0o0o0({}, 2, distances), 0);
}

TEST_F(HuSeat, RunEqualToAChowMeldIsThatMeld)
{
    CPlayer& seat = SetUp("[234p1]234p234p55m789s");
    const std::vector<std::vector<int>> runs = {{22, 23, 24}, {22, 23, 24}, {17, 18, 19}};
    const std::vector<std::vector<int>> melds = {seat.m_vDeadGroup[0].m_vPai};
    std::vector<int> tiles = {5, 5, 17, 18, 19, 22, 22, 23, 23, 24, 24};
    // Three equal runs make one disjoint pair.
    EXPECT_EQ(seat.GetYibangaoNum(runs, melds, tiles), 1);
    EXPECT_EQ(seat.GetXixiangfengNum(runs, melds, tiles), 0);
}

TEST_F(HuSeat, RunPairDistances)
{
    CPlayer& seat = SetUp("123m789m456p123s5s5s");
    const std::vector<int> tiles = {1, 2, 3, 7, 8, 9, 11, 12, 13, 15, 15, 24, 25, 26};
    const std::vector<std::vector<int>> edge = {{1, 2, 3}, {7, 8, 9}};
    const std::vector<std::vector<int>> chain = {{1, 2, 3}, {24, 25, 26}};
    const std::vector<std::vector<int>> suits = {{1, 2, 3}, {11, 12, 13}};
    EXPECT_EQ(seat.GetLaoshaofuNum(edge, {}, tiles), 1);
    EXPECT_EQ(seat.GetLianliuNum(edge, {}, tiles), 0);
    EXPECT_EQ(seat.GetLianliuNum(chain, {}, tiles), 0);  // 4-5-6 of another suit
    EXPECT_EQ(seat.GetXixiangfengNum(suits, {}, tiles), 1);
    EXPECT_EQ(seat.GetYibangaoNum(suits, {}, tiles), 0);
}

TEST_F(HuSeat, LastCopyCountsWhatTheSeatHasSeen)
{
    SNotationError error;
    ASSERT_TRUE(ParseHandNotation("[234m1][567s1][345p1]EE789m", 14, m_hand, error));
    SFanSituation situation;
    CPlayer& plain = m_calculator.SetUpTable(m_hand, situation);
    EXPECT_FALSE(plain.Juezhang(9, {7, 8, 9, 30, 30}));
    situation.lastCopy = true;
    CPlayer& last = m_calculator.SetUpTable(m_hand, situation);
    EXPECT_TRUE(last.Juezhang(9, {7, 8, 9, 30, 30}));
    EXPECT_FALSE(last.Juezhang(9, {7, 8, 9, 9, 30}));
}

struct SContradiction {
    const char* hand;
    SFanSituation situation;
    const char* message;
};

class FanCalculatorContradiction : public ::testing::TestWithParam<SContradiction> {};

SFanSituation With(bool selfDrawn, bool wallEmpty, bool kong, bool robbing, bool lastCopy)
{
    SFanSituation s;
    s.selfDrawn = selfDrawn;
    s.wallEmpty = wallEmpty;
    s.kongReplacement = kong;
    s.robbing = robbing;
    s.lastCopy = lastCopy;
    return s;
}

TEST_P(FanCalculatorContradiction, IsRefusedWithAReason)
{
    static CFanCalculator calculator;
    const SContradiction& c = GetParam();
    SNotationHand hand;
    SNotationError notationError;
    ASSERT_TRUE(ParseHandNotation(c.hand, 14, hand, notationError)) << notationError.Text();
    SHuFanResult result;
    std::string error;
    EXPECT_FALSE(calculator.Score(hand, c.situation, result, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(result.IsComplete());
}

const SContradiction CONTRADICTIONS[] = {
    {"[234m1][567s1][345p1]EE789m", With(true, false, false, true, false), "--robbing and --self-drawn"},
    {"[5555m1]234p678p33s999s", With(false, false, true, false, false), "--kong-replacement needs --self-drawn"},
    {"[234m1][567s1][345p1]EE789m", With(false, true, false, true, false), "--robbing and --wall-empty"},
    {"[234m1][567s1][345p1]EE789m", With(true, false, true, false, false), "needs a kong"},
    {"[234m1][567s1][345p1]99m789m", With(false, false, false, true, false), "--robbing"},
    {"[234m1][567s1][345p1]99m789m", With(false, false, false, false, true), "--last-copy"},
};

INSTANTIATE_TEST_SUITE_P(Situations, FanCalculatorContradiction, ::testing::ValuesIn(CONTRADICTIONS));
