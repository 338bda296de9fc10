/*
 * Checks the hand notation parser from both sides: texts that must parse are compared with the
 * tile codes and meld fields they yield, and texts that must be refused with the error position
 * and message. Accepted texts go through Parse, refused ones come from the BAD_NOTATIONS table and
 * run row by row through a parameterized suite. In the expected codes m is 1-9, s is 11-19, p is
 * 21-29 and the honours ESWNCFP are 30-36.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "HandNotation.h"

namespace {
SNotationHand Parse(const std::string& text, int tiles = 14)
{
    SNotationHand hand;
    SNotationError error;
    // EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns a hand.
    EXPECT_TRUE(ParseHandNotation(text, tiles, hand, error)) << text << ": " << error.Text();
    return hand;
}
}

TEST(HandNotation, SuitsAndHonours)
{
    const SNotationHand hand = Parse("123m45s99pESWNCFP");
    EXPECT_TRUE(hand.vMeld.empty());
    EXPECT_EQ(hand.vConcealed,
              (std::vector<int>{1, 2, 3, 14, 15, 29, 29, 30, 31, 32, 33, 34, 35, 36}));
}

TEST(HandNotation, HonoursAlsoAsZ)
{
    EXPECT_EQ(Parse("1234567z1234567z").vConcealed,
              (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 30, 31, 32, 33, 34, 35, 36}));
}

TEST(HandNotation, UpperCasePIsTheWhiteDragonLowerCaseTheDots)
{
    EXPECT_EQ(Parse("1pP", 2).vConcealed, (std::vector<int>{21, 36}));
}

TEST(HandNotation, WinningTileIsTheLastConcealedTile)
{
    EXPECT_EQ(Parse("[123p1][345s2]6m6pEW1m", 11).vConcealed.back(), 1);
}

TEST(HandNotation, ChowKeepsTheClaimedTileFirst)
{
    const SNotationHand hand = Parse("[345s2]", 3);
    ASSERT_EQ(hand.vMeld.size(), 1u);
    const CMjDeadGroup& chow = hand.vMeld[0];
    // The digit after a chow picks the claimed tile: in 345s the 2 picks 4s, code 14, which moves
    // to the front. The source is the same whichever tile is picked.
    EXPECT_EQ(chow.m_vPai, (std::vector<int>{14, 13, 15}));
    EXPECT_EQ(chow.m_nDropPai, 14);
    EXPECT_TRUE(chow.m_bExposed);
    EXPECT_EQ(chow.m_nFromPos, 0);
    EXPECT_EQ(chow.m_nFromId, 3);
    EXPECT_EQ(Parse("[345s]", 3).vMeld[0].m_nDropPai, 13);  // default: the first tile
}

TEST(HandNotation, SourceDigitWithOrWithoutComma)
{
    for (const char* text : {"[555p2]", "[555p,2]"}) {
        const CMjDeadGroup pung = Parse(text, 3).vMeld[0];
        // After a pung the digit gives the source instead: 2 yields position 1 and seat 2, so
        // position is digit - 1 and seat is 4 - digit.
        EXPECT_EQ(pung.m_vPai, (std::vector<int>{25, 25, 25})) << text;
        EXPECT_EQ(pung.m_nFromPos, 1) << text;
        EXPECT_EQ(pung.m_nFromId, 2) << text;
    }
    EXPECT_EQ(Parse("[EEE3]", 3).vMeld[0].m_nFromId, 1);
}

TEST(HandNotation, Kongs)
{
    // Without a digit the kong is concealed and has no source. A 7 marks an added kong whose pung
    // came from source 3, hence position 2. Each kong counts as three tiles, so the three make 9,
    // not 12.
    const SNotationHand hand = Parse("[7777s][7777m1][7777p7]", 9);
    ASSERT_EQ(hand.vMeld.size(), 3u);
    EXPECT_FALSE(hand.vMeld[0].m_bExposed);
    EXPECT_EQ(hand.vMeld[0].m_nDropPai, 0);
    EXPECT_EQ(hand.vMeld[0].m_nFromPos, -1);
    EXPECT_TRUE(hand.vMeld[1].m_bExposed);
    EXPECT_EQ(hand.vMeld[1].m_nFromPos, 0);
    EXPECT_TRUE(hand.vMeld[2].m_bExposed);  // added to a pung from the next seat
    EXPECT_EQ(hand.vMeld[2].m_nFromPos, 2);
    EXPECT_EQ(hand.TileCount(), 9);
}

TEST(HandNotation, TileNotationRoundTrips)
{
    for (int pai : {1, 9, 11, 19, 21, 29, 30, 33, 34, 36})
        EXPECT_EQ(ParseTileNotation(TileNotation(pai)), pai) << pai;
    EXPECT_EQ(TileNotation(36), "P");
    EXPECT_EQ(TileNotation(25), "5p");
    EXPECT_EQ(ParseTileNotation("x"), 0);
    EXPECT_EQ(ParseTileNotation("12m"), 0);
}

struct SBadNotation {
    const char* text;
    int tiles;
    int position;
    const char* message;  // a part of the message
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct;
// failures then show the notation instead of raw bytes.
void PrintTo(const SBadNotation& c, std::ostream* os) { *os << c.text; }

class HandNotationError : public ::testing::TestWithParam<SBadNotation> {};

TEST_P(HandNotationError, NamesThePositionAndTheProblem)
{
    const SBadNotation& c = GetParam();
    SNotationHand hand;
    SNotationError error;
    ASSERT_FALSE(ParseHandNotation(c.text, c.tiles, hand, error)) << c.text;
    EXPECT_EQ(error.position, c.position) << c.text << ": " << error.Text();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << ": " << error.Text();
}

// Positions count from 1. A wrong total is reported one past the end, as 5 for "123m", and a bad
// meld at its opening bracket.
const SBadNotation BAD_NOTATIONS[] = {
    {"123x", 3, 4, "unknown suit letter 'x'"},
    {"12m0m", 3, 4, "unknown tile '0m'"},
    {"8z", 1, 1, "unknown tile '8z'"},
    {"12mQ", 3, 4, "unknown tile 'Q'"},
    {"12m3", 3, 4, "digits without a suit letter"},
    {"m12", 3, 1, "suit letter 'm' without digits"},
    {"11111m", 5, 5, "more than four copies of 1m"},
    {"[1111m]1m", 4, 8, "more than four copies of 1m"},
    {"123m", 4, 5, "wrong number of tiles"},
    {"12345m", 4, 5, "wrong number of tiles"},
    {"[135m]", 3, 1, "impossible meld"},
    {"[89m1s]", 3, 1, "impossible meld"},
    {"[EFC]", 3, 1, "impossible meld"},
    {"[12m]", 2, 1, "impossible meld"},
    {"[55555p]", 5, 1, "impossible meld"},
    {"[123m4]", 3, 1, "chow"},
    {"[555p5]", 3, 1, "pung"},
    {"[5555p4]", 3, 1, "kong"},
    {"[555p12]", 3, 6, "one digit"},
    {"[555p", 3, 1, "without a matching ']'"},
    {"555p]", 3, 5, "without a matching '['"},
    {"5p[555p]", 4, 3, "melds must come before"},
    {"[]", 0, 1, "empty meld"},
    {"[111m][222m][333m][444m][555m]", 15, 25, "more than four melds"},
};

INSTANTIATE_TEST_SUITE_P(Bad, HandNotationError, ::testing::ValuesIn(BAD_NOTATIONS),
                         [](const ::testing::TestParamInfo<SBadNotation>& info) {
                             // gtest needs unique names of letters, digits and underscores, so a
                             // raw text such as "[]" cannot serve as one.
                             return CaseName(info.index, info.param.text);
                         });
