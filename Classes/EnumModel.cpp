#include "EnumModel.h"

#include <algorithm>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "HandShape.h"
#include "MjAssert.h"
#include "MjManager.h"
#include "MjPai.h"
#include "VectorUtil.h"

int STRAIGHT_MODEL[STRAIGHT_MODEL_ITEM_NUM] = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                               45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
int WU_FAN_MODEL[WUFAN_MODEL_ITEM_NUM] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                          28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                          42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

namespace {

// The items of a model row are looked up often; a bitset keeps that cheap.
struct ItemSet {
    bool bits[ENUM_MODEL_ITEM_NUM] = {};
    explicit ItemSet(const std::vector<int>& items)
    {
        for (int item : items)
            if (item >= 0 && item < ENUM_MODEL_ITEM_NUM)
                bits[item] = true;
    }
    bool Has(int item) const { return item >= 0 && item < ENUM_MODEL_ITEM_NUM && bits[item]; }
};

// Makes info a fresh evaluation, keeping the room of its vectors.
void ClearNodeInfo(SNodeInfo& info)
{
    std::vector<int> itemId = std::move(info.vItemId);
    std::vector<int> matched = std::move(info.vMatched);
    std::vector<int> spare = std::move(info.vSpare);
    std::vector<int> absent = std::move(info.vAbsent);
    std::vector<std::vector<int>> completeGroup = std::move(info.vCompleteGroup);
    info = SNodeInfo();
    itemId.clear();
    matched.clear();
    spare.clear();
    absent.clear();
    completeGroup.clear();
    info.vItemId = std::move(itemId);
    info.vMatched = std::move(matched);
    info.vSpare = std::move(spare);
    info.vAbsent = std::move(absent);
    info.vCompleteGroup = std::move(completeGroup);
}
}  // namespace

// A node of a leaf's path as the leaf evaluation reads it.
struct CMjModelEnum::SEnumPathNode {
    const CEnumModelTreeNode* node;
    int item;
    int altItem;  // -1 when none
    int need;     // 0 for a complete set
    int altNeed;
    int have0;
    int nHave;
    bool pairFragment;  // two equal tiles and one needed
    bool pairShape;     // exactly two equal tiles
};

// The nodes of every leaf's path, leaf first, one path after another.
struct CMjModelEnum::SEnumPaths {
    struct SRange {
        CEnumModelTreeNode* leaf;
        size_t begin;
        size_t end;
        bool duplicate;  // scores as an earlier leaf does for every model
        // What bounds the leaf's score: its complete sets (their items, and
        // whether an item repeats), its other groups, and whether one of them
        // is a pair that could be the eye.
        uint64_t completeItems;
        int completeNum;
        bool repeatedComplete;
        int otherNum;
        bool anyPair;
        // Whether the leaf's score cannot beat best for the filter.
        bool BoundBelow(const SEnumFilter& filter, const SLeafScore& best) const;
    };
    std::vector<SEnumPathNode> nodes;
    std::vector<SRange> paths;

    void Build(const std::vector<CEnumModelTreeNode*>& leaves)
    {
        nodes.clear();
        paths.clear();
        for (CEnumModelTreeNode* leaf : leaves) {
            SRange range{leaf, nodes.size(), 0, false, 0, 0, false, 0, false};
            for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent) {
                const std::vector<int>& have = node->vHave;
                const bool equalTwo = have.size() >= 2 && have[0] == have[1];
                nodes.push_back({node, node->item_id, node->alt_item_id, node->vNeed.empty() ? 0 : node->vNeed[0],
                                 node->alt_need, have[0], static_cast<int>(have.size()),
                                 equalTwo && node->vNeed.size() == 1, equalTwo && have.size() == 2});
                const SEnumPathNode& flat = nodes.back();
                if (flat.nHave == 3) {
                    const bool counted = flat.item >= 0 && flat.item < ENUM_MODEL_ITEM_NUM;
                    const uint64_t bit = counted ? uint64_t{1} << flat.item : 0;
                    range.repeatedComplete = range.repeatedComplete || (range.completeItems & bit) || bit == 0;
                    range.completeItems |= bit;
                    ++range.completeNum;
                } else {
                    ++range.otherNum;
                    range.anyPair = range.anyPair || flat.pairShape;
                }
            }
            range.end = nodes.size();
            paths.push_back(range);
        }
    }
    // Marks the leaves whose signature an earlier leaf has.
    void MarkDuplicates(const std::vector<bool>& duplicate)
    {
        for (size_t p = 0; p < paths.size() && p < duplicate.size(); ++p)
            paths[p].duplicate = duplicate[p];
    }
    // Whether these are the paths of exactly these leaves.
    bool Of(const std::vector<CEnumModelTreeNode*>& leaves) const
    {
        return paths.size() == leaves.size() && (leaves.empty() || (paths.front().leaf == leaves.front() &&
                                                                    paths.back().leaf == leaves.back()));
    }
};

CMjModelEnum::CEnumPathsHolder::CEnumPathsHolder() : m_p(new SEnumPaths) {}
CMjModelEnum::CEnumPathsHolder::~CEnumPathsHolder() = default;

// ---------------------------------------------------------------------------
// Tree nodes
// ---------------------------------------------------------------------------

namespace {
// An open-ended chow fragment can also become the neighbouring chow: that
// chow's item and the tile it needs, or -1 (and 0).
int AlternativeItem(int item, const int* have, int nHave, int need, int& altNeed)
{
    altNeed = 0;
    if (!need || nHave != 2)
        return -1;
    const int h0 = have[0], h1 = have[1];
    if (need > h0 && need > h1 && h0 % 10 != 1) {
        altNeed = h0 - 1;
        return item - 1;
    }
    if (need < h0 && need < h1 && h1 % 10 != 9) {
        altNeed = h1 + 1;
        return item + 1;
    }
    return -1;
}
}  // namespace

CEnumModelTreeNode::CEnumModelTreeNode(int item, std::vector<int> have, std::vector<int> need,
                                       CEnumModelTreeNode* parent)
{
    Reset(item, have, need, parent);
}

void CEnumModelTreeNode::Reset(int item, const std::vector<int>& have, const std::vector<int>& need,
                               CEnumModelTreeNode* parent)
{
    Reset(item, have.data(), static_cast<int>(have.size()), need.size() == 1 ? need[0] : 0, parent);
    vNeed.assign(need.begin(), need.end());
}

void CEnumModelTreeNode::Reset(int item, const int* have, int nHave, int need, CEnumModelTreeNode* parent)
{
    pParent = parent;
    item_id = item;
    vHave.assign(have, have + nHave);
    vNeed.clear();
    if (need)
        vNeed.push_back(need);
    alt_item_id = AlternativeItem(item, have, nHave, need, alt_need);
}

CEnumNodePool::~CEnumNodePool()
{
    for (CEnumModelTreeNode* node : m_vNodes)
        delete node;
}

CEnumModelTreeNode* CEnumNodePool::New()
{
    if (m_nUsed == m_vNodes.size())
        m_vNodes.push_back(new CEnumModelTreeNode());
    return m_vNodes[m_nUsed++];
}

CEnumModelTreeNode* CEnumNodePool::New(int item, const std::vector<int>& have, const std::vector<int>& need,
                                       CEnumModelTreeNode* parent)
{
    CEnumModelTreeNode* node = New();
    node->Reset(item, have, need, parent);
    return node;
}

// ---------------------------------------------------------------------------
// SNodeInfo
// ---------------------------------------------------------------------------

SLeafScore SNodeInfo::Score() const
{
    SLeafScore score;
    score.complete_num = complete_num;
    score.matched = static_cast<int>(vMatched.size());
    score.absent = static_cast<int>(vAbsent.size());
    score.left_num = left_num;
    return score;
}

// ---------------------------------------------------------------------------
// CMjModelEnum: construction and item ids
// ---------------------------------------------------------------------------

CMjModelEnum::CMjModelEnum(int* items, int count, CMjManager* manager) : m_pMjManager(manager), m_needGroupNum(0)
{
    for (int i = 0; i < count; ++i) {
        const auto& tiles = ENUM_MODEL_ITEM_TABLE[items[i]];
        m_vGroup.push_back({tiles[0], tiles[1], tiles[2]});
        m_vItemId.push_back(items[i]);
    }
    for (int i = 0; i < count; ++i) {
        const auto& tiles = ENUM_MODEL_ITEM_TABLE[items[i]];
        m_vItemTiles.push_back({items[i], {tiles[0], tiles[1], tiles[2]}, tiles[0] == tiles[1]});
        MJ_ASSERT(tiles[0] == tiles[1] ? tiles[1] == tiles[2] : tiles[1] == tiles[0] + 1 && tiles[2] == tiles[0] + 2);
    }
    m_bAllItems = count == ENUM_MODEL_ITEM_NUM;
    for (int i = 0; i < count && m_bAllItems; ++i)
        m_bAllItems = items[i] == i;
}

CMjModelEnum::~CMjModelEnum() = default;

int CMjModelEnum::GetStraightItemId(int lowestTile)
{
    static const int BASE[3] = {34, 41, 48};
    return BASE[lowestTile / 10] + (lowestTile - 1) % 10;
}

int CMjModelEnum::GetModelItemId(std::vector<int> group)
{
    MJ_ASSERT(group.size() >= 3);
    if (group[0] == group[1]) {
        static const int BASE[3] = {0, 9, 18};
        const int tile = group[0];
        const int s = tile / 10;
        return s < 3 ? BASE[s] + (tile - 1) % 10 : 27 + tile % 10;
    }
    std::sort(group.begin(), group.end());
    return GetStraightItemId(group[0]);
}

int CMjModelEnum::Left(int seat, int tile) const { return UnseenOf(seat, tile); }

int CMjModelEnum::UnseenOf(int seat, int tile) const
{
    if (m_bUnseenHeld && seat == m_nUnseenSeat && IsPlayPai(tile))
        return m_unseenHeld[tile];
    return m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
}

CMjModelEnum::CUnseenSnapshot::CUnseenSnapshot(CMjModelEnum* enumerator, int seat, const CMjModelEnum* heldBy)
    : m_pEnum(enumerator), m_bOpened(enumerator && !enumerator->m_bUnseenHeld)
{
    if (!m_bOpened)
        return;
    const bool shared = heldBy && heldBy->m_bUnseenHeld && heldBy->m_nUnseenSeat == seat &&
                        heldBy->m_pMjManager == m_pEnum->m_pMjManager;
    if (shared)
        m_pEnum->m_unseenHeld = heldBy->m_unseenHeld;
    else
        m_pEnum->FillLeft(seat, m_pEnum->m_unseenHeld);
    m_pEnum->m_nUnseenSeat = seat;
    m_pEnum->m_bUnseenHeld = true;
}

CMjModelEnum::CUnseenSnapshot::~CUnseenSnapshot()
{
    if (m_bOpened)
        m_pEnum->m_bUnseenHeld = false;
}

// ---------------------------------------------------------------------------
// Candidates
//
// The searches work on tile counts: an item's tiles all lie in one suit, so
// "a sub-multiset of its bucket" is a question of counts, and candidates are
// kept in fixed arrays instead of vectors.
// ---------------------------------------------------------------------------

struct CMjModelEnum::SCandidate {
    int item_id;
    int have[3];
    int nHave;
    int need;  // 0 for a complete set
};

void CMjModelEnum::CountTiles(const std::vector<int>& tiles, TileCounts& counts)
{
    counts.fill(0);
    for (int tile : tiles)
        if (tile > 0 && tile < TILE_CODE_LIMIT)
            ++counts[tile];
}

CMjModelEnum::STileMasks CMjModelEnum::STileMasks::Of(const TileCounts& counts)
{
    STileMasks masks;
    for (int t = 1; t < TILE_CODE_LIMIT; ++t) {
        const int c = counts[t];
        masks.held |= static_cast<uint64_t>(c >= 1) << t;
        masks.pairs |= static_cast<uint64_t>(c == 2) << t;
        masks.pungs |= static_cast<uint64_t>(c >= 3) << t;
    }
    return masks;
}

int CMjModelEnum::FindThree(const TileCounts& counts, int total, SCandidate* out) const
{
    return FindThree(STileMasks::Of(counts), total, out);
}

int CMjModelEnum::FindFragment(const TileCounts& counts, int total, const TileCounts& left, SCandidate* out) const
{
    return FindFragment(STileMasks::Of(counts), total, left, out);
}

namespace {
// Bit t set for the lowest tile t of every chow (1-7, 11-17, 21-27).
const uint64_t CHOW_STARTS = uint64_t{0x7F} << 1 | uint64_t{0x7F} << 11 | uint64_t{0x7F} << 21;
}  // namespace

int CMjModelEnum::FindThree(const STileMasks& masks, int total, SCandidate* out) const
{
    int n = 0;
    if (total <= 2)
        return n;
    if (m_bAllItems && m_bCandidatesByBits) {
        // Every item in id order: the pungs by tile, then the chows by their
        // lowest tile, read from the bits (the loop below is the same walk).
        for (uint64_t p = masks.pungs; p != 0; p &= p - 1) {
            const int t = __builtin_ctzll(p);
            out[n++] = {PungItemOf(t), {t, t, t}, 3, 0};
        }
        const uint64_t h = masks.held;
        for (uint64_t c = h & h >> 1 & h >> 2 & CHOW_STARTS; c != 0; c &= c - 1) {
            const int t = __builtin_ctzll(c);
            out[n++] = {ChowItemOf(t), {t, t + 1, t + 2}, 3, 0};
        }
        return n;
    }
    // A chow's tiles are consecutive codes: three bits of the held tiles.
    for (const SItemTiles& item : m_vItemTiles) {
        const int* g = item.tiles;
        const bool present = item.pung ? (masks.pungs >> g[0] & 1) : ((masks.held >> g[0] & 7) == 7);
        if (present)
            out[n++] = {item.id, {g[0], g[1], g[2]}, 3, 0};
    }
    return n;
}

int CMjModelEnum::FindFragment(const STileMasks& masks, int total, const TileCounts& left, SCandidate* out) const
{
    int n = 0;
    if (total <= 1)
        return n;
    if (m_bAllItems && m_bCandidatesByBits) {
        // As FindThree: the pairs by tile, then the chows two of whose
        // tiles are held, by their lowest tile.
        for (uint64_t p = masks.pairs; p != 0; p &= p - 1) {
            const int t = __builtin_ctzll(p);
            out[n++] = {PungItemOf(t), {t, t, 0}, 2, t};
        }
        const uint64_t h = masks.held;
        const uint64_t two = (h & h >> 1) | (h & h >> 2) | (h >> 1 & h >> 2);
        for (uint64_t c = two & ~(h & h >> 1 & h >> 2) & CHOW_STARTS; c != 0; c &= c - 1) {
            const int t = __builtin_ctzll(c);
            const unsigned present = static_cast<unsigned>(h >> t & 7);
            const int missing = present == 6 ? 0 : present == 5 ? 1 : 2;
            if (left[t + missing] <= 0)
                continue;
            SCandidate candidate{ChowItemOf(t), {0, 0, 0}, 2, t + missing};
            for (int p = 0, k = 0; p < 3; ++p)
                if (p != missing)
                    candidate.have[k++] = t + p;
            out[n++] = candidate;
        }
        return n;
    }
    for (const SItemTiles& item : m_vItemTiles) {
        const int* g = item.tiles;
        if (item.pung) {
            // A pair always makes its pung fragment.
            if (masks.pairs >> g[0] & 1)
                out[n++] = {item.id, {g[0], g[0], 0}, 2, g[0]};
            continue;
        }
        // Two of the three held, and an obtainable third tile.
        const unsigned present = static_cast<unsigned>(masks.held >> g[0] & 7);
        const int missing = present == 6 ? 0 : present == 5 ? 1 : present == 3 ? 2 : -1;
        if (missing < 0 || left[g[missing]] <= 0)
            continue;
        SCandidate c{item.id, {0, 0, 0}, 2, g[missing]};
        for (int p = 0, h = 0; p < 3; ++p)
            if (p != missing)
                c.have[h++] = g[p];
        out[n++] = c;
    }
    return n;
}

namespace {

bool HaveContains(const int* have, int n, int tile)
{
    for (int i = 0; i < n; ++i)
        if (have[i] == tile)
            return true;
    return false;
}

// Whether a (na tiles) is a sub-multiset of b (nb tiles).
bool HaveIsSubset(const int* a, int na, const int* b, int nb)
{
    bool used[3] = {false, false, false};
    for (int i = 0; i < na; ++i) {
        bool found = false;
        for (int j = 0; j < nb && !found; ++j) {
            if (!used[j] && b[j] == a[i]) {
                used[j] = true;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return na > 0 && nb > 0;
}

}  // namespace

// Called for every pair of candidates of every tree node: inline.
inline bool CMjModelEnum::Overlaps(const SCandidate& a, const SCandidate& b)
{
    bool shared = false;
    for (int i = 0; i < a.nHave && !shared; ++i)
        shared = HaveContains(b.have, b.nHave, a.have[i]);
    return shared && !HaveIsSubset(b.have, b.nHave, a.have, a.nHave);
}

int CMjModelEnum::Eliminate(SCandidate* list, int n)
{
    for (int i = 0; i < n; ++i) {
        int kept = i + 1;
        for (int j = i + 1; j < n; ++j)
            if (Overlaps(list[i], list[j]))
                list[kept++] = list[j];
        n = kept;
    }
    return n;
}

namespace {
StEnumNode ToStEnumNode(const CMjModelEnum::SCandidate& c)
{
    StEnumNode node;
    node.item_id = c.item_id;
    node.vHave.assign(c.have, c.have + c.nHave);
    if (c.need)
        node.vNeed.push_back(c.need);
    return node;
}
}  // namespace

std::vector<StEnumNode> CMjModelEnum::GetThree(int /*seat*/, const std::vector<int>& tiles) const
{
    TileCounts counts;
    CountTiles(tiles, counts);
    SCandidate found[ENUM_MODEL_ITEM_NUM];
    const int n = FindThree(counts, static_cast<int>(tiles.size()), found);
    std::vector<StEnumNode> list;
    for (int i = 0; i < n; ++i)
        list.push_back(ToStEnumNode(found[i]));
    return list;
}

std::vector<StEnumNode> CMjModelEnum::GetFragment(int seat, const std::vector<int>& tiles) const
{
    TileCounts counts;
    CountTiles(tiles, counts);
    TileCounts left;
    FillLeft(seat, left);
    SCandidate found[ENUM_MODEL_ITEM_NUM];
    const int n = FindFragment(counts, static_cast<int>(tiles.size()), left, found);
    std::vector<StEnumNode> list;
    for (int i = 0; i < n; ++i)
        list.push_back(ToStEnumNode(found[i]));
    return list;
}

bool CMjModelEnum::HasSameSameCompleteMjPai(const StEnumNode& a, const StEnumNode& b)
{
    bool shared = false;
    for (int tile : a.vHave)
        shared = shared || IsItemInVector(b.vHave, tile);
    return shared && !IsVectorInVector(b.vHave, a.vHave);
}

void CMjModelEnum::EliminateRedudance(std::vector<StEnumNode>& list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size();) {
            if (!HasSameSameCompleteMjPai(list[i], list[j]))
                list.erase(list.begin() + j);
            else
                ++j;
        }
    }
}

const CMjModelEnum::TileCounts& CMjModelEnum::LeftOf(int seat, TileCounts& scratch) const
{
    if (m_bUnseenHeld && seat == m_nUnseenSeat)
        return m_unseenHeld;
    FillLeft(seat, scratch);
    return scratch;
}

void CMjModelEnum::FillLeft(int seat, TileCounts& left) const
{
    if (m_bUnseenHeld && seat == m_nUnseenSeat) {
        left = m_unseenHeld;
        return;
    }
    // GetMjPaiLeftNum_NpcCanSee for every kind, in one walk over the counts.
    left.fill(0);
    const CMjManager& manager = *m_pMjManager;
    for (const auto& entry : manager.m_mapNotExposed[seat]) {
        const int tile = entry.first;
        if (!IsPlayPai(tile))
            continue;
        int n = entry.second;
        if (tile == manager.m_dropMjPai || tile == manager.m_nZimoGangMingPai)
            --n;
        left[tile] = n < 0 ? 0 : n;
    }
}

// ---------------------------------------------------------------------------
// Trees
// ---------------------------------------------------------------------------

void CMjModelEnum::BuildTree(int seat, bool withFragments, CEnumNodePool* pool,
                             std::vector<CEnumModelTreeNode*>& all, std::vector<CEnumModelTreeNode*>& leaves,
                             const std::vector<int>& tiles, CEnumModelTreeNode* parent, int level)
{
    TileCounts counts;
    CountTiles(tiles, counts);
    TileCounts left;
    FillLeft(seat, left);
    BuildTree(withFragments, pool, all, leaves, counts, left, static_cast<int>(tiles.size()), parent, level);
}

void CMjModelEnum::BuildTree(bool withFragments, CEnumNodePool* pool, std::vector<CEnumModelTreeNode*>& all,
                             std::vector<CEnumModelTreeNode*>& leaves, TileCounts counts, const TileCounts& left,
                             int total, CEnumModelTreeNode* parent, int level)
{
    SearchState state{withFragments, pool, &all, &leaves, &counts, &left, total, STileMasks::Of(counts)};
    Grow(state, parent, level);
}

void CMjModelEnum::Grow(SearchState& state, CEnumModelTreeNode* parent, int level)
{
    bool noChild = true;
    const int lastLevel = state.withFragments ? 2 : 1;
    SCandidate candidates[ENUM_MODEL_ITEM_NUM];
    for (int k = level; k < lastLevel; ++k) {
        int n = (k == 0) ? FindThree(state.masks, state.total, candidates)
                         : FindFragment(state.masks, state.total, *state.left, candidates);
        n = Eliminate(candidates, n);
        if (n == 0)
            continue;
        for (int c = 0; c < n; ++c) {
            const SCandidate& candidate = candidates[c];
            CEnumModelTreeNode* node = state.pool ? state.pool->New() : new CEnumModelTreeNode(-1, {}, {}, nullptr);
            node->Reset(candidate.item_id, candidate.have, candidate.nHave, candidate.need, parent);
            state.all->push_back(node);
            noChild = false;
            // Recurse on the tiles without this group, then put them back.
            TileCounts& counts = *state.counts;
            for (int h = 0; h < candidate.nHave; ++h) {
                const int t = candidate.have[h];
                state.masks.Set(t, --counts[t]);
            }
            state.total -= candidate.nHave;
            Grow(state, node, k);
            state.total += candidate.nHave;
            for (int h = 0; h < candidate.nHave; ++h) {
                const int t = candidate.have[h];
                state.masks.Set(t, ++counts[t]);
            }
        }
        break;
    }
    // The parent was the last node made before this call.
    if (noChild)
        state.leaves->push_back(state.all->back());
}
void CMjModelEnum::GetGroupNodeAdv(int seat, std::vector<CEnumModelTreeNode*>& all,
                                   std::vector<CEnumModelTreeNode*>& leaves, const std::vector<int>& tiles,
                                   CEnumModelTreeNode* parent, int level)
{
    BuildTree(seat, true, nullptr, all, leaves, tiles, parent, level);
}

void CMjModelEnum::GetStraightAdv(int seat, std::vector<CEnumModelTreeNode*>& all,
                                  std::vector<CEnumModelTreeNode*>& leaves, const std::vector<int>& tiles,
                                  CEnumModelTreeNode* parent)
{
    BuildTree(seat, false, nullptr, all, leaves, tiles, parent, 0);
}

bool CMjModelEnum::StoredTreeFits(const std::vector<int>& tiles, const TileCounts& counts,
                                  const TileCounts& left) const
{
    if (!m_bTreeBuilt || m_nTreeTotal != static_cast<int>(tiles.size()) || m_treeCounts != counts)
        return false;
    // Unseen counts matter only as "none left" (a chow fragment needs one).
    for (int tile = 0; tile < TILE_CODE_LIMIT; ++tile)
        if (m_treeLeftPositive[tile] != (left[tile] > 0))
            return false;
    return true;
}

const std::vector<bool>& CMjModelEnum::DuplicateLeaves(const std::vector<CEnumModelTreeNode*>& leaves)
{
    // Both scorings take every usable complete set whatever its place on
    // the path and walk the other groups in path order: a leaf's signature
    // is its complete items sorted, then its other groups in order.
    std::vector<std::vector<int>>& signatures = m_vLeafSignatures;
    signatures.resize(std::max(signatures.size(), leaves.size()));
    m_vDuplicateLeaves.assign(leaves.size(), false);
    for (size_t l = 0; l < leaves.size(); ++l) {
        std::vector<int>& signature = signatures[l];
        signature.clear();
        for (const CEnumModelTreeNode* node = leaves[l]; node->pParent; node = node->pParent)
            if (node->vNeed.empty())
                signature.push_back(node->item_id);
        std::sort(signature.begin(), signature.end());
        signature.push_back(-1);
        for (const CEnumModelTreeNode* node = leaves[l]; node->pParent; node = node->pParent) {
            if (node->vNeed.empty())
                continue;
            // One to three tiles each: pushed one by one (a range insert is a
            // library call per group).
            signature.push_back(node->item_id);
            signature.push_back(node->alt_item_id);
            signature.push_back(node->alt_need);
            signature.push_back(static_cast<int>(node->vNeed.size()));
            signature.push_back(static_cast<int>(node->vHave.size()));
            for (int t : node->vNeed)
                signature.push_back(t);
            for (int t : node->vHave)
                signature.push_back(t);
        }
        for (size_t k = 0; k < l && !m_vDuplicateLeaves[l]; ++k)
            m_vDuplicateLeaves[l] = !m_vDuplicateLeaves[k] && signatures[k] == signature;
    }
    return m_vDuplicateLeaves;
}

void CMjModelEnum::GetAllEnumNode(int seat, const MjGroups& /*melds*/, const std::vector<int>& tiles)
{
    // The seat's tiles are enumerated again after every draw, discard and
    // claim, often unchanged; the tree depends on their counts only.
    TileCounts counts;
    CountTiles(tiles, counts);
    TileCounts leftScratch;
    const TileCounts& left = LeftOf(seat, leftScratch);
    if (StoredTreeFits(tiles, counts, left))
        return;

    m_treePool.Clear();
    m_vTreeNode.clear();
    m_vLeafNode.clear();
    ++m_nTreeGeneration;
    m_vTreeNode.push_back(m_treePool.New(-1, {}, {}, nullptr));
    BuildTree(true, &m_treePool, m_vTreeNode, m_vLeafNode, counts, left, static_cast<int>(tiles.size()),
              m_vTreeNode.front(), 0);
    BuildLeafPaths(m_vLeafNode, m_vStoredPathNodes, m_vStoredPaths);
    m_nStoredPathItems = StoredPathItems(m_vStoredPaths);
    m_storedEnumPaths->Build(m_vLeafNode);
    // A later leaf scoring as an earlier one for every model is never chosen
    // (the choice keeps the first of equal leaves): both searches pass over it.
    const std::vector<bool>& duplicate = DuplicateLeaves(m_vLeafNode);
    MarkDuplicatePaths(duplicate, m_vStoredPaths);
    m_storedEnumPaths->MarkDuplicates(duplicate);
    m_bTreeBuilt = true;
    m_nTreeTotal = static_cast<int>(tiles.size());
    m_treeCounts = counts;
    for (int tile = 0; tile < TILE_CODE_LIMIT; ++tile)
        m_treeLeftPositive[tile] = left[tile] > 0;
}

void CMjModelEnum::GetAllStraightComb(const std::vector<int>& tiles, std::vector<MjGroups>& out)
{
    m_scratchPool.Clear();
    m_vScratchAll.clear();
    m_vScratchLeaves.clear();
    m_vScratchAll.push_back(m_scratchPool.New(-1, {}, {}, nullptr));
    BuildTree(0, false, &m_scratchPool, m_vScratchAll, m_vScratchLeaves, tiles, m_vScratchAll.front(), 0);
    for (const CEnumModelTreeNode* leaf : m_vScratchLeaves) {
        MjGroups combination;
        for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent)
            combination.push_back(node->vHave);
        out.push_back(std::move(combination));
    }
}

// ---------------------------------------------------------------------------
// Leaf evaluation
//
// Every leaf is scored on the numbers the choice compares (SLeafScore), in
// fixed storage; the full SNodeInfo is built for the chosen leaf only, by the
// same steps. Unseen counts are read once per search into a table.
// ---------------------------------------------------------------------------

// A group of a leaf's path the model can use, and the tiles it still needs.
struct CMjModelEnum::SLeafEntry {
    const SEnumPathNode* node;
    int need[2];
    int nNeed;
    bool taken;

    int HaveNum() const { return node->nHave; }
    bool IsPair() const { return node->pairShape; }
};

// Which groups an enumerated model takes (items empty: all of them).
struct CMjModelEnum::SEnumFilter {
    explicit SEnumFilter(const std::vector<int>& items)
        : anyItem(items.empty()),
          allChows(!items.empty() && items.front() == FIRST_CHOW_ITEM && items.back() == LAST_CHOW_ITEM)
    {
        for (int item : items)
            allowed |= ItemBitOf(item);
    }
    bool Has(int item) const { return (allowed & ItemBitOf(item)) != 0; }
    static uint64_t ItemBitOf(int item)
    {
        return (item >= 0 && item < ENUM_MODEL_ITEM_NUM) ? (uint64_t{1} << item) : 0;
    }
    bool anyItem;
    bool allChows;
    uint64_t allowed = 0;
};

int CMjModelEnum::CollectEnumEntries(const SEnumFilter& filter, const SEnumPathNode* begin,
                                     const SEnumPathNode* end) const
{
    m_vLeafEntries.clear();
    for (const SEnumPathNode* node = begin; node != end; ++node) {
        bool use = false;
        bool useAlt = false;
        if (filter.anyItem) {
            use = true;
            useAlt = node->altItem != -1;
        } else if (!node->pairFragment || !filter.allChows || node->have0 > 29) {
            use = filter.Has(node->item);
            useAlt = filter.Has(node->altItem);
        } else {
            use = true;  // a suited pair is the eye of an all-chows hand
        }
        if (!use && !useAlt)
            continue;
        SLeafEntry entry{node, {0, 0}, 0, false};
        if (node->need) {
            if (use)
                entry.need[entry.nNeed++] = node->need;
            if (useAlt)
                entry.need[entry.nNeed++] = node->altNeed;
        }
        m_vLeafEntries.push_back(entry);
    }
    return static_cast<int>(m_vLeafEntries.size());
}

SLeafScore CMjModelEnum::ScoreEnumLeaf(const SEnumFilter& filter, const SEnumPathNode* begin,
                                       const SEnumPathNode* end, int maxGroups, const TileCounts& left) const
{
    const int n = CollectEnumEntries(filter, begin, end);
    std::vector<SLeafEntry>& entries = m_vLeafEntries;
    SLeafScore score;
    int groups = 0;

    for (SLeafEntry& e : entries) {
        if (e.HaveNum() == 3) {
            ++score.complete_num;
            ++groups;
            score.matched += 3;
            e.taken = true;
        }
    }

    int eye = -1;
    int eyeLeft = 4;
    for (int e = 0; e < n; ++e) {
        if (entries[e].taken || !entries[e].IsPair() || entries[e].nNeed == 0)
            continue;
        const int l = left[entries[e].need[0]];
        if (l <= eyeLeft) {
            eye = e;
            eyeLeft = l;
        }
    }
    const bool hasEye = eye >= 0;
    if (hasEye) {
        ++score.complete_num;
        ++groups;
        score.matched += entries[eye].HaveNum();
        if (eyeLeft != 0)
            ++score.absent;
        entries[eye].taken = true;
    }

    if (filter.allChows)
        for (SLeafEntry& e : entries)
            e.taken = e.taken || e.IsPair();

    const int leafMaxGroups = hasEye ? maxGroups : maxGroups - 1;
    for (;;) {
        int best = -1;
        int bestSum = 0;
        bool anyLeft = false;
        for (int e = 0; e < n; ++e) {
            if (entries[e].taken)
                continue;
            anyLeft = true;
            int sum = 0;
            for (int k = 0; k < entries[e].nNeed; ++k)
                sum += left[entries[e].need[k]];
            if (sum > bestSum) {
                best = e;
                bestSum = sum;
            }
        }
        if (!anyLeft || groups >= leafMaxGroups || best < 0)
            break;
        ++groups;
        score.matched += entries[best].HaveNum();
        score.absent += entries[best].nNeed;
        score.left_num += bestSum;
        entries[best].taken = true;
    }
    return score;
}

SLeafScore CMjModelEnum::ScoreEnumLeafOnPath(const SEnumFilter& filter, const SEnumPathNode* begin,
                                             const SEnumPathNode* end, int maxGroups, const TileCounts& left) const
{
    // ScoreEnumLeaf's steps read off the path: a usable complete set counts
    // at once, the other usable groups wait in fixed storage with the
    // unseen copies of what they need.
    struct SWaiting {
        int sum;
        int eyeLeft;  // unseen copies of a pair's third tile; -1: no eye
        int nNeed;
        int nHave;
        bool pair;
        bool taken;
    };
    const int WAITING_LIMIT = 32;
    if (end - begin > WAITING_LIMIT)
        return ScoreEnumLeaf(filter, begin, end, maxGroups, left);
    SWaiting waiting[WAITING_LIMIT];
    int n = 0;
    SLeafScore score;
    int groups = 0;
    for (const SEnumPathNode* node = begin; node != end; ++node) {
        bool use = true;
        bool useAlt = node->altItem != -1;
        if (filter.anyItem) {
        } else if (!node->pairFragment || !filter.allChows || node->have0 > 29) {
            use = filter.Has(node->item);
            useAlt = filter.Has(node->altItem);
        } else {
            useAlt = false;  // a suited pair is the eye of an all-chows hand (and has no alternative)
        }
        if (!use && !useAlt)
            continue;
        if (node->nHave == 3) {
            ++score.complete_num;
            ++groups;
            score.matched += 3;
            continue;
        }
        SWaiting& w = waiting[n++];
        w.sum = 0;
        w.nNeed = 0;
        w.eyeLeft = -1;
        if (node->need) {
            if (use) {
                w.sum += left[node->need];
                ++w.nNeed;
            }
            if (useAlt) {
                w.sum += left[node->altNeed];
                ++w.nNeed;
            }
        }
        w.nHave = node->nHave;
        w.pair = node->pairShape;
        w.taken = false;
        if (w.pair && w.nNeed > 0)
            w.eyeLeft = left[use ? node->need : node->altNeed];
    }

    int eye = -1;
    int eyeLeft = 4;
    for (int e = 0; e < n; ++e) {
        if (waiting[e].eyeLeft >= 0 && waiting[e].eyeLeft <= eyeLeft) {
            eye = e;
            eyeLeft = waiting[e].eyeLeft;
        }
    }
    const bool hasEye = eye >= 0;
    if (hasEye) {
        ++score.complete_num;
        ++groups;
        score.matched += waiting[eye].nHave;
        if (eyeLeft != 0)
            ++score.absent;
        waiting[eye].taken = true;
    }
    if (filter.allChows)
        for (int e = 0; e < n; ++e)
            waiting[e].taken = waiting[e].taken || waiting[e].pair;

    const int leafMaxGroups = hasEye ? maxGroups : maxGroups - 1;
    while (groups < leafMaxGroups) {
        int best = -1;
        int bestSum = 0;
        for (int e = 0; e < n; ++e) {
            if (!waiting[e].taken && waiting[e].sum > bestSum) {
                best = e;
                bestSum = waiting[e].sum;
            }
        }
        if (best < 0)
            break;
        ++groups;
        score.matched += waiting[best].nHave;
        score.absent += waiting[best].nNeed;
        score.left_num += bestSum;
        waiting[best].taken = true;
    }
    return score;
}

void CMjModelEnum::EvaluateEnumLeafInto(const SEnumFilter& filter, const SEnumPathNode* begin,
                                        const SEnumPathNode* end, int maxGroups, const TileCounts& left,
                                        SNodeInfo& info) const
{
    // ScoreEnumLeaf's steps, recording the tiles: the entries not yet taken
    // stand in their path order.
    const int n = CollectEnumEntries(filter, begin, end);
    std::vector<SLeafEntry>& entries = m_vLeafEntries;
    ClearNodeInfo(info);
    info.vMatched.reserve(14);
    info.vAbsent.reserve(14);
    auto matchTiles = [&](const SLeafEntry& e) { CopyVectorItem(info.vMatched, e.node->node->vHave); };

    // Complete sets.
    for (SLeafEntry& e : entries) {
        if (e.HaveNum() == 3) {
            ++info.complete_num;
            ++info.group_num;
            matchTiles(e);
            info.vCompleteGroup.push_back(e.node->node->vHave);
            e.taken = true;
        }
    }

    // The eye: the pair whose third tile is least obtainable, later entries
    // winning ties.
    int eye = -1;
    int eyeLeft = 4;
    for (int e = 0; e < n; ++e) {
        if (entries[e].taken || !entries[e].IsPair() || entries[e].nNeed == 0)
            continue;
        const int l = left[entries[e].need[0]];
        if (l <= eyeLeft) {
            eye = e;
            eyeLeft = l;
        }
    }
    if (eye >= 0) {
        ++info.complete_num;
        ++info.group_num;
        matchTiles(entries[eye]);
        if (eyeLeft != 0)
            info.vAbsent.push_back(entries[eye].need[0]);
        info.has_eye = true;
        entries[eye].taken = true;
    }

    if (filter.allChows)
        for (SLeafEntry& e : entries)
            e.taken = e.taken || e.IsPair();

    const int leafMaxGroups = info.has_eye ? maxGroups : maxGroups - 1;

    // Fragments, most obtainable first, up to the group limit; the rest spare.
    for (;;) {
        bool anyLeft = false;
        for (int e = 0; e < n && !anyLeft; ++e)
            anyLeft = !entries[e].taken;
        if (!anyLeft)
            break;
        if (info.group_num >= leafMaxGroups) {
            for (const SLeafEntry& e : entries)
                if (!e.taken)
                    CopyVectorItem(info.vSpare, e.node->node->vHave);
            break;
        }
        int best = -1;
        int bestSum = 0;
        for (int e = 0; e < n; ++e) {
            if (entries[e].taken)
                continue;
            int sum = 0;
            for (int k = 0; k < entries[e].nNeed; ++k)
                sum += left[entries[e].need[k]];
            if (sum > bestSum) {
                best = e;
                bestSum = sum;
            }
        }
        if (best < 0)
            break;
        ++info.group_num;
        matchTiles(entries[best]);
        info.vAbsent.insert(info.vAbsent.end(), entries[best].need, entries[best].need + entries[best].nNeed);
        info.left_num += bestSum;
        entries[best].taken = true;
    }
}

bool CMjModelEnum::SEnumPaths::SRange::BoundBelow(const SEnumFilter& filter, const SLeafScore& best) const
{
    // At most every usable complete set, and the eye; at most three tiles
    // matched by each complete set and two by every other group.
    const int complete =
        filter.anyItem || repeatedComplete ? completeNum : BitCount(completeItems & filter.allowed);
    const int completeBound = complete + (anyPair ? 1 : 0);
    const int matchedBound = 3 * complete + 2 * otherNum;
    return completeBound < best.complete_num ||
           (completeBound == best.complete_num && matchedBound < best.matched);
}

int CMjModelEnum::BestEnumLeaf(const SEnumFilter& filter, const SEnumPaths& paths, int maxGroups,
                               const TileCounts& left, SLeafScore& score) const
{
    int best = -1;
    for (size_t p = 0; p < paths.paths.size(); ++p) {
        const SEnumPaths::SRange& range = paths.paths[p];
        if (range.duplicate && m_bSkipEquivalentWork)
            continue;
        if (best >= 0 && m_bLeanEnumSteps && range.BoundBelow(filter, score))
            continue;
        const SEnumPathNode* begin = paths.nodes.data() + range.begin;
        const SEnumPathNode* end = paths.nodes.data() + range.end;
        const SLeafScore s = m_bLeanEnumSteps ? ScoreEnumLeafOnPath(filter, begin, end, maxGroups, left)
                                              : ScoreEnumLeaf(filter, begin, end, maxGroups, left);
        if (best < 0 || s.Beats(score)) {
            best = static_cast<int>(p);
            score = s;
        }
    }
    return best;
}

const CMjModelEnum::SEnumPaths& CMjModelEnum::EnumPathsOf(const std::vector<CEnumModelTreeNode*>& leaves) const
{
    if (&leaves == &m_vLeafNode && m_storedEnumPaths->Of(leaves))
        return *m_storedEnumPaths;
    m_scratchEnumPaths->Build(leaves);
    return *m_scratchEnumPaths;
}

std::pair<CEnumModelTreeNode*, SNodeInfo> CMjModelEnum::GetEnumExcellentTreeNode(
    int seat, const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves, int maxGroups) const
{
    TileCounts left;
    FillLeft(seat, left);
    return GetEnumExcellentTreeNode(items, leaves, maxGroups, left);
}

std::pair<CEnumModelTreeNode*, SNodeInfo> CMjModelEnum::GetEnumExcellentTreeNode(
    const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves, int maxGroups,
    const TileCounts& left) const
{
    SNodeInfo info;
    CEnumModelTreeNode* leaf = EnumExcellentLeafInto(SEnumFilter(items), leaves, maxGroups, left, info);
    return {leaf, std::move(info)};
}

CEnumModelTreeNode* CMjModelEnum::EnumExcellentLeafInto(const SEnumFilter& filter,
                                                        const std::vector<CEnumModelTreeNode*>& leaves,
                                                        int maxGroups, const TileCounts& left, SNodeInfo& info) const
{
    const SEnumPaths& paths = EnumPathsOf(leaves);
    SLeafScore score;
    const int best = BestEnumLeaf(filter, paths, maxGroups, left, score);
    if (best < 0) {
        ClearNodeInfo(info);
        return nullptr;
    }
    const SEnumPaths::SRange& range = paths.paths[best];
    EvaluateEnumLeafInto(filter, paths.nodes.data() + range.begin, paths.nodes.data() + range.end, maxGroups, left,
                         info);
    MJ_ASSERT(info.Score() == score);
    return range.leaf;
}

// The best stored leaf of an enumerated model reads its items only as the
// filter of the tree's groups: models whose allowed items agree on the items
// and alternatives the tree holds (and on the two list kinds) share it.
struct CMjModelEnum::SEnumLeafMemo {
    bool anyItem = false;
    bool allChows = false;
    uint64_t allowedHeld = 0;
    int maxGroups = 0;
    SNodeInfo info;
};

const SNodeInfo& CMjModelEnum::StoredEnumLeafInfo(const std::vector<int>& items, int maxGroups,
                                                  const TileCounts& left)
{
    if (!m_bSkipEquivalentWork) {
        m_leafInfo = GetEnumExcellentTreeNode(items, m_vLeafNode, maxGroups, left).second;
        return m_leafInfo;
    }
    if (m_nEnumLeafTree != m_nTreeGeneration || m_enumLeafLeft != left) {
        m_nEnumLeaves = 0;
        m_nEnumLeafTree = m_nTreeGeneration;
        m_enumLeafLeft = left;
    }
    const SEnumFilter filter(items);
    const uint64_t allowedHeld = filter.allowed & m_nStoredPathItems;
    const SNodeInfo* known = nullptr;
    for (size_t e = 0; e < m_nEnumLeaves; ++e) {
        const SEnumLeafMemo& entry = m_vEnumLeaves[e];
        if (entry.anyItem == filter.anyItem && entry.allChows == filter.allChows &&
            entry.allowedHeld == allowedHeld && entry.maxGroups == maxGroups)
            known = &entry.info;
    }
    if (!known) {
        // Entries past the count keep their vectors' room for the next ones.
        if (m_nEnumLeaves == m_vEnumLeaves.size())
            m_vEnumLeaves.emplace_back();
        SEnumLeafMemo& entry = m_vEnumLeaves[m_nEnumLeaves++];
        entry.anyItem = filter.anyItem;
        entry.allChows = filter.allChows;
        entry.allowedHeld = allowedHeld;
        entry.maxGroups = maxGroups;
        EnumExcellentLeafInto(filter, m_vLeafNode, maxGroups, left, entry.info);
        known = &entry.info;
    }
    return *known;
}

// ---------------------------------------------------------------------------
// Best grouping
// ---------------------------------------------------------------------------

const MjGroups* CMjModelEnum::FindRememberedGroups(const std::vector<int>& sortedTiles, const TileCounts& left) const
{
    if (left != m_groupsLeft)
        return nullptr;
    for (const auto& known : m_vRememberedGroups)
        if (known.first == sortedTiles)
            return &known.second;
    return nullptr;
}

void CMjModelEnum::RememberGroups(std::vector<int> sortedTiles, const TileCounts& left, const MjGroups& groups)
{
    const size_t REMEMBERED_GROUPS_LIMIT = 64;
    if (left != m_groupsLeft || m_vRememberedGroups.size() >= REMEMBERED_GROUPS_LIMIT) {
        m_vRememberedGroups.clear();
        m_groupsLeft = left;
    }
    m_vRememberedGroups.emplace_back(std::move(sortedTiles), groups);
}

MjGroups CMjModelEnum::GetExcellentGroups(int seat, const std::vector<int>& vAliveMjPai)
{
    if (vAliveMjPai.size() == 1)
        return {{vAliveMjPai[0]}};
    MjGroups split;
    if (FirstSplitGroups(seat, vAliveMjPai, split))
        return split;
    return GetExcellentGroupsByTree(seat, vAliveMjPai);
}

MjGroups CMjModelEnum::GetExcellentGroupsByTree(int seat, const std::vector<int>& vAliveMjPai)
{
    if (vAliveMjPai.size() == 1)
        return {{vAliveMjPai[0]}};
    MjGroups computed;
    const MjGroups& groups = GroupsByTree(seat, vAliveMjPai, computed);
    return &groups == &computed ? std::move(computed) : groups;
}

const MjGroups& CMjModelEnum::GroupsByTree(int seat, const std::vector<int>& vAliveMjPai, MjGroups& computed)
{
    // The grouping depends on the tile multiset and the seat's unseen
    // counts only, so a sorted copy identifies it. Codes outside the 34
    // kinds (a flower) are not remembered.
    TileCounts leftScratch;
    const TileCounts& left = LeftOf(seat, leftScratch);
    const bool rememberable = std::all_of(vAliveMjPai.begin(), vAliveMjPai.end(), IsPlayPai);
    std::vector<int>& sorted = m_vSortedTiles;
    if (rememberable) {
        sorted.assign(vAliveMjPai.begin(), vAliveMjPai.end());
        std::sort(sorted.begin(), sorted.end());
        if (const MjGroups* known = FindRememberedGroups(sorted, left))
            return *known;
    }
    computed = ComputeExcellentGroups(seat, vAliveMjPai, left);
    if (rememberable)
        RememberGroups(sorted, left, computed);
    return computed;
}

CMjModelEnum::SGroupingShape CMjModelEnum::ShapeOf(const MjGroups& groups)
{
    SGroupingShape shape{IsCompleteHand(groups), 0, groups.size()};
    for (const auto& g : groups)
        shape.sets += g.size() == 3 ? 1 : 0;
    return shape;
}

CMjModelEnum::SGroupingShape CMjModelEnum::ExcellentGroupingShape(int seat, const std::vector<int>& tiles)
{
    if (tiles.size() == 1)
        return {false, 0, 1};
    int pairTile = 0;
    if (FirstSplitOf(seat, tiles, m_vSplitPath, pairTile)) {
        // Sets, and the pair when there is one.
        const int sets = static_cast<int>(m_vSplitPath.size());
        return {pairTile != 0, sets, m_vSplitPath.size() + (pairTile ? 1 : 0)};
    }
    // GroupsByTree's answer, without the groups: remembered apart from
    // them, by the same sorted tiles and unseen counts.
    TileCounts leftScratch;
    const TileCounts& left = LeftOf(seat, leftScratch);
    if (!std::all_of(tiles.begin(), tiles.end(), IsPlayPai))
        return ComputeGroupingShape(seat, tiles, left);
    std::vector<int>& sorted = m_vSortedTiles;
    sorted.assign(tiles.begin(), tiles.end());
    std::sort(sorted.begin(), sorted.end());
    if (const MjGroups* known = FindRememberedGroups(sorted, left))
        return ShapeOf(*known);
    const size_t REMEMBERED_SHAPES_LIMIT = 64;
    if (left != m_shapesLeft || m_vRememberedShapes.size() >= REMEMBERED_SHAPES_LIMIT) {
        m_vRememberedShapes.clear();
        m_shapesLeft = left;
    }
    for (const auto& known : m_vRememberedShapes)
        if (known.first == sorted)
            return known.second;
    const SGroupingShape shape = ComputeGroupingShape(seat, tiles, left);
    m_vRememberedShapes.emplace_back(sorted, shape);
    return shape;
}

bool CMjModelEnum::FirstSplitGroups(int seat, const std::vector<int>& tiles, MjGroups& groups) const
{
    std::vector<SCandidate> path;
    int pairTile = 0;
    if (!FirstSplitOf(seat, tiles, path, pairTile))
        return false;
    groups.clear();
    if (pairTile)
        groups.push_back({pairTile, pairTile});
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        groups.emplace_back(it->have, it->have + it->nHave);
    return true;
}

bool CMjModelEnum::FirstSplitOf(int seat, const std::vector<int>& tiles, std::vector<SCandidate>& path,
                                int& pairTile) const
{
    // A split into sets and at most one pair outscores every other leaf and
    // ties with the other splits, so the best leaf is the first split the
    // tree meets; the tree takes sets first, and after them a lone pair is
    // its only fragment. (Counts that split always reach one: FastPathTest.)
    MjTileCounts counts;
    if (!m_bAllItems || !CountHandTiles(tiles, {}, counts) || !CountsMakeGroups(counts))
        return false;
    path.clear();
    int total = static_cast<int>(tiles.size());
    if (!FirstSplit(counts, total, path))
        return false;
    pairTile = 0;
    for (int t = 0; t < TILE_CODE_LIMIT && total == 2; ++t)
        pairTile = counts[t] == 2 ? t : pairTile;
    // The eye is chosen only with at most four unseen copies.
    return !pairTile || UnseenOf(seat, pairTile) <= MJPAI_COPY_NUM;
}

bool CMjModelEnum::FirstSplit(TileCounts& counts, int& total, std::vector<SCandidate>& path) const
{
    STileMasks masks = STileMasks::Of(counts);
    return FirstSplit(counts, masks, total, path);
}

bool CMjModelEnum::FirstSplit(TileCounts& counts, STileMasks& masks, int& total, std::vector<SCandidate>& path) const
{
    SCandidate candidates[ENUM_MODEL_ITEM_NUM];
    const int n = Eliminate(candidates, FindThree(masks, total, candidates));
    if (n == 0) {
        if (total == 0)
            return true;
        return total == 2 && std::find(counts.begin(), counts.end(), 2) != counts.end();
    }
    for (int c = 0; c < n; ++c) {
        const SCandidate& candidate = candidates[c];
        for (int h = 0; h < candidate.nHave; ++h) {
            const int t = candidate.have[h];
            masks.Set(t, --counts[t]);
        }
        total -= candidate.nHave;
        path.push_back(candidate);
        if (FirstSplit(counts, masks, total, path))
            return true;
        path.pop_back();
        total += candidate.nHave;
        for (int h = 0; h < candidate.nHave; ++h) {
            const int t = candidate.have[h];
            masks.Set(t, ++counts[t]);
        }
    }
    return false;
}

const CEnumModelTreeNode* CMjModelEnum::BestGroupingLeaf(const std::vector<int>& tiles, const TileCounts& left)
{
    m_scratchPool.Clear();
    m_vScratchAll.clear();
    m_vScratchLeaves.clear();
    m_vScratchAll.push_back(m_scratchPool.New(-1, {}, {}, nullptr));
    TileCounts counts;
    CountTiles(tiles, counts);
    BuildTree(true, &m_scratchPool, m_vScratchAll, m_vScratchLeaves, counts, left, static_cast<int>(tiles.size()),
              m_vScratchAll.front(), 0);
    SLeafScore score;
    const SEnumPaths& paths = EnumPathsOf(m_vScratchLeaves);
    const int bestPath = BestEnumLeaf(SEnumFilter({}), paths, 111, left, score);
    return bestPath < 0 ? nullptr : paths.paths[bestPath].leaf;
}

// The grouping's leaf score (every item, no group limit) is a sum over the
// path's groups, but for the eye: the pair with the fewest unseen copies,
// which counts as a complete group instead of a fragment. So the walk keeps
// the sum and that fewest number as it goes, and compares a leaf when it
// reaches one, in the order the tree lists its leaves.
struct CMjModelEnum::SGroupingSearch {
    TileCounts counts;
    STileMasks masks;
    int total;
    const TileCounts* left;
    SLeafScore onPath;  // the path's groups, each pair as a fragment; fragments only when obtainable
    int eyeLeft;        // fewest unseen copies of a pair's tile on the path; above 4: no eye
    std::vector<SCandidate>* path;
    bool found;
    SLeafScore best;
    std::vector<SCandidate>* bestPath;
};

void CMjModelEnum::BestGroupingPath(const std::vector<int>& tiles, const TileCounts& left,
                                    std::vector<SCandidate>& path) const
{
    const int NO_EYE = 5;
    m_vGroupingWalk.clear();
    SGroupingSearch search{{}, {}, static_cast<int>(tiles.size()), &left, {}, NO_EYE, &m_vGroupingWalk, false, {}, &path};
    CountTiles(tiles, search.counts);
    search.masks = STileMasks::Of(search.counts);
    path.clear();
    SearchGroupingLeaf(search, 0);
    std::reverse(path.begin(), path.end());
}

void CMjModelEnum::SearchGroupingLeaf(SGroupingSearch& s, int level) const
{
    // Grow's walk: sets first, then fragments, the first level with
    // candidates taking them all.
    SCandidate candidates[ENUM_MODEL_ITEM_NUM];
    for (int k = level; k < 2; ++k) {
        int n = (k == 0) ? FindThree(s.masks, s.total, candidates) : FindFragment(s.masks, s.total, *s.left, candidates);
        n = Eliminate(candidates, n);
        if (n == 0)
            continue;
        for (int c = 0; c < n; ++c) {
            const SCandidate& candidate = candidates[c];
            const SLeafScore before = s.onPath;
            const int eyeBefore = s.eyeLeft;
            if (candidate.nHave == 3) {
                ++s.onPath.complete_num;
                s.onPath.matched += 3;
            } else if (candidate.need) {
                // ScoreEnumLeafOnPath's waiting group for any item.
                int altNeed = 0;
                const bool alt =
                    AlternativeItem(candidate.item_id, candidate.have, candidate.nHave, candidate.need, altNeed) != -1;
                const int sum = (*s.left)[candidate.need] + (alt ? (*s.left)[altNeed] : 0);
                if (sum > 0) {
                    s.onPath.matched += candidate.nHave;
                    s.onPath.absent += alt ? 2 : 1;
                    s.onPath.left_num += sum;
                }
                if (candidate.nHave == 2 && candidate.have[0] == candidate.have[1])
                    s.eyeLeft = std::min(s.eyeLeft, (*s.left)[candidate.need]);
            }
            s.path->push_back(candidate);
            for (int h = 0; h < candidate.nHave; ++h) {
                const int t = candidate.have[h];
                s.masks.Set(t, --s.counts[t]);
            }
            s.total -= candidate.nHave;
            SearchGroupingLeaf(s, k);
            s.total += candidate.nHave;
            for (int h = 0; h < candidate.nHave; ++h) {
                const int t = candidate.have[h];
                s.masks.Set(t, ++s.counts[t]);
            }
            s.path->pop_back();
            s.onPath = before;
            s.eyeLeft = eyeBefore;
        }
        return;
    }
    // A leaf. The eye leaves the fragments (where it counted) for the
    // complete groups: two tiles matched, one absent while any is unseen.
    SLeafScore score = s.onPath;
    if (s.eyeLeft <= 4) {
        ++score.complete_num;
        if (s.eyeLeft > 0)
            score.left_num -= s.eyeLeft;
        else
            score.matched += 2;
    }
    if (!s.found || score.Beats(s.best)) {
        s.found = true;
        s.best = score;
        s.bestPath->assign(s.path->begin(), s.path->end());
    }
}

void CMjModelEnum::GroupingPathOf(const std::vector<int>& tiles, const TileCounts& left,
                                  std::vector<SCandidate>& path)
{
    if (m_bGroupingByWalk) {
        BestGroupingPath(tiles, left, path);
        return;
    }
    path.clear();
    for (const CEnumModelTreeNode* node = BestGroupingLeaf(tiles, left); node && node->pParent; node = node->pParent) {
        SCandidate group{node->item_id, {0, 0, 0}, static_cast<int>(node->vHave.size()),
                         node->vNeed.empty() ? 0 : node->vNeed[0]};
        std::copy(node->vHave.begin(), node->vHave.end(), group.have);
        path.push_back(group);
    }
}

MjGroups CMjModelEnum::ComputeExcellentGroups(int seat, const std::vector<int>& vAliveMjPai, const TileCounts& left)
{
    std::vector<SCandidate>& best = m_vGroupingPath;
    GroupingPathOf(vAliveMjPai, left, best);
    MjGroups groups;
    std::vector<int> rest = vAliveMjPai;
    for (const SCandidate& g : best) {
        groups.emplace_back(g.have, g.have + g.nHave);
        RemoveVectorItem(rest, groups.back());
    }

    std::map<int, int> leftOfSingle;
    for (int tile : rest)
        leftOfSingle.insert({tile, Left(seat, tile)});
    // Inserting at the front, from many unseen copies down to none, leaves
    // the least obtainable singles first, higher codes before lower ones.
    // (Four unseen copies cannot happen for a seat's own tiles; they are
    // kept so that no tile is ever lost.)
    for (int value = 4; value >= 0; --value)
        for (const auto& single : leftOfSingle)
            if (single.second == value)
                groups.insert(groups.begin(), {single.first});

    size_t total = 0;
    for (const auto& g : groups)
        total += g.size();
    MJ_ASSERT(total == vAliveMjPai.size());
    return groups;
}

CMjModelEnum::SGroupingShape CMjModelEnum::ComputeGroupingShape(int seat, const std::vector<int>& tiles,
                                                                const TileCounts& left)
{
    // ShapeOf(ComputeExcellentGroups) from the chosen leaf: its groups, and
    // a single for every kind of the rest with at most four unseen copies.
    std::vector<SCandidate>& best = m_vGroupingPath;
    GroupingPathOf(tiles, left, best);
    std::vector<int>& rest = m_vShapeRest;
    rest.assign(tiles.begin(), tiles.end());
    SGroupingShape shape{false, 0, 0};
    int pairs = 0;
    bool others = false;  // a group neither a set of three nor a pair
    for (const SCandidate& g : best) {
        ++shape.groups;
        if (g.nHave == 3)
            ++shape.sets;
        else if (g.nHave == 2 && g.have[0] == g.have[1])
            ++pairs;
        else
            others = true;
        for (int h = 0; h < g.nHave; ++h)
            RemoveVectorItem(rest, g.have[h]);
    }
    std::sort(rest.begin(), rest.end());
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i > 0 && rest[i] == rest[i - 1])
            continue;
        const int unseen = Left(seat, rest[i]);
        if (unseen >= 0 && unseen <= 4) {
            ++shape.groups;
            others = true;
        }
    }
    shape.complete = !others && pairs == 1;
    return shape;
}

bool CMjModelEnum::IsCompleteHand(const MjGroups& groups)
{
    int pairs = 0;
    for (const auto& g : groups) {
        if (g.size() == 2 && g[0] == g[1])
            ++pairs;
        else if (g.size() != 3)
            return false;
    }
    return pairs == 1;
}

namespace {

// Whether a is a sub-multiset of b; false when either is empty
// (IsVectorInVector without its bit vectors).
bool IsSubMultiset(const int* a, size_t na, const int* b, size_t nb)
{
    if (na == 0 || nb == 0)
        return false;
    if (nb > 64)
        return IsVectorInVector(std::vector<int>(a, a + na), std::vector<int>(b, b + nb));
    uint64_t used = 0;
    for (size_t i = 0; i < na; ++i) {
        size_t j = 0;
        while (j < nb && ((used >> j & 1) || b[j] != a[i]))
            ++j;
        if (j == nb)
            return false;
        used |= uint64_t{1} << j;
    }
    return true;
}

void EraseFirst(std::vector<int>& v, int x)
{
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end())
        v.erase(it);
}

}  // namespace

template <typename Group>
uint64_t CMjModelEnum::UnpairedCompleteGroups(const MjGroups& fixedGroups, const Group* completeGroups,
                                              size_t completeNum)
{
    // A complete group holding a fixed group stands for that meld: both are
    // struck, in order; the tiles of the other complete groups leave the
    // alive tiles.
    MJ_ASSERT(fixedGroups.size() <= 64 && completeNum <= 64);  // a seat has at most four melds
    uint64_t struck = 0;                                       // fixed groups already paired
    uint64_t unpaired = 0;
    for (size_t c = 0; c < completeNum; ++c) {
        const Group& g = completeGroups[c];
        bool paired = false;
        for (size_t f = 0; f < fixedGroups.size() && !paired; ++f) {
            if ((struck >> f & 1) ||
                !IsSubMultiset(fixedGroups[f].data(), fixedGroups[f].size(), g.data(), g.size()))
                continue;
            struck |= uint64_t{1} << f;
            paired = true;
        }
        if (!paired)
            unpaired |= uint64_t{1} << c;
    }
    return unpaired;
}

template <typename Group>
void CMjModelEnum::RemoveCompleteGroups(std::vector<int>& alive, const MjGroups& fixedGroups,
                                        const Group* completeGroups, size_t completeNum)
{
    for (uint64_t u = UnpairedCompleteGroups(fixedGroups, completeGroups, completeNum); u != 0; u &= u - 1)
        for (int tile : completeGroups[__builtin_ctzll(u)])
            EraseFirst(alive, tile);
}

std::vector<int> CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::vector<int> alive,
                                                                           const MjGroups& fixedGroups,
                                                                           const MjGroups& completeGroups)
{
    RemoveCompleteGroups(alive, fixedGroups, completeGroups.data(), completeGroups.size());
    return alive;
}

// ---------------------------------------------------------------------------
// Enumerated models
//
// The planning steps work on small tables: candidate groups as tile lists,
// unseen and planned copies as counts by tile.
// ---------------------------------------------------------------------------

void CMjModelEnum::SEnumCandidates::SNeed::Of(const int* tiles, int n)
{
    // Unused places name the padding slot of the free counts, always 0.
    int num = 0;
    for (int k = 0; k < 3; ++k) {
        tile[k] = FREE_PAD;
        copies[k] = 1;
    }
    for (int i = 0; i < n; ++i) {
        if (std::find(tiles, tiles + i, tiles[i]) != tiles + i)
            continue;  // counted at its first copy
        tile[num] = tiles[i];
        copies[num++] = static_cast<int>(std::count(tiles, tiles + n, tiles[i]));
    }
}

void CMjModelEnum::SEnumCandidates::Index()
{
    aroundBegin.fill(0);
    auto firstCopy = [this](const std::array<int, 3>& g, int p) {
        return std::find(g.data(), g.data() + size, g[p]) == g.data() + p;
    };
    for (const auto& g : groups)
        for (int p = 0; p < size; ++p)
            if (g[p] > 0 && g[p] < TILE_CODE_LIMIT && firstCopy(g, p))
                ++aroundBegin[g[p] + 1];
    aroundTiles = 0;
    for (int t = 0; t < TILE_CODE_LIMIT; ++t) {
        aroundTiles |= static_cast<uint64_t>(aroundBegin[t + 1] != 0) << t;
        aroundBegin[t + 1] += aroundBegin[t];
    }
    around.assign(aroundBegin[TILE_CODE_LIMIT], SAround{{0, 0}, {}});
    std::array<int, TILE_CODE_LIMIT + 1> next = aroundBegin;
    for (const auto& g : groups) {
        for (int p = 0; p < size; ++p) {
            if (g[p] <= 0 || g[p] >= TILE_CODE_LIMIT || !firstCopy(g, p))
                continue;
            SAround& a = around[next[g[p]]++];
            std::copy(g.data() + p + 1, g.data() + size, std::copy(g.data(), g.data() + p, a.missing));
            a.need.Of(a.missing, size - 1);
            MJ_ASSERT(a.need.tile[2] == FREE_PAD);  // FreeSumOfTwo reads the first two
        }
    }
    groupNeeds.resize(groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        groupNeeds[i].Of(groups[i].data(), size);
}

void CMjModelEnum::FreeCopiesOf(const TileCounts& left, const TileCounts& planned, int* freeCopies)
{
    for (int t = 0; t < TILE_CODE_LIMIT; ++t)
        freeCopies[t] = left[t] - planned[t];
    freeCopies[SEnumCandidates::FREE_PAD] = 0;
}

bool CMjModelEnum::PlanFromOneTile(std::vector<int>& rest, const SEnumCandidates& candidates, SPlan& info,
                                   TileCounts& planned, int* freeCopies, bool spare, bool firstCopiesOnly)
{
    const int size = candidates.size;
    // The search keeps indices only: nothing is copied and nothing called
    // inside the loops, so that they run in registers.
    const int* aroundBegin = candidates.aroundBegin.data();
    const SEnumCandidates::SAround* around = candidates.around.data();
    const int restNum = static_cast<int>(rest.size());
    int best = -1;
    int bestAround = -1;
    int bestSum = 0;
    // Passed over: the tiles no group holds (codes past the table too), and
    // once seen, another copy of a tile (it scores as its first, which wins
    // the tie).
    uint64_t skipped = ~candidates.aroundTiles;
    for (int i = 0; i < restNum; ++i) {
        const unsigned tile = static_cast<unsigned>(rest[i]);
        if (tile >= 64)
            continue;
        const uint64_t bit = uint64_t{1} << tile;
        if (skipped & bit)
            continue;
        if (firstCopiesOnly)
            skipped |= bit;
        const int end = aroundBegin[tile + 1];
        for (int a = aroundBegin[tile]; a < end; ++a) {
            const int sum = around[a].need.FreeSumOfTwo(freeCopies);
            if (sum > bestSum) {
                best = i;
                bestAround = a;
                bestSum = sum;
            }
        }
    }
    if (best < 0)
        return false;
    const int* bestMissing = around[bestAround].missing;
    if (spare) {
        info.vSpare.push_back(rest[best]);
    } else {
        ++info.group_num;
        info.left_num += bestSum;
        info.vMatched.push_back(rest[best]);
    }
    rest.erase(rest.begin() + best);
    for (int m = 0; m < size - 1; ++m) {
        info.vAbsent.push_back(bestMissing[m]);
        ++planned[bestMissing[m]];
        --freeCopies[bestMissing[m]];
    }
    return true;
}

bool CMjModelEnum::PlanFromNoTile(const SEnumCandidates& candidates, SPlan& info, TileCounts& planned,
                                  int* freeCopies)
{
    const std::array<int, 3>* best = nullptr;
    int bestSum = 0;
    for (size_t i = 0; i < candidates.groups.size(); ++i) {
        const int sum = candidates.groupNeeds[i].FreeSum(freeCopies);
        if (sum > bestSum) {
            best = &candidates.groups[i];
            bestSum = sum;
        }
    }
    if (!best)
        return false;
    ++info.group_num;
    info.left_num += bestSum;
    for (int m = 0; m < candidates.size; ++m) {
        info.vAbsent.push_back((*best)[m]);
        ++planned[(*best)[m]];
        --freeCopies[(*best)[m]];
    }
    return true;
}

namespace {

// The planned copies of a needMap as counts, and the counts back into it.
std::array<int, 40> PlannedCounts(const std::map<int, int>& needMap)
{
    std::array<int, 40> planned{};
    for (const auto& need : needMap)
        if (need.first >= 0 && need.first < 40)
            planned[need.first] = need.second;
    return planned;
}

void StorePlanned(const std::array<int, 40>& planned, std::map<int, int>& needMap)
{
    for (int t = 0; t < 40; ++t) {
        auto known = needMap.find(t);
        if (known != needMap.end() ? known->second != planned[t] : planned[t] != 0)
            needMap[t] = planned[t];
    }
}

}  // namespace

CMjModelEnum::SEnumCandidates CMjModelEnum::CandidatesOf(int groupSize, const MjGroups& groups)
{
    SEnumCandidates candidates;
    candidates.size = groupSize;
    for (const auto& g : groups)
        candidates.Add(g[0], g[1], groupSize > 2 ? g[2] : 0);
    candidates.Index();
    return candidates;
}

bool CMjModelEnum::FindPotentialEnumTiles_AlreadyHadOne(int groupSize, std::vector<int>& rest, int seat,
                                                        const MjGroups& candidates, SNodeInfo& info,
                                                        std::map<int, int>& needMap, bool spare) const
{
    TileCounts left;
    FillLeft(seat, left);
    TileCounts planned = PlannedCounts(needMap);
    int freeCopies[SEnumCandidates::FREE_PAD + 1];
    FreeCopiesOf(left, planned, freeCopies);
    SPlan plan{info.vMatched, info.vAbsent, info.vSpare, info.group_num, info.left_num};
    const bool found =
        PlanFromOneTile(rest, CandidatesOf(groupSize, candidates), plan, planned, freeCopies, spare, false);
    StorePlanned(planned, needMap);
    return found;
}

bool CMjModelEnum::FindPotentialEnumTiles_AlreadyHadZero(int groupSize, int seat, const MjGroups& candidates,
                                                         SNodeInfo& info, std::map<int, int>& needMap) const
{
    TileCounts left;
    FillLeft(seat, left);
    TileCounts planned = PlannedCounts(needMap);
    int freeCopies[SEnumCandidates::FREE_PAD + 1];
    FreeCopiesOf(left, planned, freeCopies);
    SPlan plan{info.vMatched, info.vAbsent, info.vSpare, info.group_num, info.left_num};
    const bool found = PlanFromNoTile(CandidatesOf(groupSize, candidates), plan, planned, freeCopies);
    StorePlanned(planned, needMap);
    return found;
}

const CMjModelEnum::SEnumCandidateSets& CMjModelEnum::CandidateSetsFor(const std::vector<int>& items, bool allChows)
{
    // The models of a table ask in the same order every time: the search
    // starts after the last list found.
    const size_t known = m_vCandidateSets.size();
    for (size_t k = 0; k < known; ++k) {
        const size_t e = (m_nLastCandidateSets + 1 + k) % known;
        if (m_vCandidateSets[e].items == items) {
            m_nLastCandidateSets = e;
            return m_vCandidateSets[e];
        }
    }
    const size_t CANDIDATE_SETS_LIMIT = 64;  // far above the distinct item lists of the models
    if (m_vCandidateSets.size() >= CANDIDATE_SETS_LIMIT)
        m_vCandidateSets.clear();
    m_vCandidateSets.emplace_back();
    m_nLastCandidateSets = m_vCandidateSets.size() - 1;
    SEnumCandidateSets& entry = m_vCandidateSets.back();
    entry.items = items;
    SEnumCandidates& sets = entry.sets;
    SEnumCandidates& pairs = entry.pairs;

    sets.size = 3;
    pairs.size = 2;
    sets.groups.clear();
    pairs.groups.clear();
    if (!items.empty()) {
        for (int item : items) {
            const auto& t = ENUM_MODEL_ITEM_TABLE[item];
            sets.Add(t[0], t[1], t[2]);
            if (!allChows && IsPungItem(item))
                pairs.Add(t[0], t[1], 0);
        }
        if (allChows)
            for (size_t i = 0; i < m_vItemId.size(); ++i)
                if (IsPungItem(m_vItemId[i]) && m_vGroup[i][0] < 30)
                    pairs.Add(m_vGroup[i][0], m_vGroup[i][1], 0);
    } else {
        for (size_t i = 0; i < m_vItemId.size(); ++i) {
            sets.Add(m_vGroup[i][0], m_vGroup[i][1], m_vGroup[i][2]);
            if (IsPungItem(m_vItemId[i]))
                pairs.Add(m_vGroup[i][0], m_vGroup[i][1], 0);
        }
    }

    sets.Index();
    pairs.Index();
    return entry;
}

SModelMatchResult CMjModelEnum::CombEnumMjPai(int seat, const std::vector<int>& items, const MjGroups& melds,
                                              const std::vector<int>& concealed)
{
    SModelMatchResult modelMatchResult;
    CombEnumMjPaiInto(seat, items, melds, concealed, modelMatchResult);
    return modelMatchResult;
}

void CMjModelEnum::CombEnumMjPaiInto(int seat, const std::vector<int>& items, const MjGroups& melds,
                                     const std::vector<int>& concealed, SModelMatchResult& modelMatchResult)
{
    ClearMatchResult(modelMatchResult);
    m_needGroupNum = 5;
    const bool allChows = !items.empty() && items.front() == FIRST_CHOW_ITEM && items.back() == LAST_CHOW_ITEM;

    if (!items.empty() && !melds.empty()) {
        const ItemSet allowed(items);
        for (const auto& meld : melds)
            if (!allowed.Has(GetModelItemId(meld)))
                return;
    }
    const int k = static_cast<int>(melds.size());

    const SEnumCandidateSets& candidates = CandidateSetsFor(items, allChows);
    const SEnumCandidates& sets = candidates.sets;
    const SEnumCandidates& pairs = candidates.pairs;

    TileCounts leftScratch;
    const TileCounts& left = LeftOf(seat, leftScratch);
    const SNodeInfo& leaf = StoredEnumLeafInfo(items, 5 - k, left);

    // The concealed tiles outside the chosen groups. (Taken before the melds
    // join the matched tiles: a meld's tiles are not concealed tiles, and
    // must not strike equal tiles from the hand.)
    std::vector<int>& rest = m_vPlanRest;
    rest.assign(concealed.begin(), concealed.end());
    RemoveVectorItem(rest, leaf.vMatched);
    RemoveVectorItem(rest, leaf.vSpare);

    // The plan is the chosen leaf's record with groups appended, made in the
    // result's vectors.
    SModelMatchResult& r = modelMatchResult;
    r.vMatched.reserve(14);
    r.vAbsent.reserve(14);
    r.vMatched = leaf.vMatched;
    r.vAbsent = leaf.vAbsent;
    r.vSpare = leaf.vSpare;
    r.vCompleteGroup = leaf.vCompleteGroup;
    const int completeNum = leaf.complete_num + k;
    int groupNum = leaf.group_num + k;
    int leftNum = leaf.left_num;
    bool hasEye = leaf.has_eye;
    for (const auto& meld : melds) {
        r.vMatched.insert(r.vMatched.end(), meld.begin(), meld.begin() + 3);
        r.vCompleteGroup.emplace_back(meld.begin(), meld.begin() + 3);
    }
    SPlan plan{r.vMatched, r.vAbsent, r.vSpare, groupNum, leftNum};

    TileCounts planned{};
    for (int t : r.vAbsent)
        ++planned[t];
    int freeCopies[SEnumCandidates::FREE_PAD + 1];
    FreeCopiesOf(left, planned, freeCopies);

    if (r.vMatched.size() < 13) {
        const int limit = hasEye ? 5 : 4;
        while (groupNum < limit && !rest.empty())
            if (!PlanFromOneTile(rest, sets, plan, planned, freeCopies, false, m_bLeanEnumSteps))
                break;
    }
    if (!hasEye && PlanFromOneTile(rest, pairs, plan, planned, freeCopies, false, m_bLeanEnumSteps))
        hasEye = true;
    while (PlanFromOneTile(rest, sets, plan, planned, freeCopies, true, m_bLeanEnumSteps)) {
    }
    while (groupNum <= 4)
        if (!PlanFromNoTile(sets, plan, planned, freeCopies))
            break;
    if (!hasEye && PlanFromNoTile(pairs, plan, planned, freeCopies))
        hasEye = true;
    if (groupNum <= 4) {
        ClearMatchResult(r);
        return;
    }

    r.complete_radio = static_cast<float>(completeNum) / 5.0f;
    r.absent_num = 14 - static_cast<int>(r.vMatched.size());
    if (r.absent_num == 0)
        MJ_ASSERT(r.complete_radio > 0.99);
    r.left_radio = r.vAbsent.empty() ? 1.0f : static_cast<float>(leftNum) / static_cast<float>(4 * r.vAbsent.size());
}

// ---------------------------------------------------------------------------
// Combination models
// ---------------------------------------------------------------------------

// A tree node as the combination scoring reads it.
struct CMjModelEnum::SPathNode {
    int item_id;
    int alt_item_id;  // -1 when none
    int need;         // 0 for a complete set
    int alt_need;
    int nHave;
    int have[3];
};

struct CMjModelEnum::SLeafPath {
    CEnumModelTreeNode* leaf;
    // The nodes from the leaf up in the flat list: its complete sets in
    // [begin, fragments), its fragments in [fragments, end), each in path order.
    size_t begin;
    size_t fragments;
    size_t end;
    uint64_t items;          // every item and alternative item of the path
    uint64_t completeItems;  // the items of its complete sets
    bool repeatedComplete;   // two complete sets of one item
    bool duplicate;          // scores as an earlier path does for every combination
};

// The tiles and items the chosen leaf takes, counted.
struct CMjModelEnum::SFixedLeafUse {
    std::array<uint8_t, TILE_CODE_LIMIT> matched{};
    std::array<uint8_t, TILE_CODE_LIMIT> need{};
    uint64_t needTiles = 0;  // bit t set when need[t] > 0
    uint8_t items[ENUM_MODEL_ITEM_NUM] = {};
};

namespace {
uint64_t ItemBit(int item) { return (item >= 0 && item < 64) ? (uint64_t{1} << item) : 0; }
}  // namespace

namespace {
bool ItemFits(const std::array<int, 40>& counts, int item)
{
    const auto& t = ENUM_MODEL_ITEM_TABLE[item];
    if (t[0] == t[1])
        return counts[t[0]] >= 3;
    return counts[t[0]] > 0 && counts[t[1]] > 0 && counts[t[2]] > 0;
}
}  // namespace

void CMjModelEnum::BuildLeafPaths(const std::vector<CEnumModelTreeNode*>& leaves, std::vector<SPathNode>& nodes,
                                  std::vector<SLeafPath>& paths)
{
    nodes.clear();
    paths.clear();
    for (CEnumModelTreeNode* leaf : leaves) {
        SLeafPath path{leaf, nodes.size(), 0, 0, 0, 0, false, false};
        // Complete sets first: the scoring takes them before any fragment.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                path.fragments = nodes.size();
            for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent) {
                if (node->vNeed.empty() != (pass == 0))
                    continue;
                SPathNode flat{node->item_id, node->alt_item_id, node->vNeed.empty() ? 0 : node->vNeed[0],
                               node->alt_need, std::min(3, static_cast<int>(node->vHave.size())), {0, 0, 0}};
                std::copy(node->vHave.begin(), node->vHave.begin() + flat.nHave, flat.have);
                nodes.push_back(flat);
                path.items |= ItemBit(node->item_id) | ItemBit(node->alt_item_id);
                if (pass == 0) {
                    path.repeatedComplete = path.repeatedComplete || (path.completeItems & ItemBit(node->item_id));
                    path.completeItems |= ItemBit(node->item_id);
                }
            }
        }
        path.end = nodes.size();
        paths.push_back(path);
    }
}

uint64_t CMjModelEnum::StoredPathItems(const std::vector<SLeafPath>& paths)
{
    uint64_t items = 0;
    for (const SLeafPath& path : paths)
        items |= path.items;
    return items;
}

void CMjModelEnum::MarkDuplicatePaths(const std::vector<bool>& duplicate, std::vector<SLeafPath>& paths)
{
    for (size_t p = 0; p < paths.size() && p < duplicate.size(); ++p)
        paths[p].duplicate = duplicate[p];
}

bool CMjModelEnum::ScoreFixedPath(const SPathNode* nodes, const SLeafPath& path, const int8_t* wanted, int itemTotal,
                                  const TileCounts& left, const SLeafScore* toBeat, SLeafScore& score,
                                  SFixedLeafUse* use)
{
    // The items still wanted, counted down in a copy.
    int8_t remaining[ENUM_MODEL_ITEM_NUM];
    std::copy(wanted, wanted + ENUM_MODEL_ITEM_NUM, remaining);
    auto take = [&](int item) {
        if (item < 0 || remaining[item] == 0)
            return false;
        --remaining[item];
        --itemTotal;
        if (use)
            ++use->items[item];
        return true;
    };
    auto matchTiles = [use](const SPathNode& node) {
        if (use)
            for (int h = 0; h < node.nHave; ++h)
                ++use->matched[node.have[h]];
    };
    score = SLeafScore();
    // Complete sets first, then fragments while items are wanted.
    const SPathNode* fragments = nodes + path.fragments;
    const SPathNode* end = nodes + path.end;
    for (const SPathNode* node = nodes + path.begin; node != fragments; ++node) {
        if (take(node->item_id)) {
            ++score.complete_num;
            score.matched += node->nHave;
            matchTiles(*node);
        }
    }
    // Fragments add no complete set and at most two tiles each: a path that
    // cannot reach the score to beat stops here.
    if (toBeat) {
        const int fragmentTiles = 2 * std::min<int>(itemTotal, static_cast<int>(end - fragments));
        if (score.complete_num < toBeat->complete_num ||
            (score.complete_num == toBeat->complete_num && score.matched + fragmentTiles < toBeat->matched))
            return false;
    }
    for (const SPathNode* node = fragments; node != end && itemTotal > 0; ++node) {
        int need = 0;
        if (take(node->item_id))
            need = node->need;
        else if (node->alt_item_id != -1 && take(node->alt_item_id))
            need = node->alt_need;
        else
            continue;
        score.left_num += left[need];
        ++score.absent;
        score.matched += node->nHave;
        matchTiles(*node);
        if (use) {
            ++use->need[need];
            use->needTiles |= uint64_t{1} << need;
        }
    }
    return true;
}

int CMjModelEnum::BestFixedPath(const std::vector<SPathNode>& nodes, const std::vector<SLeafPath>& paths,
                                const std::vector<int>& items, const TileCounts& left, SLeafScore& score,
                                SFixedLeafUse* use, bool prune)
{
    int8_t wanted[ENUM_MODEL_ITEM_NUM] = {};
    uint64_t wantedBits = 0;
    for (int item : items) {
        if (item < 0 || item >= ENUM_MODEL_ITEM_NUM)
            continue;
        ++wanted[item];
        wantedBits |= ItemBit(item);
    }
    const int itemTotal = static_cast<int>(items.size());
    int best = -1;
    for (size_t p = 0; p < paths.size(); ++p) {
        // A path without a wanted item scores all zeros, which beats nothing;
        // nor does one with fewer wanted complete sets than the best.
        if (paths[p].duplicate && prune)
            continue;
        if (best >= 0 && prune) {
            const SLeafPath& path = paths[p];
            if ((path.items & wantedBits) == 0)
                continue;
            const int completeBound = path.repeatedComplete ? static_cast<int>(path.fragments - path.begin)
                                                            : BitCount(path.completeItems & wantedBits);
            if (completeBound < score.complete_num)
                continue;
        }
        SLeafScore s;
        if (!ScoreFixedPath(nodes.data(), paths[p], wanted, itemTotal, left, best >= 0 && prune ? &score : nullptr, s,
                            nullptr))
            continue;
        if (best < 0 || s.Beats(score)) {
            best = static_cast<int>(p);
            score = s;
        }
    }
    if (best >= 0 && use) {
        SLeafScore again;
        ScoreFixedPath(nodes.data(), paths[best], wanted, itemTotal, left, nullptr, again, use);
    }
    return best;
}

// The best stored path of a combination depends on the stored tree, the
// unseen counts and the combination's items that some path holds (an item
// none holds is never taken, and no stop depends on it): combinations of a
// table that share those items share the answer.
struct CMjModelEnum::SBestPathMemo {
    int bestPath;
    SLeafScore score;
    SFixedLeafUse use;
};

void CMjModelEnum::ForgetResults()
{
    m_resultMemo.Clear();
    m_vBestPaths.clear();
    m_vBestPathKeys.clear();
    m_nEnumLeaves = 0;
    m_nRegrouped = 0;
}

void CMjModelEnum::KeepBestPathsFor(const TileCounts& left)
{
    if (m_nBestPathTree != m_nTreeGeneration || m_bestPathLeft != left) {
        m_vBestPaths.clear();
        m_vBestPathKeys.clear();
        m_nBestPathTree = m_nTreeGeneration;
        m_bestPathLeft = left;
    }
}

int CMjModelEnum::StoredBestPath(const std::vector<int>& items, const TileCounts& left, SLeafScore& score,
                                 SFixedLeafUse& use)
{
    int key[MAX_REMEMBERED_ITEMS];
    int keyNum = 0;
    bool rememberable = m_bSkipEquivalentWork && items.size() <= MAX_REMEMBERED_ITEMS;
    for (size_t i = 0; i < items.size() && rememberable; ++i) {
        if (!(m_nStoredPathItems & ItemBit(items[i])))
            continue;
        int k = keyNum++;
        for (; k > 0 && key[k - 1] > items[i]; --k)
            key[k] = key[k - 1];
        key[k] = items[i];
    }
    if (!rememberable)
        return BestFixedPath(m_vStoredPathNodes, m_vStoredPaths, items, left, score, &use, m_bSkipEquivalentWork);
    MJ_ASSERT(m_nBestPathTree == m_nTreeGeneration);  // KeepBestPathsFor(left) came first
    // The sorted items (each below 64) and their number packed in one word.
    static_assert(6 * MAX_REMEMBERED_ITEMS + 4 <= 64, "packed best-path keys");
    uint64_t packed = static_cast<uint64_t>(keyNum) << (6 * MAX_REMEMBERED_ITEMS);
    for (int k = 0; k < keyNum; ++k)
        packed |= static_cast<uint64_t>(key[k]) << (6 * k);
    for (size_t i = 0; i < m_vBestPathKeys.size(); ++i) {
        if (m_vBestPathKeys[i] == packed) {
            const SBestPathMemo& known = m_vBestPaths[i];
            score = known.score;
            use = known.use;
            return known.bestPath;
        }
    }
    const int best = BestFixedPath(m_vStoredPathNodes, m_vStoredPaths, items, left, score, &use, true);
    SBestPathMemo entry;
    entry.bestPath = best;
    entry.score = score;
    entry.use = use;
    m_vBestPaths.push_back(entry);
    m_vBestPathKeys.push_back(packed);
    return best;
}


SNodeInfo CMjModelEnum::EvaluateFixedLeaf(const std::vector<int>& items, const CEnumModelTreeNode* leaf,
                                          const TileCounts& left) const
{
    SNodeInfo info;
    EvaluateFixedLeafInto(items, leaf, left, info);
    return info;
}

void CMjModelEnum::EvaluateFixedLeafInto(const std::vector<int>& items, const CEnumModelTreeNode* leaf,
                                         const TileCounts& left, SNodeInfo& info) const
{
    ClearNodeInfo(info);
    info.vMatched.reserve(14);  // the fill of the combination appends to them
    info.vAbsent.reserve(14);
    int remaining[ENUM_MODEL_ITEM_NUM] = {};  // the items still wanted, by id
    int remainingNum = 0;
    for (int item : items) {
        if (item >= 0 && item < ENUM_MODEL_ITEM_NUM) {
            ++remaining[item];
            ++remainingNum;
        }
    }
    auto take = [&](int item) {
        if (item < 0 || item >= ENUM_MODEL_ITEM_NUM || remaining[item] == 0)
            return false;
        --remaining[item];
        --remainingNum;
        info.vItemId.push_back(item);
        return true;
    };
    for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent) {
        if (node->vNeed.empty() && take(node->item_id)) {
            ++info.complete_num;
            ++info.group_num;
            CopyVectorItem(info.vMatched, node->vHave);
            info.vCompleteGroup.push_back(node->vHave);
        }
    }
    for (const CEnumModelTreeNode* node = leaf; node->pParent && remainingNum > 0; node = node->pParent) {
        if (node->vNeed.size() != 1)
            continue;
        int need = 0;
        if (take(node->item_id))
            need = node->vNeed[0];
        else if (node->IsGroup1Effect() && take(node->alt_item_id))
            need = node->alt_need;
        else
            continue;
        ++info.group_num;
        info.left_num += left[need];
        info.vAbsent.push_back(need);
        CopyVectorItem(info.vMatched, node->vHave);
    }
}

std::pair<CEnumModelTreeNode*, SNodeInfo> CMjModelEnum::GetFixedExcellentTreeNode(
    int seat, const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves) const
{
    TileCounts left;
    FillLeft(seat, left);
    std::vector<SPathNode> nodes;
    std::vector<SLeafPath> paths;
    BuildLeafPaths(leaves, nodes, paths);
    SLeafScore score;
    const int best = BestFixedPath(nodes, paths, items, left, score, nullptr, m_bSkipEquivalentWork);
    if (best < 0)
        return {nullptr, SNodeInfo()};
    SNodeInfo info = EvaluateFixedLeaf(items, paths[best].leaf, left);
    MJ_ASSERT(info.Score() == score);
    return {paths[best].leaf, std::move(info)};
}

bool CMjModelEnum::FillCombination(const std::vector<int>& combination, const CEnumModelTreeNode* leaf,
                                   const std::vector<int>& concealed, const std::vector<int>& meldTiles, int usedMelds,
                                   const TileCounts& left, SNodeInfo& info) const
{
    if (leaf)
        EvaluateFixedLeafInto(combination, leaf, left, info);
    else
        ClearNodeInfo(info);
    info.vMatched.reserve(14);
    info.vAbsent.reserve(14);
    std::vector<int>& items = m_vFillItems;  // the items the leaf leaves
    items.assign(combination.begin(), combination.end());
    RemoveVectorItem(items, info.vItemId);
    info.left_num = 0;

    // The concealed tiles the leaf left, and the copies of each tile the
    // combination still needs, as counts (item tiles are codes below 40).
    TileCounts rest;
    CountTiles(concealed, rest);
    for (int t : info.vMatched)
        if (t > 0 && t < TILE_CODE_LIMIT && rest[t] > 0)
            --rest[t];
    TileCounts need{};
    uint64_t needed = 0;
    for (int t : info.vAbsent) {
        ++need[t];
        needed |= uint64_t{1} << t;
    }
    for (int item : items) {
        for (int t : ENUM_MODEL_ITEM_TABLE[item]) {
            if (rest[t] > 0) {
                info.vMatched.push_back(t);
                --rest[t];
            } else {
                info.vAbsent.push_back(t);
                ++need[t];
                needed |= uint64_t{1} << t;
            }
        }
    }
    for (uint64_t bits = needed; bits != 0; bits &= bits - 1) {
        const int t = __builtin_ctzll(bits);
        if (left[t] < need[t])
            return false;
        info.left_num += left[t];
    }
    info.complete_num += usedMelds;
    CopyVectorItem(info.vMatched, meldTiles);
    for (size_t m = 0; m + 3 <= meldTiles.size(); m += 3)
        info.vCompleteGroup.emplace_back(meldTiles.begin() + m, meldTiles.begin() + m + 3);
    return true;
}

void CMjModelEnum::CollectCompleteGroups(const std::vector<int>& items, const CEnumModelTreeNode* leaf,
                                         const std::vector<int>& meldTiles, std::vector<std::array<int, 3>>& groups)
{
    groups.clear();
    if (leaf) {
        int remaining[ENUM_MODEL_ITEM_NUM] = {};
        for (int item : items)
            if (item >= 0 && item < ENUM_MODEL_ITEM_NUM)
                ++remaining[item];
        for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent) {
            const int item = node->item_id;
            if (node->vNeed.empty() && item >= 0 && item < ENUM_MODEL_ITEM_NUM && remaining[item] > 0) {
                --remaining[item];
                groups.push_back({node->vHave[0], node->vHave[1], node->vHave[2]});
            }
        }
    }
    for (size_t m = 0; m + 3 <= meldTiles.size(); m += 3)
        groups.push_back({meldTiles[m], meldTiles[m + 1], meldTiles[m + 2]});
}

SModelMatchResult CMjModelEnum::CombFixedMjPai(int seat, const MjGroups& combinations, const MjGroups& melds,
                                               const std::vector<int>& concealed, CMjModelEnum* judge)
{
    if (combinations.empty())
        return SModelMatchResult();
    const size_t length = combinations.front().size();
    std::vector<int> table;
    table.reserve(combinations.size() * length);
    for (const auto& combination : combinations) {
        MJ_ASSERT(combination.size() == length);
        table.insert(table.end(), combination.begin(), combination.end());
    }
    return CombFixedMjPai(seat, table.data(), static_cast<int>(combinations.size()), static_cast<int>(length), -1,
                          melds, concealed, judge);
}

const CMjModelEnum::SRowTiles& CMjModelEnum::RowTilesOf(const int* table, int count, int length)
{
    for (const SRowTiles& known : m_vRowTiles)
        if (known.table == table && known.count == count && known.length == length)
            return known;
    m_vRowTiles.push_back({table, count, length, {}, {}, {}});
    SRowTiles& rows = m_vRowTiles.back();
    for (int r = 0; r < count; ++r) {
        ByteCounts copies{};
        uint64_t items = 0;
        bool repeated = false;
        for (int i = 0; i < length; ++i) {
            const int item = table[r * length + i];
            for (int tile : ENUM_MODEL_ITEM_TABLE[item])
                ++copies[tile];
            repeated = repeated || (items & ItemBit(item));
            items |= ItemBit(item);
        }
        rows.copies.push_back(copies);
        rows.items.push_back(items);
        rows.repeated.push_back(repeated);
    }
    return rows;
}

uint64_t CMjModelEnum::WholeItems(const std::vector<int>& tiles, const TileCounts& counts)
{
    uint64_t held = 0;
    uint64_t pungs = 0;
    for (int t : tiles) {
        if (t <= 0 || t >= TILE_CODE_LIMIT)
            continue;
        held |= uint64_t{1} << t;
        pungs |= static_cast<uint64_t>(counts[t] >= 3) << t;
    }
    // Item ids run by suit: the nine pungs of each suit, the seven honour
    // pungs, then the seven chows of each suit by their lowest tile.
    const uint64_t chows = held & held >> 1 & held >> 2;
    uint64_t items = (pungs >> 30 & 0x7F) << 27;
    for (int s = 0; s < 3; ++s) {
        items |= (pungs >> (10 * s + 1) & 0x1FF) << (9 * s);
        items |= (chows >> (10 * s + 1) & 0x7F) << (FIRST_CHOW_ITEM + 7 * s);
    }
    return items;
}

int CMjModelEnum::CommonTiles(const ByteCounts& a, const ByteCounts& b)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i sum = zero;
    for (int k = 0; k < BYTE_COUNTS_SIZE; k += 16) {
        const __m128i least = _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a.data() + k)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + k)));
        sum = _mm_add_epi64(sum, _mm_sad_epu8(least, zero));
    }
    return _mm_cvtsi128_si32(sum) + _mm_extract_epi16(sum, 4);
#else
    int sum = 0;
    for (int k = 0; k < BYTE_COUNTS_SIZE; ++k)
        sum += std::min(a[k], b[k]);
    return sum;
#endif
}

SModelMatchResult CMjModelEnum::CombFixedMjPai(int seat, const int* table, int count, int length, int onlyChoice,
                                               const MjGroups& melds, const std::vector<int>& concealed,
                                               CMjModelEnum* judge)
{
    SModelMatchResult modelMatchResult;
    CombFixedMjPaiInto(seat, table, count, length, onlyChoice, melds, concealed, judge, modelMatchResult);
    return modelMatchResult;
}

void CMjModelEnum::CombFixedMjPaiInto(int seat, const int* table, int count, int length, int onlyChoice,
                                      const MjGroups& melds, const std::vector<int>& concealed, CMjModelEnum* judge,
                                      SModelMatchResult& modelMatchResult)
{
    ClearMatchResult(modelMatchResult);
    if (count <= 0 || (onlyChoice >= count))
        return;
    const int first = onlyChoice < 0 ? 0 : onlyChoice;
    const int last = onlyChoice < 0 ? count : onlyChoice + 1;
    m_needGroupNum = length;
    TileCounts leftScratch;
    const TileCounts& left = LeftOf(seat, leftScratch);
    TileCounts concealedCounts;
    CountTiles(concealed, concealedCounts);
    ByteCounts concealedBytes{};  // the rest of a tie-break starts from them
    for (int t = 0; t < TILE_CODE_LIMIT; ++t)
        concealedBytes[t] = static_cast<uint8_t>(concealedCounts[t]);
    KeepBestPathsFor(left);
    std::vector<int> meldItems;
    for (const auto& meld : melds)
        meldItems.push_back(GetModelItemId(meld));
    MJ_ASSERT(m_vStoredPaths.size() == m_vLeafNode.size());

    int bestIndex = -1;
    SNodeInfo& bestInfo = m_fillInfo;
    SLeafScore bestScore;
    std::vector<int>& bestItems = m_vBestItems;
    const CEnumModelTreeNode* bestLeaf = nullptr;
    std::vector<int>& bestMeldTiles = m_vBestMeldTiles;
    int bestUsedMelds = 0;
    int bestGroups = -1;  // index into m_vRegrouped, -1 while unknown
    // Many tied combinations leave the same tiles over, in one model and
    // across the models of a table; group each rest once for the judge's
    // view of the seat's unseen tiles.
    TileCounts judgeScratch;
    const TileCounts& judgeLeft = judge->LeftOf(seat, judgeScratch);
    const size_t REGROUPED_LIMIT = 256;
    // (Another item list could group differently: it is not kept.)
    if (judge != m_pRegroupJudge || seat != m_nRegroupSeat || judgeLeft != m_regroupLeft ||
        m_nRegrouped >= REGROUPED_LIMIT || !judge->m_bAllItems || !m_bSkipEquivalentWork) {
        m_pRegroupJudge = judge;
        m_nRegroupSeat = seat;
        m_regroupLeft = judgeLeft;
        m_nRegrouped = 0;
    }
    size_t& regroupedNum = m_nRegrouped;
    // The grouping's numbers do not depend on the order of the tiles: a hand
    // of counted codes is told by the counts of its rest, and its rest is
    // spelled out (in order) only for a new grouping.
    const bool counted = std::all_of(concealed.begin(), concealed.end(),
                                     [](int t) { return t > 0 && t < TILE_CODE_LIMIT; });
    auto regroup = [&](const std::vector<int>& its, const CEnumModelTreeNode* leaf, const std::vector<int>& mts) {
        CollectCompleteGroups(its, leaf, mts, m_vTieGroups);
        if (regroupedNum == m_vRegrouped.size())
            m_vRegrouped.emplace_back();
        SRegrouping& entry = m_vRegrouped[regroupedNum];
        std::vector<int>& alive = m_vTieRest;
        entry.counted = counted;
        if (counted) {
            entry.restCounts = concealedBytes;
            const uint64_t unpaired = UnpairedCompleteGroups(melds, m_vTieGroups.data(), m_vTieGroups.size());
            for (uint64_t u = unpaired; u != 0; u &= u - 1)
                for (int tile : m_vTieGroups[__builtin_ctzll(u)])
                    if (tile > 0 && tile < TILE_CODE_LIMIT && entry.restCounts[tile] > 0)
                        --entry.restCounts[tile];
            for (size_t k = 0; k < regroupedNum; ++k)
                if (m_vRegrouped[k].counted && m_vRegrouped[k].restCounts == entry.restCounts)
                    return static_cast<int>(k);
            alive.clear();
            for (int t = 1; t < TILE_CODE_LIMIT; ++t)
                for (int c = entry.restCounts[t]; c > 0; --c)
                    alive.push_back(t);
        } else {
            alive.assign(concealed.begin(), concealed.end());
            RemoveCompleteGroups(alive, melds, m_vTieGroups.data(), m_vTieGroups.size());
            entry.sortedRest.assign(alive.begin(), alive.end());
            std::sort(entry.sortedRest.begin(), entry.sortedRest.end());
            for (size_t k = 0; k < regroupedNum; ++k)
                if (!m_vRegrouped[k].counted && m_vRegrouped[k].sortedRest == entry.sortedRest)
                    return static_cast<int>(k);
        }
        const SGroupingShape shape = judge->ExcellentGroupingShape(seat, alive);
        entry.complete = shape.complete;
        entry.sets = shape.sets;
        entry.groups = shape.groups;
        return static_cast<int>(regroupedNum++);
    };

    // The items of combination ci the melds leave, the tiles of the melds it
    // uses and their number; false when its other melds do not fit into
    // the groups it leaves free.
    auto prepare = [&](int ci, std::vector<int>& items, std::vector<int>& meldTiles, int& usedMelds) {
        // A few items, copied one by one into the room items keeps (assign
        // is a library call).
        items.resize(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            items[i] = table[ci * length + i];
        meldTiles.clear();
        usedMelds = 0;
        for (size_t m = 0; m < melds.size(); ++m) {
            if (IsItemInVector(items, meldItems[m])) {
                RemoveVectorItem(items, meldItems[m]);
                meldTiles.insert(meldTiles.end(), melds[m].begin(), melds[m].begin() + 3);
                ++usedMelds;
            }
        }
        return static_cast<int>(melds.size()) - usedMelds <= 4 - m_needGroupNum;
    };
    // The numbers the combinations are compared by, from counts: the chosen
    // leaf, then the other items' tiles from the rest of the hand; false
    // when the unseen tiles cannot complete the combination.
    auto scoreOf = [&](const std::vector<int>& items, int usedMelds, size_t meldTileNum, SLeafScore& score,
                       int& bestPath) {
        SLeafScore leafScore;
        SFixedLeafUse use;
        bestPath = StoredBestPath(items, left, leafScore, use);
        std::array<uint8_t, TILE_CODE_LIMIT> demand{};
        uint64_t touched = use.needTiles;  // the tiles whose sums below are not zero
        for (int item : items) {
            if (use.items[item] > 0) {
                --use.items[item];
            } else {
                for (int t : ENUM_MODEL_ITEM_TABLE[item]) {
                    ++demand[t];
                    touched |= uint64_t{1} << t;
                }
            }
        }
        score = leafScore;
        score.complete_num += usedMelds;
        score.matched += static_cast<int>(meldTileNum);
        score.left_num = 0;
        bool available = true;
        for (; touched != 0; touched &= touched - 1) {
            const int t = __builtin_ctzll(touched);
            const int fromRest = std::min(std::max(0, concealedCounts[t] - use.matched[t]), int{demand[t]});
            score.matched += fromRest;
            score.absent += demand[t] - fromRest;
            const int need = use.need[t] + demand[t] - fromRest;
            if (need > 0) {
                available = available && left[t] >= need;
                score.left_num += left[t];
            }
        }
        return available;
    };
    // At most its complete sets and matched tiles: items complete in the
    // concealed tiles, and the concealed tiles among the items' tiles.
    auto boundOf = [&](const int* itemsBegin, const int* itemsEnd, int usedMelds, size_t meldTileNum) {
        SFillBound bound{usedMelds, static_cast<int>(meldTileNum)};
        std::array<uint8_t, TILE_CODE_LIMIT> wanted{};
        for (const int* it = itemsBegin; it != itemsEnd; ++it) {
            const int item = *it;
            const auto& t = ENUM_MODEL_ITEM_TABLE[item];
            bound.complete += ItemFits(concealedCounts, item) ? 1 : 0;
            for (int tile : t)
                bound.matched += ++wanted[tile] <= concealedCounts[tile] ? 1 : 0;
        }
        return bound;
    };

    std::vector<int>& items = m_vCombinationItems;
    std::vector<int>& meldTiles = m_vCombinationMeldTiles;
    // The final choice holds the most complete sets and matched tiles of all
    // the combinations the unseen tiles can complete: a combination bound
    // below the fill of any of them can neither be chosen nor sway the
    // choice, and is not scored. The best-bounded combination gives the
    // first such fill.
    SFillBound floor{-1, -1};
    std::vector<SFillBound>& bounds = m_vCombinationBounds;
    bounds.assign(last - first, SFillBound{-1, -1});  // {-1, -1}: the melds do not fit
    // The best-bounded combination is scored once: its score sets the floor
    // and stands again when the loop below reaches it.
    int top = -1;
    bool topAvailable = false;
    SLeafScore topScore;
    int topPath = -1;
    if (m_bBoundCombinations && last - first > 1) {
        SFillBound topBound{-1, -1};
        // Without melds a combination's items are its row of the table.
        const bool rowsFit = melds.empty() && 0 <= 4 - m_needGroupNum;
        // (Only the static tables' rows are kept: another table may be gone
        // by the next call.)
        const int* const* const tablesEnd = MODEL_TABLE_TABLE + MODEL_TABLE_NUM;
        const bool staticTable = std::find(MODEL_TABLE_TABLE, tablesEnd, table) != tablesEnd;
        const int ROW_ITEMS_LIMIT = 8;
        const SRowTiles* rows =
            staticTable && length <= ROW_ITEMS_LIMIT ? &RowTilesOf(table, count, length) : nullptr;
        const uint64_t wholeItems = rows ? WholeItems(concealed, concealedCounts) : 0;
        for (int ci = first; ci < last; ++ci) {
            int usedMelds = 0;
            SFillBound bound;
            if (rowsFit && !rows) {
                bound = boundOf(table + ci * length, table + (ci + 1) * length, 0, 0);
            } else if (rowsFit) {
                // boundOf of the row: the items as bits, the tiles' copies
                // all at once.
                bound = {0, CommonTiles(rows->copies[ci], concealedBytes)};
                if (!rows->repeated[ci]) {
                    bound.complete = BitCount(rows->items[ci] & wholeItems);
                } else {
                    for (const int* it = table + ci * length; it != table + (ci + 1) * length; ++it)
                        bound.complete += static_cast<int>(wholeItems >> *it & 1);
                }
            } else if (rows) {
                // prepare and boundOf on the row's counts: each meld takes
                // an item of the row it matches, and its tiles stand for the
                // item's.
                int rowItems[ROW_ITEMS_LIMIT];
                std::copy(table + ci * length, table + (ci + 1) * length, rowItems);
                ByteCounts copies = rows->copies[ci];
                int complete = 0;
                for (int i = 0; i < length; ++i)
                    complete += static_cast<int>(wholeItems >> rowItems[i] & 1);
                for (size_t m = 0; m < melds.size(); ++m) {
                    int* taken = std::find(rowItems, rowItems + length, meldItems[m]);
                    if (taken == rowItems + length)
                        continue;
                    complete -= static_cast<int>(wholeItems >> *taken & 1);
                    for (int tile : ENUM_MODEL_ITEM_TABLE[*taken])
                        --copies[tile];
                    *taken = -1;
                    ++usedMelds;
                }
                if (static_cast<int>(melds.size()) - usedMelds > 4 - m_needGroupNum)
                    continue;
                bound = {usedMelds + complete, 3 * usedMelds + CommonTiles(copies, concealedBytes)};
            } else {
                if (!prepare(ci, items, meldTiles, usedMelds))
                    continue;
                bound = boundOf(items.data(), items.data() + items.size(), usedMelds, meldTiles.size());
            }
            bounds[ci - first] = bound;
            if (topBound.Below(bound)) {
                top = ci;
                topBound = bound;
            }
        }
        int usedMelds = 0;
        if (top >= 0 && prepare(top, items, meldTiles, usedMelds)) {
            topAvailable = scoreOf(items, usedMelds, meldTiles.size(), topScore, topPath);
            if (topAvailable)
                floor = {topScore.complete_num, topScore.matched};
        } else {
            top = -1;
        }
    }
    const bool bounded = m_bBoundCombinations && last - first > 1;
    for (int ci = first; ci < last; ++ci) {
        const SFillBound& bound = bounds[ci - first];
        if (bounded && (bound.Below(floor) || (bestIndex >= 0 && bound.Below({bestScore.complete_num, bestScore.matched}))))
            continue;
        int usedMelds = 0;
        if (!prepare(ci, items, meldTiles, usedMelds))
            continue;
        SLeafScore score = topScore;
        int bestPath = topPath;
        if (ci == top ? !topAvailable : !scoreOf(items, usedMelds, meldTiles.size(), score, bestPath))
            continue;
        const CEnumModelTreeNode* leaf = bestPath < 0 ? nullptr : m_vStoredPaths[bestPath].leaf;
        bool better = bestIndex < 0 || score.Beats(bestScore);
        int groupsOfThis = -1;
        if (!better) {
            if (!score.Ties(bestScore))
                continue;
            // Equal fill: prefer the combination whose other tiles group
            // best, judged from the complete groups alone.
            groupsOfThis = regroup(items, leaf, meldTiles);
            if (bestGroups < 0)
                bestGroups = regroup(bestItems, bestLeaf, bestMeldTiles);
            const SRegrouping& groups = m_vRegrouped[groupsOfThis];
            const SRegrouping& best = m_vRegrouped[bestGroups];
            if (groups.complete) {
                better = true;
            } else if (!best.complete) {
                better = groups.sets > best.sets || (groups.sets == best.sets && groups.groups < best.groups);
            }
            if (!better)
                continue;
        }

        // The full record is made for the final choice only.
        bestItems = items;
        bestLeaf = leaf;
        bestMeldTiles = meldTiles;
        bestUsedMelds = usedMelds;
        bestIndex = ci - first;
        bestScore = score;
        bestGroups = groupsOfThis;  // known only when won on the grouping
    }
    if (bestIndex < 0)
        return;
    const bool filled = FillCombination(bestItems, bestLeaf, concealed, bestMeldTiles, bestUsedMelds, left, bestInfo);
    MJ_ASSERT(filled && bestInfo.Score() == bestScore);
    (void)filled;

    // The record is scratch: its lists trade places with the result's
    // (emptied) ones instead of being copied.
    modelMatchResult.choice_index = bestIndex;
    std::swap(modelMatchResult.vMatched, bestInfo.vMatched);
    std::swap(modelMatchResult.vAbsent, bestInfo.vAbsent);
    std::swap(modelMatchResult.vCompleteGroup, bestInfo.vCompleteGroup);
    if (static_cast<int>(modelMatchResult.vMatched.size() + modelMatchResult.vAbsent.size()) != m_needGroupNum * 3)
        mj::AssertFailed("modelMatchResult.vMatched.size() + modelMatchResult.vAbsent.size() == m_needGroupNum*3",
                         __FILE__, __LINE__, __func__);
    modelMatchResult.complete_radio = static_cast<float>(bestInfo.complete_num) / static_cast<float>(m_needGroupNum);
    modelMatchResult.absent_num = static_cast<int>(modelMatchResult.vAbsent.size());
    modelMatchResult.left_radio =
        modelMatchResult.vAbsent.empty()
            ? 1.0f
            : static_cast<float>(bestInfo.left_num) / static_cast<float>(4 * modelMatchResult.vAbsent.size());
}
