// What the driver sees of the game: the running scene, the views over it,
// the buttons that can be tapped, the table's state changes and its checks.
#include <algorithm>

#include "GameScene.h"
#include "HandNotation.h"
#include "SceneQuery.h"
#include "ScriptDriver.h"
#include "UIMainMenu.h"

namespace {
// The menu is looked for before the table, so a scene in which both lookups succeed counts as
// "menu", and "other" is left for a scene with neither.
const char* SceneKind(eng::Scene* scene)
{
    if (FindMainMenu(scene))
        return "menu";
    return FindTable(scene) ? "table" : "other";
}
}

void ScriptDriver::WatchScene()
{
    eng::Scene* scene = m_engine.runningScene();
    // Scenes are compared by address, so the line is traced once for a change and not at every
    // frame.
    if (scene != m_pScene) {
        m_pScene = scene;
        Trace(std::string("scene ") + SceneKind(scene));
    }
    GameScene* table = FindTable(scene);
    // This also runs when the table has gone: AttachTable(nullptr) then takes the observer off the
    // old table and lets go of it.
    if (table != m_pTable.get())
        AttachTable(table);

    const std::vector<std::string> views = OpenViewNames(scene);
    // Two passes give the difference: going from {A, B} to {B, C} traces "view+ C" and then "view-
    // A". A mere change of order passes this test but traces nothing.
    if (views != m_vViews) {
        for (const std::string& view : views)
            if (std::find(m_vViews.begin(), m_vViews.end(), view) == m_vViews.end())
                Trace("view+ " + view);
        for (const std::string& view : m_vViews)
            if (std::find(views.begin(), views.end(), view) == views.end())
                Trace("view- " + view);
        m_vViews = views;
    }

    if (!m_config.bTrace)
        return;
    // Buttons as they become tappable, with their place in window pixels
    // (from the top-left corner), for drivers that click for real.
    std::vector<eng::Node*> ready;
    CollectNamedNodes(scene, true, ready);
    std::set<std::string> names;
    const float height = m_engine.visibleSize().height;
    for (eng::Node* node : ready) {
        names.insert(node->name());
        // Compared with the names of the previous look, so a button that stops being ready and
        // comes back is traced again with its new place. Two nodes sharing a new name are both
        // traced.
        if (!m_setReadyNames.count(node->name())) {
            // The scene counts y from the bottom, hence the flip below: with a height of 960, a
            // centre at y 900 is traced as 60.
            const eng::Vec2 centre = NodeCentre(*node);
            Trace("ready " + node->name() + " " + std::to_string(static_cast<int>(centre.x)) + " " +
                  std::to_string(static_cast<int>(height - centre.y)));
        }
    }
    m_setReadyNames = names;
}

void ScriptDriver::AttachTable(GameScene* table)
{
    // Must come before m_pTable is replaced: the old observer holds this driver and a bare table
    // pointer, and the old table can no longer be reached from here afterwards.
    if (m_pTable)
        m_pTable->SetStateChangeObserver(nullptr);
    m_pTable = table;
    if (!table)
        return;
    table->SetStateChangeObserver([this, table](int from, int to) { OnStateChange(*table, from, to); });
    // The observer hears later changes only. A table already in FRAME_WINDROUND for its first hand
    // is therefore given the prepared wall here, provided that seat 0 holds no tiles yet.
    if (m_config.preparedWall && table->m_nFrameState == FRAME_WINDROUND && table->m_nWindRound == 0 &&
        table->m_nHandInWind == 0 && table->m_pPlayers[0]->m_vHandPai.empty()) {
        std::string error;
        if (!ApplyPreparedWall(*m_config.preparedWall, *table, error))
            m_sViolation = "prepared wall: " + error;
        else
            Trace("prepared wall dealt");
    }
}

void ScriptDriver::OnStateChange(GameScene& table, int from, int to)
{
    ++m_nStateChanges;
    // Kept with or without tracing, as is the count above.
    m_nLastStateChangeFrame = m_nFrame;
    if (m_config.bTrace) {
        std::string line = std::string("state ") + FrameStateName(from) + " -> " + FrameStateName(to);
        if (table.m_pActivePlayer)
            line += ", seat " + std::to_string(table.m_pActivePlayer->Id()) + " active";
        if (table.m_nOutPai)
            line += ", discard " + TileNotation(table.m_nOutPai);
        Trace(line);
    }
    // Either state ends a hand; the match is counted as well only if lastGameOneRound() holds at
    // that moment.
    if (to == FRAME_HU || to == FRAME_HUANGPAI) {
        ++m_nHandsOver;
        if (table.lastGameOneRound())
            ++m_nMatchesOver;
    }
    // Reached each time the table enters the first hand of the first wind round, so a further
    // match begun on the same table gets the same wall.
    if (to == FRAME_WINDROUND && m_config.preparedWall && table.m_nWindRound == 0 && table.m_nHandInWind == 0) {
        std::string error;
        if (!ApplyPreparedWall(*m_config.preparedWall, table, error) && m_sViolation.empty())
            m_sViolation = "prepared wall: " + error;
    }
    // The hands are read on leaving the dealing state, and all seats go on one line.
    if (from == FRAME_SEND_MJPAI && m_config.bTrace) {
        std::string dealt = "dealt:";
        for (int seat = 0; seat < PLAYER_NUM; ++seat) {
            dealt += " seat" + std::to_string(seat) + " ";
            for (int pai : table.m_pPlayers[seat]->m_vHandPai)
                dealt += TileNotation(pai);
        }
        Trace(dealt);
    }
    if (to == FRAME_PLAYER_OP) {
        eng::Vec2 centre, size;
        if (HandTileCentre(table.m_nSelectedHandIndex, centre, size))
            Trace("human turn: raised " + std::to_string(table.m_nSelectedHandIndex) + " at " +
                  std::to_string(static_cast<int>(centre.x)) + " " +
                  std::to_string(static_cast<int>(m_engine.visibleSize().height - centre.y)));
        else
            Trace("human turn: raised " + std::to_string(table.m_nSelectedHandIndex));
    }
    // Checked after every state change, traced or not, and after a prepared wall has been applied.
    // An earlier violation is not overwritten, so the first one is what gets reported.
    const std::string problems = table.CheckTableInvariants();
    if (!problems.empty() && m_sViolation.empty())
        m_sViolation = std::string("table check after ") + FrameStateName(from) + " -> " + FrameStateName(to) + ": " +
                       problems;
}
