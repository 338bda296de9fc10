#pragma once
// Hand enumeration: takes concealed tiles apart into sets and fragments in
// every reasonable way, judges the ways against a model, and matches the
// enumerated and combination models on top of that.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Core.h"
#include "ModelResultMemo.h"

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

// The numbers two leaf evaluations are compared by: enough to choose the
// best leaf without building its vectors.
struct SLeafScore {
    int complete_num = 0;
    int matched = 0;  // tiles in vMatched
    int absent = 0;   // tiles in vAbsent
    int left_num = 0;

    bool Beats(const SLeafScore& b) const;  // SNodeInfo's operator>
    bool Ties(const SLeafScore& b) const;   // SNodeInfo's operator==
    bool operator==(const SLeafScore& b) const
    {
        return complete_num == b.complete_num && matched == b.matched && absent == b.absent && left_num == b.left_num;
    }
};

// Compared for every leaf and combination: inline.
inline bool SLeafScore::Beats(const SLeafScore& b) const
{
    if (complete_num != b.complete_num)
        return complete_num > b.complete_num;
    if (matched != b.matched)
        return matched > b.matched;
    if (absent == 0 || b.absent == 0)
        return false;
    const float mine = static_cast<float>(left_num) / static_cast<float>(absent);
    const float theirs = static_cast<float>(b.left_num) / static_cast<float>(b.absent);
    return mine > theirs;
}

inline bool SLeafScore::Ties(const SLeafScore& b) const
{
    if (complete_num == 0 && matched == 0)
        return false;
    return complete_num == b.complete_num && matched == b.matched && absent == b.absent && left_num == b.left_num;
}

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

    bool operator>(const SNodeInfo& b) const { return Score().Beats(b.Score()); }
    bool operator==(const SNodeInfo& b) const { return Score().Ties(b.Score()); }
    SLeafScore Score() const;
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
    // The same by building the tree every time (the reference; GetExcellentGroups
    // answers tiles that split into sets and a pair from their counts).
    MjGroups GetExcellentGroupsByTree(int seat, const std::vector<int>& tiles);
    // What the tie-break of combinations reads from GetExcellentGroups:
    // IsCompleteHand, the groups of three tiles and all the groups.
    struct SGroupingShape {
        bool complete;
        int sets;
        size_t groups;
    };
    static SGroupingShape ShapeOf(const MjGroups& groups);
    // ShapeOf(GetExcellentGroups(seat, tiles)), without building the groups
    // of a split or copying remembered ones.
    SGroupingShape ExcellentGroupingShape(int seat, const std::vector<int>& tiles);
    // Every group a set of three or two equal tiles, and exactly one pair.
    static bool IsCompleteHand(const MjGroups& groups);
    // The alive tiles without the complete groups that are not melds.
    static std::vector<int> GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::vector<int> alive,
                                                                        const MjGroups& fixedGroups,
                                                                        const MjGroups& completeGroups);

    // Enumerated models: items are the allowed item ids (empty = all).
    SModelMatchResult CombEnumMjPai(int seat, const std::vector<int>& items, const MjGroups& melds,
                                    const std::vector<int>& concealed);
    // The same written into out (its vectors' room reused).
    void CombEnumMjPaiInto(int seat, const std::vector<int>& items, const MjGroups& melds,
                           const std::vector<int>& concealed, SModelMatchResult& out);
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

    // Unseen copies of a tile as the seat sees them (the held snapshot while
    // one is open for the seat).
    int UnseenOf(int seat, int tile) const;
    // UnseenOf of every code below 40 (0 for the codes of no kind).
    void UnseenCounts(int seat, std::array<int, 40>& left) const { FillLeft(seat, left); }
    // Holds the seat's unseen counts for its lifetime: rebuilding a table reads
    // them hundreds of times through the manager's maps, and no tile moves
    // meanwhile. Nested snapshots of the same enumerator keep the outer one.
    class CUnseenSnapshot {
    public:
        // heldBy, when it holds the seat's counts of the same manager, gives
        // them instead of a walk over the manager's maps.
        CUnseenSnapshot(CMjModelEnum* enumerator, int seat, const CMjModelEnum* heldBy = nullptr);
        ~CUnseenSnapshot();
        CUnseenSnapshot(const CUnseenSnapshot&) = delete;
        CUnseenSnapshot& operator=(const CUnseenSnapshot&) = delete;

    private:
        CMjModelEnum* m_pEnum;
        bool m_bOpened;
    };

    // Combination models from a flat table of `count` combinations of
    // `length` items; only combination `onlyChoice` when it is not -1.
    SModelMatchResult CombFixedMjPai(int seat, const int* table, int count, int length, int onlyChoice,
                                     const MjGroups& melds, const std::vector<int>& concealed, CMjModelEnum* judge);
    // The same written into out (its vectors' room reused).
    void CombFixedMjPaiInto(int seat, const int* table, int count, int length, int onlyChoice, const MjGroups& melds,
                            const std::vector<int>& concealed, CMjModelEnum* judge, SModelMatchResult& out);

    // CombFixedMjPai skips the combinations whose fill is bounded below
    // another's; false scores every combination (the reference).
    bool m_bBoundCombinations = true;
    // With every item in order, the tree's candidates are read from the bits
    // of the held tiles; false walks the item list (the reference).
    bool m_bCandidatesByBits = true;
    // The leaf searches pass over leaves that score as an earlier one, and
    // over paths bound below the best; the tie-break of equal combinations
    // remembers its groupings across the models of a table. False does all
    // of it afresh (the reference).
    bool m_bSkipEquivalentWork = true;
    // The enumerated models score leaves off their paths in fixed storage,
    // and their planning passes over the later copies of a tile; false
    // collects every leaf's groups and tries every copy (the reference).
    bool m_bLeanEnumSteps = true;
    // The best grouping's leaf is found by walking the tree with the leaves'
    // scores summed along the way; false builds the tree and scores its
    // leaves (the reference).
    bool m_bGroupingByWalk = true;

    // Counts the rebuilds of the stored tree: results read from the tree are
    // remembered only with the generation they were read from.
    unsigned TreeGeneration() const { return m_nTreeGeneration; }
    // Whole-model results computed with this enumerator (filled by the seat).
    CModelResultMemo m_resultMemo;
    // Forgets every result remembered for the current tree and unseen counts
    // (whole models, best paths and leaves, tie-break groupings), so that
    // the next table is computed in full.
    void ForgetResults();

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
    // Tile counts as bytes, padded for whole 16-byte loads.
    static const int BYTE_COUNTS_SIZE = 48;
    typedef std::array<uint8_t, BYTE_COUNTS_SIZE> ByteCounts;
    // Bit t set for the tiles held at least once, exactly twice, at least
    // three times.
    struct STileMasks {
        uint64_t held = 0;
        uint64_t pairs = 0;
        uint64_t pungs = 0;
        static STileMasks Of(const TileCounts& counts);
        // Kept in step with every count change of a tree search: inline.
        void Set(int tile, int count)
        {
            const uint64_t bit = uint64_t{1} << tile;
            held = count >= 1 ? held | bit : held & ~bit;
            pairs = count == 2 ? pairs | bit : pairs & ~bit;
            pungs = count >= 3 ? pungs | bit : pungs & ~bit;
        }
    };
    struct SearchState {
        bool withFragments;
        CEnumNodePool* pool;
        std::vector<CEnumModelTreeNode*>* all;
        std::vector<CEnumModelTreeNode*>* leaves;
        TileCounts* counts;
        const TileCounts* left;
        int total;
        STileMasks masks;  // of *counts, kept with it
    };

    int Left(int seat, int tile) const;
    void FillLeft(int seat, TileCounts& left) const;
    // The held snapshot of the seat's counts, or FillLeft into scratch.
    const TileCounts& LeftOf(int seat, TileCounts& scratch) const;
    static void CountTiles(const std::vector<int>& tiles, TileCounts& counts);
    int FindThree(const TileCounts& counts, int total, SCandidate* out) const;
    int FindFragment(const TileCounts& counts, int total, const TileCounts& left, SCandidate* out) const;
    int FindThree(const STileMasks& masks, int total, SCandidate* out) const;
    int FindFragment(const STileMasks& masks, int total, const TileCounts& left, SCandidate* out) const;
    static bool Overlaps(const SCandidate& a, const SCandidate& b);
    static int Eliminate(SCandidate* list, int n);
    void Grow(SearchState& state, CEnumModelTreeNode* parent, int level);
    // Nodes come from pool, or from new (owned by the caller) when it is null.
    void BuildTree(int seat, bool withFragments, CEnumNodePool* pool, std::vector<CEnumModelTreeNode*>& all,
                   std::vector<CEnumModelTreeNode*>& leaves, const std::vector<int>& tiles,
                   CEnumModelTreeNode* parent, int level);
    void BuildTree(bool withFragments, CEnumNodePool* pool, std::vector<CEnumModelTreeNode*>& all,
                   std::vector<CEnumModelTreeNode*>& leaves, TileCounts counts, const TileCounts& left, int total,
                   CEnumModelTreeNode* parent, int level);

    // Leaf evaluation. A leaf is first scored on the numbers the choice of
    // the best leaf compares; the full record is built for the winner only.
    struct SEnumPathNode;
    struct SEnumPaths;
    struct SLeafEntry;
    struct SEnumFilter;
    SLeafScore ScoreEnumLeaf(const SEnumFilter& filter, const SEnumPathNode* begin, const SEnumPathNode* end,
                             int maxGroups, const TileCounts& left) const;
    // ScoreEnumLeaf without collecting the entries (the reference above).
    SLeafScore ScoreEnumLeafOnPath(const SEnumFilter& filter, const SEnumPathNode* begin, const SEnumPathNode* end,
                                   int maxGroups, const TileCounts& left) const;
    void EvaluateEnumLeafInto(const SEnumFilter& filter, const SEnumPathNode* begin, const SEnumPathNode* end,
                              int maxGroups, const TileCounts& left, SNodeInfo& info) const;
    // GetEnumExcellentTreeNode's leaf, its record written into info.
    CEnumModelTreeNode* EnumExcellentLeafInto(const SEnumFilter& filter, const std::vector<CEnumModelTreeNode*>& leaves,
                                              int maxGroups, const TileCounts& left, SNodeInfo& info) const;
    int CollectEnumEntries(const SEnumFilter& filter, const SEnumPathNode* begin, const SEnumPathNode* end) const;
    // The flat paths of the stored tree's leaves, or of other leaves built
    // into scratch.
    const SEnumPaths& EnumPathsOf(const std::vector<CEnumModelTreeNode*>& leaves) const;
    std::pair<CEnumModelTreeNode*, SNodeInfo> GetEnumExcellentTreeNode(
        const std::vector<int>& items, const std::vector<CEnumModelTreeNode*>& leaves, int maxGroups,
        const TileCounts& left) const;

    // The planning steps of the enumerated models (the FindPotentialEnumTiles
    // pair on tables): one more group around a tile of the rest (its tile
    // spare instead of matched when spare), or a group of unseen tiles only.
    struct SEnumCandidates {
        int size = 3;  // tiles per group: 3, or 2 for pairs
        std::vector<std::array<int, 3>> groups;
        // Tiles a plan takes, each kind once with its number of copies.
        static const int FREE_PAD = TILE_CODE_LIMIT;
        struct SNeed {
            int tile[3];
            int copies[3];
            void Of(const int* tiles, int n);
            // FreeSum of the tiles: copies of a kind count only when enough
            // of them are free.
            // Read for every candidate of every planning step: inline.
            int FreeSum(const int* freeCopies) const
            {
                const int a = freeCopies[tile[0]], b = freeCopies[tile[1]], c = freeCopies[tile[2]];
                return (a >= copies[0] ? a : 0) + (b >= copies[1] ? b : 0) + (c >= copies[2] ? c : 0);
            }
            // FreeSum of a need of at most two kinds (the third is the pad).
            int FreeSumOfTwo(const int* freeCopies) const
            {
                const int a = freeCopies[tile[0]], b = freeCopies[tile[1]];
                return (a >= copies[0] ? a : 0) + (b >= copies[1] ? b : 0);
            }
        };
        struct SAround {
            int missing[2];
            SNeed need;
        };
        // The groups holding each tile, in group order, with the tiles they
        // would still need around it (its first copy in the group); built
        // by Index() once the groups are added.
        std::vector<SAround> around;
        std::vector<SNeed> groupNeeds;  // by group
        std::array<int, TILE_CODE_LIMIT + 1> aroundBegin{};
        uint64_t aroundTiles = 0;  // bit t set for the tiles some group holds
        void Add(int a, int b, int c) { groups.push_back({a, b, c}); }
        void Index();
    };
    static SEnumCandidates CandidatesOf(int groupSize, const MjGroups& groups);
    // freeCopies: the unseen copies less the planned ones by tile, 0 at
    // FREE_PAD (FreeCopiesOf), kept in step with planned by the steps.
    static void FreeCopiesOf(const TileCounts& left, const TileCounts& planned, int* freeCopies);
    // What the planning steps write: the match's tile lists and its numbers.
    struct SPlan {
        std::vector<int>& vMatched;
        std::vector<int>& vAbsent;
        std::vector<int>& vSpare;
        int& group_num;
        int& left_num;
    };
    // firstCopiesOnly passes over the later copies of a tile in rest.
    static bool PlanFromOneTile(std::vector<int>& rest, const SEnumCandidates& candidates, SPlan& info,
                                TileCounts& planned, int* freeCopies, bool spare, bool firstCopiesOnly);
    static bool PlanFromNoTile(const SEnumCandidates& candidates, SPlan& info, TileCounts& planned,
                               int* freeCopies);
    int BestEnumLeaf(const SEnumFilter& filter, const SEnumPaths& paths, int maxGroups, const TileCounts& left,
                     SLeafScore& score) const;
    // Combination models score leaves from flat copies of their paths; a
    // leaf holding none of a combination's items scores nothing.
    struct SPathNode;
    struct SLeafPath;
    struct SFixedLeafUse;
    // Complete sets and matched tiles, compared in that order.
    struct SFillBound {
        int complete;
        int matched;
        bool Below(const SFillBound& b) const
        {
            return complete < b.complete || (complete == b.complete && matched < b.matched);
        }
    };
    static void BuildLeafPaths(const std::vector<CEnumModelTreeNode*>& leaves, std::vector<SPathNode>& nodes,
                               std::vector<SLeafPath>& paths);
    // The score of one path for the wanted items (counts by item id); false,
    // without the score, when it cannot beat toBeat (null: always scored).
    static bool ScoreFixedPath(const SPathNode* nodes, const SLeafPath& path, const int8_t* wanted, int itemTotal,
                               const TileCounts& left, const SLeafScore* toBeat, SLeafScore& score,
                               SFixedLeafUse* use);
    static int BestFixedPath(const std::vector<SPathNode>& nodes, const std::vector<SLeafPath>& paths,
                             const std::vector<int>& items, const TileCounts& left, SLeafScore& score,
                             SFixedLeafUse* use, bool prune);
    SNodeInfo EvaluateFixedLeaf(const std::vector<int>& items, const CEnumModelTreeNode* leaf,
                                const TileCounts& left) const;
    void EvaluateFixedLeafInto(const std::vector<int>& items, const CEnumModelTreeNode* leaf, const TileCounts& left,
                               SNodeInfo& info) const;
    SNodeInfo m_fillInfo;  // scratch of CombFixedMjPaiInto: the chosen combination's record
    mutable std::vector<int> m_vFillItems;  // scratch of FillCombination
    // The complete groups FillCombination records for the combination's
    // items on the leaf (null: none), meld groups last.
    static void CollectCompleteGroups(const std::vector<int>& items, const CEnumModelTreeNode* leaf,
                                      const std::vector<int>& meldTiles, std::vector<std::array<int, 3>>& groups);
    // Bit c set for complete group c that pairs with no fixed group (the
    // pairing GetAlivePaiRemoveFixedGroupAndCompleteGroup makes).
    template <typename Group>
    static uint64_t UnpairedCompleteGroups(const MjGroups& fixedGroups, const Group* completeGroups,
                                           size_t completeNum);
    // GetAlivePaiRemoveFixedGroupAndCompleteGroup in place, on any groups.
    template <typename Group>
    static void RemoveCompleteGroups(std::vector<int>& alive, const MjGroups& fixedGroups,
                                     const Group* completeGroups, size_t completeNum);
    // What the tie-break of equal combinations reads from the best grouping
    // of the tiles a combination leaves.
    struct SRegrouping {
        bool counted;  // told by restCounts (the hand held only counted codes), else by sortedRest
        ByteCounts restCounts;
        std::vector<int> sortedRest;
        bool complete;  // IsCompleteHand
        int sets;       // groups of three tiles
        size_t groups;
    };
    // The full record of one combination from its chosen leaf (null: none);
    // false when the unseen tiles cannot complete it.
    bool FillCombination(const std::vector<int>& combination, const CEnumModelTreeNode* leaf, const std::vector<int>& concealed,
                         const std::vector<int>& meldTiles, int usedMelds, const TileCounts& left,
                         SNodeInfo& info) const;

    // Whether the stored tree was built from these tiles and these unseen
    // kinds, so that GetAllEnumNode can keep it.
    bool StoredTreeFits(const std::vector<int>& tiles, const TileCounts& counts, const TileCounts& left) const;

    // The best groupings computed for the current unseen counts, by sorted
    // tiles: the regrouping of tied combinations asks for the same rests
    // again and again.
    const MjGroups* FindRememberedGroups(const std::vector<int>& sortedTiles, const TileCounts& left) const;
    void RememberGroups(std::vector<int> sortedTiles, const TileCounts& left, const MjGroups& groups);
    MjGroups ComputeExcellentGroups(int seat, const std::vector<int>& tiles, const TileCounts& left);
    // The leaf ComputeExcellentGroups takes the groups from (a scratch tree's).
    const CEnumModelTreeNode* BestGroupingLeaf(const std::vector<int>& tiles, const TileCounts& left);
    // The groups of BestGroupingLeaf's leaf (from the leaf up) into path,
    // found while the same tree is walked, without making it.
    struct SGroupingSearch;
    void BestGroupingPath(const std::vector<int>& tiles, const TileCounts& left, std::vector<SCandidate>& path) const;
    void SearchGroupingLeaf(SGroupingSearch& search, int level) const;
    // The same by m_bGroupingByWalk: walked, or read off BestGroupingLeaf.
    void GroupingPathOf(const std::vector<int>& tiles, const TileCounts& left, std::vector<SCandidate>& path);
    std::vector<SCandidate> m_vGroupingPath;          // scratch of ComputeGroupingShape
    mutable std::vector<SCandidate> m_vGroupingWalk;  // scratch of BestGroupingPath
    // ShapeOf(ComputeExcellentGroups(seat, tiles, left)) without the groups.
    SGroupingShape ComputeGroupingShape(int seat, const std::vector<int>& tiles, const TileCounts& left);
    std::vector<int> m_vShapeRest;  // scratch of ComputeGroupingShape
    std::vector<std::pair<std::vector<int>, SGroupingShape>> m_vRememberedShapes;  // by sorted tiles, for m_shapesLeft
    TileCounts m_shapesLeft{};
    // GetExcellentGroups of tiles that split into sets and at most one pair,
    // without the tree: false when the shortcut does not answer.
    bool FirstSplitGroups(int seat, const std::vector<int>& tiles, MjGroups& groups) const;
    // The first split's sets (from the last taken) and its pair tile (0: none).
    bool FirstSplitOf(int seat, const std::vector<int>& tiles, std::vector<SCandidate>& path, int& pairTile) const;
    // GetExcellentGroupsByTree of more than one tile: the remembered groups,
    // or the ones computed into computed.
    const MjGroups& GroupsByTree(int seat, const std::vector<int>& tiles, MjGroups& computed);
    std::vector<SCandidate> m_vSplitPath;  // scratch of ExcellentGroupingShape
    std::vector<int> m_vSortedTiles;       // scratch of GroupsByTree
    bool FirstSplit(TileCounts& counts, int& total, std::vector<SCandidate>& path) const;
    // The same with the masks of counts kept in step with them.
    bool FirstSplit(TileCounts& counts, STileMasks& masks, int& total, std::vector<SCandidate>& path) const;
    bool m_bAllItems = false;  // the item list is every item in order
    // The item list flat, for the candidate searches.
    struct SItemTiles {
        int id;
        int tiles[3];  // a pung's three equal tiles, or a chow's three consecutive ones
        bool pung;
    };
    std::vector<SItemTiles> m_vItemTiles;

    bool m_bUnseenHeld = false;
    int m_nUnseenSeat = -1;
    TileCounts m_unseenHeld{};

    CEnumNodePool m_treePool;     // the stored tree
    CEnumNodePool m_scratchPool;  // trees built and dropped within one call
    bool m_bTreeBuilt = false;
    unsigned m_nTreeGeneration = 0;
    int m_nTreeTotal = 0;
    TileCounts m_treeCounts{};
    std::array<bool, TILE_CODE_LIMIT> m_treeLeftPositive{};
    TileCounts m_groupsLeft{};
    std::vector<std::pair<std::vector<int>, MjGroups>> m_vRememberedGroups;
    mutable std::vector<SLeafEntry> m_vLeafEntries;  // scratch of the leaf evaluation
    // Owns flat leaf paths (their type is private to the matcher).
    class CEnumPathsHolder {
    public:
        CEnumPathsHolder();
        ~CEnumPathsHolder();
        CEnumPathsHolder(const CEnumPathsHolder&) = delete;
        CEnumPathsHolder& operator=(const CEnumPathsHolder&) = delete;
        SEnumPaths* operator->() const { return m_p.get(); }
        SEnumPaths& operator*() const { return *m_p; }

    private:
        std::unique_ptr<SEnumPaths> m_p;
    };
    CEnumPathsHolder m_storedEnumPaths;
    CEnumPathsHolder m_scratchEnumPaths;
    // The groups and pairs CombEnumMjPai plans with, by the model's items:
    // they depend on the items and this enumerator's own item list only.
    struct SEnumCandidateSets {
        std::vector<int> items;
        SEnumCandidates sets;
        SEnumCandidates pairs;
    };
    const SEnumCandidateSets& CandidateSetsFor(const std::vector<int>& items, bool allChows);
    std::vector<SEnumCandidateSets> m_vCandidateSets;
    size_t m_nLastCandidateSets = 0;  // the entry CandidateSetsFor gave last
    std::vector<SFillBound> m_vCombinationBounds;  // scratch of CombFixedMjPai
    // The rows of a combination table as the bounds read them: each row's
    // copies by tile, and its items as bits (unless an item repeats).
    struct SRowTiles {
        const int* table;
        int count;
        int length;
        std::vector<ByteCounts> copies;
        std::vector<uint64_t> items;
        std::vector<bool> repeated;
    };
    // Bit i set for every item the counts hold whole.
    static uint64_t WholeItems(const std::vector<int>& tiles, const TileCounts& counts);  // counts of tiles
    // The sum over tiles of the smaller of the two counts.
    static int CommonTiles(const ByteCounts& a, const ByteCounts& b);
    const SRowTiles& RowTilesOf(const int* table, int count, int length);
    std::vector<SRowTiles> m_vRowTiles;
    std::vector<SRegrouping> m_vRegrouped;  // the first m_nRegrouped hold for the judge, seat and counts below
    size_t m_nRegrouped = 0;
    const CMjModelEnum* m_pRegroupJudge = nullptr;
    int m_nRegroupSeat = -1;
    TileCounts m_regroupLeft{};
    std::vector<std::array<int, 3>> m_vTieGroups;
    std::vector<int> m_vTieRest;
    std::vector<SPathNode> m_vStoredPathNodes;  // the stored tree's leaf paths
    std::vector<SLeafPath> m_vStoredPaths;
    uint64_t m_nStoredPathItems = 0;  // every item and alternative item of the stored paths
    static uint64_t StoredPathItems(const std::vector<SLeafPath>& paths);
    // BestFixedPath on the stored paths, remembered for the tree and the
    // unseen counts by the items some path holds.
    static const size_t MAX_REMEMBERED_ITEMS = 8;
    struct SBestPathMemo;
    // Forgets the remembered paths unless they were found for this tree and
    // these unseen counts; before StoredBestPath.
    void KeepBestPathsFor(const TileCounts& left);
    int StoredBestPath(const std::vector<int>& items, const TileCounts& left, SLeafScore& score, SFixedLeafUse& use);
    std::vector<SBestPathMemo> m_vBestPaths;
    std::vector<uint64_t> m_vBestPathKeys;  // m_vBestPaths' items packed, in step with it
    // GetEnumExcellentTreeNode on the stored leaves, remembered for the tree
    // and the unseen counts by the allowed items the tree holds.
    struct SEnumLeafMemo;
    // (The record stays until the next call.)
    const SNodeInfo& StoredEnumLeafInfo(const std::vector<int>& items, int maxGroups, const TileCounts& left);
    SNodeInfo m_leafInfo;  // StoredEnumLeafInfo's record when nothing is remembered
    std::vector<SEnumLeafMemo> m_vEnumLeaves;  // the first m_nEnumLeaves hold
    size_t m_nEnumLeaves = 0;
    std::vector<int> m_vPlanRest;  // scratch of CombEnumMjPai
    std::vector<int> m_vBestItems;  // scratch of CombFixedMjPai
    std::vector<int> m_vBestMeldTiles;
    std::vector<int> m_vCombinationItems;
    std::vector<int> m_vCombinationMeldTiles;
    unsigned m_nEnumLeafTree = 0;
    TileCounts m_enumLeafLeft{};
    unsigned m_nBestPathTree = 0;
    TileCounts m_bestPathLeft{};
    // Which leaves of a tree score as an earlier one for every model.
    const std::vector<bool>& DuplicateLeaves(const std::vector<CEnumModelTreeNode*>& leaves);
    static void MarkDuplicatePaths(const std::vector<bool>& duplicate, std::vector<SLeafPath>& paths);
    std::vector<std::vector<int>> m_vLeafSignatures;
    std::vector<bool> m_vDuplicateLeaves;
    std::vector<CEnumModelTreeNode*> m_vScratchAll;   // scratch trees' node and leaf lists
    std::vector<CEnumModelTreeNode*> m_vScratchLeaves;
};
