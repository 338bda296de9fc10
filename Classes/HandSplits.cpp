#include "HandSplits.h"

#include <algorithm>
#include <array>

#include "Core.h"
#include "MjPai.h"

namespace {
const int HAND_TILES = 14;
const int LAST_TILE = 36;
const int SET_TILES = 3;

bool IsChowLow(int tile) { return IsSuitPai(tile) && PaiRank(tile) <= 7; }

// Sorts the few items of a set list.
void SortItems(int* items, int n)
{
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && items[j - 1] > items[j]; --j)
            std::swap(items[j - 1], items[j]);
}

// The item of a meld's three tiles, -1 when they are no pung or chow.
int MeldItem(const std::vector<int>& meld)
{
    if (meld.size() != SET_TILES || !std::all_of(meld.begin(), meld.end(), IsPlayPai))
        return -1;
    int t[SET_TILES] = {meld[0], meld[1], meld[2]};
    SortItems(t, SET_TILES);
    if (t[0] == t[2])
        return PungItemOf(t[0]);
    if (IsChowLow(t[0]) && t[1] == t[0] + 1 && t[2] == t[0] + 2)
        return ChowItemOf(t[0]);
    return -1;
}

// Per enumerated model: bit i its item i is allowed, bit t a pair of tile t
// (of an allowed pung; any suit tile when the row is every chow).
struct SEnumeratedRow {
    uint64_t items = 0;
    uint64_t pairs = 0;
    bool everything = false;  // an empty row
};

const std::array<SEnumeratedRow, MODEL_ENUM_TABLE_ROW_NUM>& EnumeratedRows()
{
    static const auto rows = [] {
        std::array<SEnumeratedRow, MODEL_ENUM_TABLE_ROW_NUM> all;
        for (int r = 0; r < MODEL_ENUM_TABLE_ROW_NUM; ++r) {
            const int* row = MODEL_ENUM_TABLE[r];
            int n = 0;
            while (n < ENUM_MODEL_ITEM_NUM && row[n] != -1)
                all[r].items |= uint64_t{1} << row[n++];
            all[r].everything = n == 0;
            const bool everyChow = n > 0 && row[0] == FIRST_CHOW_ITEM && row[n - 1] == LAST_CHOW_ITEM;
            for (int tile = 1; tile <= LAST_TILE; ++tile)
                if (IsPlayPai(tile) && (everyChow ? IsSuitPai(tile) : (all[r].items >> PungItemOf(tile) & 1)))
                    all[r].pairs |= uint64_t{1} << tile;
        }
        return all;
    }();
    return rows;
}

// Every combination of the combination models by its items, sorted: the
// models (bit table index) having it. Open addressing on a key that packs
// the item count and the items.
class CCombinationIndex {
public:
    CCombinationIndex()
    {
        for (int m = 0; m < MODEL_TABLE_NUM; ++m) {
            const int length = MODEL_TABLE_GROUP_NUM[m];
            if (!MODEL_TABLE_TABLE[m] || length <= 0 || length > MAX_ITEMS)
                continue;
            for (int c = 0; c < MODEL_TABLE_COMB_NUM[m]; ++c) {
                int items[MAX_ITEMS];
                std::copy(MODEL_TABLE_TABLE[m] + c * length, MODEL_TABLE_TABLE[m] + (c + 1) * length, items);
                SortItems(items, length);
                Slot(Key(items, length)).models |= uint32_t{1} << m;
            }
        }
    }
    // The models with a combination of exactly these items (ascending).
    uint32_t ModelsOf(const int* items, int n) const
    {
        const uint32_t key = Key(items, n);
        for (uint32_t h = Hash(key);; h = (h + 1) % SLOTS) {
            if (m_slots[h].key == key)
                return m_slots[h].models;
            if (m_slots[h].key == 0)
                return 0;
        }
    }

    static const int MAX_ITEMS = 4;

private:
    static const uint32_t SLOTS = 1024;  // above four times the combinations
    struct SSlot {
        uint32_t key = 0;
        uint32_t models = 0;
    };
    static uint32_t Key(const int* items, int n)
    {
        uint32_t key = static_cast<uint32_t>(n);
        for (int i = 0; i < n; ++i)
            key = key << 6 | static_cast<uint32_t>(items[i]);
        return key;
    }
    static uint32_t Hash(uint32_t key) { return (key * 2654435761u) >> 22; }
    SSlot& Slot(uint32_t key)
    {
        uint32_t h = Hash(key);
        while (m_slots[h].key != 0 && m_slots[h].key != key)
            h = (h + 1) % SLOTS;
        m_slots[h].key = key;
        return m_slots[h];
    }
    std::array<SSlot, SLOTS> m_slots{};
};

const CCombinationIndex& Combinations()
{
    static const CCombinationIndex index;
    return index;
}

// Made at start-up, so that no frame of a game waits for them.
[[maybe_unused]] const bool SPLIT_TABLES_MADE = (EnumeratedRows(), Combinations(), true);
}

bool CHandSplits::Read(const std::vector<std::vector<int>>& melds, const MjTileCounts& concealed)
{
    m_enumerated = 0;
    m_combination = 0;
    int total = SET_TILES * static_cast<int>(melds.size());
    for (int n : concealed)
        total += n;
    if (total != HAND_TILES || melds.size() > HAND_SETS)
        return false;
    SSplit split{};
    int itemNum = 0;
    for (const std::vector<int>& meld : melds) {
        const int item = MeldItem(meld);
        if (item < 0)
            return false;
        split.items[itemNum++] = item;
    }
    MjTileCounts counts = concealed;
    const uint64_t held = KindsHeldAtLeast(counts, 1) & ((uint64_t{2} << LAST_TILE) - 2);
    SplitFrom(counts, held, split, itemNum, false);
    return true;
}

void CHandSplits::SplitFrom(MjTileCounts& counts, uint64_t held, SSplit& split, int itemNum, bool pairTaken)
{
    if (held == 0) {
        if (pairTaken && itemNum == HAND_SETS)
            Decide(split);
        return;
    }
    const int tile = __builtin_ctzll(held);
    // Every copy of the lowest tile left lies in a pung, the pair or a chow
    // from it: each choice of pungs and pair leaves the chows, so that every
    // split is met once.
    const int n = counts[tile];
    for (int pungs = 0; SET_TILES * pungs <= n; ++pungs) {
        for (int pair = 0; pair <= (pairTaken ? 0 : 1); ++pair) {
            const int chows = n - SET_TILES * pungs - 2 * pair;
            if (chows < 0 || itemNum + pungs + chows > HAND_SETS)
                continue;
            if (chows > 0 && !(IsChowLow(tile) && counts[tile + 1] >= chows && counts[tile + 2] >= chows))
                continue;
            int items = itemNum;
            for (int k = 0; k < pungs; ++k)
                split.items[items++] = PungItemOf(tile);
            for (int k = 0; k < chows; ++k)
                split.items[items++] = ChowItemOf(tile);
            if (pair)
                split.pair = tile;
            uint64_t left = held & ~(uint64_t{1} << tile);
            if (chows > 0) {
                counts[tile + 1] -= chows;
                counts[tile + 2] -= chows;
                left &= ~(uint64_t{counts[tile + 1] == 0} << (tile + 1) | uint64_t{counts[tile + 2] == 0} << (tile + 2));
            }
            counts[tile] = 0;
            SplitFrom(counts, left, split, items, pairTaken || pair);
            counts[tile] = n;
            counts[tile + 1] += chows;
            counts[tile + 2] += chows;
        }
    }
}

void CHandSplits::Decide(const SSplit& split)
{
    uint64_t items = 0;
    for (int item : split.items)
        items |= uint64_t{1} << item;
    const auto& rows = EnumeratedRows();
    for (int r = 0; r < MODEL_ENUM_TABLE_ROW_NUM; ++r)
        if (!(items & ~rows[r].items) && (rows[r].pairs >> split.pair & 1))
            m_enumerated |= uint32_t{1} << r;

    // A combination of three items is the four sets less one of them.
    int sorted[HAND_SETS];
    std::copy(split.items, split.items + HAND_SETS, sorted);
    SortItems(sorted, HAND_SETS);
    const CCombinationIndex& index = Combinations();
    m_combination |= index.ModelsOf(sorted, HAND_SETS);
    for (int left = 0; left < HAND_SETS; ++left) {
        if (left > 0 && sorted[left] == sorted[left - 1])
            continue;  // the same three items as before
        int three[HAND_SETS - 1];
        std::copy(sorted, sorted + left, three);
        std::copy(sorted + left + 1, sorted + HAND_SETS, three + left);
        m_combination |= index.ModelsOf(three, HAND_SETS - 1);
    }
}

EModelCount CHandSplits::EnumeratedCountOf(int modelId) const
{
    const int row = modelId - ENUM_MODEL_FIRST_ID;
    if (!IsEnumeratedModel(modelId) || EnumeratedRows()[row].everything)
        return MODEL_COUNT_UNPROVED;
    return m_enumerated >> row & 1 ? MODEL_COUNT_COMPLETE : MODEL_COUNT_ABSENT;
}

EModelCount CHandSplits::CombinationCountOf(int modelId) const
{
    const int table = modelId - COMB_MODEL_FIRST_ID;
    if (!IsCombinationModel(modelId) || !MODEL_TABLE_TABLE[table] || MODEL_TABLE_GROUP_NUM[table] <= 0 ||
        MODEL_TABLE_GROUP_NUM[table] > HAND_SETS)
        return MODEL_COUNT_UNPROVED;
    return m_combination >> table & 1 ? MODEL_COUNT_COMPLETE : MODEL_COUNT_ABSENT;
}
