/*
 * Keeps the wall, the current discard, the tile of an added kong and, for each seat, how many
 * copies of each tile kind it has not yet seen. Shuffle, run after ClearData, fills the wall and
 * sets the counts to full. The event methods then lower counts for the seats to which tiles are
 * new, pass tiles to the seats' ChangeAiTable methods, or both. A seat's own tiles are counted
 * when they come into its hand, so exposing them later lowers only the other seats' counts.
 */
#include "MjManager.h"

#include "Core.h"
#include "EnumModel.h"
#include "MjAssert.h"
#include "MjPai.h"
#include "Player.h"
#include "Random.h"
#include "VectorUtil.h"

// A count decrement that must not fall below 0; the message names the check
// of the caller, e.g. "pai >= HUA_1 || m_mapNotExposed[player][pai] >= 0".
#define MJ_DECREASE_NOT_EXPOSED(seat, pai, condition) DecreaseNotExposed((seat), (pai), condition, __func__, __LINE__)

CMjManager::CMjManager() : m_pModelEnum(nullptr), m_dropMjPai(0), m_nDropPlayer(0), m_nZimoGangMingPai(0)
{
    // Null pointers let the destructor run without BuildModels, and let the methods that test a
    // seat skip it before SetPlayers.
    for (auto& model : m_pModelFixed)
        model = nullptr;
    for (auto& player : m_pPlayers)
        player = nullptr;
}

CMjManager::~CMjManager()
{
    // The manager owns the models but not the players, which it only points to.
    for (auto& model : m_pModelFixed)
        delete model;
    delete m_pModelEnum;
}

void CMjManager::BuildModels()
{
    for (int id = 0; id < FIXED_MODEL_NUM; ++id)
        m_pModelFixed[id] = new CMjModelFixed(id, this);
    m_pModelEnum = new CMjModelEnum(STRAIGHT_MODEL, STRAIGHT_MODEL_ITEM_NUM, this);
}

void CMjManager::SetPlayers(CPlayer* players[PLAYER_NUM])
{
    for (int i = 0; i < PLAYER_NUM; ++i)
        m_pPlayers[i] = players[i];
}

void CMjManager::ClearData()
{
    m_vSupplyPai.clear();
    for (int i = 0; i < PLAYER_NUM; ++i) {
        m_vSeabedPai[i].clear();
        m_mapNotExposed[i].clear();
    }
    m_dropMjPai = 0;
    m_nZimoGangMingPai = 0;
}

void CMjManager::Shuffle()
{
    m_vSupplyPai.clear();
    for (auto& seabed : m_vSeabedPai)
        seabed.clear();
    // insert leaves an existing key unchanged, so the counts start at MJPAI_COPY_NUM only if
    // ClearData has emptied the maps first.
    for (auto& seen : m_mapNotExposed)
        for (int pai : AllPlayPaiKinds())
            seen.insert({pai, MJPAI_COPY_NUM});

    SeedRandomWithTime();
    for (int i = 0; i < PLAYER_NUM; ++i) {
        // 0 to 49 gives style 0, 50 and above gives 1. The number is drawn even for an empty seat,
        // so the wall's draws always follow the same count of earlier ones.
        int style = RANDOM(0, 99) > 49 ? 1 : 0;
        if (m_pPlayers[i])
            m_pPlayers[i]->m_nStyle = style;
    }

    std::vector<int> unshuffled = UnshuffledPaiSet();
    m_vSupplyPai.reserve(unshuffled.size());
    // Each round moves one tile from a random position to the end of the wall, so the wall holds
    // exactly the tiles of the unshuffled set.
    while (!unshuffled.empty()) {
        int i = RANDOM(0, static_cast<int>(unshuffled.size()) - 1);
        m_vSupplyPai.push_back(unshuffled[i]);
        unshuffled.erase(unshuffled.begin() + i);
    }
}

int CMjManager::GetOnePai()
{
    MJ_ASSERT(!m_vSupplyPai.empty());
    int pai = m_vSupplyPai.front();
    m_vSupplyPai.erase(m_vSupplyPai.begin());
    return pai;
}

int CMjManager::GetOnePaiReverse()
{
    MJ_ASSERT(!m_vSupplyPai.empty());
    int pai = m_vSupplyPai.back();
    m_vSupplyPai.pop_back();
    return pai;
}

void CMjManager::GetDropPai(int seat, int tile)
{
    m_dropMjPai = tile;
    m_nDropPlayer = seat;
}

void CMjManager::DecreaseNotExposed(int seat, int pai, const char* condition, const char* function, int line)
{
    // Flower tiles carry no count. Returning here also keeps the operator[] below from creating an
    // entry for them; a lower tile without an entry would start at 0, drop to -1 and stop the
    // program.
    if (pai >= HUA_1)
        return;
    int& count = m_mapNotExposed[seat][pai];
    --count;
    if (count < 0)
        mj::AssertFailed(condition, __FILE__, line, function);
}

void CMjManager::SomePlayerHandInPai(int player, int pai)
{
    MJ_DECREASE_NOT_EXPOSED(player, pai, "pai >= HUA_1 || m_mapNotExposed[player][pai] >= 0");
}

void CMjManager::DropPaiJoinSeabed()
{
    MJ_ASSERT(m_dropMjPai != 0);
    // Copied because ClearDopPai zeroes the member before the seats are told.
    const int pai = m_dropMjPai;
    const int dropper = m_nDropPlayer;
    m_vSeabedPai[dropper].push_back(pai);
    // The dropper is left out because it counted this tile when it came into its hand.
    for (int i = 0; i < PLAYER_NUM; ++i)
        if (i != dropper)
            MJ_DECREASE_NOT_EXPOSED(i, pai, "m_dropMjPai >= HUA_1 || m_mapNotExposed[i][m_dropMjPai] >= 0");
    // GetMjPaiLeftNum_NpcCanSee takes one off for the current discard. With the counts now
    // lowered, leaving it set would subtract the tile twice: a count of 3 lowered to 2 would read
    // as 1.
    ClearDopPai();

    for (int i = 0; i < PLAYER_NUM; ++i) {
        if (!m_pPlayers[i])
            continue;
        if (i == dropper)
            m_pPlayers[i]->ChangeAiTable_MineTileExposed_or_NotExposedButFixed({pai});
        else
            m_pPlayers[i]->ChangeAiTable_NotMineTileExposed_or_HandinOneTile({pai});
    }
}

// Example: seat 1 claims a 5 from seat 0 for {4, 5, 6}. Seat 1 held 4 and 6, so only its count of
// 5 falls; seat 0 knew the 5, so its counts of 4 and 6 fall; the other two seats lower all three.
void CMjManager::ExposeSomePai(int player, const std::vector<int>& _v, int dropPlayer, int _external_pai)
{
    std::vector<int> withoutClaimed = _v;
    RemoveVectorItem(withoutClaimed, _external_pai);

    for (int i = 0; i < PLAYER_NUM; ++i) {
        if (i == player) {
            MJ_DECREASE_NOT_EXPOSED(i, _external_pai, "_external_pai >= HUA_1 || m_mapNotExposed[i][_external_pai] >= 0");
        } else {
            const std::vector<int>& newTiles = (i == dropPlayer) ? withoutClaimed : _v;
            for (int pai : newTiles)
                MJ_DECREASE_NOT_EXPOSED(i, pai, "_v[j] >= HUA_1 || m_mapNotExposed[i][_v[j]] >= 0");
        }
    }

    // A second loop, so that the counts of all seats are final before the first ChangeAiTable call
    // runs.
    for (int i = 0; i < PLAYER_NUM; ++i) {
        CPlayer* seat = m_pPlayers[i];
        if (!seat)
            continue;
        if (i == player) {
            seat->ChangeAiTable_MineTileExposed_or_NotExposedButFixed(withoutClaimed);
            seat->ChangeAiTable_NotMineTileExposed_or_HandinOneTile({_external_pai});
        } else if (i == dropPlayer) {
            seat->ChangeAiTable_MineTileExposed_or_NotExposedButFixed({_external_pai});
            seat->ChangeAiTable_NotMineTileExposed_or_HandinOneTile(withoutClaimed);
        } else {
            seat->ChangeAiTable_NotMineTileExposed_or_HandinOneTile(_v);
        }
    }
}

// Just the one added tile is new to the other seats; the pung it joins was counted when that was
// exposed.
void CMjManager::ZimoGangMingPai(int player, int pai)
{
    for (int i = 0; i < PLAYER_NUM; ++i)
        if (i != player)
            MJ_DECREASE_NOT_EXPOSED(i, pai, "pai >= HUA_1 || m_mapNotExposed[i][pai] >= 0");

    for (int i = 0; i < PLAYER_NUM; ++i) {
        if (!m_pPlayers[i])
            continue;
        if (i == player)
            m_pPlayers[i]->ChangeAiTable_MineTileExposed_or_NotExposedButFixed({pai});
        else
            m_pPlayers[i]->ChangeAiTable_NotMineTileExposed_or_HandinOneTile({pai});
    }
}

// No count changes here: the other seats do not see these tiles, and the owner has counted them
// already.
void CMjManager::FixedSomePai_NoExposed(int player, const std::vector<int>& tiles)
{
    if (m_pPlayers[player])
        m_pPlayers[player]->ChangeAiTable_MineTileExposed_or_NotExposedButFixed(tiles);
}

// Derives the counts from what lies on the table, so they must be full beforehand; on counts
// already lowered, the same tiles would be subtracted twice. The current discard is not included
// until it has joined a discard area.
void CMjManager::MakeSeeMapBySeabedAndDeadGroup()
{
    auto everySeatSees = [this](int pai) {
        for (int i = 0; i < PLAYER_NUM; ++i)
            MJ_DECREASE_NOT_EXPOSED(i, pai, "pai >= HUA_1 || m_mapNotExposed[i][pai] >= 0");
    };
    for (const auto& seabed : m_vSeabedPai)
        for (int pai : seabed)
            everySeatSees(pai);
    for (CPlayer* seat : m_pPlayers) {
        if (!seat)
            continue;
        for (const CMjDeadGroup& group : seat->m_vDeadGroup)
            if (group.m_bExposed)
                for (int pai : group.m_vPai)
                    everySeatSees(pai);
    }
    // A seat has seen its own tiles: its hand and its concealed kongs, which
    // it counted as it drew them (no other seat has seen those).
    for (int i = 0; i < PLAYER_NUM; ++i) {
        if (!m_pPlayers[i])
            continue;
        for (int pai : m_pPlayers[i]->m_vHandPai)
            MJ_DECREASE_NOT_EXPOSED(i, pai, "pai >= HUA_1 || m_mapNotExposed[player][pai] >= 0");
        for (const CMjDeadGroup& group : m_pPlayers[i]->m_vDeadGroup)
            if (!group.m_bExposed)
                for (int pai : group.m_vPai)
                    MJ_DECREASE_NOT_EXPOSED(i, pai, "pai >= HUA_1 || m_mapNotExposed[player][pai] >= 0");
    }
}

int CMjManager::GetMjPaiLeftNum_NpcCanSee(int player, int pai)
{
    // find instead of operator[], so that asking about a tile without a count, such as a flower,
    // returns 0 and adds no entry.
    auto it = m_mapNotExposed[player].find(pai);
    if (it == m_mapNotExposed[player].end())
        return 0;
    int left = it->second;
    // The pending tile is visible but not yet in the counts. At most one copy is taken off, even
    // if the tile matches both members.
    if (pai == m_dropMjPai || pai == m_nZimoGangMingPai)
        --left;
    // The discarder has counted its own discard already; never report fewer
    // than no copies.
    return left < 0 ? 0 : left;
}
