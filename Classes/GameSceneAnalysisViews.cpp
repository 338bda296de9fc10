// The table's analysis views: the hand analysis, the visible tiles and the
// match standings, each opened over the stopped table.
#include <eng/Engine.h>

#include "AnalyseView.h"
#include "GameScene.h"
#include "SituationView.h"
#include "VisibleTileView.h"

namespace {
// The views are designed for a screen this many units high.
const float DESIGN_HEIGHT = 1536;

float ViewScale()
{
    return eng::Engine::instance().visibleSize().height / DESIGN_HEIGHT;
}
}

void GameScene::addAnalyseView()
{
    AnalyseView* view = AnalyseView::create();
    view->init(eng::Engine::instance().runningScene(), this, ViewScale(), m_pGameData->GetLanguage());
    OpenOverlay();
}

void GameScene::removeAnalyseView()
{
    CloseOverlay(true);
}

void GameScene::addVisibleTileView()
{
    VisibleTileView* view = VisibleTileView::create();
    view->init(eng::Engine::instance().runningScene(), this, ViewScale(), m_pGameData->GetLanguage());
    OpenOverlay();
}

void GameScene::removeVisibleTileView()
{
    CloseOverlay(true);
}

void GameScene::addSituationView(bool returnToButtons, bool buttonFlag)
{
    SituationView* view = SituationView::create();
    view->init(eng::Engine::instance().runningScene(), this, returnToButtons, buttonFlag, ViewScale(),
               m_pGameData->GetLanguage());
    OpenOverlay();
}

void GameScene::removeSituationView()
{
    CloseOverlay(true);
}
