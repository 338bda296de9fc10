#include "EnumModel.h"

#include <algorithm>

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

int CountOf(const std::vector<int>& v, int x)
{
    return static_cast<int>(std::count(v.begin(), v.end(), x));
}

// The distinct values of v in first-occurrence order.
std::vector<int> DistinctOf(const std::vector<int>& v)
{
    std::vector<int> distinct;
    for (int x : v)
        if (!IsItemInVector(distinct, x))
            distinct.push_back(x);
    return distinct;
}

std::vector<int> Minus(std::vector<int> v, const std::vector<int>& w)
{
    RemoveVectorItem(v, w);
    return v;
}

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

}  // namespace

// ---------------------------------------------------------------------------
// Tree nodes
// ---------------------------------------------------------------------------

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
    alt_item_id = -1;
    alt_need = 0;
    // An open-ended chow fragment can also become the neighbouring chow.
    if (need && nHave == 2) {
        const int h0 = have[0], h1 = have[1];
        if (need > h0 && need > h1) {
            if (h0 % 10 != 1) {
                alt_item_id = item - 1;
                alt_need = h0 - 1;
            }
        } else if (need < h0 && need < h1) {
            if (h1 % 10 != 9) {
                alt_item_id = item + 1;
                alt_need = h1 + 1;
            }
        }
    }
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

bool SNodeInfo::operator>(const SNodeInfo& b) const
{
    if (complete_num != b.complete_num)
        return complete_num > b.complete_num;
    if (vMatched.size() != b.vMatched.size())
        return vMatched.size() > b.vMatched.size();
    if (vAbsent.empty() || b.vAbsent.empty())
        return false;
    const float mine = static_cast<float>(left_num) / static_cast<float>(vAbsent.size());
    const float theirs = static_cast<float>(b.left_num) / static_cast<float>(b.vAbsent.size());
    return mine > theirs;
}

bool SNodeInfo::operator==(const SNodeInfo& b) const
{
    if (complete_num == 0 && vMatched.empty())
        return false;
    return complete_num == b.complete_num && vMatched.size() == b.vMatched.size() &&
           vAbsent.size() == b.vAbsent.size() && left_num == b.left_num;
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

int CMjModelEnum::Left(int seat, int tile) const
{
    return m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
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

int CMjModelEnum::FindThree(const TileCounts& counts, int total, SCandidate* out) const
{
    int n = 0;
    if (total <= 2)
        return n;
    for (size_t i = 0; i < m_vGroup.size(); ++i) {
        const std::vector<int>& g = m_vGroup[i];
        const bool present = (g[0] == g[1]) ? counts[g[0]] >= 3 : (counts[g[0]] && counts[g[1]] && counts[g[2]]);
        if (present)
            out[n++] = {m_vItemId[i], {g[0], g[1], g[2]}, 3, 0};
    }
    return n;
}

int CMjModelEnum::FindFragment(const TileCounts& counts, int total, const TileCounts& left, SCandidate* out) const
{
    int n = 0;
    if (total <= 1)
        return n;
    for (size_t i = 0; i < m_vGroup.size(); ++i) {
        const std::vector<int>& g = m_vGroup[i];
        if (g[0] == g[1]) {
            // A pair always makes its pung fragment.
            if (counts[g[0]] == 2)
                out[n++] = {m_vItemId[i], {g[0], g[0], 0}, 2, g[0]};
            continue;
        }
        int missing = -1;
        int present = 0;
        for (int p = 0; p < 3; ++p) {
            if (counts[g[p]])
                ++present;
            else
                missing = p;
        }
        // A chow fragment needs an obtainable third tile.
        if (present != 2 || left[g[missing]] <= 0)
            continue;
        SCandidate c{m_vItemId[i], {0, 0, 0}, 2, g[missing]};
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

bool CMjModelEnum::Overlaps(const SCandidate& a, const SCandidate& b)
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

void CMjModelEnum::FillLeft(int seat, TileCounts& left) const
{
    left.fill(0);
    for (int tile : AllPlayPaiKinds())
        left[tile] = m_pMjManager->GetMjPaiLeftNum_NpcCanSee(seat, tile);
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
    SearchState state{withFragments, pool, &all, &leaves, &counts, &left, static_cast<int>(tiles.size())};
    Grow(state, parent, level);
}

void CMjModelEnum::Grow(SearchState& state, CEnumModelTreeNode* parent, int level)
{
    bool noChild = true;
    const int lastLevel = state.withFragments ? 2 : 1;
    SCandidate candidates[ENUM_MODEL_ITEM_NUM];
    for (int k = level; k < lastLevel; ++k) {
        int n = (k == 0) ? FindThree(*state.counts, state.total, candidates)
                         : FindFragment(*state.counts, state.total, *state.left, candidates);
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
            for (int h = 0; h < candidate.nHave; ++h)
                --(*state.counts)[candidate.have[h]];
            state.total -= candidate.nHave;
            Grow(state, node, k);
            state.total += candidate.nHave;
            for (int h = 0; h < candidate.nHave; ++h)
                ++(*state.counts)[candidate.have[h]];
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

void CMjModelEnum::GetAllEnumNode(int seat, const MjGroups& /*melds*/, const std::vector<int>& tiles)
{
    m_treePool.Clear();
    m_vTreeNode.clear();
    m_vLeafNode.clear();
    m_vTreeNode.push_back(m_treePool.New(-1, {}, {}, nullptr));
    BuildTree(seat, true, &m_treePool, m_vTreeNode, m_vLeafNode, tiles, m_vTreeNode.front(), 0);
}

void CMjModelEnum::GetAllStraightComb(const std::vector<int>& tiles, std::vector<MjGroups>& out)
{
    m_scratchPool.Clear();
    std::vector<CEnumModelTreeNode*> all;
    std::vector<CEnumModelTreeNode*> leaves;
    all.push_back(m_scratchPool.New(-1, {}, {}, nullptr));
    BuildTree(0, false, &m_scratchPool, all, leaves, tiles, all.front(), 0);
    for (const CEnumModelTreeNode* leaf : leaves) {
        MjGroups combination;
        for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent)
            combination.push_back(node->vHave);
        out.push_back(std::move(combination));
    }
}

// ---------------------------------------------------------------------------
// Leaf evaluation
// ---------------------------------------------------------------------------

std::pair<CEnumModelTreeNode*, SNodeInfo> CMjModelEnum::GetEnumExcellentTreeNode(
    int seat, const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves, int maxGroups) const
{
    const bool allChows = !items.empty() && items.front() == FIRST_CHOW_ITEM && items.back() == LAST_CHOW_ITEM;
    const ItemSet allowed(items);

    CEnumModelTreeNode* bestNode = nullptr;
    SNodeInfo bestInfo;
    MjGroups vTreeNodeCompleteInfo;  // the tiles of every group used
    MjGroups vTreeNodeAbsentInfo;    // the tiles each of them still needs
    for (CEnumModelTreeNode* leaf : leaves) {
        vTreeNodeCompleteInfo.clear();
        vTreeNodeAbsentInfo.clear();
        for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent) {
            const bool isPair = node->vHave[0] == node->vHave[1] && node->vNeed.size() == 1;
            bool use = false;
            bool useAlt = false;
            if (items.empty()) {
                use = true;
                useAlt = node->IsGroup1Effect();
            } else if (!isPair || !allChows || node->vHave[0] > 29) {
                use = allowed.Has(node->item_id);
                useAlt = allowed.Has(node->alt_item_id);
            } else {
                use = true;  // a suited pair is the eye of an all-chows hand
            }
            if (!use && !useAlt)
                continue;
            vTreeNodeCompleteInfo.push_back(node->vHave);
            std::vector<int> need;
            if (!node->vNeed.empty()) {
                if (use)
                    need.push_back(node->vNeed[0]);
                if (useAlt)
                    need.push_back(node->alt_need);
            }
            vTreeNodeAbsentInfo.push_back(need);
        }
        MJ_ASSERT(vTreeNodeCompleteInfo.size() == vTreeNodeAbsentInfo.size());

        SNodeInfo info;
        auto take = [&](size_t e) {
            vTreeNodeCompleteInfo.erase(vTreeNodeCompleteInfo.begin() + e);
            vTreeNodeAbsentInfo.erase(vTreeNodeAbsentInfo.begin() + e);
        };
        auto isPairEntry = [&](size_t e) {
            const std::vector<int>& g = vTreeNodeCompleteInfo[e];
            return g.size() == 2 && g[0] == g[1];
        };

        // Complete sets.
        for (size_t e = 0; e < vTreeNodeCompleteInfo.size();) {
            if (vTreeNodeCompleteInfo[e].size() == 3) {
                ++info.complete_num;
                ++info.group_num;
                CopyVectorItem(info.vMatched, vTreeNodeCompleteInfo[e]);
                info.vCompleteGroup.push_back(vTreeNodeCompleteInfo[e]);
                take(e);
            } else {
                ++e;
            }
        }

        // The eye: the pair whose third tile is least obtainable, later
        // entries winning ties.
        int eye = -1;
        int eyeLeft = 4;
        for (size_t e = 0; e < vTreeNodeCompleteInfo.size(); ++e) {
            if (!isPairEntry(e) || vTreeNodeAbsentInfo[e].empty())
                continue;
            const int left = Left(seat, vTreeNodeAbsentInfo[e][0]);
            if (left <= eyeLeft) {
                eye = static_cast<int>(e);
                eyeLeft = left;
            }
        }
        if (eye >= 0) {
            ++info.complete_num;
            ++info.group_num;
            CopyVectorItem(info.vMatched, vTreeNodeCompleteInfo[eye]);
            if (eyeLeft != 0)
                info.vAbsent.push_back(vTreeNodeAbsentInfo[eye][0]);
            info.has_eye = true;
            take(eye);
        }

        if (allChows)
            for (size_t e = 0; e < vTreeNodeCompleteInfo.size();)
                isPairEntry(e) ? take(e) : static_cast<void>(++e);

        const int leafMaxGroups = info.has_eye ? maxGroups : maxGroups - 1;

        // Fragments, most obtainable first, up to the group limit.
        while (!vTreeNodeCompleteInfo.empty()) {
            if (info.group_num >= leafMaxGroups) {
                for (const auto& g : vTreeNodeCompleteInfo)
                    CopyVectorItem(info.vSpare, g);
                break;
            }
            int best = -1;
            int bestSum = 0;
            for (size_t e = 0; e < vTreeNodeAbsentInfo.size(); ++e) {
                int sum = 0;
                for (int tile : vTreeNodeAbsentInfo[e])
                    sum += Left(seat, tile);
                if (sum > bestSum) {
                    best = static_cast<int>(e);
                    bestSum = sum;
                }
            }
            if (best < 0)
                break;
            ++info.group_num;
            CopyVectorItem(info.vMatched, vTreeNodeCompleteInfo[best]);
            CopyVectorItem(info.vAbsent, vTreeNodeAbsentInfo[best]);
            info.left_num += bestSum;
            take(best);
        }

        if (!bestNode || info > bestInfo) {
            bestNode = leaf;
            bestInfo = std::move(info);
        }
    }
    return {bestNode, bestInfo};
}

// ---------------------------------------------------------------------------
// Best grouping
// ---------------------------------------------------------------------------

MjGroups CMjModelEnum::GetExcellentGroups(int seat, const std::vector<int>& vAliveMjPai)
{
    if (vAliveMjPai.size() == 1)
        return {{vAliveMjPai[0]}};

    m_scratchPool.Clear();
    std::vector<CEnumModelTreeNode*> all;
    std::vector<CEnumModelTreeNode*> leaves;
    all.push_back(m_scratchPool.New(-1, {}, {}, nullptr));
    BuildTree(seat, true, &m_scratchPool, all, leaves, vAliveMjPai, all.front(), 0);
    const CEnumModelTreeNode* best = GetEnumExcellentTreeNode(seat, {}, leaves, 111).first;

    MjGroups groups;
    std::vector<int> rest = vAliveMjPai;
    for (const CEnumModelTreeNode* node = best; node && node->pParent; node = node->pParent) {
        groups.push_back(node->vHave);
        RemoveVectorItem(rest, node->vHave);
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

std::vector<int> CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::vector<int> alive,
                                                                           MjGroups fixedGroups,
                                                                           MjGroups completeGroups)
{
    for (size_t c = 0; c < completeGroups.size();) {
        bool struck = false;
        for (size_t f = 0; f < fixedGroups.size(); ++f) {
            if (IsVectorInVector(fixedGroups[f], completeGroups[c])) {
                fixedGroups.erase(fixedGroups.begin() + f);
                completeGroups.erase(completeGroups.begin() + c);
                struck = true;
                break;
            }
        }
        if (!struck)
            ++c;
    }
    for (const auto& g : completeGroups)
        RemoveVectorItem(alive, g);
    return alive;
}

// ---------------------------------------------------------------------------
// Enumerated models
// ---------------------------------------------------------------------------

namespace {

// Unseen copies of the tiles of `missing` that are not yet planned for,
// counting a kind only when enough copies are free for it.
template <typename LeftFn>
int FreeSum(const std::vector<int>& missing, const std::map<int, int>& needMap, LeftFn left)
{
    int sum = 0;
    for (int t : DistinctOf(missing)) {
        auto planned = needMap.find(t);
        const int free = left(t) - (planned == needMap.end() ? 0 : planned->second);
        if (free >= CountOf(missing, t))
            sum += free;
    }
    return sum;
}

}  // namespace

bool CMjModelEnum::FindPotentialEnumTiles_AlreadyHadOne(int groupSize, std::vector<int>& rest, int seat,
                                                        const MjGroups& candidates, SNodeInfo& info,
                                                        std::map<int, int>& needMap, bool spare) const
{
    auto left = [this, seat](int t) { return Left(seat, t); };
    int best = -1;
    int bestSum = 0;
    std::vector<int> bestMissing(groupSize - 1, 0);
    for (size_t i = 0; i < rest.size(); ++i) {
        for (const auto& g : candidates) {
            if (!IsItemInVector(g, rest[i]))
                continue;
            std::vector<int> missing = g;
            RemoveVectorItem(missing, rest[i]);
            const int sum = FreeSum(missing, needMap, left);
            if (sum > bestSum) {
                best = static_cast<int>(i);
                bestSum = sum;
                bestMissing = missing;
            }
        }
    }
    if (best < 0)
        return false;
    if (spare) {
        info.vSpare.push_back(rest[best]);
    } else {
        ++info.group_num;
        info.left_num += bestSum;
        info.vMatched.push_back(rest[best]);
    }
    rest.erase(rest.begin() + best);
    for (int t : bestMissing) {
        info.vAbsent.push_back(t);
        ++needMap[t];
    }
    return true;
}

bool CMjModelEnum::FindPotentialEnumTiles_AlreadyHadZero(int /*groupSize*/, int seat, const MjGroups& candidates,
                                                         SNodeInfo& info, std::map<int, int>& needMap) const
{
    auto left = [this, seat](int t) { return Left(seat, t); };
    const std::vector<int>* best = nullptr;
    int bestSum = 0;
    for (const auto& g : candidates) {
        const int sum = FreeSum(g, needMap, left);
        if (sum > bestSum) {
            best = &g;
            bestSum = sum;
        }
    }
    if (!best)
        return false;
    ++info.group_num;
    info.left_num += bestSum;
    for (int t : *best) {
        info.vAbsent.push_back(t);
        ++needMap[t];
    }
    return true;
}

SModelMatchResult CMjModelEnum::CombEnumMjPai(int seat, const std::vector<int>& items, const MjGroups& melds,
                                              const std::vector<int>& concealed)
{
    SModelMatchResult modelMatchResult;
    m_needGroupNum = 5;
    const bool allChows = !items.empty() && items.front() == FIRST_CHOW_ITEM && items.back() == LAST_CHOW_ITEM;

    const ItemSet allowed(items);
    for (const auto& meld : melds)
        if (!items.empty() && !allowed.Has(GetModelItemId(meld)))
            return modelMatchResult;
    const int k = static_cast<int>(melds.size());

    MjGroups sets;
    MjGroups pairs;
    if (!items.empty()) {
        for (int item : items) {
            const auto& t = ENUM_MODEL_ITEM_TABLE[item];
            sets.push_back({t[0], t[1], t[2]});
            if (!allChows && IsPungItem(item))
                pairs.push_back({t[0], t[1]});
        }
        if (allChows)
            for (size_t i = 0; i < m_vItemId.size(); ++i)
                if (IsPungItem(m_vItemId[i]) && m_vGroup[i][0] < 30)
                    pairs.push_back({m_vGroup[i][0], m_vGroup[i][1]});
    } else {
        for (size_t i = 0; i < m_vItemId.size(); ++i) {
            sets.push_back(m_vGroup[i]);
            if (IsPungItem(m_vItemId[i]))
                pairs.push_back({m_vGroup[i][0], m_vGroup[i][1]});
        }
    }

    SNodeInfo info = GetEnumExcellentTreeNode(seat, items, m_vLeafNode, 5 - k).second;

    // The concealed tiles outside the chosen groups. (Taken before the melds
    // join vMatched: a meld's tiles are not concealed tiles, and must not
    // strike equal tiles from the hand.)
    std::vector<int> rest = Minus(Minus(concealed, info.vMatched), info.vSpare);

    info.complete_num += k;
    info.group_num += k;
    for (const auto& meld : melds) {
        std::vector<int> three(meld.begin(), meld.begin() + 3);
        CopyVectorItem(info.vMatched, three);
        info.vCompleteGroup.push_back(three);
    }

    std::map<int, int> needMap;
    for (int t : info.vAbsent)
        ++needMap[t];

    if (info.vMatched.size() < 13) {
        const int limit = info.has_eye ? 5 : 4;
        while (info.group_num < limit && !rest.empty())
            if (!FindPotentialEnumTiles_AlreadyHadOne(3, rest, seat, sets, info, needMap, false))
                break;
    }
    if (!info.has_eye && FindPotentialEnumTiles_AlreadyHadOne(2, rest, seat, pairs, info, needMap, false))
        info.has_eye = true;
    while (FindPotentialEnumTiles_AlreadyHadOne(3, rest, seat, sets, info, needMap, true)) {
    }
    while (info.group_num <= 4)
        if (!FindPotentialEnumTiles_AlreadyHadZero(3, seat, sets, info, needMap))
            break;
    if (!info.has_eye && FindPotentialEnumTiles_AlreadyHadZero(2, seat, pairs, info, needMap))
        info.has_eye = true;
    if (info.group_num <= 4)
        return SModelMatchResult();

    modelMatchResult.vMatched = info.vMatched;
    modelMatchResult.vAbsent = info.vAbsent;
    modelMatchResult.vCompleteGroup = info.vCompleteGroup;
    modelMatchResult.vSpare = info.vSpare;
    modelMatchResult.complete_radio = static_cast<float>(info.complete_num) / 5.0f;
    modelMatchResult.absent_num = 14 - static_cast<int>(modelMatchResult.vMatched.size());
    if (modelMatchResult.absent_num == 0)
        MJ_ASSERT(modelMatchResult.complete_radio > 0.99);
    modelMatchResult.left_radio =
        modelMatchResult.vAbsent.empty()
            ? 1.0f
            : static_cast<float>(info.left_num) / static_cast<float>(4 * modelMatchResult.vAbsent.size());
    return modelMatchResult;
}

// ---------------------------------------------------------------------------
// Combination models
// ---------------------------------------------------------------------------

std::pair<CEnumModelTreeNode*, SNodeInfo> CMjModelEnum::GetFixedExcellentTreeNode(
    int seat, const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves) const
{
    CEnumModelTreeNode* bestNode = nullptr;
    SNodeInfo bestInfo;
    for (CEnumModelTreeNode* leaf : leaves) {
        SNodeInfo info;
        std::vector<int> remaining = items;
        for (const CEnumModelTreeNode* node = leaf; node->pParent; node = node->pParent) {
            if (node->vNeed.empty() && IsItemInVector(remaining, node->item_id)) {
                ++info.complete_num;
                ++info.group_num;
                info.vItemId.push_back(node->item_id);
                CopyVectorItem(info.vMatched, node->vHave);
                info.vCompleteGroup.push_back(node->vHave);
                RemoveVectorItem(remaining, node->item_id);
            }
        }
        for (const CEnumModelTreeNode* node = leaf; node->pParent && !remaining.empty(); node = node->pParent) {
            if (node->vNeed.size() != 1)
                continue;
            int item = -1;
            int need = 0;
            if (IsItemInVector(remaining, node->item_id)) {
                item = node->item_id;
                need = node->vNeed[0];
            } else if (node->IsGroup1Effect() && IsItemInVector(remaining, node->alt_item_id)) {
                item = node->alt_item_id;
                need = node->alt_need;
            } else {
                continue;
            }
            ++info.group_num;
            info.left_num += Left(seat, need);
            info.vItemId.push_back(item);
            info.vAbsent.push_back(need);
            RemoveVectorItem(remaining, item);
            CopyVectorItem(info.vMatched, node->vHave);
        }
        if (!bestNode || info > bestInfo) {
            bestNode = leaf;
            bestInfo = std::move(info);
        }
    }
    return {bestNode, bestInfo};
}

SModelMatchResult CMjModelEnum::CombFixedMjPai(int seat, const MjGroups& combinations, const MjGroups& melds,
                                               const std::vector<int>& concealed, CMjModelEnum* judge)
{
    SModelMatchResult modelMatchResult;
    if (combinations.empty())
        return modelMatchResult;
    m_needGroupNum = static_cast<int>(combinations.front().size());

    int bestIndex = -1;
    SNodeInfo bestInfo;
    bool bestGroupsKnown = false;
    MjGroups bestGroups;
    // Many tied combinations leave the same tiles over; group each rest once.
    std::vector<std::pair<std::vector<int>, MjGroups>> regrouped;
    auto regroup = [&](const SNodeInfo& info) {
        std::vector<int> alive = GetAlivePaiRemoveFixedGroupAndCompleteGroup(concealed, melds, info.vCompleteGroup);
        std::sort(alive.begin(), alive.end());
        for (const auto& known : regrouped)
            if (known.first == alive)
                return known.second;
        regrouped.emplace_back(alive, judge->GetExcellentGroups(
                                          seat, GetAlivePaiRemoveFixedGroupAndCompleteGroup(concealed, melds,
                                                                                            info.vCompleteGroup)));
        return regrouped.back().second;
    };
    auto threeTileGroups = [](const MjGroups& groups) {
        return std::count_if(groups.begin(), groups.end(), [](const std::vector<int>& g) { return g.size() == 3; });
    };

    for (size_t ci = 0; ci < combinations.size(); ++ci) {
        std::vector<int> items = combinations[ci];
        std::vector<int> meldTiles;
        int usedMelds = 0;
        for (const auto& meld : melds) {
            const int id = GetModelItemId(meld);
            if (IsItemInVector(items, id)) {
                RemoveVectorItem(items, id);
                meldTiles.insert(meldTiles.end(), meld.begin(), meld.begin() + 3);
                ++usedMelds;
            }
        }
        // The other melds must fit into the groups the combination leaves free.
        if (static_cast<int>(melds.size()) - usedMelds > 4 - m_needGroupNum)
            continue;

        SNodeInfo info = GetFixedExcellentTreeNode(seat, items, m_vLeafNode).second;
        RemoveVectorItem(items, info.vItemId);
        info.left_num = 0;

        std::vector<int> rest = Minus(concealed, info.vMatched);
        std::map<int, int> needMap;
        for (int t : info.vAbsent)
            ++needMap[t];
        for (int item : items) {
            for (int t : ENUM_MODEL_ITEM_TABLE[item]) {
                if (IsItemInVector(rest, t)) {
                    info.vMatched.push_back(t);
                    RemoveVectorItem(rest, t);
                } else {
                    info.vAbsent.push_back(t);
                    ++needMap[t];
                }
            }
        }
        bool available = true;
        for (const auto& need : needMap)
            available = available && Left(seat, need.first) >= need.second;
        if (!available)
            continue;

        for (const auto& need : needMap)
            info.left_num += Left(seat, need.first);
        info.complete_num += usedMelds;
        CopyVectorItem(info.vMatched, meldTiles);
        for (size_t m = 0; m + 3 <= meldTiles.size(); m += 3)
            info.vCompleteGroup.emplace_back(meldTiles.begin() + m, meldTiles.begin() + m + 3);

        bool better = bestIndex < 0 || info > bestInfo;
        if (!better && info == bestInfo) {
            // Equal fill: prefer the combination whose other tiles group best.
            const MjGroups groups = regroup(info);
            if (!bestGroupsKnown) {
                bestGroups = regroup(bestInfo);
                bestGroupsKnown = true;
            }
            if (IsCompleteHand(groups)) {
                better = true;
            } else if (!IsCompleteHand(bestGroups)) {
                const auto sets = threeTileGroups(groups), bestSets = threeTileGroups(bestGroups);
                better = sets > bestSets || (sets == bestSets && groups.size() < bestGroups.size());
            }
            if (better) {
                bestGroups = groups;  // already known for the new best
                bestIndex = static_cast<int>(ci);
                bestInfo = std::move(info);
                continue;
            }
        }
        if (better) {
            bestIndex = static_cast<int>(ci);
            bestInfo = std::move(info);
            bestGroupsKnown = false;
        }
    }
    if (bestIndex < 0)
        return modelMatchResult;

    modelMatchResult.choice_index = bestIndex;
    modelMatchResult.vMatched = bestInfo.vMatched;
    modelMatchResult.vAbsent = bestInfo.vAbsent;
    modelMatchResult.vCompleteGroup = bestInfo.vCompleteGroup;
    if (static_cast<int>(modelMatchResult.vMatched.size() + modelMatchResult.vAbsent.size()) != m_needGroupNum * 3)
        mj::AssertFailed("modelMatchResult.vMatched.size() + modelMatchResult.vAbsent.size() == m_needGroupNum*3",
                         __FILE__, __LINE__, __func__);
    modelMatchResult.complete_radio = static_cast<float>(bestInfo.complete_num) / static_cast<float>(m_needGroupNum);
    modelMatchResult.absent_num = static_cast<int>(modelMatchResult.vAbsent.size());
    modelMatchResult.left_radio =
        modelMatchResult.vAbsent.empty()
            ? 1.0f
            : static_cast<float>(bestInfo.left_num) / static_cast<float>(4 * modelMatchResult.vAbsent.size());
    return modelMatchResult;
}
