// The 16-hand match: starting a match and each hand, moving the deal on, the
// voices of the seats, and the bookkeeping at the end of every hand.
#include <eng/Engine.h>

#include <cstdio>

#include "AdmobHelper.h"
#include "GameScene.h"
#include "Random.h"

namespace {
const char* const MATCH_SUMMARY_FORMAT[2] = {
    "wins:%d,  loses:%d,  wastes:%d,  self-drawn:%d,  chucks:%d,  round score:%d",
    "胜场:%d,  负场:%d,  荒牌:%d,  自摸:%d,  放枪:%d,  总得分:%d"};
// The summary is cut to this many bytes.
const size_t MATCH_SUMMARY_MAX_BYTES = 255;

float VisibleHeight()
{
    eng::Engine* engine = eng::Engine::current();
    return engine ? engine->visibleSize().height : 0.0f;
}
}

void GameScene::NewRound(int minPoints)
{
    m_nHandInWind = 0;
    m_nWindRound = 0;
    m_pDealer = m_pActivePlayer = m_pPlayers[0];
    m_pChunker = nullptr;
    m_nMinPoints = minPoints;
    m_nMatchScore = 0;
    for (auto& statistics : m_seatStatistics)
        statistics = PLAYER_STATISTICS();
    DrawVoices();
    NewGame();
}

void GameScene::DrawVoices()
{
    for (CPlayer* seat : m_pPlayers)
        seat->randSex();
    // The three computer players never all speak with one voice.
    if (m_pPlayers[1]->m_nSex == m_pPlayers[2]->m_nSex && m_pPlayers[2]->m_nSex == m_pPlayers[3]->m_nSex) {
        CPlayer* seat = m_pPlayers[RANDOM(1, 3)];
        seat->m_nSex = 1 - seat->m_nSex;
    }
}

void GameScene::NextRound()
{
    m_nHandInWind = (m_nHandInWind + 1) % PLAYER_NUM;
    if (m_nHandInWind == 0)
        ++m_nWindRound;
    m_pDealer = m_pDealer->m_pNext;
    m_pActivePlayer = m_pDealer;
    m_pChunker = nullptr;
    NewGame();
}

void GameScene::NewGame()
{
    m_pSeabedLayer->removeAllChildren();
    m_pLeftPaiLayer->removeAllChildren();
    m_pDealTarget = nullptr;
    for (CPlayer* seat : m_pPlayers)
        seat->ClearData();
    m_mjManager.ClearData();
    m_mjManager.Shuffle();
    m_nSelectedHandIndex = m_nTouchedHandIndex = -1;
    m_vHuFan.clear();
    m_nHuFanPoints = 0;
    // Nothing of the last hand's offers survives into the next.
    m_vCpghOps.clear();
    m_vNpcCpgDecided.clear();
    m_nNpcCpghOperation = -1;
    m_pCurOpPlayer = nullptr;
    m_nOutPai = 0;
    ChangeFrameState(FRAME_WINDROUND);
}

void GameScene::OneGameOver()
{
    // "Continue" means something only once the hand is over.
    if (m_nFrameState != FRAME_HU && m_nFrameState != FRAME_HUANGPAI)
        return;
    if (lastGameOneRound())
        NewRound(m_nMinPoints);
    else
        NextRound();
}

bool GameScene::lastGameOneRound() const
{
    return m_nWindRound == 3 && m_nHandInWind == 3;
}

bool GameScene::isPlayerWin() const
{
    return m_pActivePlayer == m_pPlayers[0];
}

bool GameScene::isPlayerChunker() const
{
    return m_pChunker == m_pPlayers[0];
}

std::string GameScene::MatchSummaryText() const
{
    const PLAYER_STATISTICS& human = m_seatStatistics[0];
    const int language = m_pGameData->GetLanguage() == 0 ? 0 : 1;
    char text[MATCH_SUMMARY_MAX_BYTES + 1];
    std::snprintf(text, sizeof text, MATCH_SUMMARY_FORMAT[language], human.nWins, human.nLoses, human.nWastes,
                  human.nSelfDrawn, human.nChucks, human.nRoundScore);
    return text;
}

void GameScene::EndOfHandBookkeeping()
{
    if (lastGameOneRound()) {
        addMsgView(MatchSummaryText(), VisibleHeight() / 2);
        m_pGameData->EnterMatchTotal(m_nMinPoints, m_nMatchScore);
        AdmobHelper::submitScore(MatchTotalLeaderboardId(m_nMinPoints), m_nMatchScore);
    }
    // The finished hand and everything the settlement changed are saved
    // together; after the last hand no saved hand is left to resume.
    m_pGameData->SaveFinishedHand(MakeRoundData(true));
    // Only a counted hand is logged: a kill before the save replays it.
    RecordHandHistory();
}
