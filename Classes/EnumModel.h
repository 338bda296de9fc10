#pragma once
// Hand enumeration: takes concealed tiles apart into sets and fragments in
// every reasonable way, judges the ways against a model, and matches the
// enumerated and combination models on top of that.
#include <array>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "Core.h"

class CMjManager;

const int STRAIGHT_MODEL_ITEM_NUM = 21;
const int WUFAN_MODEL_ITEM_NUM = 55;
extern int STRAIGHT_MODEL[STRAIGHT_MODEL_ITEM_NUM];  // the chow items 34-54
extern int WU_FAN_MODEL[WUFAN_MODEL_ITEM_NUM];       // every item 0-54

// A candidate group found in a tile list.
struct StEnumNode {
    int item_id = -1;
    std::vector<int> vHave;  // tiles of the item that are present
    std::vector<int> vNeed;  // tiles missing; empty for a complete set
};

// A node of the enumeration tree; the root has item -1. An open-ended chow
// fragment records the other chow it could become.
class CEnumModelTreeNode {
public:
    CEnumModelTreeNode(int item, std::vector<int> have, std::vector<int> need, CEnumModelTreeNode* parent);
    bool IsNodeEffect() const { return item_id != -1; }
    bool IsGroup1Effect() const { return alt_item_id != -1; }

    CEnumModelTreeNode* pParent;
    int item_id;
    std::vector<int> vHave;
    std::vector<int> vNeed;
    int alt_item_id;
    int alt_need;

private:
    friend class CEnumNodePool;
    friend class CMjModelEnum;
    CEnumModelTreeNode() = default;
    void Reset(int item, const std::vector<int>& have, const std::vector<int>& need, CEnumModelTreeNode* parent);
    void Reset(int item, const int* have, int nHave, int need, CEnumModelTreeNode* parent);
};

// The evaluation of one leaf against a model.
class SNodeInfo {
public:
    int complete_num = 0;  // complete sets, plus 1 for the eye
    int group_num = 0;     // sets, eye and fragments used
    int left_num = 0;      // unseen copies of the needed tiles
    std::vector<int> vItemId;
    std::vector<int> vMatched;
    std::vector<int> vSpare;
    std::vector<int> vAbsent;
    std::vector<std::vector<int>> vCompleteGroup;
    bool has_eye = false;

    bool operator>(const SNodeInfo& b) const;
    bool operator==(const SNodeInfo& b) const;
};

// Owns tree nodes and reuses them between searches, so that rebuilding a
// tree on every draw does not allocate once the pool has grown.
class CEnumNodePool {
public:
    CEnumNodePool() = default;
    ~CEnumNodePool();
    CEnumNodePool(const CEnumNodePool&) = delete;
    CEnumNodePool& operator=(const CEnumNodePool&) = delete;

    CEnumModelTreeNode* New(int item, const std::vector<int>& have, const std::vector<int>& need,
                            CEnumModelTreeNode* parent);
    CEnumModelTreeNode* New();  // contents to be set by the caller
    void Clear() { m_nUsed = 0; }

private:
    std::vector<CEnumModelTreeNode*> m_vNodes;
    std::size_t m_nUsed = 0;
};

typedef std::vector<std::vector<int>> MjGroups;

class CMjModelEnum {
public:
    CMjModelEnum(int* items, int count, CMjManager* manager);
    ~CMjModelEnum();
    CMjModelEnum(const CMjModelEnum&) = delete;
    CMjModelEnum& operator=(const CMjModelEnum&) = delete;

    // Item id of a group of 3 or 4 tiles (a kong counts as its pung).
    static int GetModelItemId(std::vector<int> group);
    static int GetStraightItemId(int lowestTile);

    // Candidates: every item the tiles complete / every item of which two
    // tiles are present and the third obtainable.
    std::vector<StEnumNode> GetThree(int seat, const std::vector<int>& tiles) const;
    std::vector<StEnumNode> GetFragment(int seat, const std::vector<int>& tiles) const;
    static void EliminateRedudance(std::vector<StEnumNode>& list);
    static bool HasSameSameCompleteMjPai(const StEnumNode& a, const StEnumNode& b);

    // Tree building. GetGroupNodeAdv takes sets first, then fragments;
    // GetStraightAdv complete sets only.
    void GetGroupNodeAdv(int seat, std::vector<CEnumModelTreeNode*>& all, std::vector<CEnumModelTreeNode*>& leaves,
                         const std::vector<int>& tiles, CEnumModelTreeNode* parent, int level);
    void GetStraightAdv(int seat, std::vector<CEnumModelTreeNode*>& all, std::vector<CEnumModelTreeNode*>& leaves,
                        const std::vector<int>& tiles, CEnumModelTreeNode* parent);
    // Rebuilds the stored tree (m_vTreeNode, m_vLeafNode); melds are unused.
    void GetAllEnumNode(int seat, const MjGroups& melds, const std::vector<int>& tiles);
    // Every maximal way of taking complete sets of the list out of the tiles:
    // one entry per leaf, the sets from the leaf up.
    void GetAllStraightComb(const std::vector<int>& tiles, std::vector<MjGroups>& out);

    // The best leaf for a model given by its allowed items (empty = all).
    std::pair<CEnumModelTreeNode*, SNodeInfo> GetEnumExcellentTreeNode(
        int seat, const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves, int maxGroups) const;
    // The best grouping of the tiles: single tiles first (fewest unseen
    // copies first, higher codes first), then the groups leaf first.
    MjGroups GetExcellentGroups(int seat, const std::vector<int>& tiles);
    // Every group a set of three or two equal tiles, and exactly one pair.
    static bool IsCompleteHand(const MjGroups& groups);
    // The alive tiles without the complete groups that are not melds.
    static std::vector<int> GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::vector<int> alive, MjGroups fixedGroups,
                                                                        MjGroups completeGroups);

    // Enumerated models: items are the allowed item ids (empty = all).
    SModelMatchResult CombEnumMjPai(int seat, const std::vector<int>& items, const MjGroups& melds,
                                    const std::vector<int>& concealed);
    bool FindPotentialEnumTiles_AlreadyHadOne(int groupSize, std::vector<int>& rest, int seat,
                                              const MjGroups& candidates, SNodeInfo& info,
                                              std::map<int, int>& needMap, bool spare) const;
    bool FindPotentialEnumTiles_AlreadyHadZero(int groupSize, int seat, const MjGroups& candidates,
                                               SNodeInfo& info, std::map<int, int>& needMap) const;

    // Combination models: every combination is a list of item ids of equal
    // length; judge regroups the rest of the hand to break ties.
    SModelMatchResult CombFixedMjPai(int seat, const MjGroups& combinations, const MjGroups& melds,
                                     const std::vector<int>& concealed, CMjModelEnum* judge);
    std::pair<CEnumModelTreeNode*, SNodeInfo> GetFixedExcellentTreeNode(
        int seat, const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves) const;

    CMjManager* m_pMjManager;
    MjGroups m_vGroup;
    std::vector<int> m_vItemId;
    int m_needGroupNum;
    std::vector<CEnumModelTreeNode*> m_vTreeNode;  // root first; nodes live in m_treePool
    std::vector<CEnumModelTreeNode*> m_vLeafNode;

    // A candidate group in fixed storage (the searches' form of StEnumNode).
    struct SCandidate;

private:
    static const int TILE_CODE_LIMIT = 40;  // tile codes below 40 are counted
    typedef std::array<int, TILE_CODE_LIMIT> TileCounts;
    struct SearchState {
        bool withFragments;
        CEnumNodePool* pool;
        std::vector<CEnumModelTreeNode*>* all;
        std::vector<CEnumModelTreeNode*>* leaves;
        TileCounts* counts;
        const TileCounts* left;
        int total;
    };

    int Left(int seat, int tile) const;
    void FillLeft(int seat, TileCounts& left) const;
    static void CountTiles(const std::vector<int>& tiles, TileCounts& counts);
    int FindThree(const TileCounts& counts, int total, SCandidate* out) const;
    int FindFragment(const TileCounts& counts, int total, const TileCounts& left, SCandidate* out) const;
    static bool Overlaps(const SCandidate& a, const SCandidate& b);
    static int Eliminate(SCandidate* list, int n);
    void Grow(SearchState& state, CEnumModelTreeNode* parent, int level);
    // Nodes come from pool, or from new (owned by the caller) when it is null.
    void BuildTree(int seat, bool withFragments, CEnumNodePool* pool, std::vector<CEnumModelTreeNode*>& all,
                   std::vector<CEnumModelTreeNode*>& leaves, const std::vector<int>& tiles,
                   CEnumModelTreeNode* parent, int level);

    CEnumNodePool m_treePool;     // the stored tree
    CEnumNodePool m_scratchPool;  // trees built and dropped within one call
};
