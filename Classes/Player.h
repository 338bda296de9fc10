#pragma once
// One seat at the table: concealed tiles, melds, flowers, identity, the rule
// operations the turn logic calls, and the hand-model table of the computer
// players (also used for the win test and scoring of every seat).
#include <vector>

#include "Core.h"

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
    void DeadOneGroup(std::vector<int> tiles, int* dropPai);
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
    void ChangeAiTable_MineTileExposed_or_NotExposedButFixed(std::vector<int> tiles);
    void ChangeAiTable_NotMineTileExposed_or_HandinOneTile(std::vector<int> tiles);
    // (further hand-model table operations go here)

    // Win test and scoring.
    // (declarations go here)

    // Discard choice and suggestion.
    // (declarations go here)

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
};
