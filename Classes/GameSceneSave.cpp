// Saving the hand at every turn of the human and after every hand, and
// rebuilding the table from the saved hand.
#include <iterator>

#include "GameScene.h"
#include "MjAssert.h"

namespace {
// The saved meld and the live one carry the same fields under the same names;
// one copy serves saving and restoring, so that neither can miss a field.
template <typename To, typename From>
To CopiedGroup(const From& from)
{
    To to;
    to.m_nDropPai = from.m_nDropPai;
    to.m_nFromId = from.m_nFromId;
    to.m_bExposed = from.m_bExposed;
    to.m_nFromPos = from.m_nFromPos;
    to.m_vPai = from.m_vPai;
    return to;
}
}

ROUND_DATA_AFTER_PLAYER0_GET_CONTROL GameScene::MakeRoundData(bool bHandFinished) const
{
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data;
    data.bHandFinished = bHandFinished;
    data.nWindRound = m_nWindRound;
    data.nHandInWind = m_nHandInWind;
    data.nMinPoints = m_nMinPoints;
    data.nMatchScore = m_nMatchScore;
    data.vWall = m_mjManager.m_vSupplyPai;
    data.vSeabed.assign(std::begin(m_mjManager.m_vSeabedPai), std::end(m_mjManager.m_vSeabedPai));
    for (const CPlayer* seat : m_pPlayers) {
        ROUND_PLAYER_DATA player;
        for (const CMjDeadGroup& group : seat->m_vDeadGroup)
            player.vDeadGroups.push_back(CopiedGroup<ROUND_DATA_DEADGROUP>(group));
        player.vHandPai = seat->m_vHandPai;
        player.vFlowerPai = seat->m_vFlowerPai;
        player.nStyle = seat->m_nStyle;
        player.nSex = seat->m_nSex;
        data.vPlayers.push_back(player);
    }
    data.vSeatStatistics.assign(m_seatStatistics, m_seatStatistics + PLAYER_NUM);
    return data;
}

void GameScene::SaveGameRound(bool bHandFinished)
{
    m_pGameData->SaveRoundData(MakeRoundData(bHandFinished));
}

void GameScene::RestoreSeat(CPlayer* seat, const ROUND_PLAYER_DATA& data)
{
    seat->m_vDeadGroup.clear();
    for (const ROUND_DATA_DEADGROUP& saved : data.vDeadGroups)
        seat->m_vDeadGroup.push_back(CopiedGroup<CMjDeadGroup>(saved));
    seat->m_vHandPai = data.vHandPai;
    seat->m_vFlowerPai = data.vFlowerPai;
    seat->m_nStyle = data.nStyle;
    seat->m_nSex = data.nSex;
}

void GameScene::ResumeGame()
{
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data = m_pGameData->LoadRoundData();
    // A damaged or foreign file never becomes a table: a new match starts
    // instead, with the saved minimum when that one is valid.
    if (!IsRoundDataPlausible(data) || IsFinishedMatch(data)) {
        const bool validMinimum = data.nMinPoints == 0 || data.nMinPoints == 4 || data.nMinPoints == 8;
        NewRound(validMinimum ? data.nMinPoints : 0);
        return;
    }

    m_nHandInWind = data.nHandInWind;
    m_nWindRound = data.nWindRound;
    m_nMinPoints = data.nMinPoints;
    m_nMatchScore = data.nMatchScore;
    m_pChunker = nullptr;
    NewGame();
    for (int i = 0; i < PLAYER_NUM; ++i)
        m_seatStatistics[i] = data.vSeatStatistics[i];

    if (data.bHandFinished) {
        m_nHandInWind = (m_nHandInWind + 1) % PLAYER_NUM;
        if (m_nHandInWind == 0)
            ++m_nWindRound;
        m_pDealer = m_pActivePlayer = m_pPlayers[m_nHandInWind];
        for (int i = 0; i < PLAYER_NUM; ++i) {
            m_pPlayers[i]->m_nStyle = data.vPlayers[i].nStyle;
            m_pPlayers[i]->m_nSex = data.vPlayers[i].nSex;
        }
        ChangeFrameState(FRAME_WINDROUND);
        return;
    }

    m_pDealer = m_pPlayers[m_nHandInWind];
    m_pActivePlayer = m_pPlayers[0];
    m_mjManager.m_vSupplyPai = data.vWall;
    for (int i = 0; i < PLAYER_NUM; ++i) {
        m_mjManager.m_vSeabedPai[i] = data.vSeabed[i];
        RestoreSeat(m_pPlayers[i], data.vPlayers[i]);
    }
    m_mjManager.MakeSeeMapBySeabedAndDeadGroup();
    for (CPlayer* seat : m_pPlayers) {
        seat->SortHandPai();
        seat->InitAiTable();
    }
    AddAllSeabedPaiOneOff();
    ChangeFrameState(FRAME_PLAYER_OP);
}
