// The settlement arithmetic of a won hand and the exclusion rows.
#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "FanTable.h"
#include "HandScore.h"

TEST(ScoreHand, WinOnADiscard)
{
    // The human wins on seat 2's discard with 10 points.
    EXPECT_EQ(GetHandScores(0, 2, false, 10), (std::vector<int>{34, -8, -18, -8}));
}

TEST(ScoreHand, SelfDrawnWinEveryLoserPays)
{
    // 8 points and one flower.
    EXPECT_EQ(GetHandScores(3, 3, true, 9), (std::vector<int>{-17, -17, -17, 51}));
}

TEST(ScoreHand, RobbedKongSeatPaysAsTheDiscarder)
{
    EXPECT_EQ(GetHandScores(1, 0, false, 8), (std::vector<int>{-16, 32, -8, -8}));
}

TEST(ScoreHand, ScoresSumToZero)
{
    for (int points : {0, 8, 13, 88})
        for (bool selfDrawn : {false, true}) {
            int sum = 0;
            for (int s : GetHandScores(2, selfDrawn ? 2 : 1, selfDrawn, points))
                sum += s;
            EXPECT_EQ(sum, 0) << points << " " << selfDrawn;
        }
}

TEST(ScoreHand, SelfDrawnFlagSurvivesTheExclusions)
{
    EXPECT_TRUE(IsZimoHuFan({FAN_ZIMO}));
    EXPECT_TRUE(IsZimoHuFan({FAN_QINGYISE, FAN_BUQIUREN}));
    EXPECT_TRUE(IsZimoHuFan({FAN_MIAOSHOUHUICHUN}));
    EXPECT_TRUE(IsZimoHuFan({FAN_GANGSHANGKAIHUA}));
    EXPECT_FALSE(IsZimoHuFan({FAN_HAIDILAOYUE, FAN_MENQIANQING, FAN_QIANGGANGHU}));
}

// Each row on a list holding its key and the fans it takes out, plus a
// bystander that no row of this key touches.
struct SExclusionCase {
    std::vector<int> before;
    std::vector<int> after;
};

void PrintTo(const SExclusionCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.before) << " to " << ::testing::PrintToString(c.after);
}

class FanExclusion : public ::testing::TestWithParam<SExclusionCase> {};

TEST_P(FanExclusion, RemovesEveryOccurrenceOfTheImpliedFans)
{
    std::vector<int> fans = GetParam().before;
    ApplyFanExclusions(fans);
    EXPECT_EQ(fans, GetParam().after);
}

const SExclusionCase EXCLUSION_CASES[] = {
    {{41, 36, 79, 46}, {41, 46}},
    {{47, 36, 75, 75}, {47}},
    {{18, 20, 36, 63, 64, 67, 67, 51}, {18, 51}},
    {{19, 20, 67, 63}, {19, 63}},
    {{22, 66, 65, 37}, {22, 37}},
    {{21, 66, 65, 53}, {21, 53}},
    {{40, 38, 79, 75, 57, 57, 58, 59, 60, 37, 54}, {40, 54}},
    {{38, 55, 75}, {38, 75}},
    {{29, 55, 34, 9}, {29, 9}},
    {{30, 54, 55, 9}, {30, 9}},
    {{31, 55, 32, 9}, {31, 9}},
    {{34, 55, 67}, {34, 67}},
    {{32, 55, 58}, {32, 58}},
    {{33, 54, 55, 79}, {33, 79}},
    {{54, 55, 59}, {54, 59}},
    {{26, 27, 36, 37, 67, 55, 49}, {26, 49}},
    {{28, 36, 54, 55, 49}, {28, 49}},
    {{27, 36, 37, 67, 64}, {27, 64}},
    {{25, 36, 37, 27, 67, 65}, {25, 65}},
    {{1, 50, 49}, {1, 49}},
    {{17, 60, 59, 58}, {17, 58}},
    {{39, 50, 38, 40, 75, 79, 57, 59, 54}, {39, 54}},
    {{12, 58, 59}, {12, 59}},
    {{8, 11, 55}, {8, 55}},
    {{7, 8, 11, 36, 47}, {7, 47}},
    {{10, 8, 11, 56, 57, 57, 32}, {10, 32}},
    {{11, 57, 55}, {11, 55}},
    {{13, 14, 59, 60, 38}, {13, 38}},
    {{4, 38, 55, 58, 60, 75}, {4, 75}},
    {{2, 52, 37, 79, 27, 75, 80}, {2, 80}},
    {{5, 6, 52, 79, 75, 73}, {5, 73}},
    {{6, 52, 79, 75, 0}, {6, 0}},
    {{35, 53, 65}, {35, 65}},
    {{74, 73, 62}, {74, 62}},
    {{68, 76, 46}, {68, 46}},
    {{69, 76, 46}, {69, 46}},
    {{71, 79, 16}, {71, 16}},
    {{3, 40, 55, 38, 50, 60, 57, 73}, {3, 73}},
    {{72, 75, 76, 43}, {72, 43}},
    {{50, 55, 67}, {50, 67}},
    {{23, 61, 55}, {23, 55}},
    // Rows apply in order: a fan taken out no longer takes anything out.
    {{40, 38, 55}, {40, 55}},  // row 7 removes 38 before row 8 could take 55
    {{8, 11, 57}, {8, 57}},    // row 24 removes 11 before row 27 could take 57
    {{29, 34, 55, 54}, {29, 54}},
};

INSTANTIATE_TEST_SUITE_P(Rows, FanExclusion, ::testing::ValuesIn(EXCLUSION_CASES),
                         [](const ::testing::TestParamInfo<SExclusionCase>& info) {
                             return CaseName(info.index, info.param.before);
                         });
