#pragma once
// The table's bookkeeper: the wall, the discard areas, the current discard,
// the robbable added-kong tile and what each seat has not yet seen.
#include <map>
#include <vector>

class CPlayer;
class CMjModelFixed;
class CMjModelEnum;

const int PLAYER_NUM = 4;
const int FIXED_MODEL_NUM = 23;  // fixed-model matchers for model ids 0-22

class CMjManager {
public:
    CMjManager();
    ~CMjManager();
    CMjManager(const CMjManager&) = delete;
    CMjManager& operator=(const CMjManager&) = delete;

    void BuildModels();
    void SetPlayers(CPlayer* players[PLAYER_NUM]);
    void ClearData();
    void Shuffle();

    // The wall: the front serves ordinary draws and the deal, the back serves
    // replacements for flowers and kongs.
    int GetOnePai();
    int GetOnePaiReverse();
    bool HasSupplyPai() const { return !m_vSupplyPai.empty(); }
    int GetSupplyPaiNum() const { return static_cast<int>(m_vSupplyPai.size()); }

    // The current discard.
    void GetDropPai(int seat, int tile);
    bool HasDropPai() const { return m_dropMjPai > 0; }
    void ClearDopPai() { m_dropMjPai = 0; }

    // The tile being added to an exposed pung, while it can still be robbed.
    void SetZimoGangMingpai(int tile) { m_nZimoGangMingPai = tile; }
    int GetZimoGangMingpai() const { return m_nZimoGangMingPai; }
    bool HasZimoGangMingpai() const { return m_nZimoGangMingPai > 0; }
    void ClearZimoGangMingpai() { m_nZimoGangMingPai = 0; }

    // Discard areas and visibility counts.
    void SomePlayerHandInPai(int player, int pai);
    void DropPaiJoinSeabed();
    void ExposeSomePai(int player, const std::vector<int>& _v, int dropPlayer, int _external_pai);
    void ZimoGangMingPai(int player, int pai);
    void FixedSomePai_NoExposed(int player, const std::vector<int>& tiles);
    void MakeSeeMapBySeabedAndDeadGroup();
    int GetMjPaiLeftNum_NpcCanSee(int player, int pai);

    std::vector<int> m_vSupplyPai;
    std::vector<int> m_vSeabedPai[PLAYER_NUM];
    CMjModelFixed* m_pModelFixed[FIXED_MODEL_NUM];
    CMjModelEnum* m_pModelEnum;
    CPlayer* m_pPlayers[PLAYER_NUM];
    int m_dropMjPai;
    int m_nDropPlayer;
    int m_nZimoGangMingPai;
    std::map<int, int> m_mapNotExposed[PLAYER_NUM];

private:
    // Lowers one count; stops the program when it would fall below 0.
    void DecreaseNotExposed(int seat, int pai, const char* condition, const char* function, int line);
};
