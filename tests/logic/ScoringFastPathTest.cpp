// The count shortcuts of the win test held against matching every model,
// over the generated scoring situations (standard hands with melds and
// kongs, the special shapes, hands that are not complete), each won on a
// discard, self-drawn, and as the last copy where the hand allows it; and
// the table of suit splits held against the search on every suit pattern.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FanCalculator.h"
#include "Core.h"
#include "FanTable.h"
#include "HandScore.h"
#include "HandShape.h"
#include "HandSplits.h"
#include "ModelPresence.h"
#include "SituationGenerator.h"

namespace {
const int GENERATED_LINES = 20000;
const unsigned GENERATOR_SEED = 16;

std::string HandOf(const std::string& line) { return line.substr(0, line.find(' ')); }

std::vector<SFanSituation> SituationsOf(const SNotationHand& hand)
{
    SFanSituation discard;
    SFanSituation drawn;
    drawn.selfDrawn = true;
    SFanSituation last;
    last.lastCopy = true;
    std::vector<SFanSituation> all;
    std::string error;
    for (const SFanSituation& s : {discard, drawn, last})
        if (CFanCalculator::CheckHand(hand, s, error))
            all.push_back(s);
    return all;
}

// Calls visit(calculator, hand, situation, text) for every generated
// situation the hand allows.
template <typename Visit>
void ForEachGeneratedSituation(Visit visit)
{
    CFanCalculator calculator;
    CSituationGenerator generator(GENERATOR_SEED);
    for (int i = 0; i < GENERATED_LINES; ++i) {
        const std::string text = HandOf(generator.NextLine());
        SNotationHand hand;
        SNotationError error;
        ASSERT_TRUE(ParseHandNotation(text, 14, hand, error)) << text << ": " << error.Text();
        for (const SFanSituation& situation : SituationsOf(hand)) {
            if (::testing::Test::HasFatalFailure())
                return;
            visit(calculator, hand, situation, text + (situation.selfDrawn ? " self-drawn" : "") +
                                                   (situation.lastCopy ? " last copy" : ""));
        }
    }
}

std::vector<int> TrialTiles(const CPlayer& seat, const SNotationHand& hand, const SFanSituation& situation)
{
    std::vector<int> tiles = seat.m_vHandPai;
    if (!situation.selfDrawn)
        tiles.push_back(CFanCalculator::WinningTile(hand));
    return tiles;
}
}

TEST(ScoringFastPath, CompletenessByCountsEqualsMatchingEveryModel)
{
    int complete = 0;
    int compared = 0;
    ForEachGeneratedSituation([&](CFanCalculator& calculator, const SNotationHand& hand,
                                  const SFanSituation& situation, const std::string& what) {
        CPlayer& seat = calculator.SetUpTable(hand, situation);
        const std::vector<int> tiles = TrialTiles(seat, hand, situation);
        const std::vector<int> fast = seat.JudgeModelComplete(seat.m_vAiTable, tiles);
        const std::vector<int> reference = seat.JudgeModelCompleteByModels(seat.m_vAiTable, tiles);
        ASSERT_EQ(fast, reference) << what;
        complete += !reference.empty();
        ++compared;
    });
    // The batch must exercise both answers.
    EXPECT_GT(complete, compared / 3);
    EXPECT_LT(complete, compared);
}

TEST(ScoringFastPath, CombinationModelsByCountsEqualTheMatcher)
{
    // Combinations filled by melds and by concealed tiles, a meld equal to a
    // set the combination does not take, rests that do and do not group,
    // and combinations whose sets cannot all be taken at once.
    const char* HANDS[] = {
        "[123m1]123m123m55p789s", "[123m1][123m1]123m55p789s", "123m123m123m123p55s",   "[111m1]222m333m444m55p",
        "123m456m789m123p55s",    "[456m2]123m789m123s55p",    "123m234m345m456m5m5m",  "[123m1]123s123p555p88m",
        "11223344556677s",        "[789p1]123m456p789s55p",    "[2222s]234m345m456m77p", "123s234s345s99m678p",
        "123m456m789m11p2s45p",
    };
    CFanCalculator calculator;
    for (const char* text : HANDS) {
        SNotationHand hand;
        SNotationError error;
        ASSERT_TRUE(ParseHandNotation(text, 14, hand, error)) << text << ": " << error.Text();
        for (const SFanSituation& situation : SituationsOf(hand)) {
            CPlayer& seat = calculator.SetUpTable(hand, situation);
            const std::vector<int> tiles = TrialTiles(seat, hand, situation);
            EXPECT_EQ(seat.JudgeModelComplete(seat.m_vAiTable, tiles),
                      seat.JudgeModelCompleteByModels(seat.m_vAiTable, tiles))
                << text;
        }
    }
}

TEST(ScoringFastPath, FansByCountsEqualTheListReadings)
{
    // Every pair of winds somewhere in the batch, so that wind triplets of
    // both kinds come up.
    int scored = 0;
    ForEachGeneratedSituation([&](CFanCalculator& calculator, const SNotationHand& hand,
                                  const SFanSituation& situation, const std::string& what) {
        CPlayer& seat = calculator.SetUpTable(hand, situation);
        std::vector<int> patterns = seat.JudgeModelComplete(seat.m_vAiTable, TrialTiles(seat, hand, situation));
        if (patterns.empty())
            return;
        int pai = CFanCalculator::WinningTile(hand);
        int* won = situation.selfDrawn ? nullptr : &pai;
        const int gameWind = scored % 4;
        const int prevailingWind = scored / 4 % 4;
        ASSERT_EQ(seat.JudgeNotAiFan(won, gameWind, prevailingWind, patterns),
                  seat.JudgeNotAiFanByLists(won, gameWind, prevailingWind, patterns))
            << what << " winds " << gameWind << prevailingWind;
        ++scored;
    });
    EXPECT_GT(scored, 10000);
}

TEST(ScoringFastPath, ExclusionsBySetsEqualErasingRowByRow)
{
    // Random fan lists with repeats, weighted to the ids the rows name.
    std::mt19937 random(GENERATOR_SEED);
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> low(0, 62);
    std::uniform_int_distribution<int> any(0, FAN_NUM - 1);
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> fans(length(random));
        for (int& fan : fans)
            fan = i % 2 ? low(random) : any(random);
        std::vector<int> reference = fans;
        ApplyFanExclusions(fans);
        ApplyFanExclusionsByRows(reference);
        ASSERT_EQ(fans, reference);
    }
}

TEST(ScoringFastPath, SuitSplitTableEqualsTheSearch)
{
    // Every suit of up to 14 tiles, 0-4 copies of each rank.
    int ranks[9] = {};
    for (;;) {
        int tiles = 0;
        for (int n : ranks)
            tiles += n;
        if (tiles <= 14) {
            for (bool pair : {false, true})
                ASSERT_EQ(SuitSplits(ranks, pair), SuitSplitsBySearch(ranks, pair))
                    << ::testing::PrintToString(std::vector<int>(ranks, ranks + 9)) << (pair ? " with a pair" : "");
        }
        int r = 0;
        while (r < 9 && ranks[r] == 4)
            ranks[r++] = 0;
        if (r == 9)
            break;
        ++ranks[r];
    }
}

TEST(ScoringFastPath, SplitsDecideTheModelsAsThePresenceCounts)
{
    // Each enumerated and combination model of every generated hand that
    // groups, answered from all the splits at once and by the presence
    // counts one model at a time; among them melds standing for a
    // combination's item, items taken twice and combinations of four items.
    int decided = 0;
    int complete = 0;
    ForEachGeneratedSituation([&](CFanCalculator& calculator, const SNotationHand& hand,
                                  const SFanSituation& situation, const std::string& what) {
        CPlayer& seat = calculator.SetUpTable(hand, situation);
        const std::vector<int> tiles = TrialTiles(seat, hand, situation);
        const std::vector<std::vector<int>> melds = seat.GetAiMelds();
        MjTileCounts counts;
        CHandSplits splits;
        if (!CountHandTiles(tiles, {}, counts) || !CountsMakeGroups(counts) || !splits.Read(melds, counts))
            return;
        const CModelPresence presence(melds, tiles);
        for (int id = 0; id < MODEL_TILE_TOTAL_NUM; ++id) {
            if (IsEnumeratedModel(id))
                ASSERT_EQ(splits.EnumeratedCountOf(id), presence.CountOf(id)) << what << " model " << id;
            else if (IsCombinationModel(id))
                ASSERT_EQ(splits.CombinationCountOf(id), presence.CombinationCountOf(id, 0)) << what << " model " << id;
            else
                continue;
            complete += presence.CountOf(id) == MODEL_COUNT_COMPLETE ||
                        presence.CombinationCountOf(id, 0) == MODEL_COUNT_COMPLETE;
        }
        ++decided;
    });
    EXPECT_GT(decided, 10000);
    EXPECT_GT(complete, decided / 5);
}

TEST(ScoringFastPath, SplitsLeaveHandsTheyDoNotDecide)
{
    // Not 14 tiles in all, or a meld that is no set: the presence counts answer.
    const std::vector<std::vector<int>> NO_MELDS;
    MjTileCounts thirteen{};
    for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 5})
        ++thirteen[t];
    MjTileCounts eleven{};
    for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 5})
        ++eleven[t];
    CHandSplits splits;
    EXPECT_FALSE(splits.Read(NO_MELDS, thirteen));
    EXPECT_FALSE(splits.Read({{1, 2, 4}}, eleven));
    EXPECT_FALSE(splits.Read({{1, 2}}, eleven));
    EXPECT_TRUE(splits.Read({{3, 1, 2}}, eleven));
}

TEST(ScoringFastPath, FixedModelsWithoutTheirKindsAreNotThere)
{
    // The kinds check of a fixed model never refuses one the presence counts
    // let through.
    CFanCalculator calculator;
    const std::vector<const CMjModelFixed*> fixed = {
        calculator.Manager().m_pModelFixed[1], calculator.Manager().m_pModelFixed[3],
        calculator.Manager().m_pModelFixed[4], calculator.Manager().m_pModelFixed[19],
        calculator.Manager().m_pModelFixed[22]};
    int refused = 0;
    int passed = 0;
    ForEachGeneratedSituation([&](CFanCalculator& table, const SNotationHand& hand, const SFanSituation& situation,
                                  const std::string& what) {
        CPlayer& seat = table.SetUpTable(hand, situation);
        const std::vector<int> tiles = TrialTiles(seat, hand, situation);
        const std::vector<std::vector<int>> melds = seat.GetAiMelds();
        uint64_t kinds = 0;
        for (int t : tiles)
            kinds |= uint64_t{1} << t;
        for (const auto& meld : melds)
            for (int t : meld)
                kinds |= uint64_t{1} << t;
        const CModelPresence presence(melds, tiles);
        for (const CMjModelFixed* model : fixed) {
            const bool may = presence.MayBeComplete(model->m_nModelId, model);
            const bool kindsHeld = model->MayFillFrom(kinds);
            ASSERT_TRUE(kindsHeld || !may) << what << " model " << model->m_nModelId;
            refused += !kindsHeld;
            passed += may;
        }
    });
    EXPECT_GT(refused, passed);
    EXPECT_GT(passed, 0);
}

TEST(ScoringFastPath, KindsHeldAtLeastReadsEveryCode)
{
    // Codes at both ends and inside each group of four, counts below zero
    // and above four.
    MjTileCounts counts{};
    counts[0] = 3;
    counts[5] = 1;
    counts[6] = 2;
    counts[23] = -1;
    counts[36] = 4;
    counts[39] = 7;
    const auto bit = [](int t) { return uint64_t{1} << t; };
    EXPECT_EQ(KindsHeldAtLeast(counts, 1), bit(0) | bit(5) | bit(6) | bit(36) | bit(39));
    EXPECT_EQ(KindsHeldAtLeast(counts, 2), bit(0) | bit(6) | bit(36) | bit(39));
    EXPECT_EQ(KindsHeldAtLeast(counts, 3), bit(0) | bit(36) | bit(39));
    EXPECT_EQ(KindsHeldAtLeast(counts, 5), bit(39));
}
