#pragma once
// A table of four seats around one wall manager, without the scene, for
// driving the seat and manager operations directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "MjManager.h"
#include "MjPai.h"
#include "Npc.h"
#include "Player.h"
#include "Random.h"

class MjTable {
public:
    MjTable()
    {
        seats[0] = std::make_unique<CPlayer>(0, &manager);
        for (int i = 1; i < PLAYER_NUM; ++i)
            seats[i] = std::make_unique<CNpc>(i, &manager);
        CPlayer* raw[PLAYER_NUM];
        for (int i = 0; i < PLAYER_NUM; ++i) {
            raw[i] = seats[i].get();
            raw[i]->m_pNext = nullptr;
        }
        for (int i = 0; i < PLAYER_NUM; ++i) {
            raw[i]->m_pNext = raw[(i + 1) % PLAYER_NUM];
            raw[i]->m_pPrev = raw[(i + 3) % PLAYER_NUM];
        }
        manager.SetPlayers(raw);
        SetRandomTimeSource(SteppingTimeSource(12345));
        manager.ClearData();
        manager.Shuffle();
    }

    ~MjTable() { SetRandomTimeSource(nullptr); }
    MjTable(const MjTable&) = delete;
    MjTable& operator=(const MjTable&) = delete;

    CPlayer& seat(int i) { return *seats[i]; }

    // Moves the first copy of the tile to the front of the wall, so that the
    // next ordinary draw takes it.
    void PutFront(int pai)
    {
        auto& wall = manager.m_vSupplyPai;
        auto it = std::find(wall.begin(), wall.end(), pai);
        ASSERT_NE(it, wall.end()) << "tile " << pai << " is not in the wall";
        wall.erase(it);
        wall.insert(wall.begin(), pai);
    }

    // Moves the first copy of the tile to the back of the wall (the next
    // replacement draw).
    void PutBack(int pai)
    {
        auto& wall = manager.m_vSupplyPai;
        auto it = std::find(wall.begin(), wall.end(), pai);
        ASSERT_NE(it, wall.end()) << "tile " << pai << " is not in the wall";
        wall.erase(it);
        wall.push_back(pai);
    }

    // Deals exactly these tiles to a seat, taken from the wall.
    void DealTiles(int s, const std::vector<int>& tiles)
    {
        for (int pai : tiles) {
            PutFront(pai);
            seat(s).DealMjPai(manager.GetOnePai());
        }
        seat(s).SortHandPai();
    }

    // An ordinary draw of a chosen tile.
    void Draw(int s, int pai)
    {
        PutFront(pai);
        seat(s).HandInOneMjPai(manager.GetOnePai(), false);
    }

    // Discards the tile and, unclaimed, lets it join the discard area.
    void DiscardUnclaimed(int s, int pai)
    {
        seat(s).HandOutOneMjPai(pai);
        manager.DropPaiJoinSeabed();
    }

    int NotExposed(int s, int pai) { return manager.m_mapNotExposed[s][pai]; }

    CMjManager manager;
    std::unique_ptr<CPlayer> seats[PLAYER_NUM];
};

class TableFixture : public ::testing::Test, public MjTable {};
