/*
 * Builds a table with a fixed hand and opens one of three analysis views over it. OpenAnalysisShot
 * saves the language, runs a new table scene, finds the table in it, prepares it and returns the
 * opened view, or null if scene, table or view is not found. Hands, discards and flowers are all
 * taken out of the table's wall first, so no tile appears more often than the wall held it.
 */
#include "AnalysisShots.h"

#include <eng/Engine.h>

#include <algorithm>
#include <array>
#include <vector>

#include "AnalyseView.h"
#include "GameData.h"
#include "GameScene.h"
#include "MjPai.h"
#include "SituationView.h"
#include "VisibleTileView.h"

namespace {
const int MIN_POINTS = 8;
// The human waits on 3s and 6s (123m 456m 789p 11s 45s).
const std::array<std::vector<int>, PLAYER_NUM> HANDS = {{
    {1, 2, 3, 4, 5, 6, 27, 28, 29, 11, 11, 14, 15},
    {21, 22, 23, 24, 25, 26, 27, 28, 32, 32, 33, 33, 34},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16},
    {21, 22, 23, 24, 25, 26, 27, 28, 32, 33, 34, 35, 35},
}};
// Numbers 1 to 9 are m, 11 to 19 s and 21 to 29 p. The human's waits, 13 and 16, are each
// discarded once here and held once by seat 2, so some of the winning tiles are already gone.
const std::vector<int> DISCARDS[PLAYER_NUM] = {{36, 9}, {30, 19, 13}, {31, 17}, {36, 18, 7, 16}};
const int HUMAN_FLOWERS = 2;

// Returns the tile, or 0 when the wall has no copy left, so callers can use the result as a
// condition.
int TakeFromWall(CMjManager& manager, int pai)
{
    auto& wall = manager.m_vSupplyPai;
    auto it = std::find(wall.begin(), wall.end(), pai);
    if (it == wall.end())
        return 0;
    wall.erase(it);
    return pai;
}

void PrepareTable(GameScene& table)
{
    CMjManager& manager = table.m_mjManager;
    table.m_nHandInWind = 0;
    table.m_pDealer = table.m_pPlayers[0];
    // Dealer and hand number are set before the new game starts; the tiles are then taken from the
    // wall it leaves.
    table.NewGame();
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        CPlayer& player = *table.m_pPlayers[seat];
        for (int pai : HANDS[seat])
            if (TakeFromWall(manager, pai))
                player.DealMjPai(pai);
        player.SortHandPai();
        // Runs once the whole hand is dealt and sorted.
        player.InitAiTable();
        for (int pai : DISCARDS[seat]) {
            if (!TakeFromWall(manager, pai))
                continue;
            manager.m_vSeabedPai[seat].push_back(pai);
            // A discard is seen by everyone, so it is counted down in each of the unseen tables.
            for (auto& unseen : manager.m_mapNotExposed)
                --unseen[pai];
        }
    }
    for (int i = 0; i < HUMAN_FLOWERS; ++i)
        if (TakeFromWall(manager, HUA_1 + i))
            table.m_pPlayers[0]->m_vFlowerPai.push_back(HUA_1 + i);
    table.m_pActivePlayer = table.m_pDealer;

    // Gives every kind of round score: 27 for seat 0, 0 for seat 1, -27 for seat 2 and 54 for seat
    // 3.
    const int wins[PLAYER_NUM] = {2, 1, 0, 3};
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        table.m_seatStatistics[seat].nWins = wins[seat];
        table.m_seatStatistics[seat].nLoses = 3 - wins[seat];
        table.m_seatStatistics[seat].nWastes = 1;
        table.m_seatStatistics[seat].nSelfDrawn = wins[seat] / 2;
        table.m_seatStatistics[seat].nChucks = seat;
        table.m_seatStatistics[seat].nRoundScore = (wins[seat] - 1) * 27;
    }
}
}

eng::Node* OpenAnalysisShot(AnalysisShot shot, CGameData& data, int language)
{
    data.SetLanguage(language);
    eng::Scene* scene = GameScene::createScene(false, MIN_POINTS);
    if (!scene)
        return nullptr;
    eng::Engine::instance().runScene(scene);
    GameScene* table = nullptr;
    // createScene returns the scene, so the table has to be looked up among its children.
    for (const auto& child : scene->children())
        if (auto* t = dynamic_cast<GameScene*>(child.get()))
            table = t;
    if (!table)
        return nullptr;
    PrepareTable(*table);
    switch (shot) {
    case AnalysisShot::Analyse: table->addAnalyseView(); break;
    case AnalysisShot::VisibleTiles: table->addVisibleTileView(); break;
    case AnalysisShot::Situation: table->addSituationView(false, false); break;
    }
    // The three views share the base AnalysisListView and are added to the scene beside the table,
    // so one search finds whichever was opened. The scene keeps owning it.
    for (const auto& child : scene->children())
        if (dynamic_cast<AnalysisListView*>(child.get()))
            return child.get();
    return nullptr;
}
