// The human's touches on the hand row during its discard turn: a tap raises
// a tile, a second tap on the raised tile or a slide upwards out of the row
// discards it.
#include "GameScene.h"

namespace {
bool Contains(const eng::Rect& area, int x, int y)
{
    return area.contains(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
}
}

void GameScene::TouchBegan(eng::Vec2 point, int)
{
    if (m_nFrameState == FRAME_PLAYER_OP)
        TouchBegan_Frame_Player_Op(static_cast<int>(point.x), static_cast<int>(point.y));
}

void GameScene::TouchMoved(eng::Vec2 point, int)
{
    if (m_nFrameState == FRAME_PLAYER_OP)
        TouchMoved_Frame_Player_Op(static_cast<int>(point.x), static_cast<int>(point.y));
}

void GameScene::TouchEnded(eng::Vec2 point, int)
{
    // During a computer's discard or call the touch is ignored, as in every
    // other state but the human's turn.
    if (m_nFrameState == FRAME_PLAYER_OP)
        TouchEnded_Frame_Player_Op(static_cast<int>(point.x), static_cast<int>(point.y));
}

eng::Rect GameScene::HandPaiHitArea(int i) const
{
    const eng::Rect r = GetPlayer0HandPaiRect(i, m_nTouchedHandIndex);
    return eng::Rect(r.x, r.y - r.height, r.width, r.height);
}

int GameScene::JudgePointInWhichHandPai(int x, int y) const
{
    const int n = static_cast<int>(m_pPlayers[0]->m_vHandPai.size());
    for (int i = 0; i < n; ++i)
        if (Contains(HandPaiHitArea(i), x, y))
            return i;
    return -1;
}

void GameScene::TouchBegan_Frame_Player_Op(int x, int y)
{
    const int i = JudgePointInWhichHandPai(x, y);
    if (i == -1)
        return;
    if (i != m_nTouchedHandIndex)
        PlaySound("push.wav");
    m_nTouchedHandIndex = i;
    m_nSuggestBlink = 0;
}

void GameScene::TouchMoved_Frame_Player_Op(int x, int y)
{
    const int i = JudgePointInWhichHandPai(x, y);
    if (i != -1) {
        if (i != m_nTouchedHandIndex)
            PlaySound("push.wav");
        m_nTouchedHandIndex = i;
    }
    if (m_nTouchedHandIndex < 0)
        return;
    // The discard zone: the touched tile's hit area moved up by half a tile.
    const eng::Rect r = GetPlayer0HandPaiRect(m_nTouchedHandIndex, m_nTouchedHandIndex);
    if (Contains(eng::Rect(r.x, r.y - r.height / 2, r.width, r.height), x, y))
        DiscardHandPai(m_nTouchedHandIndex);
}

void GameScene::TouchEnded_Frame_Player_Op(int x, int y)
{
    const int i = JudgePointInWhichHandPai(x, y);
    if (i != -1 && i != m_nSelectedHandIndex) {
        m_nSelectedHandIndex = i;
        return;
    }
    if (m_nTouchedHandIndex < 0)
        return;
    if (!Contains(HandPaiHitArea(m_nTouchedHandIndex), x, y))
        m_nSelectedHandIndex = m_nTouchedHandIndex;
    else if (m_nTouchedHandIndex == m_nSelectedHandIndex)
        DiscardHandPai(m_nTouchedHandIndex);
}
