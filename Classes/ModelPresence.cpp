#include "ModelPresence.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Core.h"
#include "EnumModel.h"
#include "HandShape.h"
#include "MjPai.h"

namespace {

const int TILE_CODE_LIMIT = 40;
typedef CModelPresence::TileCounts TileCounts;


bool Holds(const TileCounts& available, const int* tiles, int n)
{
    uint8_t wanted[TILE_CODE_LIMIT] = {};
    for (int i = 0; i < n; ++i) {
        const int t = tiles[i];
        if (t <= 0 || t >= TILE_CODE_LIMIT || ++wanted[t] > available[t])
            return false;
    }
    return true;
}

bool ItemFits(const TileCounts& available, int item)
{
    const auto& t = ENUM_MODEL_ITEM_TABLE[item];
    if (t[0] == t[1])
        return available[t[0]] >= 3;
    return available[t[0]] > 0 && available[t[1]] > 0 && available[t[2]] > 0;
}

// A complete combination model has every item of one combination complete:
// from a meld, or from concealed tiles the other items do not use.
// The combinations of a model by the lowest kind they hold, so that a hand
// looks only at those whose lowest kind it has: mask bit t, the combination
// holds tile t.
struct SCombinationsByKind {
    struct SEntry {
        uint64_t mask;
        int combination;
    };
    std::vector<SEntry> entries;            // ordered by lowest kind
    std::array<int, TILE_CODE_LIMIT + 1> from{};  // entries of lowest kind t: [from[t], from[t + 1])
    uint64_t lowestKinds = 0;               // bit t: some entry's lowest kind is t
};

const SCombinationsByKind& CombinationsByKind(int t)
{
    static const std::array<SCombinationsByKind, MODEL_TABLE_NUM> models = [] {
        std::array<SCombinationsByKind, MODEL_TABLE_NUM> all;
        for (int m = 0; m < MODEL_TABLE_NUM; ++m) {
            const int length = std::min(MODEL_TABLE_GROUP_NUM[m], 4);
            std::vector<SCombinationsByKind::SEntry>& entries = all[m].entries;
            for (int c = 0; MODEL_TABLE_TABLE[m] && c < MODEL_TABLE_COMB_NUM[m]; ++c) {
                uint64_t mask = 0;
                for (int i = 0; i < length; ++i)
                    for (int tile : ENUM_MODEL_ITEM_TABLE[MODEL_TABLE_TABLE[m][c * length + i]])
                        mask |= uint64_t{1} << tile;
                entries.push_back({mask, c});
            }
            auto lowest = [](const SCombinationsByKind::SEntry& e) { return e.mask ? __builtin_ctzll(e.mask) : 0; };
            std::stable_sort(entries.begin(), entries.end(),
                             [&](const auto& a, const auto& b) { return lowest(a) < lowest(b); });
            size_t e = 0;
            for (int tile = 0; tile <= TILE_CODE_LIMIT; ++tile) {
                while (e < entries.size() && lowest(entries[e]) < tile)
                    ++e;
                all[m].from[tile] = static_cast<int>(e);
            }
            for (const auto& entry : entries)
                all[m].lowestKinds |= uint64_t{1} << lowest(entry);
        }
        return all;
    }();
    return models[t];
}

// Calls visit(items) for the combinations of model table t whose kinds all
// lie in kinds, until it returns true; true when it did.
template <typename Visit>
bool AnyCombinationOfKinds(int t, uint64_t kinds, Visit visit)
{
    const int* table = MODEL_TABLE_TABLE[t];
    const int length = MODEL_TABLE_GROUP_NUM[t];
    const SCombinationsByKind& byKind = CombinationsByKind(t);
    for (uint64_t left = kinds & byKind.lowestKinds; left != 0; left &= left - 1) {
        const int lowest = __builtin_ctzll(left);
        for (int e = byKind.from[lowest]; e < byKind.from[lowest + 1]; ++e)
            if (!(byKind.entries[e].mask & ~kinds) && visit(table + byKind.entries[e].combination * length))
                return true;
    }
    return false;
}

bool CombinationMayBeComplete(int modelId, const TileCounts& available, uint64_t availableKinds)
{
    const int t = modelId - COMB_MODEL_FIRST_ID;
    const int length = MODEL_TABLE_GROUP_NUM[t];
    if (!MODEL_TABLE_TABLE[t] || length <= 0)
        return true;
    // Kinds first: that rules out nearly every combination.
    return AnyCombinationOfKinds(t, availableKinds, [&](const int* items) {
        const int used = std::min(length, 4);
        if (!std::all_of(items, items + used, [&](int item) { return ItemFits(available, item); }))
            return false;
        int tiles[12];
        int n = 0;
        for (int i = 0; i < used; ++i)
            for (int tile : ENUM_MODEL_ITEM_TABLE[items[i]])
                tiles[n++] = tile;
        return Holds(available, tiles, n);
    });
}

// A complete fixed model (of those with all positions needed) fills every
// position of one alternative.
bool FixedMayBeComplete(const CMjModelFixed& fixed, const TileCounts& available, uint64_t availableKinds)
{
    for (size_t j = 0; j < fixed.m_vAlternative.size(); ++j) {
        const std::vector<int>& alternative = fixed.m_vAlternative[j];
        const uint64_t kinds = fixed.m_vDistinctKinds[j];
        const bool held = kinds ? (kinds & ~availableKinds) == 0
                                : Holds(available, alternative.data(), static_cast<int>(alternative.size()));
        if (held)
            return true;
    }
    return false;
}

// The knitted-and-honours layouts have 16 positions and count as present
// once 14 of them are filled, by concealed tiles only.
bool KnittedMayBeComplete(const CMjModelFixed& fixed, const std::vector<std::vector<int>>& melds,
                          const TileCounts& held, uint64_t heldKinds)
{
    if (!melds.empty())
        return false;
    for (size_t j = 0; j < fixed.m_vAlternative.size(); ++j) {
        const std::vector<int>& alternative = fixed.m_vAlternative[j];
        int filled = 0;
        if (const uint64_t kinds = fixed.m_vDistinctKinds[j]) {
            filled = BitCount(kinds & heldKinds);
        } else {
            TileCounts wanted{};
            for (int t : alternative)
                if (t > 0 && t < TILE_CODE_LIMIT && ++wanted[t] <= held[t])
                    ++filled;
        }
        if (filled >= 14)
            return true;
    }
    return false;
}

struct SEnumAllowed {
    bool everything = false;  // an empty row allows every item
    bool set[ENUM_MODEL_ITEM_NUM] = {};
    bool pair[TILE_CODE_LIMIT] = {};
    uint64_t coverable = 0;  // bit t: tile t lies in an allowed set or pair
};

// The sets and pairs an enumerated model's row allows (a pair of an allowed
// pung, or any suited pair when the row is every chow).
SEnumAllowed AllowedOf(const int* row)
{
    SEnumAllowed allowed;
    int first = -1, last = -1;
    for (int i = 0; i < ENUM_MODEL_ITEM_NUM && row[i] != -1; ++i) {
        allowed.set[row[i]] = true;
        first = first < 0 ? row[i] : first;
        last = row[i];
    }
    allowed.everything = first < 0;
    const bool allChows = first == FIRST_CHOW_ITEM && last == LAST_CHOW_ITEM;
    for (int tile : AllPlayPaiKinds())
        allowed.pair[tile] = allChows ? IsSuitPai(tile) : allowed.set[PungItemOf(tile)];
    for (int item = 0; item < ENUM_MODEL_ITEM_NUM; ++item)
        if (allowed.set[item])
            for (int tile : ENUM_MODEL_ITEM_TABLE[item])
                allowed.coverable |= uint64_t{1} << tile;
    for (int tile : AllPlayPaiKinds())
        if (allowed.pair[tile])
            allowed.coverable |= uint64_t{1} << tile;
    return allowed;
}

const SEnumAllowed& AllowedOfRow(int row)
{
    static const std::array<SEnumAllowed, MODEL_ENUM_TABLE_ROW_NUM> rows = [] {
        std::array<SEnumAllowed, MODEL_ENUM_TABLE_ROW_NUM> all;
        for (int r = 0; r < MODEL_ENUM_TABLE_ROW_NUM; ++r)
            all[r] = AllowedOf(MODEL_ENUM_TABLE[r]);
        return all;
    }();
    return rows[row];
}

// Whether the counts split exactly into allowed sets and one allowed pair,
// taking the lowest tile left first.
bool SplitsIntoAllowed(TileCounts& counts, const SEnumAllowed& allowed, bool pairTaken)
{
    int t = 1;
    while (t < TILE_CODE_LIMIT && counts[t] == 0)
        ++t;
    if (t == TILE_CODE_LIMIT)
        return pairTaken;
    if (counts[t] >= 3 && allowed.set[PungItemOf(t)]) {
        counts[t] -= 3;
        const bool ok = SplitsIntoAllowed(counts, allowed, pairTaken);
        counts[t] += 3;
        if (ok)
            return true;
    }
    if (!pairTaken && counts[t] >= 2 && allowed.pair[t]) {
        counts[t] -= 2;
        const bool ok = SplitsIntoAllowed(counts, allowed, true);
        counts[t] += 2;
        if (ok)
            return true;
    }
    if (IsSuitPai(t) && PaiRank(t) <= 7 && counts[t + 1] > 0 && counts[t + 2] > 0 && allowed.set[ChowItemOf(t)]) {
        --counts[t], --counts[t + 1], --counts[t + 2];
        const bool ok = SplitsIntoAllowed(counts, allowed, pairTaken);
        ++counts[t], ++counts[t + 1], ++counts[t + 2];
        if (ok)
            return true;
    }
    return false;
}

// A complete enumerated model counts five complete groups: the melds, sets
// of allowed items and one pair (of an allowed pung, or any suited pair when
// the model takes every chow). With 14 tiles in all they use every
// concealed tile, so for the hands of a seat the counts decide.
EModelCount EnumeratedCount(int modelId, const std::vector<std::vector<int>>& melds,
                            const std::vector<int>& concealed, const TileCounts& held, uint64_t heldKinds,
                            bool heldPlayOnly)
{
    const SEnumAllowed& allowed = AllowedOfRow(modelId - ENUM_MODEL_FIRST_ID);
    if (allowed.everything)
        return MODEL_COUNT_UNPROVED;

    if (concealed.size() + 3 * melds.size() != 14)
        return MODEL_COUNT_UNPROVED;
    for (const auto& meld : melds) {
        if (meld.size() < 3 || !IsPlayPai(meld[0]) || !IsPlayPai(meld[1]) || !IsPlayPai(meld[2]))
            return MODEL_COUNT_UNPROVED;
        const int lowest = std::min(meld[0], std::min(meld[1], meld[2]));
        const int item = meld[0] == meld[1] ? PungItemOf(meld[0]) : ChowItemOf(lowest);
        if (item < 0 || item >= ENUM_MODEL_ITEM_NUM)
            return MODEL_COUNT_UNPROVED;  // no meld of a seat: nothing proved
        if (!allowed.set[item])
            return MODEL_COUNT_ABSENT;  // the match of a model refusing a meld is empty
    }
    if (!heldPlayOnly)
        return MODEL_COUNT_UNPROVED;
    // Every held tile must lie in an allowed set or pair.
    if (heldKinds & ~allowed.coverable)
        return MODEL_COUNT_ABSENT;
    TileCounts counts = held;
    return SplitsIntoAllowed(counts, allowed, false) ? MODEL_COUNT_COMPLETE : MODEL_COUNT_ABSENT;
}


int ItemKey(int item)
{
    const auto& t = ENUM_MODEL_ITEM_TABLE[item];
    return SortedSetKey(t[0], t[1], t[2]);
}

typedef CModelPresence::SMeldSets SMeldSets;

// False when a meld is no pung or chow of the 34 kinds (no meld of a seat).
bool ReadMeldSets(const std::vector<std::vector<int>>& melds, SMeldSets& sets)
{
    if (melds.size() > SMeldSets::MAX_MELDS)
        return false;
    for (const auto& meld : melds) {
        if (meld.size() != 3 || !IsPlayPai(meld[0]) || !IsPlayPai(meld[1]) || !IsPlayPai(meld[2]))
            return false;
        const int lowest = std::min(meld[0], std::min(meld[1], meld[2]));
        const int key = SortedSetKey(meld[0], meld[1], meld[2]);
        const bool pung = meld[0] == meld[1] && meld[1] == meld[2];
        const bool chow = IsSuitPai(lowest) && PaiRank(lowest) <= 7 && key == SortedSetKey(lowest, lowest + 1, lowest + 2);
        if (!pung && !chow)
            return false;
        // CMjModelEnum::GetModelItemId of the meld.
        sets.items[sets.num] = pung ? PungItemOf(meld[0]) : ChowItemOf(lowest);
        sets.keys[sets.num++] = key;
    }
    return true;
}

// One combination of `length` items: COMPLETE when the melds take their
// items first, in meld order, the concealed tiles hold every other item at
// once, and the rest groups; the rest is the concealed tiles less the
// complete groups that no meld equal to them stands for
// (GetAlivePaiRemoveFixedGroupAndCompleteGroup). ABSENT when it is not so,
// UNPROVED when such a rest holds two of a kind in doubtfulEyes.
EModelCount CombinationFill(const int* combination, int length, const std::vector<std::vector<int>>& melds,
                            const SMeldSets& meldSets, const TileCounts& held, uint64_t doubtfulEyes)
{
    int items[4];
    std::copy(combination, combination + length, items);
    int itemNum = length;
    bool used[SMeldSets::MAX_MELDS] = {};
    int usedMelds = 0;
    for (int m = 0; m < meldSets.num; ++m) {
        int* const at = std::find(items, items + itemNum, meldSets.items[m]);
        if (at == items + itemNum)
            continue;
        std::copy(at + 1, items + itemNum, at);
        --itemNum;
        used[m] = true;
        ++usedMelds;
    }
    if (meldSets.num - usedMelds > 4 - length)
        return MODEL_COUNT_ABSENT;
    TileCounts taken = held;
    for (int i = 0; i < itemNum; ++i)
        for (int tile : ENUM_MODEL_ITEM_TABLE[items[i]])
            if (taken[tile]-- == 0)
                return MODEL_COUNT_ABSENT;

    // The complete groups: the items' sets, then the used melds. A group
    // equal to a meld not yet stood for stands for it and leaves its tiles.
    const int MAX_GROUPS = 4 + SMeldSets::MAX_MELDS;
    int groupKeys[MAX_GROUPS];
    int groupTiles[MAX_GROUPS][3];
    int groupNum = 0;
    for (int i = 0; i < itemNum; ++i) {
        const auto& tiles = ENUM_MODEL_ITEM_TABLE[items[i]];
        groupKeys[groupNum] = ItemKey(items[i]);
        std::copy(tiles.begin(), tiles.end(), groupTiles[groupNum++]);
    }
    for (int m = 0; m < meldSets.num; ++m)
        if (used[m]) {
            groupKeys[groupNum] = meldSets.keys[m];
            std::copy(melds[m].begin(), melds[m].begin() + 3, groupTiles[groupNum++]);
        }
    TileCounts alive = held;
    unsigned struck = 0;
    for (int g = 0; g < groupNum; ++g) {
        int f = 0;
        while (f < meldSets.num && ((struck >> f & 1) || meldSets.keys[f] != groupKeys[g]))
            ++f;
        if (f < meldSets.num) {
            struck |= 1u << f;
            continue;
        }
        for (int tile : groupTiles[g])
            if (alive[tile] > 0)
                --alive[tile];
    }
    if (!CountsMakeGroups(alive))
        return MODEL_COUNT_ABSENT;
    for (int tile = 0; tile < TILE_CODE_LIMIT; ++tile)
        if (alive[tile] >= 2 && (doubtfulEyes >> tile & 1))
            return MODEL_COUNT_UNPROVED;
    return MODEL_COUNT_COMPLETE;
}

// What the win test reads of a combination model: CombFixedMjPai chooses a
// combination with every item complete whenever one exists, and among those
// one whose rest groups whenever one does; the tree of the concealed tiles
// holds every way of taking sets out of them. So the model is complete
// exactly when some combination fills (which one is found first does not
// matter); only combinations whose kinds the hand holds can.
EModelCount CombinationCount(int modelId, const std::vector<std::vector<int>>& melds, const SMeldSets& meldSets,
                             const std::vector<int>& concealed, const TileCounts& held, bool heldPlayOnly,
                             uint64_t availableKinds, uint64_t doubtfulEyes)
{
    const int t = modelId - COMB_MODEL_FIRST_ID;
    const int* table = MODEL_TABLE_TABLE[t];
    const int length = MODEL_TABLE_GROUP_NUM[t];
    if (!table || length <= 0 || length > 4 || !heldPlayOnly || concealed.size() + 3 * melds.size() != 14 ||
        !meldSets.valid)
        return MODEL_COUNT_UNPROVED;
    EModelCount fill = MODEL_COUNT_ABSENT;
    AnyCombinationOfKinds(t, availableKinds, [&](const int* combination) {
        fill = CombinationFill(combination, length, melds, meldSets, held, doubtfulEyes);
        return fill != MODEL_COUNT_ABSENT;
    });
    return fill;
}

bool IsCheckedFixedModel(int id) { return (id >= 0 && id <= 4) || id == 19 || id == 22; }

}  // namespace

CModelPresence::CModelPresence(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed)
    : m_melds(melds), m_concealed(concealed)
{
    // Every filled position of a model comes from a concealed tile or a
    // tile of a meld (kongs as pungs).
    m_held.fill(0);
    for (int tile : concealed) {
        if (IsPlayPai(tile)) {
            ++m_held[tile];
            m_heldKinds |= uint64_t{1} << tile;
        } else {
            m_heldPlayOnly = false;
        }
    }
    m_meldSets.valid = ReadMeldSets(melds, m_meldSets);
    m_available = m_held;
    m_availableKinds = m_heldKinds;
    for (const auto& meld : melds)
        for (size_t p = 0; p < meld.size() && p < 3; ++p)
            if (IsPlayPai(meld[p])) {
                ++m_available[meld[p]];
                m_availableKinds |= uint64_t{1} << meld[p];
            }
}

bool CModelPresence::MayBeComplete(int modelId, const CMjModelFixed* fixed) const
{
    if (IsEnumeratedModel(modelId))
        return CountOf(modelId) != MODEL_COUNT_ABSENT;
    if (IsCombinationModel(modelId))
        return CombinationMayBeComplete(modelId, m_available, m_availableKinds);
    if ((modelId == 5 || modelId == 6) && fixed && fixed->m_nModelId == 5)
        return KnittedMayBeComplete(*fixed, m_melds, m_held, m_heldKinds);
    if (IsCheckedFixedModel(modelId) && fixed && fixed->m_nModelId == modelId)
        return FixedMayBeComplete(*fixed, m_available, m_availableKinds);
    return true;
}

EModelCount CModelPresence::CountOf(int modelId) const
{
    if (!IsEnumeratedModel(modelId))
        return MODEL_COUNT_UNPROVED;
    return EnumeratedCount(modelId, m_melds, m_concealed, m_held, m_heldKinds, m_heldPlayOnly);
}

EModelCount CModelPresence::CombinationCountOf(int modelId, uint64_t doubtfulEyes) const
{
    if (!IsCombinationModel(modelId))
        return MODEL_COUNT_UNPROVED;
    return CombinationCount(modelId, m_melds, m_meldSets, m_concealed, m_held, m_heldPlayOnly, m_availableKinds,
                            doubtfulEyes);
}

uint64_t CModelPresence::PairKinds() const
{
    uint64_t kinds = 0;
    for (int t = 0; t < TILE_CODE_LIMIT; ++t)
        kinds |= uint64_t{m_held[t] >= 2} << t;
    return kinds;
}

bool ModelMayBeComplete(int modelId, const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                        const CMjModelFixed* fixed)
{
    return CModelPresence(melds, concealed).MayBeComplete(modelId, fixed);
}
