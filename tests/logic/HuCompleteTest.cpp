// The completeness test and the seat's helpers of fan evaluation, on seats
// set up from the notation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "CaseName.h"
#include "FanCalculator.h"
#include "FanTable.h"
#include "ModelPresence.h"
#include "ModelTestTable.h"
#include "VectorUtil.h"

namespace {
// Fixture that turns a notation into a seat ready for the win checks. Its SetUp takes a text, so
// it does not override gtest's own SetUp() and runs only where a test calls it. It leaves the
// parsed hand in m_hand, which Patterns then reads for the winning tile.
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
        // SetUp has to come first, since WinningTile works on the m_hand it has just filled.
        return seat.JudgeRobHu(CFanCalculator::WinningTile(m_hand));
    }

    CFanCalculator m_calculator;
    SNotationHand m_hand;
};
}

TEST_F(HuSeat, SetsAndAPairWithoutAPatternGiveTheMarker)
{
    // A complete hand without any pattern yields the single marker, not an empty list. Empty is
    // kept for hands that are not complete, as the next test shows.
    EXPECT_EQ(Patterns("[234m1][567s1][345p1]EE789m"), (std::vector<int>{FAN_WUFANHU}));
}

TEST_F(HuSeat, IncompleteHandHasNoPatterns)
{
    // Only the last tile differs from the hand above: 7, 8 and 1 form no run, so one wrong tile
    // must empty the list.
    EXPECT_TRUE(Patterns("[234m1][567s1][345p1]EE781m").empty());
    EXPECT_TRUE(Patterns("123m456m789m12p5s9s1m").empty());
}

TEST_F(HuSeat, SelfDrawnTestUsesTheConcealedTilesAsTheyStand)
{
    // JudgeZimo gets no winning tile as argument: the self-drawn tile is already among the
    // concealed ones, and the same 14 tiles must give the same marker.
    CPlayer& seat = SetUp("[234m1][567s1][345p1]EE789m", true);
    EXPECT_EQ(seat.JudgeZimo(), (std::vector<int>{FAN_WUFANHU}));
}

TEST_F(HuSeat, SevenPairsGivesWayOnlyToTheRichPatterns)
{
    // These tiles also read as 123m twice, 456p twice and a pair of 7s, yet only the pairs reading
    // may be reported.
    EXPECT_EQ(Patterns("112233m445566p7s7s"), (std::vector<int>{FAN_QIDUI}));  // 38 removed
    // Twelve tiles of 1m to 3m make six pairs, and with 4p4p seven, but also four equal runs and a
    // pair. Here the runs reading wins and FAN_QIDUI must be gone.
    const std::vector<int> sameSequences = Patterns("111122223333m4p4p");
    EXPECT_TRUE(IsItemInVector(sameSequences, static_cast<int>(FAN_YISESITONGSHUN)));
    EXPECT_FALSE(IsItemInVector(sameSequences, static_cast<int>(FAN_QIDUI)));
}

TEST_F(HuSeat, SpecialShapes)
{
    EXPECT_EQ(Patterns("19m19s19pESWNCFP1m"), (std::vector<int>{FAN_SHISANYAO}));
    // Nine knitted tiles, 1-4-7, 2-5-8 and 3-6-9 in three suits, plus five different honours make
    // 14, so both patterns apply. The next hand has seven knitted tiles and the seven honours: the
    // knitted part is not full and FAN_ZUHELONG drops out.
    EXPECT_EQ(Patterns("147m258s369pESWNC"), (std::vector<int>{FAN_QUANBUKAO, FAN_ZUHELONG}));
    EXPECT_EQ(Patterns("14m25s369pESWNCFP"), (std::vector<int>{FAN_QUANBUKAO, FAN_QIXINGBUKAO}));
}

TEST_F(HuSeat, KnittedThroughNeedsTheRestToGroup)
{
    // Nine tiles go to the knitted part, and the other five must form a set and a pair: 5p5p with
    // 2-3-4m does. In the second hand the rest is 2m 3m 5s 8p 9p, which has no pair.
    EXPECT_EQ(Patterns("147m258s369p55p23m4m"), (std::vector<int>{FAN_ZUHELONG}));
    EXPECT_TRUE(Patterns("147m258s369p23m5s8p9p").empty());
}

TEST_F(HuSeat, LittleFourWindsWithAChow)
{
    // Three wind pungs, two of them melds, a pair of the fourth wind and the run 2-3-4m. The check
    // asks only for membership, so other patterns may stand beside it.
    const std::vector<int> patterns = Patterns("[SSS1][EEE2]WWWNN23m4m");
    EXPECT_TRUE(IsItemInVector(patterns, static_cast<int>(FAN_XIAOSIFENGHUI)));
}

TEST_F(HuSeat, RemoveSomePaiLeavesTheRemovalListAlone)
{
    CPlayer& seat = SetUp("[234m1][567s1][345p1]EE789m");
    const std::vector<int> remove = {30, 30};
    // Taking out 30, 30 leaves the run 7-8-9. The calls below set the limits: the rest must split
    // into sets with at most one pair, and an empty rest counts as grouped.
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
    // Counts pairs of values that differ by one of the distances, using each value once. In {5,
    // 15, 25} the 15 could pair with either neighbour, but one value is left over, so the result
    // is 1. The next list pairs 1 with 21 and 9 with 19, giving 2, although neither pair is
    // adjacent in the input.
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
    // A meld lists its claimed tile first. The source digit 1 claims the 2p, so the list stays in
    // ascending order and equals the runs above.
    const std::vector<std::vector<int>> melds = {seat.m_vDeadGroup[0].m_vPai};
    std::vector<int> tiles = {5, 5, 17, 18, 19, 22, 22, 23, 23, 24, 24};
    // Three equal runs make one disjoint pair.
    EXPECT_EQ(seat.GetYibangaoNum(runs, melds, tiles), 1);
    // Equal runs lie in one suit, so none of them can pair with a run of the same ranks in another
    // suit.
    EXPECT_EQ(seat.GetXixiangfengNum(runs, melds, tiles), 0);
}

TEST_F(HuSeat, RunPairDistances)
{
    CPlayer& seat = SetUp("123m789m456p123s5s5s");
    const std::vector<int> tiles = {1, 2, 3, 7, 8, 9, 11, 12, 13, 15, 15, 24, 25, 26};
    // Each list isolates one distance between run starts: 1 and 7 are 6 apart in one suit, 1 and
    // 24 are 3 ranks apart but in different suits, and 1 and 11 have the same rank in two suits.
    // The two helpers that expect 0 guard against taking one relation for another.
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
    // The hand is parsed here directly because the fixture's SetUp offers no way to set lastCopy.
    // The check on this seat comes before the second SetUpTable call, which sets up the same
    // calculator again.
    CPlayer& plain = m_calculator.SetUpTable(m_hand, situation);
    EXPECT_FALSE(plain.Juezhang(9, {7, 8, 9, 30, 30}));
    situation.lastCopy = true;
    CPlayer& last = m_calculator.SetUpTable(m_hand, situation);
    EXPECT_TRUE(last.Juezhang(9, {7, 8, 9, 30, 30}));
    // With a second 9 in the tiles the same situation no longer counts as a last copy.
    EXPECT_FALSE(last.Juezhang(9, {7, 8, 9, 9, 30}));
}

struct SContradiction {
    const char* hand;
    SFanSituation situation;
    const char* message;
};

void PrintTo(const SContradiction& c, std::ostream* os) { *os << c.hand << ": " << c.message; }

class FanCalculatorContradiction : public ::testing::TestWithParam<SContradiction> {};

// The flags go by position, so the order matters in the table below: With(true, false, false,
// true, false) means self-drawn and robbing.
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
    // Static, so the calculator is built once and shared by the parameter cases instead of being
    // set up again for each.
    static CFanCalculator calculator;
    const SContradiction& c = GetParam();
    SNotationHand hand;
    SNotationError notationError;
    // The notation itself must be valid; otherwise a refusal could come from the parser and not
    // from the contradiction under test.
    ASSERT_TRUE(ParseHandNotation(c.hand, 14, hand, notationError)) << notationError.Text();
    SHuFanResult result;
    std::string error;
    EXPECT_FALSE(calculator.Score(hand, c.situation, result, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_FALSE(result.IsComplete());
}

// The first four rows clash between flags, or between a flag and a hand without a kong. In the
// last two the winning 9m joins two more 9m in the hand. A robbed tile is the fourth copy beside
// another player's pung, and a last copy needs the other three in view, so neither can hold.
const SContradiction CONTRADICTIONS[] = {
    {"[234m1][567s1][345p1]EE789m", With(true, false, false, true, false), "--robbing and --self-drawn"},
    {"[5555m1]234p678p33s999s", With(false, false, true, false, false), "--kong-replacement needs --self-drawn"},
    {"[234m1][567s1][345p1]EE789m", With(false, true, false, true, false), "--robbing and --wall-empty"},
    {"[234m1][567s1][345p1]EE789m", With(true, false, true, false, false), "needs a kong"},
    {"[234m1][567s1][345p1]99m789m", With(false, false, false, true, false), "--robbing"},
    {"[234m1][567s1][345p1]99m789m", With(false, false, false, false, true), "--last-copy"},
};

INSTANTIATE_TEST_SUITE_P(Situations, FanCalculatorContradiction, ::testing::ValuesIn(CONTRADICTIONS),
                         [](const ::testing::TestParamInfo<SContradiction>& info) {
                             return CaseName(info.index, info.param.message);
                         });

// The count check that lets the win test skip models: it may only say no
// when the full match is neither present nor fills 14 tiles.
namespace {
// Builds four sets and a pair. Up to two sets go to the seat as melds and the rest is returned, so
// the result has 14, 11 or 8 tiles.
std::vector<int> RandomCompleteHand(std::mt19937& rng, CPlayer& seat)
{
    std::vector<int> used(40, 0);
    const std::vector<int>& kinds = AllPlayPaiKinds();
    // Tests the whole group before booking any tile, so a refused group leaves the counts
    // untouched. With two 5s used, a pung of 5 gives 2 + 3 = 5, above the limit of 4, and is
    // refused.
    auto take = [&](const std::vector<int>& tiles) {
        for (int t : tiles)
            if (used[t] + static_cast<int>(std::count(tiles.begin(), tiles.end(), t)) > 4)
                return false;
        for (int t : tiles)
            ++used[t];
        return true;
    };
    // Sets drawn from a narrow pool now and then, so that the rarer models
    // (flushes, terminals, honours, step sets) turn up.
    std::vector<int> pool = kinds;
    const int focus = static_cast<int>(rng() % 4);
    // Focus 1 keeps one suit, focus 2 keeps terminals and honours, and 0 and 3 leave the full
    // pool, so about half of the hands are unrestricted.
    if (focus == 1)
        pool.erase(std::remove_if(pool.begin(), pool.end(), [](int t) { return PaiSuit(t) != 1; }), pool.end());
    if (focus == 2)
        pool.erase(std::remove_if(pool.begin(), pool.end(), [](int t) { return IsSuitPai(t) && !IsTerminalPai(t); }),
                   pool.end());
    // The caller reuses one seat for 1000 hands; without this the melds of earlier hands would
    // pile up.
    seat.m_vDeadGroup.clear();
    const int melds = static_cast<int>(rng() % 3);
    std::vector<int> concealed;
    for (int set = 0; set < 4;) {
        const int base = pool[rng() % pool.size()];
        // Rank 7 is the highest start that keeps base + 2 inside the suit. The pool limits only
        // the base: a chow on a terminal 1 also brings in 2 and 3.
        const bool chow = IsSuitPai(base) && PaiRank(base) <= 7 && rng() % 2;
        const std::vector<int> tiles = chow ? std::vector<int>{base, base + 1, base + 2} : std::vector<int>(3, base);
        // The counter moves only after a set is accepted, so a refusal means another draw. At most
        // nine tiles are used at this point, so even a pool of nine kinds has one with at most one
        // copy gone, and a pung of it fits.
        if (!take(tiles))
            continue;
        if (set < melds) {
            CMjDeadGroup group;
            group.m_vPai = tiles;
            seat.m_vDeadGroup.push_back(group);
        } else {
            concealed.insert(concealed.end(), tiles.begin(), tiles.end());
        }
        ++set;
    }
    for (;;) {
        const int t = pool[rng() % pool.size()];
        if (take({t, t})) {
            concealed.insert(concealed.end(), {t, t});
            break;
        }
    }
    // Mixes the concealed tiles so that the match cannot lean on sets lying side by side.
    std::shuffle(concealed.begin(), concealed.end(), rng);
    return concealed;
}
}  // namespace

TEST(ModelPresenceTest, NeverRulesOutAModelTheFullMatchFinds)
{
    ModelTestTable table;
    auto seat = table.Seat({}, 1, 0);
    std::mt19937 rng(7);
    int present = 0;
    for (int n = 0; n < 1000; ++n) {
        std::vector<int> tiles = RandomCompleteHand(rng, *seat);
        // Applies to n = 3, 7, 11 and so on, 250 of the 1000 hands.
        if (n % 4 == 3)  // a near miss: one tile changed
            tiles[rng() % tiles.size()] = AllPlayPaiKinds()[rng() % 34];
        const auto melds = seat->GetAiMelds();
        // The enumeration belongs to one set of tiles, so it is redone for each hand before the
        // models are matched against it.
        seat->m_pJudgeEnum->GetAllEnumNode(seat->Id(), melds, tiles);
        for (int id = 0; id <= FAN_PINGHU; ++id) {
            const SModelMatchResult r = seat->ComputeModelMatchResult(seat->m_pJudgeEnum, melds, tiles, id, {});
            // Skips models the full match does not find. The test is one-sided: a "may be
            // complete" for an absent model costs only time and is not counted as an error.
            if (r.complete_radio <= 0.99f && r.vMatched.size() != 14)
                continue;
            ++present;
            // FAN_QUANBUKAO is checked against the fixed model of FAN_QIXINGBUKAO. Ids from
            // FIXED_MODEL_NUM up get a null pointer, which also keeps the index inside the array.
            const int fixedId = id == FAN_QUANBUKAO ? FAN_QIXINGBUKAO : id;
            const CMjModelFixed* fixed = fixedId < FIXED_MODEL_NUM ? table.manager.m_pModelFixed[fixedId] : nullptr;
            EXPECT_TRUE(ModelMayBeComplete(id, melds, tiles, fixed)) << "model " << id << " hand " << n;
        }
    }
    // Without this lower bound the loop could skip everything and still pass.
    EXPECT_GT(present, 400);  // the corpus does exercise present models
}

TEST(ModelPresenceTest, RulesOutModelsTheTilesCannotHold)
{
    struct Case {
        std::vector<int> tiles;
        int modelId;
        bool mayBeComplete;
    };
    // Most rows sit beside a near twin that flips the answer: a third 32 for the wind pungs, a
    // third 1 for the 1-1-1 to 9-9-9 shape, or run starts 1, 11, 21 instead of 1, 12, 22.
    const Case CASES[] = {
        {{1, 2, 3, 12, 13, 14, 22, 23, 24, 5, 6, 7, 9, 9}, FAN_PINGHU, true},
        {{1, 2, 3, 12, 13, 14, 22, 23, 24, 5, 6, 7, 9, 9}, FAN_PENGPENGHU, false},
        {{1, 2, 3, 12, 13, 14, 22, 23, 24, 5, 6, 7, 9, 9}, FAN_SANSESANTONGSHUN, false},
        {{1, 2, 3, 11, 12, 13, 21, 22, 23, 5, 6, 7, 9, 9}, FAN_SANSESANTONGSHUN, true},
        {{1, 1, 1, 9, 9, 9, 11, 11, 11, 19, 19, 19, 30, 30}, FAN_HUNYAOJIU, true},
        {{1, 1, 1, 9, 9, 9, 11, 11, 11, 19, 19, 19, 30, 30}, FAN_QINGYAOJIU, false},
        {{30, 30, 30, 31, 31, 31, 32, 32, 32, 5, 6, 7, 33, 33}, FAN_XIAOSIFENGHUI, true},
        {{30, 30, 30, 31, 31, 31, 32, 32, 5, 6, 7, 8, 33, 33}, FAN_XIAOSIFENGHUI, false},
        {{1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 5}, FAN_JIULIANBAODENG, true},
        {{1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 5}, FAN_JIULIANBAODENG, false},
        // a pair only for the eye of an all-chows hand
        {{12, 13, 14, 12, 13, 14, 22, 23, 24, 5, 6, 7, 18, 18}, FAN_PINGHU, true},
        {{12, 13, 14, 12, 13, 14, 22, 23, 24, 5, 6, 7, 35, 35}, FAN_PINGHU, false},
    };
    ModelTestTable table;
    auto seat = table.Seat({}, 1, 0);
    for (const Case& c : CASES) {
        const CMjModelFixed* fixed = c.modelId < FIXED_MODEL_NUM ? table.manager.m_pModelFixed[c.modelId] : nullptr;
        EXPECT_EQ(ModelMayBeComplete(c.modelId, {}, c.tiles, fixed), c.mayBeComplete) << "model " << c.modelId;
    }
    // Honours and knitted needs 14 of its 16 positions.
    const CMjModelFixed* knitted = table.manager.m_pModelFixed[FAN_QIXINGBUKAO];
    EXPECT_TRUE(ModelMayBeComplete(FAN_QUANBUKAO, {}, {1, 4, 7, 12, 15, 18, 23, 26, 29, 30, 31, 32, 33, 34}, knitted));
    // The repeated 33 fills no new position, so only 13 are covered.
    EXPECT_FALSE(ModelMayBeComplete(FAN_QUANBUKAO, {}, {1, 4, 7, 12, 15, 18, 23, 26, 29, 30, 31, 32, 33, 33}, knitted));
    // A meld the model does not allow rules it out; one it allows does not.
    const std::vector<std::vector<int>> chowMeld = {{1, 2, 3}};
    // The meld supplies three tiles and the list eleven, 14 together. The concealed tiles fit
    // three pungs and a pair, so only the chow meld can rule the model out.
    EXPECT_FALSE(ModelMayBeComplete(FAN_PENGPENGHU, chowMeld, {5, 5, 5, 12, 12, 12, 22, 22, 22, 9, 9}, nullptr));
    EXPECT_TRUE(ModelMayBeComplete(FAN_PINGHU, chowMeld, {12, 13, 14, 22, 23, 24, 5, 6, 7, 9, 9}, nullptr));
}
