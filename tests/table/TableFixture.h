#pragma once
// A drawn table at a chosen screen size with the generated resources, and
// the table states the tests and screenshots look at: a hand of a given
// number of tiles and melds at the human's turn, and a crowded mid-hand
// table (four melds per seat with kongs, a waiting tile, many discards).
#include <eng/Files.h>

#include <string>
#include <vector>

#include "GameTableFixture.h"

struct SScreenShape {
    const char* name;
    int width, height;
};
// 4:3, 16:9 and a phone's 19.5:9.
const SScreenShape TABLE_SCREENS[] = {{"4x3", 2048, 1536}, {"16x9", 1920, 1080}, {"19_5x9", 2340, 1080}};

class DrawnTableTest : public GameTableTest {
protected:
    // The engine at this size, resources from the generated folder.
    void UseScreen(int width, int height)
    {
        engine.reset();
        eng::drainFloatingObjects();
        eng::EngineConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        engine = std::make_unique<eng::Engine>(config);
        eng::Files::setResourceDir(std::string(MJ_RESOURCE_DIR) + "/");
    }

    // A table of this size whose human seat answers nothing.
    void OpenDrawnTable(int width, int height)
    {
        UseScreen(width, height);
        OpenTable();
        human->hold = true;
        // The arranged tables below are not reachable by play; their tile
        // counts are not the test's subject.
        table->SetStateChangeObserver(nullptr);
    }

    int TakeFromWall(int pai)
    {
        auto& wall = table->m_mjManager.m_vSupplyPai;
        auto it = std::find(wall.begin(), wall.end(), pai);
        EXPECT_NE(it, wall.end()) << "tile " << pai << " is used up";
        if (it != wall.end())
            wall.erase(it);
        return pai;
    }

    void GiveMeld(int seat, std::vector<int> tiles, int fromPos, bool exposed = true)
    {
        CMjDeadGroup group;
        group.m_vPai = tiles;
        group.m_bExposed = exposed;
        group.m_nFromPos = exposed ? fromPos : -1;
        group.m_nFromId = exposed ? (seat + (fromPos == 0 ? 3 : fromPos == 1 ? 2 : 1)) % PLAYER_NUM : seat;
        group.m_nDropPai = exposed ? tiles[fromPos] : 0;
        for (int pai : tiles)
            TakeFromWall(pai);
        Seat(seat).m_vDeadGroup.push_back(group);
    }

    void GiveHand(int seat, const std::vector<int>& tiles)
    {
        for (int pai : tiles)
            Seat(seat).m_vHandPai.push_back(TakeFromWall(pai));
    }

    // The next `count` playing tiles of the wall go to the seat's discards.
    void GiveDiscards(int seat, int count)
    {
        auto& wall = table->m_mjManager.m_vSupplyPai;
        for (int n = 0; n < count && !wall.empty();) {
            const int pai = wall.front();
            wall.erase(wall.begin());
            if (IsFlowerPai(pai)) {
                Seat(seat).m_vFlowerPai.push_back(pai);
                continue;
            }
            table->m_mjManager.m_vSeabedPai[seat].push_back(pai);
            ++n;
        }
    }

    // A fresh hand in the human's turn: `meldCount` melds per seat, the
    // human holding 13 - 3m tiles plus a waiting one when `waiting`.
    void ArrangeTurn(int meldCount, bool waiting, int discards = 0)
    {
        table->NewGame();
        table->m_pDealer = &Seat(0);
        static const int MELD_TILES[PLAYER_NUM][4] = {{1, 11, 21, 31}, {2, 12, 22, 32}, {3, 13, 23, 33}, {4, 14, 24, 34}};
        for (int seat = 0; seat < PLAYER_NUM; ++seat) {
            for (int k = 0; k < meldCount; ++k) {
                const int pai = MELD_TILES[seat][k];
                if (k % 2)
                    GiveMeld(seat, {pai, pai, pai, pai}, k % 3, k != 3);
                else
                    GiveMeld(seat, {pai, pai, pai}, k % 3);
            }
        }
        static const int HAND[14] = {5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 25, 26, 27, 28};
        const int n = 13 - 3 * meldCount + (waiting ? 1 : 0);
        for (int seat = 0; seat < PLAYER_NUM; ++seat) {
            std::vector<int> tiles(HAND, HAND + n);
            GiveHand(seat, tiles);
        }
        FinishArrangement(discards);
    }

    void FinishArrangement(int discards)
    {
        for (int seat = 0; seat < PLAYER_NUM; ++seat) {
            GiveDiscards(seat, discards);
            Seat(seat).SortHandPai();
            Seat(seat).InitAiTable();
        }
        table->m_pActivePlayer = &Seat(0);
        table->AddAllSeabedPaiOneOff();
        table->ChangeFrameState(FRAME_PLAYER_OP);
    }

    // Every seat with four melds (kongs among them, one concealed), the
    // human waiting with its fourteenth tile, 18 discards each.
    void ArrangeCrowdedTable(int discards = 18)
    {
        table->NewGame();
        table->m_pDealer = &Seat(1);
        table->m_nHandInWind = 1;
        GiveMeld(0, {13, 12, 14}, 0);
        GiveMeld(0, {7, 7, 7}, 1);
        GiveMeld(0, {31, 31, 31, 31}, 2);
        GiveMeld(0, {35, 35, 35, 35}, -1, false);
        GiveMeld(1, {3, 3, 3}, 0);
        GiveMeld(1, {24, 24, 24, 24}, 1);
        GiveMeld(1, {17, 16, 18}, 0);
        GiveMeld(1, {33, 33, 33, 33}, -1, false);
        GiveMeld(2, {5, 5, 5, 5}, 0);
        GiveMeld(2, {36, 36, 36}, 2);
        GiveMeld(2, {27, 26, 28}, 0);
        GiveMeld(2, {19, 19, 19, 19}, -1, false);
        GiveMeld(3, {32, 32, 32}, 1);
        GiveMeld(3, {8, 7, 9}, 0);
        GiveMeld(3, {11, 11, 11, 11}, 2);
        GiveMeld(3, {34, 34, 34, 34}, 0);
        GiveHand(0, {21, 22});
        GiveHand(1, {26});
        GiveHand(2, {1});
        GiveHand(3, {2});
        FinishArrangement(discards);
    }

    eng::Vec2 CenterOf(const eng::Rect& topLeftRect) const
    {
        return {topLeftRect.x + topLeftRect.width / 2, topLeftRect.y - topLeftRect.height / 2};
    }
};
