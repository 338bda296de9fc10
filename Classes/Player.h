#pragma once
// One seat at the table: concealed tiles, melds, flowers, identity, the rule
// operations the turn logic calls, and the hand-model table of the computer
// players (also used for the win test and scoring of every seat).
#include <array>
#include <vector>

#include "Core.h"
#include "HandShape.h"
#include "ModelResultMemo.h"

class CMjManager;
class CMjModelEnum;

// Claim operation codes; also the index of the call image of a computer seat.
const int PLAYER_CPGH_OP_CHI = 0;
const int PLAYER_CPGH_OP_PENG = 1;
const int PLAYER_CPGH_OP_GANG = 2;
const int PLAYER_CPGH_OP_HU = 3;
const int PLAYER_CPGH_OP_ZIMO = 4;
const int PLAYER_CPGH_OP_GIVEUP = 5;

// A meld: a claimed chow, pung or kong, or a concealed kong. Its kind is read
// from the tiles: a chow when the first two differ, a pung when they are equal
// and there are three, a kong when there are four.
class CMjDeadGroup {
public:
    int m_nDropPai = 0;      // the claimed discard; 0 when made from own tiles
    int m_nFromId = -1;      // the discarding seat; own seat for a concealed kong
    bool m_bExposed = true;  // false only for a concealed kong
    int m_nFromPos = -1;     // 0 previous seat, 1 opposite, 2 next; -1 concealed
    std::vector<int> m_vPai;

    bool IsChi() const { return m_vPai.size() >= 2 && m_vPai[0] != m_vPai[1]; }
    bool IsPeng() const { return m_vPai.size() == 3 && m_vPai[0] == m_vPai[1]; }
    bool IsGang() const { return m_vPai.size() == 4; }
    bool operator==(const CMjDeadGroup& o) const
    {
        return m_nDropPai == o.m_nDropPai && m_nFromId == o.m_nFromId && m_bExposed == o.m_bExposed &&
               m_nFromPos == o.m_nFromPos && m_vPai == o.m_vPai;
    }
};

class CPlayer {
public:
    CPlayer(int id, CMjManager* manager);
    virtual ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    void ClearData();
    int Type() const { return m_nType; }
    int Id() const { return m_nId; }
    void randSex();
    void SortHandPai();

    // Tiles in and out.
    void DealMjPai(int tile);
    void HandInOneMjPai(int tile, bool gangSupplement);
    void HandOutOneMjPai(int tile);
    void DeadOneGroup(const std::vector<int>& tiles, int* dropPai);
    bool HasFlowerPai() const;
    int OutFlowerPai();
    int GetLastAlivePai() const;
    std::vector<int> GetAllPai_RemoveChi_AndGangNeed3Pai(int* pai) const;

    // Claim legality.
    std::vector<int> KePeng(int tile) const;
    std::vector<std::vector<int>> KeChi(int tile) const;
    std::vector<int> KeGang(int* tile) const;
    bool PlayerCanChi();
    bool PlayerCanQiangPengGangChi(bool withChi);
    bool PlayerCanZimoGang();
    bool PlayerCanTianGang();
    std::vector<int> GetPlayerCpgOpS() const;
    std::vector<std::vector<int>> GetChiResult() const;
    std::vector<int> GetPengResult() const;
    std::vector<std::vector<int>> GetGangResult() const;
    bool IsRobGang(int tile) const;
    bool IsZiMoMingGang(int tile) const;

    // Hand-model table (the computer players' view of this seat's tiles).
    void RefreshHandPaiEnum();
    void RefreshAiTable_WhenHandInOrDeadGroup();
    void ChangeAiTable_MineTileExposed_or_NotExposedButFixed(const std::vector<int>& tiles);
    void ChangeAiTable_NotMineTileExposed_or_HandinOneTile(const std::vector<int>& tiles);
    // (further hand-model table operations go here)
    // The match of one model; choices is empty in every caller. Without
    // choices the result is remembered in the enumerator for exactly these
    // inputs (ComputeModelMatchResult does the work).
    SModelMatchResult ComputeModelMatchResult(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                                              const std::vector<int>& concealed, int modelId,
                                              const std::vector<int>& choices);
    // ComputeModelMatchResult written into r (its vectors' room reused).
    void ComputeModelMatchResultInto(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                                     const std::vector<int>& concealed, int modelId, const std::vector<int>& choices,
                                     SModelMatchResult& r);
    SModelMatchResult GetSomeModelMatchResult(CMjModelEnum*& enumerator, const std::vector<std::vector<int>>& melds,
                                              const std::vector<int>& concealed, int modelId,
                                              std::vector<int> choices);
    // GetSomeModelMatchResult without choices, written into out so that the
    // capacity of its vectors is reused.
    void MatchModelInto(CMjModelEnum*& enumerator, const std::vector<std::vector<int>>& melds,
                        const std::vector<int>& concealed, int modelId, SModelMatchResult& out);
    // A fresh table: every model for the human, the reachable ones otherwise.
    std::vector<SModelMatchResult> GetAllModelMatchResult(const std::vector<std::vector<int>>& melds,
                                                          const std::vector<int>& concealed);
    // The same written over the entries of table (their vectors reused).
    void FillAllModelMatchResult(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                                 std::vector<SModelMatchResult>& table);
    void InitAiTable();
    // The candidate list discards and claims are decided from.
    std::vector<SModelMatchResult> adjustAITable_ForNpcDropOrCpg(const std::vector<SModelMatchResult>& aiTable);
    // The same list as places in aiTable (nothing copied), and its leading
    // entry (null when the list is empty).
    void OrderAiCandidates(const std::vector<SModelMatchResult>& aiTable,
                           std::vector<const SModelMatchResult*>& order) const;
    const SModelMatchResult* LeadingAiCandidate(const std::vector<SModelMatchResult>& aiTable);
    // Whether the candidate list keeps an entry (enough matched tiles).
    bool IsAiCandidate(const SModelMatchResult& entry) const;
    // The seven-pairs models from tile counts; the ByLists forms are the
    // plain list-walking reference (and answer for tiles outside a seat's
    // hands). The Into forms write the result over r, keeping its vectors' room.
    SModelMatchResult CalSevenPair(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed);
    SModelMatchResult CalSequenceSevenPair(const std::vector<std::vector<int>>& melds,
                                           const std::vector<int>& concealed);
    void CalSevenPairInto(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                          SModelMatchResult& r);
    void CalSequenceSevenPairInto(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                                  SModelMatchResult& r);
    // A flush model (50 or 51): the best of its three suits by the seat's
    // ordering, the earlier suit on equal terms.
    void MatchFlushInto(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                        const std::vector<int>& concealed, int modelId, SModelMatchResult& r);
    // MatchFlushInto passes over a suit whose tiles cannot match as many as
    // the best suit so far; false matches all three (the reference).
    bool m_bBoundFlushSuits = true;
    // Seven pairs after its pairs are found: the missing pairs planned on the
    // tiles left over (sorted, one of a kind), then from unseen tiles alone,
    // and the counts and ratio from the seat's unseen counts left; false when
    // they cannot come.
    bool PlanMissingPairs(int pairs, int* leftovers, int leftoverNum, const MjTileCounts& left,
                          SModelMatchResult& result) const;
    SModelMatchResult CalSevenPairByLists(const std::vector<std::vector<int>>& melds,
                                          const std::vector<int>& concealed);
    SModelMatchResult CalSequenceSevenPairByLists(const std::vector<std::vector<int>>& melds,
                                                  const std::vector<int>& concealed);
    // The melds as the models see them: tile lists in meld order, kongs cut
    // to three tiles.
    std::vector<std::vector<int>> GetAiMelds() const;
    void GetAiMeldsInto(std::vector<std::vector<int>>& melds) const;
    // The ordering of this seat's style (true when a goes first) and a sort
    // with it that keeps equal entries in place.
    bool AiTableOrderBefore(const SModelMatchResult& a, const SModelMatchResult& b) const;
    void SortAiTable(std::vector<SModelMatchResult>& table) const;
    std::vector<int> GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::vector<int> alive,
                                                                 std::vector<std::vector<int>> fixedGroups,
                                                                 std::vector<std::vector<int>> completeGroups) const;

    // Win test and scoring.
    // The pattern list of the hand (empty when it is not complete): the
    // concealed tiles as they stand, or with a discard or robbed tile added.
    std::vector<int> JudgeZimo();
    std::vector<int> JudgeRobHu(int tile);
    // The hand-shape patterns the melds and the trial tiles complete, 62 for
    // a complete hand without one; the table is not consulted.
    std::vector<int> JudgeModelComplete(std::vector<SModelMatchResult>& table, std::vector<int> tiles);
    // The same without the count shortcuts: every model matched (the reference).
    std::vector<int> JudgeModelCompleteByModels(std::vector<SModelMatchResult>& table, std::vector<int> tiles);
    // The patterns of the melds and tiles; byCounts decides the enumerated
    // models from tile counts instead of matching them.
    std::vector<int> JudgeModelCompleteOf(const std::vector<std::vector<int>>& melds, const std::vector<int>& tiles,
                                          bool byCounts);
    // The same for tiles already counted (CountHand of tiles).
    std::vector<int> JudgeModelCompleteOf(const std::vector<std::vector<int>>& melds, const std::vector<int>& tiles,
                                          bool byCounts, const SCountedHand& hand);
    // True when counts alone prove that the melds and the trial tiles hold
    // no complete hand: they split into no sets and pair, hold no seven pairs
    // and no special shape. JudgeModelComplete then needs no model at all.
    bool CannotBeComplete(const std::vector<std::vector<int>>& melds, const std::vector<int>& tiles) const;
    bool CannotBeComplete(const std::vector<std::vector<int>>& melds, const std::vector<int>& tiles,
                          const SCountedHand& hand) const;
    // The fixed-model matcher a model is matched with, null for the others.
    const CMjModelFixed* FixedMatcherOf(int modelId) const;
    // Whether the tiles minus remove split into sets and at most one pair:
    // from tile counts for a seat's hands, else by the best grouping
    // (RemoveSomePai_CanMakeGroupByGroups, the reference).
    bool RemoveSomePai_CanMakeGroup(const std::vector<int>& tiles, const std::vector<int>& remove);
    bool RemoveSomePai_CanMakeGroupByGroups(std::vector<int> tiles, const std::vector<int>& remove);
    // The fans the pattern list does not hold: hand content, then how the
    // hand was won. pai is the tile won from another seat, null when drawn.
    // The hand is read from tile counts; ByLists walks the tile lists (the
    // reference), and so do the counted readings for hands counts do not hold.
    std::vector<int> JudgeNotAiFan(int* pai, int gameWind, int prevailingWind, std::vector<int>& patterns);
    std::vector<int> JudgeNotAiFanByLists(int* pai, int gameWind, int prevailingWind, std::vector<int>& patterns);
    std::vector<int> JudgeNotAiFanOf(int* pai, int gameWind, int prevailingWind, const std::vector<int>& patterns,
                                     bool byCounts);
    std::vector<int> JudgeNotAiFanBase(int* pai, int gameWind, int prevailingWind, const std::vector<int>& patterns,
                                       bool byCounts);
    // Whether the tile is the last copy this seat has not seen.
    bool Juezhang(int tile, const std::vector<int>& tiles);
    // Disjoint run pairs of one run combination with the chow melds: same run
    // (57), same numbers in two suits (58), chain six (59), 1-2-3 with 7-8-9 (60).
    int GetYibangaoNum(const std::vector<std::vector<int>>& comb, const std::vector<std::vector<int>>& chowMelds,
                       const std::vector<int>& tiles);
    int GetXixiangfengNum(const std::vector<std::vector<int>>& comb, const std::vector<std::vector<int>>& chowMelds,
                          const std::vector<int>& tiles);
    int GetLianliuNum(const std::vector<std::vector<int>>& comb, const std::vector<std::vector<int>>& chowMelds,
                      const std::vector<int>& tiles);
    int GetLaoshaofuNum(const std::vector<std::vector<int>>& comb, const std::vector<std::vector<int>>& chowMelds,
                        const std::vector<int>& tiles);
    int GetPairStraightNumByDis(const std::vector<std::vector<int>>& comb,
                                const std::vector<std::vector<int>>& chowMelds, const std::vector<int>& tiles,
                                const std::vector<int>& sumDistances, bool sameSuit);
    // Disjoint pairs of values whose difference is one of the n distances.
    int o0o0o0o0(std::vector<int> values, int n, int* distances);

    // Discard choice and suggestion.
    // The tile to discard: always one of the concealed tiles. The human's
    // suggestion asks it too, on a freshly computed table.
    int DropMjPai();
    // The concealed tiles the first candidate does not use, sorted ascending.
    std::vector<int> GetTiles_Exclude_AItable_FirstModelNeed(const std::vector<SModelMatchResult>& candidates);
    std::vector<int> GetTiles_Exclude_ModelNeed(const SModelMatchResult& first);

    CPlayer* m_pPrev = nullptr;
    CPlayer* m_pNext = nullptr;
    std::vector<CMjDeadGroup> m_vDeadGroup;
    std::vector<int> m_vHandPai;
    std::vector<int> m_vFlowerPai;
    bool m_bGangSupplement = false;
    std::vector<std::vector<int>> m_vCpgOptions;
    CMjModelEnum* m_pHandEnum = nullptr;
    CMjModelEnum* m_pJudgeEnum = nullptr;
    int m_nId;
    int m_nType = 0;
    int m_nSex = 0;
    CMjManager* m_pMjManager;
    std::vector<SModelMatchResult> m_vAiTable;
    int m_nStyle = 0;

private:
    // ComputeModelMatchResultInto with the seat's unseen counts already read
    // (null without an enumerator).
    void MatchWithUnseenInto(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                             const std::vector<int>& concealed, int modelId, const std::vector<int>& choices,
                             const std::array<int, 40>* unseen, SModelMatchResult& r);
    // The inputs of this seat's matches with the enumerator as they stand,
    // made the ones its memo answers for: a table update matches many models
    // while no tile moves, and compares the inputs once.
    void UseMatchInputs(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                        const std::vector<int>& concealed, SModelInputs& inputs) const;
    // MatchModelInto on inputs UseMatchInputs made, with both enumerators'
    // unseen snapshots open.
    void MatchUsedInputsInto(CMjModelEnum* enumerator, const SModelInputs& inputs, int modelId,
                             SModelMatchResult& out);

    std::vector<std::vector<int>> m_vTableMelds;  // GetAiMelds of a table update, its room reused
    SModelMatchResult m_matchScratch;                 // a notification's new match before it replaces an entry
    SModelMatchResult m_flushScratch;                 // a flush model's match of one suit
    std::vector<SModelMatchResult> m_vHumanTable;     // the human's table, built at each discard ask
    std::vector<const SModelMatchResult*> m_vCandidateOrder;  // scratch of LeadingAiCandidate
};
