// Turns and claims: flowers, draws from both ends of the wall, the discard,
// who may do what with it and in which order, the robbing window of an added
// kong, and the answers of the computer seats and of the human.
#include <cstdio>

#include "GameScene.h"
#include "HandScore.h"
#include "MjAssert.h"
#include "MjPai.h"
#include "Npc.h"
#include "VectorUtil.h"

namespace {
// Carries a hand from one seat's tile to the next: a drawn or claimed tile leads to an offer, a
// discard or the end of the hand. Offers go through PlayerGotoCpghOperation, which records the
// asked seat and its choices. A computer decides at once, while the human's answer comes back
// later through the TouchEnded methods. m_pActivePlayer is the seat whose tile is in question and
// m_pCurOpPlayer the seat being asked; the first takes the value of the second only when a claim
// is carried out. A pass resumes the search where it stopped, so wins are asked before pungs and
// kongs, and the chow in NextPlayerTurn comes last.
const char* const BELOW_MINIMUM_MESSAGE[2] = {"Less than %d points.Can not be a ready hand.",
                                              "番值不足%d番，无法胡牌。"};
}

// Must run before a new tile is judged: RobPengGang and NextPlayerTurn pass over a seat whose list
// is not empty, so leftovers would cost it a claim.
void GameScene::ClearAllCpgOptions()
{
    for (CPlayer* seat : m_pPlayers)
        seat->m_vCpgOptions.clear();
}

// ---- flowers of the deal ------------------------------------------------------

bool GameScene::Buhua(CPlayer* seat)
{
    bool replaced = false;
    while (seat->HasFlowerPai()) {
        seat->OutFlowerPai();
        seat->DealMjPai(m_mjManager.GetOnePaiReverse());
        replaced = true;
    }
    return replaced;
}

void GameScene::OnePlayerFinishBuhua(CPlayer* seat)
{
    m_bBuhuaShowing = false;
    seat->SortHandPai();
    seat->InitAiTable();
}

// Returns true while another seat still has flowers to replace. False means the dealer has been
// reached again and the state has already changed, so the caller must not go on counting frames.
bool GameScene::NextPlayerBuhua()
{
    m_pActivePlayer = m_pActivePlayer->m_pNext;
    m_nFrameCount = 0;
    if (m_pActivePlayer != m_pDealer)
        return true;

    // Every seat is done; the dealer holds 14 tiles and begins.
    if (JudgeHu(m_pDealer, nullptr))
        return false;
    // Reached only if JudgeHu made no offer; a win offer of its own already includes the dealer's
    // kongs.
    if (m_pDealer->PlayerCanTianGang())
        PlayerGotoCpghOperation(m_pDealer, {PLAYER_CPGH_OP_GANG});
    else
        EnterTurnOf(m_pDealer);
    return false;
}

// ---- draws -------------------------------------------------------------------------

void GameScene::ActivePlayerHandInPai()
{
    if (m_mjManager.HasSupplyPai())
        ActivePlayerFactInPai(m_mjManager.GetOnePai(), false);
    else
        ChangeFrameState(FRAME_HUANGPAI);
}

// Replacement draw from the other end of the wall, after a kong (true) or a flower (false). An
// empty wall ends the hand as a draw here too.
void GameScene::ActivePlayerHandInPaiReserve(bool gangSupplement)
{
    m_mjManager.ClearZimoGangMingpai();
    if (m_mjManager.HasSupplyPai())
        ActivePlayerFactInPai(m_mjManager.GetOnePaiReverse(), gangSupplement);
    else
        ChangeFrameState(FRAME_HUANGPAI);
}

// Shared end of both kinds of draw. The order matters: a flower is replaced before anything is
// judged, then a win, then a kong, and only then the plain turn. JudgeHu returning true means an
// offer is already open, so nothing may follow it.
void GameScene::ActivePlayerFactInPai(int tile, bool gangSupplement)
{
    ClearAllCpgOptions();
    m_pActivePlayer->HandInOneMjPai(tile, gangSupplement);
    if (IsFlowerPai(tile)) {
        // The flowers of the deal are replaced by Buhua, never drawn here.
        if (m_nFrameState == FRAME_BUHUA)
            MJ_ASSERT(0);
        // The state shows the flower, then puts it out and draws again through
        // ActivePlayerHandInPaiReserve, so a run of flowers comes back here once for each.
        ChangeFrameState(FRAME_SINGLEBUHUA);
        return;
    }
    if (JudgeHu(m_pActivePlayer, nullptr))
        return;
    if (m_pActivePlayer->PlayerCanZimoGang()) {
        PlayerGotoCpghOperation(m_pActivePlayer, m_pActivePlayer->GetPlayerCpgOpS());
        return;
    }
    EnterTurnOf(m_pActivePlayer);
}

// ---- the discard and the claims on it -------------------------------------------------

void GameScene::ActivePlayerDropPai(int tile)
{
    m_vNpcCpgDecided.clear();
    m_pActivePlayer->HandOutOneMjPai(tile);
    PlayTileVoice(tile, m_pActivePlayer);
}

// Each step that returns true has opened an offer and changed the state. The remaining steps are
// then taken up by the PlayerGiveup methods if the offer is passed.
void GameScene::OnePlayerOutMjPai()
{
    ClearAllCpgOptions();
    if (StartRobHu(&m_mjManager.m_dropMjPai))
        return;
    if (RobPengGang())
        return;
    NextPlayerTurn();
}

bool GameScene::StartRobHu(int* pai)
{
    // The cursor starts on the tile's owner, so the first seat asked is the one after it.
    m_pCurOpPlayer = m_pActivePlayer;
    return ContinueRobHu(pai);
}

// Resumes behind the seat asked last. With the owner D followed by A, B and C, a pass by B
// continues with C, and a pass by C returns false because the next seat is D again.
bool GameScene::ContinueRobHu(int* pai)
{
    MJ_ASSERT(*pai > 0);
    for (;;) {
        if (m_pCurOpPlayer->m_pNext == m_pActivePlayer)
            return false;
        m_pCurOpPlayer = m_pCurOpPlayer->m_pNext;
        if (JudgeHu(m_pCurOpPlayer, pai))
            return true;
    }
}

// Asks in turn order and stops at the first seat that can claim. The flag is true only for the
// seat right after the discarder.
bool GameScene::RobPengGang()
{
    CPlayer* next = m_pActivePlayer->m_pNext;
    for (CPlayer* seat = next; seat != m_pActivePlayer; seat = seat->m_pNext) {
        if (!seat->m_vCpgOptions.empty())
            continue;
        if (seat->PlayerCanQiangPengGangChi(seat == next)) {
            PlayerGotoCpghOperation(seat, seat->GetPlayerCpgOpS());
            return true;
        }
    }
    return false;
}

void GameScene::NextPlayerTurn()
{
    m_pCurOpPlayer = m_pActivePlayer->m_pNext;
    // A passed chow leads back into this method through PlayerGiveupChipenggang; the test for an
    // empty list keeps a seat with listed options from being asked again.
    if (m_pCurOpPlayer->m_vCpgOptions.empty() && m_pCurOpPlayer->PlayerCanChi()) {
        PlayerGotoCpghOperation(m_pCurOpPlayer, m_pCurOpPlayer->GetPlayerCpgOpS());
        return;
    }
    // Unclaimed: the tile joins its discarder's discard area, the next seat draws.
    const int discarder = m_pActivePlayer->Id();
    // The discarder's id was taken before this step, as AddSeabedPai needs it. The discard is
    // filed before the next draw because TakeWinningTile and PlayerGiveupChipenggang use
    // HasDropPai to tell a claim from a seat's own turn.
    m_pActivePlayer = m_pActivePlayer->m_pNext;
    m_mjManager.DropPaiJoinSeabed();
    AddSeabedPai(discarder);
    PlaySound("da.wav");
    ActivePlayerHandInPai();
}

// ---- offers and answers --------------------------------------------------------------

void GameScene::PlayerGotoCpghOperation(CPlayer* seat, std::vector<int> ops)
{
    m_pCurOpPlayer = seat;
    m_vCpghOps = std::move(ops);
    // The pass is the last entry, and the human answers by index into this list, so its order must
    // stay as shown on the panel.
    m_vCpghOps.push_back(PLAYER_CPGH_OP_GIVEUP);

    if (IsComputer(seat)) {
        // On -1 the game has already moved on, perhaps into another seat's offer; touching the
        // state or the members here would spoil it.
        const int op = NpcDecideCpgh(seat);
        if (op == -1)
            return;  // the pass has been carried out
        // An added kong can be robbed, so it goes to the robbing window before the meld is laid
        // down. Other claims are shown first and carried out when their time is up.
        if (op == PLAYER_CPGH_OP_GANG && !m_vNpcCpgDecided.empty() && seat->IsZiMoMingGang(m_vNpcCpgDecided.front()))
            ChangeFrameState(FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU);
        else
            ChangeFrameState(FRAME_NPC_CHIPENGGANG);
        return;
    }
    // This state has no timed step, so the table waits for the answer. It is entered before asking
    // because the TouchEnded methods ignore answers in other states.
    ChangeFrameState(FRAME_PLAYER_CHIPENGGANG);
    Render();
    m_pHumanSeat->AskCpgh(m_vCpghOps);
}

// Returns the chosen operation, or -1 after carrying out the pass itself. Wins return before
// m_vNpcCpgDecided is assigned, which keeps the pending kong intact while other seats are asked to
// rob it.
int GameScene::NpcDecideCpgh(CPlayer* seat)
{
    // A computer takes every win it is offered.
    for (int win : {PLAYER_CPGH_OP_HU, PLAYER_CPGH_OP_ZIMO}) {
        if (IsItemInVector(m_vCpghOps, win)) {
            m_nNpcCpghOperation = win;
            return win;
        }
    }
    m_vNpcCpgDecided = static_cast<CNpc*>(seat)->DecisionMakeGroupDead();
    if (m_vNpcCpgDecided.empty()) {
        m_nNpcCpghOperation = -1;
        // May run nested offers that overwrite m_nNpcCpghOperation, hence the literal -1 returned
        // below instead of the member.
        PlayerGiveupChipenggang();
        return -1;
    }
    m_nNpcCpghOperation = OperationOfMeld(m_vNpcCpgDecided);
    return m_nNpcCpghOperation;
}

// Handles a win on a discard and on a robbed kong. For a self-drawn win neither holds and nothing
// is done, since the tile is already in the hand.
void GameScene::TakeWinningTile(CPlayer* winner)
{
    if (m_mjManager.HasDropPai()) {
        winner->HandInOneMjPai(m_mjManager.m_dropMjPai, false);
    } else if (m_mjManager.HasZimoGangMingpai()) {
        // The robbed tile leaves the table for the winner's hand.
        winner->m_vHandPai.push_back(m_mjManager.GetZimoGangMingpai());
        m_mjManager.ClearZimoGangMingpai();
    }
}

void GameScene::Update_Frame_Npc_ChiPengGang()
{
    ++m_nFrameCount;
    // Equality lets the claim run once, on the frame that reaches the count set on entry.
    if (m_nFrameCount != m_nStateTicks)
        return;

    if (m_nNpcCpghOperation == PLAYER_CPGH_OP_HU || m_nNpcCpghOperation == PLAYER_CPGH_OP_ZIMO) {
        // Taken before the active seat changes, or the discarder or kong maker would be lost. On a
        // self-drawn win both are the same seat, so the winner is recorded here.
        m_pChunker = m_pActivePlayer;
        m_pActivePlayer = m_pCurOpPlayer;
        TakeWinningTile(m_pActivePlayer);
        ChangeFrameState(FRAME_HU);
        return;
    }

    m_pActivePlayer = m_pCurOpPlayer;
    if (m_nNpcCpghOperation == PLAYER_CPGH_OP_GANG) {
        // An added kong went to the robbing window when it was decided.
        MJ_ASSERT(m_vNpcCpgDecided.size() == 4);
        PlayerDoGangOp(m_vNpcCpgDecided);
        return;
    }
    int drop = m_mjManager.m_dropMjPai;
    m_pActivePlayer->DeadOneGroup(m_vNpcCpgDecided, &drop);
    // A chow or pung brings no draw, so the seat goes straight to a kong offer or its discard.
    if (m_pActivePlayer->PlayerCanZimoGang())
        PlayerGotoCpghOperation(m_pActivePlayer, m_pActivePlayer->GetPlayerCpgOpS());
    else
        ChangeFrameState(FRAME_NPC_OUT_MJPAI);
}

// Gives every claim the same shape, a list of melds, so the caller can tell a choice from a single
// possibility. A pung has just one form and is wrapped in a list.
std::vector<std::vector<int>> GameScene::GetCpgOpResultVec(CPlayer* seat, int op)
{
    switch (op) {
    case PLAYER_CPGH_OP_CHI:
        return seat->GetChiResult();
    case PLAYER_CPGH_OP_PENG: {
        std::vector<int> vRet = seat->GetPengResult();
        MJ_ASSERT(!vRet.empty());
        return {vRet};
    }
    case PLAYER_CPGH_OP_GANG:
        return seat->GetGangResult();
    default:
        MJ_ASSERT(false);
        return {};
    }
}

void GameScene::TouchEnded_Frame_Player_ChiPengGang(int index)
{
    // A panel answers only the offer it was opened for.
    if (m_nFrameState != FRAME_PLAYER_CHIPENGGANG || index < 0 || index >= static_cast<int>(m_vCpghOps.size()))
        return;
    const int op = m_vCpghOps[index];
    switch (op) {
    case PLAYER_CPGH_OP_CHI:
    case PLAYER_CPGH_OP_PENG:
    case PLAYER_CPGH_OP_GANG:
        PlayerDoCpgOp(op);
        break;
    case PLAYER_CPGH_OP_HU:
    case PLAYER_CPGH_OP_ZIMO:
        m_pChunker = m_pActivePlayer;
        m_pActivePlayer = m_pCurOpPlayer;
        TakeWinningTile(m_pActivePlayer);
        ChangeFrameState(FRAME_HU);
        PlayOperationVoice(PLAYER_CPGH_OP_HU, m_pActivePlayer);
        break;
    default:
        // The robbing window is tested first: its offer also contains HU, and PlayerGiveupQiangHu
        // would go on with the discard instead of the kong tile.
        if (m_mjManager.HasZimoGangMingpai())
            PlayerGiveupQiangGangHu();
        else if (IsItemInVector(m_vCpghOps, PLAYER_CPGH_OP_HU))
            PlayerGiveupQiangHu();
        else if (IsItemInVector(m_vCpghOps, PLAYER_CPGH_OP_ZIMO))
            PlayerGiveupZimo();
        else
            PlayerGiveupChipenggang();
        break;
    }
}

void GameScene::PlayerDoCpgOp(int op)
{
    std::vector<std::vector<int>> vCpg = GetCpgOpResultVec(m_pCurOpPlayer, op);
    MJ_ASSERT(!vCpg.empty());
    if (vCpg.size() > 1) {
        // The active seat stays unchanged until the choice arrives in
        // TouchEnded_Frame_Player_MutiChiSel or TouchEnded_Frame_Player_MutiGangSel. Four tiles in
        // the first meld mark a choice of kongs.
        m_pHumanSeat->AskOption(vCpg.front().size() == 4, vCpg);
        return;
    }
    m_pActivePlayer = m_pCurOpPlayer;
    // Kept so that the voice at the end belongs to the claimant, whatever the meld leads to
    // meanwhile.
    CPlayer* human = m_pActivePlayer;
    if (vCpg[0].size() == 3) {
        int drop = m_mjManager.m_dropMjPai;
        m_pActivePlayer->DeadOneGroup(vCpg[0], &drop);
        AfterHumanMeld();
    } else {
        MJ_ASSERT(vCpg[0].size() == 4);
        PlayerDoGangOp(vCpg[0]);
    }
    PlayOperationVoice(op, human);
}

void GameScene::AfterHumanMeld()
{
    if (m_pActivePlayer->PlayerCanZimoGang())
        PlayerGotoCpghOperation(m_pActivePlayer, m_pActivePlayer->GetPlayerCpgOpS());
    else
        ChangeFrameState(FRAME_PLAYER_OP);
}

void GameScene::TouchEnded_Frame_Player_MutiChiSel(int index)
{
    if (m_nFrameState != FRAME_PLAYER_CHIPENGGANG)
        return;
    // Computed again rather than stored; the index is valid because the chooser was filled from
    // the same call.
    std::vector<std::vector<int>> vChi = m_pCurOpPlayer->GetChiResult();
    MJ_ASSERT(vChi.size() > 1);
    if (index < 0 || index >= static_cast<int>(vChi.size()))
        return;
    m_pActivePlayer = m_pCurOpPlayer;
    int drop = m_mjManager.m_dropMjPai;
    m_pActivePlayer->DeadOneGroup(vChi[index], &drop);
    PlayOperationVoice(PLAYER_CPGH_OP_CHI, m_pActivePlayer);
    AfterHumanMeld();
}

void GameScene::TouchEnded_Frame_Player_MutiGangSel(int index)
{
    if (m_nFrameState != FRAME_PLAYER_CHIPENGGANG)
        return;
    std::vector<std::vector<int>> vGang = m_pCurOpPlayer->GetGangResult();
    MJ_ASSERT(vGang.size() > 1);
    if (index < 0 || index >= static_cast<int>(vGang.size()))
        return;
    // Several kongs are only ever offered on the seat's own turn.
    m_pActivePlayer = m_pCurOpPlayer;
    PlayOperationVoice(PLAYER_CPGH_OP_GANG, m_pActivePlayer);
    PlayerDoGangOp(vGang[index]);
}

// Sorts the kong by its first tile into three cases: claimed from a discard, added to a pung, or
// neither. The list is taken by value because the caller may pass m_vNpcCpgDecided, which the draw
// that follows can reassign.
void GameScene::PlayerDoGangOp(std::vector<int> tiles)
{
    const int pai = tiles.front();
    if (m_pActivePlayer->IsRobGang(pai)) {
        int drop = m_mjManager.m_dropMjPai;
        m_pActivePlayer->DeadOneGroup(tiles, &drop);
        ActivePlayerHandInPaiReserve(true);
    } else if (m_pActivePlayer->IsZiMoMingGang(pai)) {
        // The human's added kong passes the same robbing window.
        m_vNpcCpgDecided = tiles;
        ChangeFrameState(FRAME_NPC_SIMULATIVE_OUT_MJPAI_QIANGGANGHU);
    } else {
        m_pActivePlayer->DeadOneGroup(tiles, nullptr);
        ActivePlayerHandInPaiReserve(true);
    }
}

// Only records the tile and changes state; the first frame of FRAME_PLAYER_OUTPAI takes it from
// the hand. An index of -1, meaning no tile is raised, is refused.
void GameScene::DiscardHandPai(int handIndex)
{
    const std::vector<int>& hand = m_pPlayers[0]->m_vHandPai;
    if (m_nFrameState != FRAME_PLAYER_OP || handIndex < 0 || handIndex >= static_cast<int>(hand.size()))
        return;
    m_nSelectedHandIndex = m_nTouchedHandIndex = handIndex;
    m_nOutPai = hand[handIndex];
    ChangeFrameState(FRAME_PLAYER_OUTPAI);
    m_nSelectedHandIndex = m_nTouchedHandIndex = -1;
}

// ---- passes ----------------------------------------------------------------------------

void GameScene::PlayerGiveupQiangHu()
{
    if (ContinueRobHu(&m_mjManager.m_dropMjPai))
        return;
    if (RobPengGang())
        return;
    NextPlayerTurn();
}

// Reached only by the human's pass, as a computer takes an offered win. When no seat is left to
// ask, the kong is completed.
void GameScene::PlayerGiveupQiangGangHu()
{
    MJ_ASSERT(m_mjManager.HasZimoGangMingpai());
    int robbable = m_mjManager.GetZimoGangMingpai();
    if (ContinueRobHu(&robbable))
        return;
    GoOnProcess_NoBodyQiangGangHu();
}

void GameScene::PlayerGiveupZimo()
{
    EnterTurnOf(m_pActivePlayer);
}

// With a discard on the table the claim was on another seat's tile and play moves on; without one
// the seat passed its own kong and still has to discard.
void GameScene::PlayerGiveupChipenggang()
{
    if (m_mjManager.HasDropPai())
        NextPlayerTurn();
    else
        EnterTurnOf(m_pActivePlayer);
}

void GameScene::GoOnProcess_NoBodyQiangGangHu()
{
    MJ_ASSERT(m_mjManager.HasZimoGangMingpai());
    // The robbing state took this tile out of the hand halfway through, so it must return before
    // the four tiles are laid down as a meld.
    m_pActivePlayer->m_vHandPai.push_back(m_mjManager.GetZimoGangMingpai());
    m_pActivePlayer->SortHandPai();
    m_mjManager.ClearZimoGangMingpai();
    m_pActivePlayer->DeadOneGroup(m_vNpcCpgDecided, nullptr);
    ActivePlayerHandInPaiReserve(true);
}

// ---- the win check ----------------------------------------------------------------------

bool GameScene::JudgeHu(CPlayer* player, int* pai)
{
    m_vHuFan = pai ? player->JudgeRobHu(*pai) : player->JudgeZimo();
    if (m_vHuFan.empty())
        return false;

    // Every seat scores its own wind as the game wind: (seat - dealer) mod 4,
    // the wind the table shows it.
    const int gameWind = (player->m_nId - m_nHandInWind + PLAYER_NUM) % PLAYER_NUM;
    int tile = pai ? *pai : 0;
    SHuFanResult result = JudgeHuFanOfPatterns(*player, pai ? &tile : nullptr, gameWind, m_nWindRound, m_vHuFan);
    m_vHuFan = result.vFan;
    m_nHuFanPoints = result.points;

    // The minimum is measured on points alone; total replaces it further down once the win is
    // offered. A computer falls short silently, the human is told why.
    if (m_nHuFanPoints < m_nMinPoints) {
        if (IsComputer(player))
            return false;
        char message[128];
        const int language = m_pGameData->GetLanguage() == 0 ? 0 : 1;
        std::snprintf(message, sizeof message, BELOW_MINIMUM_MESSAGE[language], m_nMinPoints);
        addMsgView(message, m_fInsetBottom);
        // Returning true keeps the caller from opening a second offer or the plain turn over this
        // one.
        if (!pai && player->PlayerCanZimoGang()) {
            PlayerGotoCpghOperation(player, player->GetPlayerCpgOpS());
            return true;
        }
        return false;
    }

    m_nHuFanPoints = result.total;
    std::vector<int> ops = {pai ? PLAYER_CPGH_OP_HU : PLAYER_CPGH_OP_ZIMO};
    // Kongs join a self-drawn win in one offer, so a single pass declines both and
    // PlayerGiveupZimo goes on to the discard.
    if (!pai && player->PlayerCanZimoGang())
        CopyVectorItem(ops, player->GetPlayerCpgOpS());
    PlayerGotoCpghOperation(player, ops);
    return true;
}
