#pragma once
// Table states arranged tile by tile for the table's tests, screenshots and
// benchmark: tiles come from the wall, so none is used twice.
#include <algorithm>
#include <vector>

#include "GameScene.h"
#include "MjPai.h"

namespace table_arrangement {

// False when no copy of the tile is left in the wall.
inline bool TakeFromWall(GameScene& table, int pai)
{
    auto& wall = table.m_mjManager.m_vSupplyPai;
    auto it = std::find(wall.begin(), wall.end(), pai);
    if (it == wall.end())
        return false;
    wall.erase(it);
    return true;
}

inline bool GiveMeld(GameScene& table, int seat, const std::vector<int>& tiles, int fromPos, bool exposed = true)
{
    CMjDeadGroup group;
    group.m_vPai = tiles;
    group.m_bExposed = exposed;
    group.m_nFromPos = exposed ? fromPos : -1;
    static const int FROM_OFFSET[3] = {3, 2, 1};
    group.m_nFromId = exposed ? (seat + FROM_OFFSET[fromPos]) % PLAYER_NUM : seat;
    group.m_nDropPai = exposed ? tiles[fromPos] : 0;
    bool all = true;
    for (int pai : tiles)
        all = TakeFromWall(table, pai) && all;
    table.m_pPlayers[seat]->m_vDeadGroup.push_back(group);
    return all;
}

inline bool GiveHand(GameScene& table, int seat, const std::vector<int>& tiles)
{
    bool all = true;
    for (int pai : tiles) {
        all = TakeFromWall(table, pai) && all;
        table.m_pPlayers[seat]->m_vHandPai.push_back(pai);
    }
    return all;
}

// The next `count` playing tiles of the wall go to the seat's discards
// (flowers on the way to its flowers).
inline void GiveDiscards(GameScene& table, int seat, int count)
{
    auto& wall = table.m_mjManager.m_vSupplyPai;
    for (int n = 0; n < count && !wall.empty();) {
        const int pai = wall.front();
        wall.erase(wall.begin());
        if (IsFlowerPai(pai)) {
            table.m_pPlayers[seat]->m_vFlowerPai.push_back(pai);
            continue;
        }
        table.m_mjManager.m_vSeabedPai[seat].push_back(pai);
        ++n;
    }
}

// Discards for every seat, sorted hands, their discards drawn, and the human's turn.
inline void FinishArrangement(GameScene& table, int discards)
{
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        GiveDiscards(table, seat, discards);
        table.m_pPlayers[seat]->SortHandPai();
        table.m_pPlayers[seat]->InitAiTable();
    }
    table.m_pActivePlayer = table.m_pPlayers[0];
    table.AddAllSeabedPaiOneOff();
    table.ChangeFrameState(FRAME_PLAYER_OP);
}

// A fresh hand in the human's turn: `meldCount` melds per seat (kongs among
// them, the fourth concealed), each holding 13 - 3m tiles, the human one
// more when `waiting`.
inline bool ArrangeTurn(GameScene& table, int meldCount, bool waiting, int discards)
{
    table.NewGame();
    table.m_pDealer = table.m_pPlayers[0];
    static const int MELD_TILES[PLAYER_NUM][4] = {{1, 11, 21, 31}, {2, 12, 22, 32}, {3, 13, 23, 33}, {4, 14, 24, 34}};
    static const int HAND[14] = {5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 25, 26, 27, 28};
    bool all = true;
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        for (int k = 0; k < meldCount; ++k) {
            const int pai = MELD_TILES[seat][k];
            if (k % 2)
                all = GiveMeld(table, seat, {pai, pai, pai, pai}, k % 3, k != 3) && all;
            else
                all = GiveMeld(table, seat, {pai, pai, pai}, k % 3) && all;
        }
        const int n = 13 - 3 * meldCount + (seat == 0 && waiting ? 1 : 0);
        all = GiveHand(table, seat, std::vector<int>(HAND, HAND + n)) && all;
    }
    FinishArrangement(table, discards);
    return all;
}

// Every seat with four melds (kongs among them, one concealed each), the
// human waiting with its fourteenth tile, seat 1 the dealer.
inline bool ArrangeCrowdedTable(GameScene& table, int discards)
{
    table.NewGame();
    table.m_pDealer = table.m_pPlayers[1];
    table.m_nHandInWind = 1;
    struct SMeld {
        int seat;
        std::vector<int> tiles;
        int fromPos;
    };
    static const SMeld MELDS[] = {
        {0, {13, 12, 14}, 0}, {0, {7, 7, 7}, 1},     {0, {31, 31, 31, 31}, 2}, {0, {35, 35, 35, 35}, -1},
        {1, {3, 3, 3}, 0},    {1, {24, 24, 24, 24}, 1}, {1, {17, 16, 18}, 0},  {1, {33, 33, 33, 33}, -1},
        {2, {5, 5, 5, 5}, 0}, {2, {36, 36, 36}, 2},   {2, {27, 26, 28}, 0},    {2, {19, 19, 19, 19}, -1},
        {3, {32, 32, 32}, 1}, {3, {8, 7, 9}, 0},      {3, {11, 11, 11, 11}, 2}, {3, {34, 34, 34, 34}, 0},
    };
    bool all = true;
    for (const SMeld& meld : MELDS)
        all = GiveMeld(table, meld.seat, meld.tiles, meld.fromPos, meld.fromPos >= 0) && all;
    static const std::vector<int> HANDS[PLAYER_NUM] = {{21, 22}, {26}, {1}, {2}};
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        all = GiveHand(table, seat, HANDS[seat]) && all;
    FinishArrangement(table, discards);
    return all;
}

}  // namespace table_arrangement
