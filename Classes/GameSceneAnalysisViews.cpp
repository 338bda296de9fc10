// The table's analysis views: the hand analysis, the visible tiles and the
// match standings, each opened over the stopped table.
#include "AnalyseView.h"
#include "GameScene.h"
#include "SituationView.h"
#include "VisibleTileView.h"

// Each add method builds its view in the table's scene and then calls OpenOverlay; the matching
// remove method only calls CloseOverlay, so openings and closings must pair up.
void GameScene::addAnalyseView()
{
    // Returning before OpenOverlay matters: with no view shown, nothing would later close the
    // overlay.
    if (!scene())
        return;
    AnalyseView* view = AnalyseView::create();
    view->init(scene(), this, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage());
    OpenOverlay(true);
}

void GameScene::removeAnalyseView()
{
    CloseOverlay(true);
}

void GameScene::addVisibleTileView()
{
    if (!scene())
        return;
    VisibleTileView* view = VisibleTileView::create();
    view->init(scene(), this, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage());
    OpenOverlay(true);
}

void GameScene::removeVisibleTileView()
{
    // The argument matches the true given to OpenOverlay, so the menu bar's pause ends too.
    CloseOverlay(true);
}

void GameScene::addSituationView(bool returnToButtons, bool buttonFlag)
{
    if (!scene())
        return;
    SituationView* view = SituationView::create();
    // Both flags go to the view alone; removeSituationView neither receives them nor adds the
    // buttons.
    view->init(scene(), this, returnToButtons, buttonFlag, getUIScaleFactorBaseonIpadHeight(),
               m_pGameData->GetLanguage());
    OpenOverlay(true);
}

void GameScene::removeSituationView()
{
    CloseOverlay(true);
}
