// The AI table's fast paths held against the plain operations on generated
// hands: the flush suits passed over by their bound against matching all
// three, the knitted model taken from its twin's result against matching it,
// and the seven-pairs matchers written over a used result against a fresh one.
// Also the seven-pairs planner on a flower the count form hands to the lists,
// the result memo's flat storage, and the table orderings read from keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ModelResultMemo.h"
#include "ModelTestTable.h"

namespace {

typedef std::vector<std::vector<int>> Groups;

std::string Describe(const Groups& melds, const std::vector<int>& concealed)
{
    std::string text;
    for (const auto& meld : melds) {
        text += "[";
        for (int t : meld)
            text += std::to_string(t) + " ";
        text += "] ";
    }
    for (int t : concealed)
        text += std::to_string(t) + " ";
    return text;
}

// A seat's tiles as play leaves them: mostly one suit now and then (where
// the flush models compete), some melds, at most four copies of a kind.
struct SGeneratedHand {
    Groups melds;
    std::vector<int> concealed;
};

SGeneratedHand GenerateHand(std::mt19937& rng)
{
    const std::vector<int>& kinds = AllPlayPaiKinds();
    MjTileCounts used{};
    const int focus = static_cast<int>(rng() % 4) - 1;  // -1: no favoured suit
    auto kind = [&] {
        for (;;) {
            const int t = kinds[rng() % kinds.size()];
            if (used[t] < MJPAI_COPY_NUM && (focus < 0 || (IsSuitPai(t) && PaiSuit(t) == focus) || rng() % 4 == 0))
                return t;
        }
    };
    SGeneratedHand hand;
    const int melds = static_cast<int>(rng() % 3);
    while (static_cast<int>(hand.melds.size()) < melds) {
        const int base = kind();
        std::vector<int> meld = IsSuitPai(base) && PaiRank(base) <= 7 && rng() % 2 ? std::vector<int>{base, base + 1, base + 2}
                                                                                   : std::vector<int>(3, base);
        bool fits = true;
        for (int t : meld)
            fits = fits && used[t] + static_cast<int>(std::count(meld.begin(), meld.end(), t)) <= MJPAI_COPY_NUM;
        if (!fits)
            continue;
        for (int t : meld)
            ++used[t];
        hand.melds.push_back(meld);
    }
    const int size = 14 - 3 * melds - static_cast<int>(rng() % 2);
    while (static_cast<int>(hand.concealed.size()) < size) {
        const int t = kind();
        ++used[t];
        hand.concealed.push_back(t);
    }
    std::shuffle(hand.concealed.begin(), hand.concealed.end(), rng);
    return hand;
}

// Honours and knitted shapes: 14 of the nine knitted tiles and seven
// honours (sometimes all honours), a few of them swapped for other tiles.
std::vector<int> GenerateKnittedHand(std::mt19937& rng)
{
    std::vector<int> suits = {0, 1, 2};
    std::shuffle(suits.begin(), suits.end(), rng);
    std::vector<int> pool;
    for (int k = 0; k < 3; ++k)
        for (int rank : {1, 4, 7})
            pool.push_back(10 * suits[k] + rank + k);
    for (int honour = 30; honour <= 36; ++honour)
        pool.push_back(honour);
    std::shuffle(pool.begin(), pool.end(), rng);
    std::vector<int> hand(pool.begin(), pool.begin() + 14);
    const std::vector<int>& kinds = AllPlayPaiKinds();
    for (int swaps = static_cast<int>(rng() % 3); swaps > 0; --swaps)
        hand[rng() % hand.size()] = kinds[rng() % kinds.size()];
    return hand;
}

void SetRandomUnseen(ModelTestTable& table, std::mt19937& rng, int seat)
{
    for (int kind : AllPlayPaiKinds())
        table.SetLeft(kind, static_cast<int>(rng() % 4), seat);
}

TEST(AiTableFastPath, FlushSuitsPassedByTheirBoundEqualMatchingAllThree)
{
    std::mt19937 rng(17);
    ModelTestTable table;
    auto seat = table.Seat({}, 1);
    for (int round = 0; round < 3000; ++round) {
        const SGeneratedHand hand = GenerateHand(rng);
        SetRandomUnseen(table, rng, seat->Id());
        seat->m_nStyle = static_cast<int>(rng() % 2);
        seat->m_vHandPai = hand.concealed;
        seat->RefreshHandPaiEnum();
        const std::string what = Describe(hand.melds, hand.concealed) + "style " + std::to_string(seat->m_nStyle);
        for (int model : {QINGYISE_MODEL_ID, HUNYISE_MODEL_ID}) {
            // Written over a used result, as the table's entries are.
            SModelMatchResult fast = ResultWith(7, 9);
            seat->m_bBoundFlushSuits = true;
            seat->MatchFlushInto(seat->m_pHandEnum, hand.melds, hand.concealed, model, fast);
            SModelMatchResult plain;
            seat->m_bBoundFlushSuits = false;
            seat->MatchFlushInto(seat->m_pHandEnum, hand.melds, hand.concealed, model, plain);
            ExpectSameResult(fast, plain, "model " + std::to_string(model) + ": " + what);
        }
        if (HasFailure())
            return;
    }
}

// Whichever of models 5 and 6 is asked second follows from the first.
TEST(AiTableFastPath, KnittedModelFromItsTwinEqualsMatchingIt)
{
    std::mt19937 rng(5);
    ModelTestTable table;
    auto seat = table.Seat({}, 0);
    int full = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::vector<int> hand = round % 4 == 3 ? GenerateHand(rng).concealed : GenerateKnittedHand(rng);
        SetRandomUnseen(table, rng, seat->Id());
        seat->m_vHandPai = hand;
        seat->RefreshHandPaiEnum();
        const Groups melds;
        for (int first : {5, 6}) {
            const int second = first == 5 ? 6 : 5;
            seat->m_pHandEnum->ForgetResults();
            SModelMatchResult firstResult, secondResult;
            seat->MatchModelInto(seat->m_pHandEnum, melds, hand, first, firstResult);
            seat->MatchModelInto(seat->m_pHandEnum, melds, hand, second, secondResult);
            full += firstResult.vMatched.size() == 14 ? 1 : 0;
            const SModelMatchResult plain = seat->ComputeModelMatchResult(seat->m_pHandEnum, melds, hand, second, {});
            ExpectSameResult(secondResult, plain, std::to_string(second) + " after " + std::to_string(first) + ": " +
                                                      Describe(melds, hand));
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(full, 100);  // the 14-tile matches, where the two models differ, were met
}

TEST(AiTableFastPath, SevenPairsWrittenOverAUsedResultEqualFreshOnes)
{
    std::mt19937 rng(40);
    ModelTestTable table;
    auto seat = table.Seat({}, 1);
    for (int round = 0; round < 2000; ++round) {
        SGeneratedHand hand = GenerateHand(rng);
        if (round % 2)
            hand.melds.clear();
        SetRandomUnseen(table, rng, seat->Id());
        seat->m_vHandPai = hand.concealed;
        const std::string what = Describe(hand.melds, hand.concealed);
        SModelMatchResult used = ResultWith(12, 11);
        used.vAbsent = {3, 4};
        used.vSpare = {5};
        used.vCompleteGroup = {{1, 2, 3}};
        SModelMatchResult pairs = used, chained = used;
        seat->CalSevenPairInto(hand.melds, hand.concealed, pairs);
        seat->CalSequenceSevenPairInto(hand.melds, hand.concealed, chained);
        ExpectSameResult(pairs, seat->CalSevenPairByLists(hand.melds, hand.concealed), "seven pairs: " + what);
        ExpectSameResult(chained, seat->CalSequenceSevenPairByLists(hand.melds, hand.concealed),
                         "chained pairs: " + what);
        if (HasFailure())
            return;
    }
}

// A flower still among the concealed tiles (before its replacement) has no
// copy to come: the planner passes over it instead of reading past the counts.
TEST(AiTableFastPath, SevenPairsPlanNoPartnerForAFlower)
{
    ModelTestTable table;
    auto seat = table.Seat({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, HUA_1}, 1);
    const SModelMatchResult r = seat->CalSevenPair({}, seat->m_vHandPai);
    EXPECT_EQ(r.vMatched, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    EXPECT_EQ(r.vAbsent, (std::vector<int>{1, 1}));
}

// Random results of every shape: empty and long lists, groups of two to four
// tiles, none or many of them.
SModelMatchResult RandomResult(std::mt19937& rng, int modelId)
{
    auto tiles = [&](int most) {
        std::vector<int> v(rng() % (most + 1));
        for (int& t : v)
            t = static_cast<int>(rng() % 40);
        return v;
    };
    SModelMatchResult r;
    r.model_id = modelId;
    r.complete_radio = static_cast<float>(rng() % 6) / 5;
    r.absent_num = static_cast<int>(rng() % 15);
    r.left_radio = static_cast<float>(rng() % 13) / 12;
    r.choice_index = static_cast<int>(rng() % 5);
    r.vMatched = tiles(14);
    r.vAbsent = tiles(14);
    r.vSpare = tiles(6);
    for (int g = static_cast<int>(rng() % 6); g > 0; --g) {
        std::vector<int> group = tiles(4);
        group.resize(std::max<size_t>(2, group.size()), 9);
        r.vCompleteGroup.push_back(group);
    }
    return r;
}

TEST(AiTableFastPath, ResultMemoGivesBackWhatItWasGivenForTheInputsInUse)
{
    std::mt19937 rng(52);
    const Groups melds = {{1, 2, 3}};
    const std::vector<int> concealed = {4, 4, 5};
    SModelInputs inputs;
    inputs.seat = 1;
    inputs.melds = &melds;
    inputs.concealed = &concealed;
    CModelResultMemo memo;
    memo.Use(inputs);
    std::vector<SModelMatchResult> stored;
    for (int id = 0; id < 52; ++id) {
        stored.push_back(RandomResult(rng, id));
        memo.Store(id, stored.back());
    }
    for (int id = 0; id < 52; ++id) {
        // Read over a result of another shape, as a table entry is.
        SModelMatchResult out = RandomResult(rng, 99);
        ASSERT_TRUE(memo.FindInto(id, out)) << id;
        ExpectSameResult(out, stored[id], "model " + std::to_string(id));
    }

    memo.Use(inputs);  // the same inputs keep what is known
    SModelMatchResult out;
    EXPECT_TRUE(memo.FindInto(7, out));
    SModelInputs other = inputs;
    other.left[12] = 1;
    memo.Use(other);
    EXPECT_FALSE(memo.FindInto(7, out));
    memo.Clear();
    memo.Store(7, stored[7]);
    EXPECT_FALSE(memo.FindInto(7, out));
}

// Entries with few matched counts and ratios, so that ties are common.
std::vector<SModelMatchResult> RandomEntries(std::mt19937& rng, const std::vector<int>& ids)
{
    std::vector<SModelMatchResult> entries(rng() % 44);
    for (SModelMatchResult& e : entries)
        e = ResultWith(ids[rng() % ids.size()], static_cast<int>(rng() % 6), static_cast<float>(rng() % 3) / 4.0f);
    return entries;
}

TEST(AiTableFastPath, OrderingsFromKeysEqualTheStableSort)
{
    // Tile totals of 14 and others; no id leads a promotion row, so the
    // candidate list is the filtered sort.
    const std::vector<int> ids = {0, 2, 7, 8, 15, 18, 23, 24, 38, 39};
    ModelTestTable table;
    std::mt19937 rng(64);
    for (int n = 0; n < 3000; ++n) {
        auto seat = table.Seat({}, 1, n % 2);
        const auto before = [&](const SModelMatchResult& a, const SModelMatchResult& b) {
            return seat->AiTableOrderBefore(a, b);
        };
        std::vector<SModelMatchResult> entries = RandomEntries(rng, ids);
        // A model without a tile total, which the ordering treats apart (it
        // is an ordering only among such models).
        if (n % 7 == 0)
            for (SModelMatchResult& e : entries)
                e.model_id = 60;
        std::vector<SModelMatchResult> expected = entries;
        std::stable_sort(expected.begin(), expected.end(), before);
        std::vector<SModelMatchResult> sorted = entries;
        seat->SortAiTable(sorted);
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t e = 0; e < sorted.size(); ++e)
            ExpectSameResult(sorted[e], expected[e], "table " + std::to_string(n) + " entry " + std::to_string(e));

        std::vector<const SModelMatchResult*> order;
        seat->OrderAiCandidates(entries, order);
        std::vector<SModelMatchResult> candidates;
        for (const SModelMatchResult* r : order)
            candidates.push_back(*r);
        std::vector<SModelMatchResult> expectedCandidates;
        for (const SModelMatchResult& r : expected)
            if (seat->IsAiCandidate(r))
                expectedCandidates.push_back(r);
        ASSERT_EQ(candidates.size(), expectedCandidates.size()) << n;
        for (size_t e = 0; e < candidates.size(); ++e)
            ExpectSameResult(candidates[e], expectedCandidates[e],
                             "candidates " + std::to_string(n) + " entry " + std::to_string(e));
        if (HasFailure())
            return;
    }
}

}  // namespace
