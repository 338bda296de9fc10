/*
 * Keeps one seat's concealed tiles, melds and flowers in step with the manager, and works out
 * which chows, pungs and kongs the seat may claim. A draw in play, a discard or a meld first
 * changes the tile lists, then rebuilds the hand enumeration, then tells the manager; draws and
 * new melds go on to refresh the AI table. The PlayerCan methods append legal groups to
 * m_vCpgOptions, the Get methods read them back by kind, and DeadOneGroup empties the list once a
 * new meld is laid. Dealing skips the enumeration and the table, which InitAiTable builds from the
 * finished hand.
 */
#include "Player.h"

#include <algorithm>

#include "EnumModel.h"
#include "MjAssert.h"
#include "MjManager.h"
#include "MjPai.h"
#include "Random.h"
#include "VectorUtil.h"

namespace {
int CountOf(const std::vector<int>& v, int pai)
{
    return static_cast<int>(std::count(v.begin(), v.end(), pai));
}

// Option groups and melds share one coding: first two tiles differ -> chow,
// equal with three tiles -> pung, four tiles -> kong.
int OperationOfGroup(const std::vector<int>& group)
{
    // The order of the tests matters: 3-4-5 also has three tiles, so the chow must be ruled out
    // before size alone means a pung. An empty group, a single tile or a bare pair gives -1.
    if (group.size() >= 2 && group[0] != group[1])
        return PLAYER_CPGH_OP_CHI;
    if (group.size() == 3)
        return PLAYER_CPGH_OP_PENG;
    if (group.size() == 4)
        return PLAYER_CPGH_OP_GANG;
    return -1;
}
}

CPlayer::CPlayer(int id, CMjManager* manager) : m_nId(id), m_pMjManager(manager)
{
    // The seat owns both enumerators and the destructor deletes them, which is why the class
    // forbids copying.
    m_pHandEnum = new CMjModelEnum(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, manager);
    m_pJudgeEnum = new CMjModelEnum(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, manager);
    ClearData();
}

CPlayer::~CPlayer()
{
    delete m_pHandEnum;
    delete m_pJudgeEnum;
}

// m_vAiTable is left alone here: FillAllModelMatchResult writes over its entries and cuts it to
// length.
void CPlayer::ClearData()
{
    m_vDeadGroup.clear();
    m_vHandPai.clear();
    m_vFlowerPai.clear();
    m_vCpgOptions.clear();
    m_bGangSupplement = false;
}

void CPlayer::randSex()
{
    m_nSex = RANDOM(0, 1);
}

void CPlayer::SortHandPai()
{
    std::sort(m_vHandPai.begin(), m_vHandPai.end());
}

void CPlayer::DealMjPai(int tile)
{
    m_vHandPai.push_back(tile);
    // A flower sits in both lists until OutFlowerPai takes it from the hand; m_vFlowerPai keeps
    // it.
    if (IsFlowerPai(tile))
        m_vFlowerPai.push_back(tile);
    m_pMjManager->SomePlayerHandInPai(m_nId, tile);
}

void CPlayer::HandInOneMjPai(int tile, bool gangSupplement)
{
    m_bGangSupplement = gangSupplement;
    const bool flower = IsFlowerPai(tile);
    if (flower)
        m_vFlowerPai.push_back(tile);
    m_vHandPai.push_back(tile);
    // The tree has to hold the new tile before the table below is matched on it. A flower belongs
    // to no set, so it causes neither a rebuild nor a table update.
    if (!flower)
        RefreshHandPaiEnum();
    m_pMjManager->SomePlayerHandInPai(m_nId, tile);
    m_pMjManager->ClearDopPai();
    if (!flower) {
        RefreshAiTable_WhenHandInOrDeadGroup();
        ChangeAiTable_NotMineTileExposed_or_HandinOneTile({tile});
    }
}

void CPlayer::HandOutOneMjPai(int tile)
{
    RemoveVectorItem(m_vHandPai, tile);
    RefreshHandPaiEnum();
    m_pMjManager->GetDropPai(m_nId, tile);
    // Sorting waits for the discard, so a drawn tile stays at the back, where GetLastAlivePai
    // reads it.
    SortHandPai();
}

void CPlayer::DeadOneGroup(const std::vector<int>& tiles, int* dropPai)
{
    // An added kong grows the exposed pung of that tile in place.
    if (tiles.size() == 4 && tiles[0] == tiles[1]) {
        // Four equal tiles over an exposed pung of that kind mean that three already lie on the
        // table, so just the fourth leaves the hand. Without such a pung the code below lays a new
        // kong.
        for (CMjDeadGroup& group : m_vDeadGroup) {
            if (!group.IsPeng() || group.m_vPai[0] != tiles[0])
                continue;
            MJ_ASSERT(dropPai == NULL);
            group.m_vPai.push_back(tiles[0]);
            group.m_bExposed = true;
            RemoveVectorItem(m_vHandPai, tiles[0]);
            RefreshHandPaiEnum();
            m_pMjManager->ZimoGangMingPai(m_nId, tiles[0]);
            return;
        }
    }

    CMjDeadGroup _group;
    _group.m_vPai = tiles;
    if (dropPai) {
        _group.m_nDropPai = *dropPai;
        _group.m_bExposed = true;
        _group.m_nFromId = m_pMjManager->m_nDropPlayer;
    } else {
        _group.m_nDropPai = 0;
        _group.m_bExposed = false;
        _group.m_nFromId = m_nId;
    }

    // The claimed tile comes from the discard, not the hand: a chow 3-4-5 claimed with the 4 takes
    // 3 and 5 from the hand.
    std::vector<int> fromHand = tiles;
    if (dropPai)
        RemoveVectorItem(fromHand, *dropPai);
    RemoveVectorItem(m_vHandPai, fromHand);

    if (dropPai) {
        const int from = _group.m_nFromId;
        // With four seats, seat 1 claiming from seat 0 finds (1 + 3) % 4 = 0 and gets position 0.
        if (from == (m_nId + 3) % PLAYER_NUM)
            _group.m_nFromPos = 0;
        else if (from == (m_nId + 2) % PLAYER_NUM)
            _group.m_nFromPos = 1;
        else
            _group.m_nFromPos = 2;
    } else {
        _group.m_nFromPos = -1;
    }

    if (_group.m_vPai.size() >= 2 && _group.m_vPai[0] != _group.m_vPai[1]) {
        // A chow keeps the claimed tile at the index of its source seat.
        std::sort(_group.m_vPai.begin(), _group.m_vPai.end());
        MJ_ASSERT(_group.m_vPai.size() == 3);
        RemoveVectorItem(_group.m_vPai, _group.m_nDropPai);
        MJ_ASSERT(_group.m_vPai.size() == 2);
        // A 5 claimed from position 0 to complete 3-4-5 is stored as 5-3-4, so readers of m_vPai
        // must not expect a chow in ascending order. The clamp keeps the index within the two
        // tiles left.
        int at = std::max(0, std::min(_group.m_nFromPos, 2));
        _group.m_vPai.insert(_group.m_vPai.begin() + at, _group.m_nDropPai);
    }

    // The meld goes in before the table refresh below, which reads the melds from m_vDeadGroup.
    m_vDeadGroup.push_back(_group);
    RefreshHandPaiEnum();
    m_pMjManager->ClearDopPai();

    if (dropPai)
        m_pMjManager->ExposeSomePai(m_nId, _group.m_vPai, _group.m_nFromId, _group.m_nDropPai);
    else
        m_pMjManager->FixedSomePai_NoExposed(m_nId, _group.m_vPai);

    RefreshAiTable_WhenHandInOrDeadGroup();
    m_vCpgOptions.clear();
}

bool CPlayer::HasFlowerPai() const
{
    return std::any_of(m_vHandPai.begin(), m_vHandPai.end(), IsFlowerPai);
}

// Call it only when HasFlowerPai is true; a hand without flowers fails the assertion.
int CPlayer::OutFlowerPai()
{
    auto it = std::find_if(m_vHandPai.begin(), m_vHandPai.end(), IsFlowerPai);
    if (it == m_vHandPai.end())
        MJ_ASSERT(false);
    int flower = *it;
    m_vHandPai.erase(it);
    return flower;
}

int CPlayer::GetLastAlivePai() const
{
    MJ_ASSERT(!m_vHandPai.empty());
    return m_vHandPai.back();
}

std::vector<int> CPlayer::GetAllPai_RemoveChi_AndGangNeed3Pai(int* pai) const
{
    std::vector<int> all = m_vHandPai;
    if (pai)
        all.push_back(*pai);
    // A kong adds three tiles, so that each pung or kong counts as one set: ten concealed tiles, a
    // kong and the won tile make 10 + 3 + 1 = 14.
    for (const CMjDeadGroup& group : m_vDeadGroup)
        if (!group.m_vPai.empty() && !group.IsChi())
            all.insert(all.end(), 3, group.m_vPai[0]);
    return all;
}

std::vector<int> CPlayer::KePeng(int tile) const
{
    if (m_vHandPai.size() > 1 && CountOf(m_vHandPai, tile) >= 2)
        return {tile, tile, tile};
    return {};
}

std::vector<std::vector<int>> CPlayer::KeChi(int tile) const
{
    std::vector<std::vector<int>> chows;
    if (!IsSuitPai(tile))
        return chows;
    // The last digit is the rank, and the rank tests keep a run inside its suit. A 13 with 11, 12
    // and 14 in hand gives 11-12-13 and 12-13-14.
    const int r = tile % 10;
    bool minus1 = false, minus2 = false, plus1 = false, plus2 = false;
    if (r >= 2 && IsItemInVector(m_vHandPai, tile - 1)) {
        minus1 = true;
        minus2 = r >= 3 && IsItemInVector(m_vHandPai, tile - 2);
    }
    if (r <= 8 && IsItemInVector(m_vHandPai, tile + 1)) {
        plus1 = true;
        plus2 = r <= 7 && IsItemInVector(m_vHandPai, tile + 2);
    }
    if (minus2 && minus1)
        chows.push_back({tile - 2, tile - 1, tile});
    if (minus1 && plus1)
        chows.push_back({tile - 1, tile, tile + 1});
    if (plus1 && plus2)
        chows.push_back({tile, tile + 1, tile + 2});
    return chows;
}

// With a tile, the kong claims a discard on three in hand. With null, it lists own kongs as one
// flat list of four tiles each, those added to a pung first, then the concealed ones.
std::vector<int> CPlayer::KeGang(int* tile) const
{
    std::vector<int> kongs;
    if (tile) {
        if (m_vHandPai.size() > 2 && CountOf(m_vHandPai, *tile) >= 3)
            kongs.assign(4, *tile);
        return kongs;
    }
    if (m_vHandPai.size() > 1) {
        for (const CMjDeadGroup& group : m_vDeadGroup) {
            if (group.m_vPai.size() >= 2 && group.m_vPai[0] == group.m_vPai[1] &&
                IsItemInVector(m_vHandPai, group.m_vPai[0]))
                kongs.insert(kongs.end(), 4, group.m_vPai[0]);
        }
    }
    if (m_vHandPai.size() > 4) {
        std::vector<int> sorted = m_vHandPai;
        std::sort(sorted.begin(), sorted.end());
        // In the sorted copy, equal tiles three places apart enclose four of a kind: 5-5-5-5-7
        // matches at index 0 and not at 1.
        for (size_t i = 0; i + 3 < sorted.size(); ++i)
            if (sorted[i] == sorted[i + 3])
                kongs.insert(kongs.end(), 4, sorted[i]);
    }
    return kongs;
}

bool CPlayer::PlayerCanChi()
{
    for (auto& chow : KeChi(m_pMjManager->m_dropMjPai))
        m_vCpgOptions.push_back(chow);
    return !m_vCpgOptions.empty();
}

bool CPlayer::PlayerCanQiangPengGangChi(bool withChi)
{
    int discard = m_pMjManager->m_dropMjPai;
    std::vector<int> pung = KePeng(discard);
    if (!pung.empty())
        m_vCpgOptions.push_back(pung);
    std::vector<int> kong = KeGang(&discard);
    if (!kong.empty())
        m_vCpgOptions.push_back(kong);
    // Chows join here only beside a pung or kong; a seat with chows alone gets them from
    // PlayerCanChi.
    if (withChi && !m_vCpgOptions.empty())
        for (auto& chow : KeChi(discard))
            m_vCpgOptions.push_back(chow);
    return !m_vCpgOptions.empty();
}

bool CPlayer::PlayerCanZimoGang()
{
    std::vector<int> kongs = KeGang(nullptr);
    // Cuts KeGang's flat list back into one option per kong, eight tiles giving two.
    for (size_t i = 0; i + 4 <= kongs.size(); i += 4)
        m_vCpgOptions.emplace_back(kongs.begin() + i, kongs.begin() + i + 4);
    return !m_vCpgOptions.empty();
}

bool CPlayer::PlayerCanTianGang()
{
    return PlayerCanZimoGang();
}

// Each operation is listed at most once, in the order chow, pung, kong, however many options share
// it.
std::vector<int> CPlayer::GetPlayerCpgOpS() const
{
    std::vector<int> ops;
    for (int op : {PLAYER_CPGH_OP_CHI, PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GANG})
        for (const auto& option : m_vCpgOptions)
            if (OperationOfGroup(option) == op) {
                ops.push_back(op);
                break;
            }
    return ops;
}

std::vector<std::vector<int>> CPlayer::GetChiResult() const
{
    std::vector<std::vector<int>> chows;
    for (const auto& option : m_vCpgOptions)
        if (OperationOfGroup(option) == PLAYER_CPGH_OP_CHI)
            chows.push_back(option);
    return chows;
}

std::vector<int> CPlayer::GetPengResult() const
{
    for (const auto& option : m_vCpgOptions)
        if (OperationOfGroup(option) == PLAYER_CPGH_OP_PENG)
            return option;
    return {};
}

std::vector<std::vector<int>> CPlayer::GetGangResult() const
{
    std::vector<std::vector<int>> kongs;
    for (const auto& option : m_vCpgOptions)
        if (OperationOfGroup(option) == PLAYER_CPGH_OP_GANG)
            kongs.push_back(option);
    return kongs;
}

bool CPlayer::IsRobGang(int tile) const
{
    // Copies in chows count too: two in hand and one in a chow make three, so the given tile is
    // the fourth.
    int copies = CountOf(m_vHandPai, tile);
    for (const CMjDeadGroup& group : m_vDeadGroup)
        copies += CountOf(group.m_vPai, tile);
    return copies == 3;
}

bool CPlayer::IsZiMoMingGang(int tile) const
{
    // Comparing the first two tiles accepts a pung and a kong alike, so the answer stays the same
    // after the fourth tile has joined the pung.
    for (const CMjDeadGroup& group : m_vDeadGroup)
        if (group.m_vPai.size() >= 2 && group.m_vPai[0] == group.m_vPai[1] && group.m_vPai[0] == tile)
            return true;
    return false;
}
