#pragma once
// Hand models: model items, the model tables, the match-result record, its
// two orderings and the fixed-model matcher.
//
// A model item is one possible set of three tiles (a pung or a chow); a hand
// model is a target shape named by the fan id it scores (0-40, 50, 51).
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class CMjManager;

// ---------------------------------------------------------------------------
// Model items
// ---------------------------------------------------------------------------

// 0-8 pungs of 1-9, 9-17 pungs of 11-19, 18-26 pungs of 21-29, 27-33 honour
// pungs 30-36, 34-40 chows from 1-7, 41-47 chows from 11-17, 48-54 chows
// from 21-27.
const int ENUM_MODEL_ITEM_NUM = 55;
extern const std::array<std::array<int, 3>, ENUM_MODEL_ITEM_NUM> ENUM_MODEL_ITEM_TABLE;

const int FIRST_CHOW_ITEM = 34;
const int LAST_CHOW_ITEM = 54;
inline bool IsPungItem(int item) { return item >= 0 && item < FIRST_CHOW_ITEM; }
// The item of the pung of a tile and of the chow from its lowest tile (tile
// codes: suit * 10 + rank, honours 30-36).
inline int PungItemOf(int tile) { return tile < 30 ? 9 * (tile / 10) + tile % 10 - 1 : 27 + tile - 30; }
inline int ChowItemOf(int lowest) { return FIRST_CHOW_ITEM + 7 * (lowest / 10) + lowest % 10 - 1; }

// Set bits, inline (the builtin is a library call on the base instruction set).
inline int BitCount(uint64_t v)
{
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

// Three tiles sorted as one key; -1 when a code lies outside 0-63, so that
// such tiles equal no set.
inline int SortedSetKey(int a, int b, int c)
{
    if (a < 0 || b < 0 || c < 0 || a >= 64 || b >= 64 || c >= 64)
        return -1;
    const int low = std::min({a, b, c});
    const int high = std::max({a, b, c});
    return (low << 12) | ((a + b + c - low - high) << 6) | high;
}

// ---------------------------------------------------------------------------
// Model tiles totals (indexed by fan id 0-80)
// ---------------------------------------------------------------------------

const int MODEL_TILE_TOTAL_NUM = 81;
extern const int MODEL_TILE_TOTAL[MODEL_TILE_TOTAL_NUM];

// ---------------------------------------------------------------------------
// Fixed models (ids 0-22; only 0-6, 19 and 22 carry layouts)
// ---------------------------------------------------------------------------

const int FIXED_MODEL_TABLE_NUM = 23;
const int FANXING_TABLE_COLUMN_NUM = 9;
// Per fixed model: [alternatives, groups, tile count of group 1, 2, ...].
extern const int FANXING_TABLE_COLUMN_ROW_AND_ITEM_NUM[FIXED_MODEL_TABLE_NUM][FANXING_TABLE_COLUMN_NUM];
// Per fixed model: alternatives one after another, every group in a slot as
// wide as the model's largest group, padded with 0.
extern const int* const FIXED_MODEL_TABLE_TABLE[FIXED_MODEL_TABLE_NUM];

// ---------------------------------------------------------------------------
// Combination models (ids 7-18, 20, 21, 23; table index = id - 7)
// ---------------------------------------------------------------------------

const int MODEL_TABLE_NUM = 17;
const int COMB_MODEL_FIRST_ID = 7;
// Item ids of the combinations, one after another; null for ids 19 and 22.
extern const int* const MODEL_TABLE_TABLE[MODEL_TABLE_NUM];
extern const int MODEL_TABLE_GROUP_NUM[MODEL_TABLE_NUM];  // items per combination, -1 when none
extern const int MODEL_TABLE_COMB_NUM[MODEL_TABLE_NUM];   // combinations, -1 when none

// ---------------------------------------------------------------------------
// Enumerated models (ids 24-38) and flush models (50, 51)
// ---------------------------------------------------------------------------

const int MODEL_ENUM_TABLE_ROW_NUM = 15;
const int ENUM_MODEL_FIRST_ID = 24;
// Row id - 24: allowed item ids ended by -1.
extern const int MODEL_ENUM_TABLE[MODEL_ENUM_TABLE_ROW_NUM][ENUM_MODEL_ITEM_NUM];
const int QINGYISE_MODEL_ITEM_NUM = 16;
const int HUNYISE_MODEL_ITEM_NUM = 23;
extern const std::array<std::array<int, QINGYISE_MODEL_ITEM_NUM>, 3> QINGYISE_MODEL_ENUM_TABLE;
extern const std::array<std::array<int, HUNYISE_MODEL_ITEM_NUM>, 3> HUNYISE_MODEL_ENUM_TABLE;

// ---------------------------------------------------------------------------
// AI table data: promotions and the seven-pairs models
// ---------------------------------------------------------------------------

const int MODEL_PROMOTION_ROW_NUM = 11;
const int MODEL_PROMOTION_COLUMN_NUM = 15;
// Column 0 a leading model, then the models preferred to it when they stand
// second or third (0 = empty column).
extern const int MODEL_PROMOTION_TABLE[MODEL_PROMOTION_ROW_NUM][MODEL_PROMOTION_COLUMN_NUM];
extern const float SEVEN_PAIR_RADIO[8];           // by pairs held
extern const float SEQUENCE_SEVEN_PAIR_RADIO[8];  // by 7 - missing tile kinds
const int SEQUENCE_SEVEN_PAIR_RUN_NUM = 9;
extern const int SEQUENCE_SEVEN_PAIR_TABLE[SEQUENCE_SEVEN_PAIR_RUN_NUM][7];

// The model ids in table order: 0-40, then 50 and 51.
const int MODEL_NUM = 43;
const int QINGYISE_MODEL_ID = 50;
const int HUNYISE_MODEL_ID = 51;
const int SEQUENCE_SEVEN_PAIR_MODEL_ID = 39;
const int SEVEN_PAIR_MODEL_ID = 40;

// The kinds of model, each with its matcher.
inline bool IsFixedModel(int id) { return (id >= 0 && id <= 6) || id == 19 || id == 22; }
inline bool IsCombinationModel(int id) { return (id >= 7 && id <= 18) || id == 20 || id == 21 || id == 23; }
inline bool IsEnumeratedModel(int id) { return id >= 24 && id <= 38; }
inline bool IsSevenPairsModel(int id) { return id == SEVEN_PAIR_MODEL_ID || id == SEQUENCE_SEVEN_PAIR_MODEL_ID; }

// ---------------------------------------------------------------------------
// Match results
// ---------------------------------------------------------------------------

// The match of one seat's tiles against one hand model. An empty vMatched is
// the empty result: the model cannot be reached.
struct SModelMatchResult {
    int model_id = 0;
    float complete_radio = 0;  // above 0.99: fully present
    int absent_num = 14;
    float left_radio = 0;      // unseen copies of the missing tiles / (4 x missing)
    std::vector<std::vector<int>> vCompleteGroup;
    std::vector<int> vMatched;
    std::vector<int> vAbsent;
    int choice_index = 0;      // chosen alternative or combination
    std::vector<int> vSpare;   // useful tiles beyond what the model can use
};

// Makes r the empty result, keeping the room of its vectors.
void ClearMatchResult(SModelMatchResult& r);

// Strict orderings, true when a goes before b.
bool SModelMatchResult_Sort_byMatched(const SModelMatchResult& a, const SModelMatchResult& b);
bool SModelMatchResult_Sort_byMatchedAndTotal(const SModelMatchResult& a, const SModelMatchResult& b);

// ---------------------------------------------------------------------------
// Fixed-model matcher
// ---------------------------------------------------------------------------

class CMjModelFixed {
public:
    // A node of the match tree: which tile positions of an alternative are
    // filled, and the node it was derived from.
    class CMatchTreeNode {
    public:
        CMatchTreeNode(std::vector<bool> complete, CMatchTreeNode* parent)
            : vComplete(std::move(complete)), pParent(parent)
        {
        }
        std::vector<bool> vComplete;
        CMatchTreeNode* pParent;
    };

    CMjModelFixed(int id, CMjManager* manager);

    // The best filled alternative for a seat. Melds may hold kongs of four
    // tiles; choices restricts the alternatives when not empty. Worked on
    // bit masks; CombMjPaiByTree is the plain form on bit vectors and
    // match trees (the reference), used for choices.
    // unseen, when given, holds the seat's unseen copies of every code
    // below 40 (read instead of the manager's counts).
    SModelMatchResult CombMjPai(int seat, const std::vector<std::vector<int>>& melds,
                                const std::vector<int>& concealed, const std::vector<int>& choices,
                                const std::array<int, 40>* unseen = nullptr) const;
    // The same written into out (its vectors' room reused).
    void CombMjPaiInto(int seat, const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                       const std::vector<int>& choices, const std::array<int, 40>* unseen,
                       SModelMatchResult& out) const;
    SModelMatchResult CombMjPaiByTree(int seat, const std::vector<std::vector<int>>& melds,
                                      const std::vector<int>& concealed, const std::vector<int>& choices) const;

    // The best placement of the concealed tiles into the free positions of
    // one alternative, starting from bits.
    static std::vector<bool> GetExcellentMatch(const std::vector<int>& alternative, const std::vector<int>& concealed,
                                               const std::vector<bool>& bits, const std::vector<int>& itemNum);
    // The same from an explicit match tree (GetMatchAdv); GetExcellentMatch
    // walks that tree on bit masks instead when an alternative fits in 64.
    static std::vector<bool> GetExcellentMatchByTree(const std::vector<int>& alternative,
                                                     const std::vector<int>& concealed, const std::vector<bool>& bits,
                                                     const std::vector<int>& itemNum);
    static void GetMatchAdv(int start, std::vector<CMatchTreeNode*>& all, std::vector<CMatchTreeNode*>& leaves,
                            const std::vector<int>& alternative, const std::vector<int>& concealed,
                            CMatchTreeNode* parent);

    static int GetMatchTreeNodeCompleteNum(const std::vector<bool>& bits);
    static int GetMatchTreeNodeComplete_Complete(const std::vector<bool>& bits, const std::vector<int>& itemNum);
    static int GetMatchTreeNodeComplete_AbsentOne(const std::vector<bool>& bits, const std::vector<int>& itemNum);

    int m_nModelId;
    CMjManager* m_pMjManager;
    std::vector<int> m_vItemNum;                  // tile count of each group
    std::vector<std::vector<int>> m_vAlternative;  // tiles of every alternative
    int m_nMaxItemNum;
    // Per alternative bit t set for its tile t, when its tiles are distinct
    // codes below 40; else 0.
    std::vector<uint64_t> m_vDistinctKinds;
    // Per alternative bit p of entry t set for its position p holding tile t
    // (codes below 40), made once for the placement search.
    std::vector<std::array<uint64_t, 40>> m_vAlternativePlaces;
    // Whether some alternative has all its tiles of the given kinds (bit t:
    // tile t) and of codes 1-39: no alternative can be filled otherwise.
    bool MayFillFrom(uint64_t kinds) const;

private:
    static const int FIXED_TILE_CODES = 40;
    static const int MAX_FIXED_ALTERNATIVES = 8;
    bool FitsMasks() const;
    // Whether an alternative is left out when that many melds found no place in it.
    bool SkipsAlternative(int unplacedMelds) const;
    // Model 2's ratio by matched tiles, and the fourteenth tile of models 1
    // and 2 (the result becomes the default one when none can come).
    void AddFourteenthTile(int seat, const std::vector<int>& concealed, SModelMatchResult& result) const;
    // The same on counts, for the matcher on masks: unseen, when given, read
    // instead of the manager's counts; the emptied result keeps its room.
    void AddFourteenthTileInto(int seat, const std::vector<int>& concealed, const std::array<int, 40>* unseen,
                               SModelMatchResult& result) const;
    bool m_bFitsMasks = false;
    // Per alternative bit t set for each of its tiles t; NO_KINDS when a
    // tile lies outside codes 1-39.
    static constexpr uint64_t NO_KINDS = ~uint64_t{0};
    std::vector<uint64_t> m_vAlternativeKinds;
    // The positions of each group (by m_vItemNum), and per alternative each
    // group's sorted tiles as one key (-1 for groups that are not three).
    std::vector<uint64_t> m_vGroupMasks;
    std::vector<std::vector<int>> m_vGroupKeys;
};
