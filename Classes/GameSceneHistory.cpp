// The finished hand's line in the hand history, read from the table as the
// settlement left it.
#include <algorithm>

#include "FanTable.h"
#include "GameScene.h"
#include "MjPai.h"
#include "VectorUtil.h"

namespace {
const int MAX_FLOWERS = 8;
}

SHandRecord GameScene::MakeHandRecord() const
{
    SHandRecord r;
    r.when = std::time(nullptr);
    r.nHandNumber = m_nWindRound * PLAYER_NUM + m_nHandInWind + 1;
    r.bWon = m_nFrameState == FRAME_HU && m_pActivePlayer;
    if (!r.bWon)
        return r;  // a drawn hand moves no points

    const CPlayer& winner = *m_pActivePlayer;
    r.nWinner = winner.Id();
    r.nChunker = m_pChunker ? m_pChunker->Id() : r.nWinner;
    r.vMeld = winner.m_vDeadGroup;
    // The winning tile went to the end of the hand, drawn or taken.
    for (int pai : winner.m_vHandPai)
        if (!IsFlowerPai(pai))
            r.vConcealed.push_back(pai);
    if (!r.vConcealed.empty()) {
        r.nWinningTile = r.vConcealed.back();
        r.vConcealed.pop_back();
    }

    SFanSituation& s = r.situation;
    s.selfDrawn = r.nChunker == r.nWinner;
    s.wallEmpty = !m_mjManager.HasSupplyPai();
    s.kongReplacement = s.selfDrawn && winner.m_bGangSupplement;
    // The robbed tile and the copies in sight are gone from the table by now;
    // their fans tell.
    s.robbing = IsItemInVector(m_vHuFan, static_cast<int>(FAN_QIANGGANGHU));
    s.lastCopy = !s.robbing && IsItemInVector(m_vHuFan, static_cast<int>(FAN_HUJUEZHANG));
    s.seatWind = (r.nWinner - m_nHandInWind + PLAYER_NUM) % PLAYER_NUM;
    s.prevailingWind = m_nWindRound;
    s.flowers = std::min(static_cast<int>(winner.m_vFlowerPai.size()), MAX_FLOWERS);

    r.vFan = m_vHuFan;
    r.nTotal = m_nHuFanPoints;
    for (int seat = 0; seat < PLAYER_NUM && seat < static_cast<int>(m_vHandScore.size()); ++seat)
        r.nHandScore[seat] = m_vHandScore[seat];
    return r;
}

void GameScene::RecordHandHistory()
{
    m_sLastHandHistoryLine = HandHistoryLine(MakeHandRecord());
    AppendHandHistoryLine(HAND_HISTORY_FILE, m_sLastHandHistoryLine);
}
