#include "HandShape.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MjPai.h"

namespace {
const int MAX_HAND_TILES = 14;
const int RANKS = 9;
const int MAX_SUIT_SETS = 4;  // 14 tiles of one suit: four sets and a pair
const int SUIT_PATTERNS = 1953125;  // 5^9: every rank held 0-4 times

// Whether the nine rank counts of one suit split into sets, with one pair
// when pairLeft; ranks below `from` are already taken.
bool SuitSplitsFrom(int* c, int from, bool pairLeft)
{
    while (from < RANKS && c[from] == 0)
        ++from;
    if (from == RANKS)
        return !pairLeft;
    int& n = c[from];
    bool ok = false;
    if (n >= 3) {
        n -= 3;
        ok = SuitSplitsFrom(c, from, pairLeft);
        n += 3;
    }
    if (!ok && pairLeft && n >= 2) {
        n -= 2;
        ok = SuitSplitsFrom(c, from, false);
        n += 2;
    }
    if (!ok && from + 2 < RANKS && c[from + 1] > 0 && c[from + 2] > 0) {
        --n, --c[from + 1], --c[from + 2];
        ok = SuitSplitsFrom(c, from, pairLeft);
        ++n, ++c[from + 1], ++c[from + 2];
    }
    return ok;
}

// Per pattern of one suit: bit 0 it splits into sets, bit 1 into sets and
// a pair. Made by laying every choice of at most four sets (and a pair)
// over the ranks.
const std::vector<uint8_t>& SuitSplitTable()
{
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> marks(SUIT_PATTERNS, 0);
        int ranks[RANKS] = {};
        int place[RANKS];  // what one copy of rank r adds to a pattern
        for (int r = 0; r < RANKS; ++r)
            place[r] = r == 0 ? 1 : 5 * place[r - 1];
        int pattern = 0;  // SuitKey(ranks), kept as sets are laid
        // Sets 0-8 pungs of rank r, 9-15 chows from rank r - 9.
        auto fits = [&](int set, int delta) {
            const int low = set < RANKS ? set : set - RANKS;
            const int width = set < RANKS ? 1 : 3;
            const int copies = set < RANKS ? 3 : 1;
            for (int r = low; r < low + width; ++r)
                if (ranks[r] + copies * delta > MJPAI_COPY_NUM)
                    return false;
            for (int r = low; r < low + width; ++r) {
                ranks[r] += copies * delta;
                pattern += copies * delta * place[r];
            }
            return true;
        };
        auto markWithPairs = [&] {
            marks[pattern] |= 1;
            for (int r = 0; r < RANKS; ++r)
                if (ranks[r] + 2 <= MJPAI_COPY_NUM)
                    marks[pattern + 2 * place[r]] |= 2;
        };
        // Sets in non-decreasing order, so that each choice is laid once.
        auto lay = [&](auto& self, int first, int left) -> void {
            markWithPairs();
            if (left == 0)
                return;
            for (int set = first; set < RANKS + 7; ++set)
                if (fits(set, 1)) {
                    self(self, set, left - 1);
                    fits(set, -1);
                }
        };
        lay(lay, 0, MAX_SUIT_SETS);
        return marks;
    }();
    return table;
}

// Made at start-up, so that no frame of a game waits for it.
[[maybe_unused]] const bool SUIT_SPLIT_TABLE_MADE = !SuitSplitTable().empty();
}

bool SuitSplitsBySearch(const int* ranks, bool pair)
{
    int c[RANKS];
    std::copy(ranks, ranks + RANKS, c);
    return SuitSplitsFrom(c, 0, pair);
}

namespace {
// The pattern of one suit's nine rank counts, or -1 when the table does not
// hold it (a count outside 0-4 or more than 14 tiles); sum receives the
// suit's tiles.
#if defined(__SSE2__)
// Four ranks at a time: the count test runs many times for every hand.
int SuitKey(const int* r, int& sum)
{
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + 4));
    const __m128i copies = _mm_set1_epi32(MJPAI_COPY_NUM);
    const __m128i zero = _mm_setzero_si128();
    const __m128i outside = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(low, copies), _mm_cmpgt_epi32(zero, low)),
                                         _mm_or_si128(_mm_cmpgt_epi32(high, copies), _mm_cmpgt_epi32(zero, high)));
    __m128i total = _mm_add_epi32(low, high);
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, _MM_SHUFFLE(1, 0, 3, 2)));
    total = _mm_add_epi32(total, _mm_shuffle_epi32(total, _MM_SHUFFLE(2, 3, 0, 1)));
    sum = _mm_cvtsi128_si32(total) + r[8];
    if (_mm_movemask_epi8(outside) != 0 || static_cast<unsigned>(r[8]) > MJPAI_COPY_NUM ||
        sum > 3 * MAX_SUIT_SETS + 2)
        return -1;
    // Ranks 0-4 fit 16 bits: r0 + 5 r1, 25 r2 + 125 r3, r4 + 5 r5, 25 r6 + 125 r7.
    const __m128i weighed =
        _mm_madd_epi16(_mm_packs_epi32(low, high), _mm_setr_epi16(1, 5, 25, 125, 1, 5, 25, 125));
    const __m128i halves = _mm_add_epi32(weighed, _mm_shuffle_epi32(weighed, _MM_SHUFFLE(2, 3, 0, 1)));
    const int ranks0to3 = _mm_cvtsi128_si32(halves);
    const int ranks4to7 = _mm_cvtsi128_si32(_mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 2, 2, 2)));
    return ranks0to3 + 625 * ranks4to7 + 390625 * r[8];
}
#else
int SuitKey(const int* r, int& sum)
{
    sum = 0;
    int key = 0;
    bool outside = false;
    for (int i = RANKS - 1; i >= 0; --i) {
        sum += r[i];
        outside = outside || static_cast<unsigned>(r[i]) > MJPAI_COPY_NUM;
        key = 5 * key + r[i];
    }
    return outside || sum > 3 * MAX_SUIT_SETS + 2 ? -1 : key;
}
#endif

// Whether the suit of the pattern splits (with a pair when pair): from the
// table where it holds the pattern, else by the search.
bool SuitSplitsOfKey(const uint8_t* table, int key, const int* ranks, bool pair)
{
    return key >= 0 ? (table[key] >> (pair ? 1 : 0)) & 1 : SuitSplitsBySearch(ranks, pair);
}
}

bool SuitSplits(const int* ranks, bool pair)
{
    int tiles;
    return SuitSplitsOfKey(SuitSplitTable().data(), SuitKey(ranks, tiles), ranks, pair);
}

bool CountHandTiles(const std::vector<int>& tiles, const std::vector<int>& remove, MjTileCounts& counts)
{
    counts.fill(0);
    for (int t : tiles) {
        if (!IsPlayPai(t) || ++counts[t] > MJPAI_COPY_NUM)
            return false;
    }
    int total = static_cast<int>(tiles.size());
    for (int t : remove) {
        if (IsPlayPai(t) && counts[t] > 0) {
            --counts[t];
            --total;
        }
    }
    return total <= MAX_HAND_TILES;
}


bool CountsMakeGroups(const MjTileCounts& counts)
{
    int pairs = 0;
    for (int t = 30; t <= 36; ++t) {
        const int n = counts[t];
        if (n == 1 || n == 4)
            return false;
        pairs += n == 2;
    }
    bool needsPair[3];
    int keys[3];  // the suit's pattern, -1 when the table does not hold it
    for (int s = 0; s < 3; ++s) {
        int sum;
        keys[s] = SuitKey(&counts[10 * s + 1], sum);
        if (sum % 3 == 1)
            return false;
        needsPair[s] = sum % 3 == 2;
        pairs += needsPair[s];
    }
    if (pairs > 1)
        return false;
    const uint8_t* table = SuitSplitTable().data();
    for (int s = 0; s < 3; ++s) {
        if (keys[s] == 0)
            continue;  // no tiles split into no sets
        if (!SuitSplitsOfKey(table, keys[s], &counts[10 * s + 1], needsPair[s]))
            return false;
    }
    return true;
}

SCountedHand CountHand(const std::vector<int>& tiles)
{
    SCountedHand hand;
    hand.countable = CountHandTiles(tiles, {}, hand.counts);
    hand.groupable = hand.countable && CountsMakeGroups(hand.counts);
    return hand;
}

int CountPairs(const MjTileCounts& counts)
{
    int pairs = 0;
    for (int n : counts)
        pairs += n / 2;
    return pairs;
}

uint64_t KindsHeldAtLeast(const MjTileCounts& counts, int n)
{
    uint64_t kinds = 0;
#if defined(__SSE2__)
    // Four counts compared at once: the win test and scoring ask this of
    // every hand several times.
    static_assert(std::tuple_size<MjTileCounts>::value % 4 == 0, "counts come in fours");
    const __m128i below = _mm_set1_epi32(n - 1);
    for (size_t t = 0; t < counts.size(); t += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&counts[t]));
        const int held = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(four, below)));
        kinds |= static_cast<uint64_t>(held) << t;
    }
#else
    for (size_t t = 0; t < counts.size(); ++t)
        kinds |= uint64_t{counts[t] >= n} << t;
#endif
    return kinds;
}
