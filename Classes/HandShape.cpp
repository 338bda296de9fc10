#include "HandShape.h"

#include "MjPai.h"

namespace {
const int MAX_HAND_TILES = 14;
const int RANKS = 9;

// Whether the nine rank counts of one suit split into sets, with one pair
// when pairLeft; ranks below `from` are already taken.
bool SuitSplits(int* c, int from, bool pairLeft)
{
    while (from < RANKS && c[from] == 0)
        ++from;
    if (from == RANKS)
        return !pairLeft;
    int& n = c[from];
    bool ok = false;
    if (n >= 3) {
        n -= 3;
        ok = SuitSplits(c, from, pairLeft);
        n += 3;
    }
    if (!ok && pairLeft && n >= 2) {
        n -= 2;
        ok = SuitSplits(c, from, false);
        n += 2;
    }
    if (!ok && from + 2 < RANKS && c[from + 1] > 0 && c[from + 2] > 0) {
        --n, --c[from + 1], --c[from + 2];
        ok = SuitSplits(c, from, pairLeft);
        ++n, ++c[from + 1], ++c[from + 2];
    }
    return ok;
}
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
        if (counts[t] == 1 || counts[t] == 4)
            return false;
        pairs += counts[t] == 2;
    }
    bool needsPair[3];
    for (int s = 0; s < 3; ++s) {
        int sum = 0;
        for (int r = 1; r <= RANKS; ++r)
            sum += counts[10 * s + r];
        if (sum % 3 == 1)
            return false;
        needsPair[s] = sum % 3 == 2;
        pairs += needsPair[s];
    }
    if (pairs > 1)
        return false;
    for (int s = 0; s < 3; ++s) {
        int c[RANKS];
        for (int r = 0; r < RANKS; ++r)
            c[r] = counts[10 * s + 1 + r];
        if (!SuitSplits(c, 0, needsPair[s]))
            return false;
    }
    return true;
}

int CountPairs(const MjTileCounts& counts)
{
    int pairs = 0;
    for (int n : counts)
        pairs += n / 2;
    return pairs;
}
