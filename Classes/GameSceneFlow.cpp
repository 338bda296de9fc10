// The frame-state machine of a hand: state changes with their entry and exit
// actions, the per-frame dispatch and every timed state.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "GameScene.h"
#include "ResourceImages.h"
#include "MjAssert.h"
#include "MjPai.h"
#include "Random.h"
#include "VectorUtil.h"

namespace {
// The wind banner advances 2 a frame up to this value: 90 frames.
const int WIND_BANNER_END = 180;
const int WIND_BANNER_STEP = 2;
// The dice: the throw is shown from frame 61 to 95, one picture every 4
// frames, the faces up to frame 169; the deal starts at 170.
const int DICE_THROW_FIRST_FRAME = 61;
const int DICE_THROW_LAST_FRAME = 95;
const int DICE_THROW_FRAMES_PER_PIC = 4;
const int DICE_FACES_FIRST_FRAME = 96;
const int DICE_END_FRAME = 170;
const int DICE_SOUND_FRAME = 88;
const int DEAL_STEP_FRAMES = 10;
// The flower of the deal is shown for 27 frames, one drawn in play for 31.
const int BUHUA_SHOW_LAST_FRAME = 26;
const int SINGLE_BUHUA_REPLACE_FRAME = 30;
const float HUANGPAI_ALPHA_STEP = 0.05f;
const float HUANGPAI_ALPHA_MAX = 0.8f;
}

const GameScene::SFrameStateSteps GameScene::FRAME_STATE_STEPS[FRAME_STATE_NUM] = {
    // entry, exit, update step, drawing step
    /* FRAME_SEND_MJPAI */ {&GameScene::Enter_Frame_Send_MjPai, nullptr, &GameScene::Update_Frame_Send_MjPai, nullptr},
    /* FRAME_BUHUA */ {&GameScene::Enter_Frame_Buhua, nullptr, &GameScene::Update_Frame_Buhua, nullptr},
    /* FRAME_PLAYER_OP */ {&GameScene::Enter_Frame_Player_Op, &GameScene::Exit_Frame_Player_Op, nullptr, nullptr},
    /* FRAME_NPC_OUT_MJPAI */ {&GameScene::Enter_Frame_Timed, nullptr, &GameScene::Update_Frame_Npc_Out_MjPai, nullptr},
    /* FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU */
    {&GameScene::Enter_Frame_Qiangganghu, nullptr, &GameScene::Update_Frame_Npc_SIMULATIVE_Out_MjPai_QIANGGANGHU,
     nullptr},
    /* FRAME_PLAYER_OUTPAI */ {&GameScene::Enter_Frame_Timed, nullptr, nullptr, &GameScene::Render_Frame_Player_OutPai},
    /* FRAME_PLAYER_CHIPENGGANG */ {nullptr, nullptr, nullptr, nullptr},
    /* 7, unused */ {nullptr, nullptr, nullptr, nullptr},
    /* FRAME_NPC_CHIPENGGANG */
    {&GameScene::Enter_Frame_Npc_ChiPengGang, nullptr, &GameScene::Update_Frame_Npc_ChiPengGang,
     &GameScene::Render_Frame_Npc_ChiPengGang},
    /* FRAME_HUANGPAI */ {&GameScene::Enter_Frame_HandOver, nullptr, nullptr, &GameScene::Render_Frame_Huangpai},
    /* FRAME_SINGLEBUHUA */ {&GameScene::Enter_Frame_SingleBuhua, nullptr, &GameScene::Update_Frame_SingleBuHua, nullptr},
    /* FRAME_DICE */ {nullptr, nullptr, nullptr, &GameScene::Render_frame_Dice},
    /* FRAME_WINDROUND */
    {&GameScene::Enter_Frame_WindRound, &GameScene::Exit_Frame_WindRound, nullptr, &GameScene::Render_Frame_WindRound},
    /* FRAME_HU */ {&GameScene::Enter_Frame_HandOver, nullptr, nullptr, nullptr},
};

void GameScene::ChangeFrameState(int newState)
{
    MJ_ASSERT(newState >= 0 && newState < FRAME_STATE_NUM && newState != FRAME_UNUSED_7);
    // A won hand is settled once.
    if (m_nFrameState == FRAME_HU && newState == FRAME_HU)
        return;
    const int oldState = m_nFrameState;
    m_nLastFrameState = oldState;
    if (auto exitAction = FRAME_STATE_STEPS[oldState].pExit)
        (this->*exitAction)();

    m_nFrameState = newState;
    m_nFrameCount = 0;
    m_fHuangpaiAlpha = 0;
    ++m_nStateSerial;
    if (auto entryAction = FRAME_STATE_STEPS[newState].pEnter)
        (this->*entryAction)();

    if (m_stateObserver)
        m_stateObserver(oldState, newState);
}

void GameScene::Update(float)
{
    // Timed only for an observer: reading the clock is not free.
    const bool timed = static_cast<bool>(m_frameObserver);
    const auto start = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    m_pHumanSeat->OnTableFrame();
    if (auto step = FRAME_STATE_STEPS[m_nFrameState].pUpdate)
        (this->*step)();
    Render();
    if (timed && m_frameObserver)
        m_frameObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void GameScene::CountFrameUnlessStateChanged(unsigned stateSerial)
{
    // A step that left its state must not run the next state's clock.
    if (stateSerial == m_nStateSerial)
        ++m_nFrameCount;
}

void GameScene::EnterTurnOf(CPlayer* seat)
{
    ChangeFrameState(IsComputer(seat) ? FRAME_NPC_OUT_MJPAI : FRAME_PLAYER_OP);
}

// ---- entry and exit actions --------------------------------------------------

void GameScene::Enter_Frame_Send_MjPai()
{
    m_pDealTarget = m_pDealer;
    m_nDealCount = 0;
    DrawLeftPaiNum();
}

void GameScene::Enter_Frame_Buhua()
{
    m_bBuhuaShowing = false;
}

void GameScene::Enter_Frame_Player_Op()
{
    CPlayer* human = m_pPlayers[0];
    const int last = static_cast<int>(human->m_vHandPai.size()) - 1;
    m_nTouchedHandIndex = m_nSelectedHandIndex = last;
    if (discardSuggestOpen())
        drawSuggestion();
    SaveGameRound(false);
    m_pHumanSeat->AskDiscard(m_nSelectedHandIndex);
}

void GameScene::Exit_Frame_Player_Op()
{
    m_nSuggestBlink = 0;
}

void GameScene::Enter_Frame_Timed()
{
    m_nStateTicks = gameSpeed();
}

void GameScene::Enter_Frame_Qiangganghu()
{
    m_nStateTicks = gameSpeed();
    PlayOperationVoice(PLAYER_CPGH_OP_GANG, m_pActivePlayer);
    ClearAllCpgOptions();
    MJ_ASSERT(!m_vNpcCpgDecided.empty());
    m_mjManager.SetZimoGangMingpai(m_vNpcCpgDecided.front());
}

void GameScene::Enter_Frame_Npc_ChiPengGang()
{
    m_nStateTicks = gameSpeed();
    PlayOperationVoice(m_nNpcCpghOperation, m_pCurOpPlayer);
}

void GameScene::Enter_Frame_HandOver()
{
    SettleHand(m_nFrameState == FRAME_HU);
    EndOfHandBookkeeping();
}

void GameScene::Enter_Frame_SingleBuhua()
{
    m_bBuhuaShowing = true;
    PlayBuhuaVoice(m_pActivePlayer);
}

namespace {
std::string DiceThrowPictureName(int thrower, int picture)
{
    // Seat 1 throws with seat 3's pictures, drawn mirrored.
    char name[32];
    std::snprintf(name, sizeof name, "dice_npc%d_%d.png", thrower == 1 ? 3 : thrower, picture);
    return name;
}
}

void GameScene::PreloadDiceThrowPictures()
{
    // Loaded once while the scene is built, so that no frame of a hand waits
    // for them (nor for looking their names up). A run that draws nothing
    // only needs to know which are there: decoding them was most of the
    // scene's building.
    for (int thrower : {0, 2, 3}) {
        for (int i = 0; i < DICE_THROW_PIC_NUM; ++i) {
            const std::string name = DiceThrowPictureName(thrower, i);
            if (IsDrawingEnabled()) {
                m_pDiceThrowPicOfSeat[thrower][i] = LoadGameImage(name);
                m_bDiceThrowPicOfSeat[thrower][i] = bool(m_pDiceThrowPicOfSeat[thrower][i]);
            } else {
                m_bDiceThrowPicOfSeat[thrower][i] = GameImageIsThere(name);
            }
        }
    }
    // The same pictures, drawn mirrored.
    m_pDiceThrowPicOfSeat[1] = m_pDiceThrowPicOfSeat[3];
    m_bDiceThrowPicOfSeat[1] = m_bDiceThrowPicOfSeat[3];
}

void GameScene::Enter_Frame_WindRound()
{
    m_nWindBannerCount = 0;
}

void GameScene::Exit_Frame_WindRound()
{
    // The indicator stays on the discard layer for the whole hand.
    DrawWindRound();
}

// ---- timed states ---------------------------------------------------------------

void GameScene::Update_Frame_Send_MjPai()
{
    const unsigned serial = m_nStateSerial;
    if (m_nDealCount % DEAL_STEP_FRAMES == 0)
        DealStep();
    if (serial == m_nStateSerial)
        ++m_nDealCount;
}

void GameScene::DealStep()
{
    // The dealer's previous seat is served last in every pass.
    const size_t lastServed = m_pDealer->m_pPrev->m_vHandPai.size();
    if (lastServed < 12) {
        for (int i = 0; i < 4; ++i)
            m_pDealTarget->DealMjPai(m_mjManager.GetOnePai());
        m_pDealTarget = m_pDealTarget->m_pNext;
    } else if (lastServed == 12) {
        m_pDealTarget->DealMjPai(m_mjManager.GetOnePai());
        m_pDealTarget = m_pDealTarget->m_pNext;
    } else {
        m_pDealer->DealMjPai(m_mjManager.GetOnePai());
        m_pActivePlayer = m_pDealer;
        ChangeFrameState(FRAME_BUHUA);
    }
}

void GameScene::Update_Frame_Buhua()
{
    if (m_nFrameCount == 0) {
        for (;;) {
            m_bBuhuaShowing = Buhua(m_pActivePlayer);
            if (m_bBuhuaShowing)
                break;
            OnePlayerFinishBuhua(m_pActivePlayer);
            if (!NextPlayerBuhua())
                return;
        }
    }
    const int before = m_nFrameCount++;
    if (before == BUHUA_SHOW_LAST_FRAME) {
        OnePlayerFinishBuhua(m_pActivePlayer);
        m_nFrameCount = 0;
    }
}

void GameScene::Update_Frame_Npc_Out_MjPai()
{
    ++m_nFrameCount;
    if (m_nFrameCount == m_nStateTicks / 2) {
        m_nOutPai = m_pActivePlayer->DropMjPai();
        ActivePlayerDropPai(m_nOutPai);
    }
    if (m_nFrameCount == m_nStateTicks)
        OnePlayerOutMjPai();
}

void GameScene::Update_Frame_Npc_SIMULATIVE_Out_MjPai_QIANGGANGHU()
{
    ++m_nFrameCount;
    if (m_nFrameCount == m_nStateTicks / 2)
        RemoveVectorItem(m_pActivePlayer->m_vHandPai, m_vNpcCpgDecided.front());
    if (m_nFrameCount != m_nStateTicks)
        return;
    MJ_ASSERT(m_mjManager.HasZimoGangMingpai());
    int robbable = m_mjManager.GetZimoGangMingpai();
    if (StartRobHu(&robbable))
        return;
    GoOnProcess_NoBodyQiangGangHu();
}

void GameScene::Update_Frame_SingleBuHua()
{
    const unsigned serial = m_nStateSerial;
    if (m_nFrameCount == SINGLE_BUHUA_REPLACE_FRAME) {
        m_pActivePlayer->OutFlowerPai();
        ActivePlayerHandInPaiReserve(false);
    }
    CountFrameUnlessStateChanged(serial);
}

// ---- drawing steps that keep a clock ----------------------------------------------

void GameScene::Render_Frame_Player_OutPai()
{
    if (m_nFrameCount == 0)
        ActivePlayerDropPai(m_nOutPai);
    ++m_nFrameCount;
    if (m_nFrameCount == m_nStateTicks / 2)
        OnePlayerOutMjPai();
}

void GameScene::Render_Frame_Npc_ChiPengGang()
{
    MJ_ASSERT(m_nNpcCpghOperation >= PLAYER_CPGH_OP_CHI && m_nNpcCpghOperation <= PLAYER_CPGH_OP_ZIMO);
}

void GameScene::Render_Frame_Huangpai()
{
    if (m_fHuangpaiAlpha < HUANGPAI_ALPHA_MAX)
        m_fHuangpaiAlpha = std::min(HUANGPAI_ALPHA_MAX, m_fHuangpaiAlpha + HUANGPAI_ALPHA_STEP);
}

void GameScene::Render_frame_Dice()
{
    const unsigned serial = m_nStateSerial;
    const int k = m_nFrameCount;
    if (k >= DICE_THROW_FIRST_FRAME && k <= DICE_THROW_LAST_FRAME) {
        m_nDice1 = RANDOM(1, 6);
        m_nDice2 = RANDOM(1, 6);
        if (k == DICE_SOUND_FRAME)
            PlaySound("dice.wav");
        const int picture = (k - DICE_THROW_FIRST_FRAME + 1) / DICE_THROW_FRAMES_PER_PIC;
        if (!m_bDiceThrowPicOfSeat[m_nDiceThrower][picture])
            m_nFrameCount = DICE_FACES_FIRST_FRAME;  // no throw to show: straight to the faces
    } else if (k >= DICE_END_FRAME) {
        ChangeFrameState(FRAME_SEND_MJPAI);
    }
    CountFrameUnlessStateChanged(serial);
}

void GameScene::Render_Frame_WindRound()
{
    if (m_nWindBannerCount >= WIND_BANNER_END) {
        m_nDiceThrower = m_nHandInWind;
        ChangeFrameState(FRAME_DICE);
    } else {
        m_nWindBannerCount += WIND_BANNER_STEP;
    }
}
