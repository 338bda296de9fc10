// Whole hands in the calculator's notation, scored by the same function the
// calculator uses. Every expected fan list is worked out from the rules:
// the completeness test's patterns, the hand-content and situational fans,
// then the exclusion rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "FanCalculator.h"
#include "FanTable.h"

namespace {
// Situation flags, blank-separated: self, wall, kong, rob, last,
// seat=E|S|W|N, round=E|S|W|N, flowers=N.
SFanSituation Situation(const std::string& flags)
{
    // Whatever no flag names keeps the default of SFanSituation. The rows below show both winds
    // defaulting to east: EEE with empty flags lists 63 and 64, while WWW lists neither.
    SFanSituation s;
    std::istringstream in(flags);
    std::string flag;
    // The wind is the letter's place in "ESWN", so E is 0, S is 1, W is 2 and N is 3.
    auto wind = [](char c) { return static_cast<int>(std::string("ESWN").find(c)); };
    // Extraction skips blanks, so an empty string never enters the loop and gives the plain
    // situation, a win on a discard.
    while (in >> flag) {
        // A flag with a value is read right behind its key: index 5 for "seat=", 6 for "round=", 8
        // for "flowers=". A misspelt flag fails the test but does not stop the parsing, so the
        // remaining flags still count.
        if (flag == "self")
            s.selfDrawn = true;
        else if (flag == "wall")
            s.wallEmpty = true;
        else if (flag == "kong")
            s.kongReplacement = true;
        else if (flag == "rob")
            s.robbing = true;
        else if (flag == "last")
            s.lastCopy = true;
        else if (flag.rfind("seat=", 0) == 0)
            s.seatWind = wind(flag[5]);
        else if (flag.rfind("round=", 0) == 0)
            s.prevailingWind = wind(flag[6]);
        else if (flag.rfind("flowers=", 0) == 0)
            s.flowers = std::stoi(flag.substr(8));
        else
            ADD_FAILURE() << "unknown flag " << flag;
    }
    return s;
}

// Takes its argument by value, so neither the result nor the shared row is reordered. Repeated ids
// survive the sort, so a fan counted once too often or too seldom still shows up as a difference.
std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// One row of the table: a hand, the situation it is won in, and the outcome expected.
struct SWholeHandCase {
    const char* what;
    // Brackets hold a declared set, and a quad without a digit after it is concealed. The last
    // tile written is the winning one, so its place decides the waits: "12m55m3m" waits on 3m at
    // the edge.
    const char* hand;
    const char* flags;
    // An id is repeated as often as the fan counts: the seven pairs of winds hold E, S and W four
    // times each and list 56 three times.
    std::vector<int> fans;  // any order
    // Fan 80 adds nothing here: with flowers=2 the list grows from {62} to {62, 80} and the points
    // stay 8.
    int points;             // without flowers
};

// gtest uses this operator to print the parameter of a failing case, so the message shows the hand
// and its flags.
std::ostream& operator<<(std::ostream& os, const SWholeHandCase& c)
{
    return os << c.what << " [" << c.hand << " " << c.flags << "]";
}

// Gives the cases one calculator in common, while hand, situation and result are made afresh for
// each.
class FanWholeHand : public ::testing::TestWithParam<SWholeHandCase> {
protected:
    static CFanCalculator& Calculator()
    {
        // Built on the first call and kept until the process ends. Cases run in one process share
        // it, so anything Score left behind from one hand could show in the next.
        static CFanCalculator calculator;
        return calculator;
    }
};

TEST_P(FanWholeHand, ScoresTheFansWorkedOutByHand)
{
    const SWholeHandCase& c = GetParam();
    SNotationHand hand;
    SNotationError notationError;
    // Fatal on failure, because a hand that did not parse has nothing to score. The same 14 serves
    // rows with quads: the four-quad row writes 18 tiles, which make 4 x 3 + 2 = 14 when each quad
    // is taken as a set of three.
    ASSERT_TRUE(ParseHandNotation(c.hand, 14, hand, notationError)) << notationError.Text();
    SHuFanResult result;
    std::string error;
    ASSERT_TRUE(Calculator().Score(hand, Situation(c.flags), result, error)) << error;
    // Both sides are sorted, so the order in which Score lists the fans is not checked here.
    EXPECT_EQ(Sorted(result.vFan), Sorted(c.fans));
    EXPECT_EQ(result.points, c.points);
    // Holds the row against the fan table as well, so changing the points of a fan listed here
    // means changing the totals of its rows.
    EXPECT_EQ(result.points, FanListPoints(c.fans));
}

// Neighbouring rows often differ by one rule, so read them together. The edge wait on 3 lists 77
// and scores 13, while the open wait drops it and scores 12. Marker 62 appears only where nothing
// but flowers stands beside it: the last copy on a discard scores 4 for 73, less than the 8 of the
// marker it replaces. A new row needs the full list left after the exclusions, not just the fan it
// is about.
const SWholeHandCase WHOLE_HAND_CASES[] = {
    // Complete without any pattern: the marker alone.
    {"no fan at all", "[234m1][567s1][345p1]EE789m", "", {62}, 8},
    {"marker gives way to the last discard", "[234m1][567s1][345p1]EE789m", "wall", {70}, 8},
    {"robbed last copy: 74 removes 73", "[234m1][567s1][345p1]EE789m", "rob", {74}, 8},
    {"last copy on a discard", "[234m1][567s1][345p1]EE789m", "last", {73}, 4},
    {"flowers come after the points", "[234m1][567s1][345p1]EE789m", "flowers=2", {62, 80}, 8},

    // Kongs.
    {"four quads remove all triplets and the single wait", "[1111m1][2222s][EEEE2][9999p1]5p5p", "",
     {41, 67, 64, 63, 67}, 94},
    {"three quads", "[1111p1][EEEE2][9999s]234m55m", "", {42, 67, 64, 63, 67}, 38},
    {"two open quads", "[4444m1][6666p3]123s789s5p5p", "", {44, 55, 60, 79}, 7},
    {"one open and one concealed quad", "[5555m1][7777s]234p678p9s9s", "", {46, 45, 55, 79}, 5},
    {"two concealed quads, self-drawn without exposed melds", "[2222m][8888s]345p678p5s5s", "self",
     {43, 49, 54, 59, 72, 79}, 18},
    {"kong replacement on the last tile: 68 and 69 remove 76", "[5555m1]234p678p33s999s",
     "self kong wall", {46, 55, 67, 69, 68}, 19},

    // Concealed triplets.
    {"all closed triplets self-drawn", "111m555s999p22m77p7p", "self", {47, 55, 67, 67, 72}, 71},
    {"a pung completed by a discard is not concealed", "222m888p123s99m55s5s", "", {49, 55, 75}, 5},

    // Winds and dragons.
    {"big four winds", "[NNN1]EEESSSWWW5m5m", "", {18, 48, 51, 79}, 111},
    {"little four winds", "[SSS1][EEE2]WWWNN23m4m", "", {19, 51, 64, 63}, 74},
    {"little three dragons with an edge wait", "[CCC1]FFFPP123s89s7s", "", {22, 37, 51, 60, 77}, 76},
    {"big three dragons with a closed wait", "[CCC1][FFF1]PPP24p55m3p", "", {21, 53, 78}, 90},
    {"wind triplets that are neither seat nor round wind", "[9999p1][WWW1]123m456m7s7s", "",
     {46, 59, 67, 67, 79}, 5},
    {"seat and round wind triplets", "[SSS1][WWW1]123m456m7s7s", "seat=S round=W", {53, 59, 64, 63, 79}, 7},
    {"five types", "[123m1][456s1][789p1]EEECC", "", {16, 52, 64, 63, 79}, 19},
    {"all honors", "[EEE1][SSS1]WWWCCCFF", "", {20, 25, 49, 64, 63, 65, 79}, 85},

    // Tile ranges and terminals.
    // A pung meld and a concealed chow share the fourth copy: 56.
    {"large three only", "[777m1][888s1]999p789m8p8p", "", {9, 29, 56, 67}, 35},
    {"medium three only", "[444m1][555s1]666p456m5p5p", "", {9, 30, 56}, 34},
    {"small three only", "[111m1][222s1]333p123m2p2p", "", {9, 31, 56, 67}, 35},
    {"more than five", "[678m1][666s1]789p999m7s7s", "", {34, 67, 79}, 14},
    {"less than five", "[123m1][234s1]444p11m12p3p", "", {32, 58, 77}, 14},
    {"number 5 in each set", "[555m1][456s1]345p567p5s5s", "", {33, 79}, 17},
    {"all terminals", "[111m1][999s1]999m111p9p9p", "", {26, 49, 61, 61, 79}, 71},
    {"all even", "[222m1][444s1]666p888m2p2p", "", {28, 49, 79}, 27},
    {"all terminals or honors", "[111m1][EEE1]999sNNN1p1p", "", {27, 49, 64, 63, 79}, 39},
    {"symmetric tiles", "[123p1][456s1]888s99pPPP", "", {35, 65}, 10},

    // Sequences.
    {"all suit through", "123m456m789m123p55s", "", {17, 38, 58, 75, 79}, 22},
    {"three suits sequences", "123m123s123p456p9m9m", "", {12, 38, 59, 75, 79}, 14},
    {"four step sequences", "123m234m345m456m9p9p", "", {13, 38, 53, 75, 79}, 38},
    {"three step sequences in one suit", "123p345p567p999p1p1p", "", {14, 50, 67, 75}, 43},
    {"three suits edge sequences plus center pair", "123m789m123s789s5p5p", "", {4, 75, 79}, 19},
    {"twin edge sequences plus center pair beat seven pairs", "112233778899m5m5m", "", {3, 75, 79}, 67},
    {"four step triplets", "111222333444m5s5s", "", {7, 47, 53, 55, 57, 67, 79}, 117},
    {"three suits triplets remove two suits triplets", "[555m1][555s1]555p99s23p4p", "", {23, 55}, 17},
    {"nine gates", "1112345678999m5m", "", {1, 49, 67, 67, 75}, 94},
    {"others' tiles in each set", "[123m1][456s1][789p1][EEE1]9s9s", "", {16, 64, 63, 71}, 18},

    // Waits.
    {"edge wait on 3", "[EEE1][789s1][456p1]12m55m3m", "", {16, 64, 63, 77}, 13},
    {"edge wait cleared by a pung of the tile", "[EEE1][789s1]12m333m55p3m", "", {56, 64, 63}, 6},
    {"closed wait cleared by the pair beside it", "[EEE1][789s1][123p1]4446m5m", "", {16, 64, 63}, 12},
    {"open wait", "[EEE1][789s1][123p1]56m99m4m", "", {16, 64, 63}, 12},
    {"single wait cleared by a chow above it", "[EEE1][789s1][123p1]4567m4m", "", {64, 63}, 4},
    {"single wait cleared by a pung two away", "[EEE1][789s1][123p1]6664m4m", "", {64, 63}, 4},
    {"single wait kept beside a distant chow", "[EEE1][123s1][123p1]7894m4m", "", {58, 64, 63, 79}, 6},

    // Seven pairs and the special shapes.
    {"seven pairs over a simple sequence hand", "112233m445566p7s7s", "", {40, 55}, 25},
    {"four same sequences over seven pairs", "111122223333m4p4p", "", {10, 32, 38, 48, 53, 67, 75, 79}, 83},
    {"chained seven pairs", "22334455667788p", "", {39, 54}, 90},
    {"all green seven pairs", "222233446688sFF", "", {40, 24, 51, 56}, 120},
    {"seven pairs of winds are no one suit", "EEEESSSSWWWWNN", "", {40, 25, 56, 56, 56}, 94},
    {"thirteen orphans", "19m19s19pESWNCFP1m", "", {2}, 88},
    {"honors and knitted with a knitted straight", "147m258s369pESWNC", "", {6, 0}, 24},
    {"seven honors and knitted", "14m25s369pESWNCFP", "", {5}, 24},
    {"knitted through with a chow and a pair", "147m258s369p55p23m4m", "", {0, 55, 75}, 15},
};

// Without this the TEST_P body would have no cases to run. A row added to the array becomes a test
// of its own with no further registration.
INSTANTIATE_TEST_SUITE_P(Hands, FanWholeHand, ::testing::ValuesIn(WHOLE_HAND_CASES),
                         [](const ::testing::TestParamInfo<SWholeHandCase>& info) {
                             // gtest wants names that are unique and made of letters, digits and
                             // underscores, whereas the row texts hold blanks, commas and
                             // apostrophes.
                             return CaseName(info.index, info.param.what);
                         });
}
