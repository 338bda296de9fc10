// INTERIM: the menu bar's views that other units build. Each section goes
// when its real unit lands; the file goes with the last one.
#include "GameScene.h"

// ---- settings and help (GameSceneSettingViews.cpp) ---------------------------
void GameScene::addSettingView() {}
void GameScene::addHelpView() {}

// ---- analysis views (GameSceneAnalysisViews.cpp) -----------------------------
void GameScene::addAnalyseView() {}
void GameScene::addVisibleTileView() {}
void GameScene::addSituationView(bool returnToButtons, bool buttonFlag)
{
    // Until the view exists, closing it at once must still put the
    // end-of-hand buttons back, or the hand could not be continued.
    if (returnToButtons)
        addJiesuanButtons(buttonFlag);
}
